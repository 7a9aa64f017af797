#pragma once
// A scan of a large folder for names and file times at once: one read of the folder and one stat
// per name kept, for the few places that look at thousands of files (the number pass over a
// month of NFC-e XML files). Names are filtered before anything else is read.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/datetime.h"

namespace plat::files {

struct FileEntry {
    std::string name;
    DateTime modified;  // last write, local time
};

// The files (not folders) of a folder whose names `keep` accepts, with their last write time, in
// no set order; our own temporary files are left out. Empty when the folder cannot be read.
std::vector<FileEntry> filesWithTimes(std::string_view folder, const std::function<bool(std::string_view)>& keep);

}  // namespace plat::files
