#pragma once
// How long a test waits for what it needs before it calls the wait a hang: long enough that only a
// hang reaches it on a loaded machine with two cores, well short of CTest's limit for a program.

#include <chrono>

namespace duve::testing {

inline constexpr std::chrono::minutes kHangLimit{10};
// The same for the interfaces that count milliseconds in an int (QProcess).
inline constexpr int kHangLimitMs = static_cast<int>(std::chrono::milliseconds(kHangLimit).count());

} // namespace duve::testing
