#pragma once
// The till's own NFC-e files and folders, shared by the emission, its resend, the number tools
// and the receipt cancellation.
namespace fiscal {

inline constexpr const char* kSentFolder = "C:\\VARELO\\ENVIADAS\\";           // + the key's MMYYYY
inline constexpr const char* kContingencyFolder = "C:\\VARELO\\CONTINGENCIA\\";  // notes not yet sent
inline constexpr const char* kProblemsDir = "C:\\VARELO\\PROBLEMAS\\";
// The path of the last authorised note's XML on the first line (blank: the last note was not).
inline constexpr const char* kLastXmlFile = "C:\\VARELO\\DADOS\\ULTIMO_XML.TXT";

}  // namespace fiscal
