// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace lexfold::platform {

// A file that could not be written; what() is the message the user sees.
class WriteError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Writes `bytes` as the file at `path`: a settings record, or a listing that is saved. Throws
// WriteError with "Cannot create file PATH" or "Stream write error".
//
// A regular file, or a name where nothing is yet, gets a temporary file beside it that replaces it
// only once everything is written and flushed, so a failed save leaves the previous file as it
// was and no temporary file behind; the replacement keeps the old file's permissions and, where
// the writer may set them, its owner and group. A symbolic link is written through to its target,
// which is created when the link dangles. Anything else that exists (a FIFO, a device, a terminal
// behind /dev/stdout) is opened and written into as a shell's `>` does, never replaced; a
// directory is refused.
//
// While the temporary file exists, a size limit of the process is an ordinary write error instead
// of ending it, and SIGHUP, SIGINT, SIGTERM and SIGQUIT, where they still do what they do by
// default, remove the temporary file before they end the program. Meant for one thread at a time.
void writeFileSafely(const std::string &path, const std::string &bytes);

// Writes all of `bytes` to `fd`, going on after an interrupted or short write. False when the
// system refuses more (errno says why).
bool writeAll(int fd, std::string_view bytes);

} // namespace lexfold::platform
