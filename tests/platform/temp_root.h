#pragma once
// A fresh till root for one test: a new folder under /tmp, set as plat::root() while the
// object lives and removed afterwards.
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/paths.h"

class TempRoot {
public:
    TempRoot() : dir_(makeDir()), scoped_(dir_) {}
    ~TempRoot() {
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(dir_, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            ::chmod(it->path().c_str(), 0700);  // undo tests that lock a folder
        std::filesystem::remove_all(dir_, ec);
    }

    const std::filesystem::path& dir() const { return dir_; }
    std::filesystem::path operator/(std::string_view rel) const { return dir_ / rel; }

    // Puts raw bytes at ROOT/rel, creating the folders.
    void put(std::string_view rel, std::string_view bytes) const {
        const auto p = dir_ / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    }
    void folder(std::string_view rel) const { std::filesystem::create_directories(dir_ / rel); }
    // Raw bytes at ROOT/rel ("" when missing).
    std::string bytes(std::string_view rel) const {
        std::ifstream in(dir_ / rel, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    static std::filesystem::path makeDir() {
        char tmpl[] = "/tmp/varelo-test-XXXXXX";
        const char* made = ::mkdtemp(tmpl);
        if (!made) std::abort();
        return made;
    }
    std::filesystem::path dir_;
    plat::ScopedRoot scoped_;
};
