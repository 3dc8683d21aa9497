#pragma once
// A small text file read whole, as the tools' configuration and link files are: a directory, a
// file that cannot be read and one that holds binary data are told apart, so that a message names
// what is wrong instead of echoing the bytes of a file that is not text.

#include <filesystem>
#include <optional>
#include <string>

// The file's text; without it, `reason` says what is wrong ("is a directory", "cannot be read",
// "holds binary data, not text").
std::optional<std::string> readTextFile(const std::filesystem::path& path, std::string& reason);
