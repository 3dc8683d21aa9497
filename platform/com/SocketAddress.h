#pragma once
// The address of a Unix domain socket file.

#include <filesystem>

#include <sys/un.h>

namespace duve {

// Sets `address` to the socket file at `path`; false when the path does not fit an address, which
// would otherwise be cut short and name another file.
bool socketAddress(const std::filesystem::path& path, sockaddr_un& address);

} // namespace duve
