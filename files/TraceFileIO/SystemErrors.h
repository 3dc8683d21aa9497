#pragma once
// Errors of the file-access library: Windows error codes, as its clients expect them.

#include <cstdint>

// The Windows error code for an errno value of a failed file operation.
std::uint32_t WindowsErrorOf(int error);

// Leaves the code as the thread's last error and answers it.
std::uint32_t SetResult(std::uint32_t code);
