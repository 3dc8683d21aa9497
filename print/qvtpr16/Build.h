#pragma once
// Which build of the library this is: 16, or the older 14 (QVTP_BUILD=14), which has its own
// exports, takes its texts from the host's multilanguage object and prints a little less.

#ifndef QVTP_BUILD
#define QVTP_BUILD 16
#endif

namespace qvtp {

constexpr int kBuild = QVTP_BUILD;
constexpr bool kBuild14 = kBuild == 14;

} // namespace qvtp
