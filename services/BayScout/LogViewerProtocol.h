#pragma once
// The log viewer as the library knows it: its window's class and title, the program's name, and
// the three copy-data messages it is sent.

#include <cstdint>

namespace bayscout {

inline constexpr char kLogWindowClass[] = "EHLOGSKELETON";
inline constexpr char kLogWindowTitle[] = "EHLogSkeleton";
inline constexpr char kLogViewerProgram[] = "EHLogSkeleton";

// dwData of the messages: a line (the text and its NUL), the library's opening and its closing.
inline constexpr std::uint64_t kLogLine = 0;
inline constexpr std::uint64_t kLibraryOpened = 1;
inline constexpr std::uint64_t kLibraryClosing = 2;

} // namespace bayscout
