// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace lexfold::test {

// A directory under $TMPDIR that is removed with everything in it when the object goes.
class TempDir {
  public:
    TempDir()
    {
        std::string tmpl =
            (std::filesystem::temp_directory_path() / "lexfold-test-XXXXXX").string();
        if (::mkdtemp(tmpl.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        path_ = tmpl;
    }
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;
    ~TempDir()
    {
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }

    const std::filesystem::path &path() const { return path_; }
    std::string str() const { return path_.string(); }
    std::string operator/(const std::string &name) const { return (path_ / name).string(); }

    void file(const std::string &name, const std::string &content = {}) const
    {
        std::ofstream out(path_ / name, std::ios::binary);
        out << content;
    }
    void dir(const std::string &name) const { std::filesystem::create_directories(path_ / name); }

  private:
    std::filesystem::path path_;
};

inline std::string readBytes(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace lexfold::test
