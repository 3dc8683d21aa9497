#pragma once

#include <stdexcept>
#include <string>

// A SOR file that cannot be read or written: the message names the block and the byte offset
// (or the file and the system error) so that a user can tell what is wrong with it.
class SorError : public std::runtime_error {
public:
    explicit SorError(const std::string& message) : std::runtime_error(message) { }
};
