#pragma once
// A small text file read whole, as the tools' configuration and link files are: a directory, a
// file that cannot be read and one that holds binary data are told apart, so that a message names
// what is wrong instead of echoing the bytes of a file that is not text. No such file is larger than
// a settings file can be: a larger one is refused unread, and a device or a pipe is read no further.
// A device or a pipe that gives nothing (a FIFO nobody writes) is refused, not read as an empty file.

#include <filesystem>
#include <optional>
#include <string>

// The file's text; without it, `reason` says what is wrong ("is a directory", "no such file",
// "cannot be read (Permission denied)", "is larger than any such file (16 MB)", "holds binary data,
// not text", "is no file but a device or pipe, and nothing was written to it").
std::optional<std::string> readTextFile(const std::filesystem::path& path, std::string& reason);
