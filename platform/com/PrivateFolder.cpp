/*
 * Chooses and makes a per-user folder, and puts into words why it or a file in it cannot be used.
 * A new folder and one that was already there go through the same check, so either is accepted
 * only as a real directory of the effective user with no permission bits for group or others.
 */
#include "platform/com/PrivateFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace duve {

namespace {

std::string privateFolderFault(const std::filesystem::path& folder)
{
    struct stat info {};
    // lstat examines a link itself, so a symbolic link to a folder is reported as not a folder.
    if (::lstat(folder.c_str(), &info) != 0)
        return std::string("cannot be examined: ") + std::strerror(errno);
    if (!S_ISDIR(info.st_mode))
        return "is not a folder";
    if (info.st_uid != ::geteuid())
        return "is owned by another user (" + userName(info.st_uid) + ")";
    // Mode 0755 leaves 055 here and is refused; 0700 leaves 0.
    if (info.st_mode & 077)
        return "can be entered by other users";
    return {};
}

} // namespace

std::string makePrivateFolder(const std::string& name, std::filesystem::path& folder)
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // An unset, empty or relative value is passed over; user 1000 then gets /tmp/NAME-1000.
    if (runtime && *runtime == '/')
        folder = std::filesystem::path(runtime) / name;
    else
        folder = std::filesystem::path("/tmp") / (name + "-" + std::to_string(::geteuid()));
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return std::string("cannot be made: ") + std::strerror(errno);
    return privateFolderFault(folder);
}

std::string userName(uid_t user)
{
    passwd entry{};
    passwd* found = nullptr;
    std::vector<char> buffer(16384);
    if (::getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name)
        return found->pw_name;
    return "user " + std::to_string(user);
}

std::string fileFault(const std::filesystem::path& path, int error)
{
    // The text comes from the argument, since the calls below may change errno.
    std::string fault = std::strerror(error);
    struct stat info{};
    if (::lstat(path.c_str(), &info) == 0) {
        if (info.st_uid != ::geteuid())
            fault += "; it is owned by another user (" + userName(info.st_uid) + ")";
    } else if (::stat(path.parent_path().c_str(), &info) == 0 && info.st_uid != ::geteuid()) {
        fault += "; its folder " + path.parent_path().string() + " is owned by another user (" + userName(info.st_uid)
            + ")";
    }
    return fault;
}

bool peerIsSameUser(int socket)
{
    ucred credentials {};
    socklen_t size = sizeof credentials;
    return ::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 && size == sizeof credentials
        && credentials.uid == ::geteuid();
}

} // namespace duve
