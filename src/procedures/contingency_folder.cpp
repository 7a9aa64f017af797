/*
 * Reads the folder of contingency notes. A name whose first 44 characters are a valid access key,
 * followed by "-nfe.xml" or ".xml" in any case, is a note, and other XML files are strays. A
 * note's issue time comes from the <dhEmi> of its XML, or else from the file's modification time.
 * readContingencyFolder lists and sorts everything on each call, while ContingencyAges::oldest
 * keeps issue times by name between calls so only new files are read.
 */
#include "procedures/contingency_folder.h"

#include <algorithm>

#include "fiscal/danfe_xml.h"
#include "platform/files.h"
#include "platform/text.h"

namespace fiscal {

namespace files = plat::files;

namespace {

// Falls back to the modification time when the file is unreadable, lacks <dhEmi> or holds a time
// that does not parse; the result can still be nullopt.
std::optional<plat::DateTime> issuedOf(const std::string& name) {
    const std::string path = std::string(kContingencyFolder) + name;
    if (const auto xml = files::readText(path))
        if (const auto t = emissionTimeOf(*xml)) return t;
    return files::modified(path);
}

}  // namespace

// Characters 5-6, then "20", then characters 3-4: a key beginning "352301" gives "012023".
std::string keyPeriod(std::string_view key) { return plat::Mid(key, 5, 2) + "20" + plat::Mid(key, 3, 2); }

// Characters 26 to 34 are read as a whole number, so "000001234" gives "1234" and non-numeric text
// gives "0".
std::string keyNoteNumber(std::string_view key) { return std::to_string(plat::ValInt(plat::Mid(key, 26, 9))); }

std::optional<plat::DateTime> emissionTimeOf(std::string_view xml) {
    const long at = plat::InStr(xml, "<dhEmi>");
    if (at == 0) return std::nullopt;
    // Only the 19 characters after the tag are read, as in "2023-01-05T10:20:30".
    return plat::DateTime::parseIso(plat::Mid(xml, at + 7, 19));
}

bool isContingencyName(std::string_view name) {
    const std::string rest = plat::LCase(plat::Mid(name, 45));
    return accessKeyValid(plat::Left(name, 44)) && (rest == "-nfe.xml" || rest == ".xml");
}

ContingencyFolder readContingencyFolder() {
    ContingencyFolder folder;
    for (const auto& name : files::list(kContingencyFolder, "*.XML")) {
        if (!files::isFile(std::string(kContingencyFolder) + name)) continue;
        if (!isContingencyName(name)) {
            folder.strays.push_back(name);
            continue;
        }
        folder.notes.push_back({name, plat::Left(name, 44), issuedOf(name)});
    }
    // Oldest first; the list is already by name, which the stable sort keeps among equals.
    std::stable_sort(folder.notes.begin(), folder.notes.end(), [](const auto& a, const auto& b) {
        // Notes without a time sort after all dated ones. Two undated notes compare equal and keep
        // their name order.
        if (!a.issued || !b.issued) return a.issued.has_value() && !b.issued;
        return *a.issued < *b.issued;
    });
    return folder;
}

// The cache is rebuilt from the current listing, so deleted files drop out. A cached nullopt is
// kept and is never read again, and the result is nullopt when no note has a time.
std::optional<plat::DateTime> ContingencyAges::oldest() {
    std::map<std::string, std::optional<plat::DateTime>> now;
    std::optional<plat::DateTime> oldest;
    for (const auto& name : files::list(kContingencyFolder, "*.XML")) {
        if (!isContingencyName(name)) continue;
        const auto known = seen_.find(name);
        const auto issued = known != seen_.end() ? known->second : issuedOf(name);
        now.emplace(name, issued);
        if (issued && (!oldest || *issued < *oldest)) oldest = issued;
    }
    seen_ = std::move(now);
    return oldest;
}

}  // namespace fiscal
