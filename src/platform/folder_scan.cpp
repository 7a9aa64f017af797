/*
 * Lists a folder's regular files whose names `keep` accepts, with last write times, in one folder
 * read plus one fstatat per kept name.
 */
#include "platform/folder_scan.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include "platform/paths.h"

namespace plat::files {

std::vector<FileEntry> filesWithTimes(std::string_view folder, const std::function<bool(std::string_view)>& keep) {
    std::vector<FileEntry> entries;
    const auto dir = mapPath(folder);
    DIR* d = dir ? ::opendir(dir->c_str()) : nullptr;
    if (!d) return entries;
    struct stat st;
    while (const dirent* e = ::readdir(d)) {
        const std::string_view name(e->d_name);
        if (name.starts_with(".") || !keep(name)) continue;  // ".", ".." and our temporary ".~" files
        // Flag 0 follows symbolic links, so a link to a file counts; 123456789 ns gives 123 ms.
        if (::fstatat(::dirfd(d), e->d_name, &st, 0) == 0 && S_ISREG(st.st_mode))
            entries.push_back({std::string(name), localDateTime(st.st_mtim.tv_sec, int(st.st_mtim.tv_nsec / 1000000))});
    }
    ::closedir(d);
    return entries;
}

}  // namespace plat::files
