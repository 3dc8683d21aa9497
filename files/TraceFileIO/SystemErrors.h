#pragma once
// Errors of the file-access library: Windows error codes, as its clients expect them.

#include <cstdint>

// Leaves the code as the thread's last error and answers it.
std::uint32_t SetResult(std::uint32_t code);
