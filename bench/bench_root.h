#pragma once
// A till root for a benchmark: a new folder under a base folder, set as plat::root() while the
// object lives and removed afterwards. On the disk (/tmp), or in memory (/dev/shm, tmpfs): the
// same work without the cost of the flushes.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/paths.h"

namespace bench {

inline const char* const kDisk = "/tmp";
inline const char* const kMemory = "/dev/shm";
// The memory folder, or the disk where there is none.
inline const char* memoryOrDisk() { return std::filesystem::is_directory(kMemory) ? kMemory : kDisk; }

struct Root {
    explicit Root(const std::string& base) : dir(make(base)), scoped(dir) {}
    ~Root() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    static std::filesystem::path make(const std::string& base) {
        std::string name = base + "/varelo-bench-XXXXXX";
        if (!::mkdtemp(name.data())) std::abort();
        return name;
    }
    std::filesystem::path dir;
    plat::ScopedRoot scoped;
};

}  // namespace bench
