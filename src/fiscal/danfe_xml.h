#pragma once
// What the DANFE reads from the XML of its note: the access key and the text of the QR code.
//
// The access key is the 44 digits after Id="NFe (or Id='NFe) anywhere in the file, whatever the
// order of the attributes and the line breaks, kept only when its check digit is right. The QR
// text is the content of the qrCode element, without the CDATA markers. A missing file, or one
// without these, gives empty texts: the DANFE then prints its key and QR lines empty.
#include <string>
#include <string_view>

namespace fiscal {

// The modulus-11 check digit (weights 2 to 9 from the right) of the first 43 digits is the 44th.
bool accessKeyValid(std::string_view key);
std::string accessKeyFromXml(std::string_view xml);
std::string qrTextFromXml(std::string_view xml);
// "2221 0623 6365 ...": the key in groups of four digits.
std::string keyInGroups(std::string_view key);

struct DanfeXml {
    std::string accessKey;
    std::string qrText;
};
// Reads the XML file (a Windows path; "" or a missing file give empty texts).
DanfeXml readDanfeXml(const std::string& path);

}  // namespace fiscal
