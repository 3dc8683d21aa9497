#pragma once
// Whether a server on a Unix socket answers a peer of another user.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace duve::testing {

// Connects as another user (the file system still seen as root, so that a private folder is
// reachable), sends the frame with its 32-bit little-endian length and reports whether the
// server answered. Needs root; a child that cannot change user fails the calling test.
bool answersAnotherUser(const std::filesystem::path& socketPath, const std::vector<std::uint8_t>& frame);

} // namespace duve::testing
