// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "../TempDir.h"

#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace lexfold::test {

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Runs the lister with `args` as its arguments, no shell between, and collects what it wrote.
// `fileSizeLimit` is what `ulimit -f` would set, in bytes; `asNobody` runs it as the user nobody,
// so that permissions hold when the tests run as root.
inline Outcome run(const std::vector<std::string> &args, rlim_t fileSizeLimit = RLIM_INFINITY,
                   bool asNobody = false)
{
    TempDir io;
    const std::string out = io / "out";
    const std::string err = io / "err";
    std::vector<char *> argv;
    std::string binary = LEXFOLD_LIST_BINARY;
    argv.push_back(binary.data());
    std::vector<std::string> copies = args;
    for (std::string &a : copies) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int in = ::open("/dev/null", O_RDONLY);
        if (o < 0 || e < 0 || in < 0 || ::dup2(o, 1) < 0 || ::dup2(e, 2) < 0 || ::dup2(in, 0) < 0) {
            ::_exit(127);
        }
        const rlimit limit{fileSizeLimit, fileSizeLimit};
        if (fileSizeLimit != RLIM_INFINITY && ::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            ::_exit(127);
        }
        if (asNobody && ::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            ::_exit(127);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) {
        throw std::runtime_error("cannot run the lister");
    }
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status),
            lexfold::test::readBytes(out), lexfold::test::readBytes(err)};
}

} // namespace lexfold::test
