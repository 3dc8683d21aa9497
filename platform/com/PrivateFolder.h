#pragma once
// A folder of the user's own for files that other local users must not reach (sockets, locks):
// inside $XDG_RUNTIME_DIR, else in /tmp with the user's id in its name. In /tmp another local user
// can make the folder first; such a folder is never used, and the caller names it and its fault.

#include <filesystem>
#include <string>

#include <sys/types.h>

namespace duve {

// Makes the folder (mode 0700) when missing and sets `folder` to it. Empty when the folder is the
// user's alone; otherwise what is wrong with it ("is owned by another user (NAME)", "can be entered
// by other users", "is not a folder", "cannot be made: ...").
std::string makePrivateFolder(const std::string& name, std::filesystem::path& folder);

// A user by name; by number when the system knows no name for it.
std::string userName(uid_t user);

// Why a file of such a folder could not be made or used: the system's text for `error` and, where
// another user owns the file (or, while it is not there, the folder it goes in), who that is.
std::string fileFault(const std::filesystem::path& path, int error);

// True when the process at the other end of a Unix domain socket runs as this process's user.
bool peerIsSameUser(int socket);

} // namespace duve
