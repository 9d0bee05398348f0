// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <unistd.h>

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

// What `write` puts into the FIFO at `fifo`. The FIFO is open for reading before `write` runs, so
// a writer that opens it does not wait, and one that never does gives the empty text instead of a
// test that waits for ever. What is written must fit into the FIFO's buffer.
inline std::string readFifoAfter(const std::string &fifo, const std::function<void()> &write)
{
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (reader < 0) {
        throw std::runtime_error("cannot open the FIFO");
    }
    write();
    std::string bytes;
    char buf[4096];
    ssize_t n = 0;
    while ((n = ::read(reader, buf, sizeof buf)) > 0) {
        bytes.append(buf, static_cast<std::size_t>(n));
    }
    ::close(reader);
    return bytes;
}

inline std::string readBytes(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace lexfold::test
