#include "platform/com/PrivateFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace duve {

namespace {

std::string privateFolderFault(const std::filesystem::path& folder)
{
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0)
        return std::string("cannot be examined: ") + std::strerror(errno);
    if (!S_ISDIR(info.st_mode))
        return "is not a folder";
    if (info.st_uid != ::geteuid())
        return "is owned by another user";
    if (info.st_mode & 077)
        return "can be entered by other users";
    return {};
}

} // namespace

std::string makePrivateFolder(const std::string& name, std::filesystem::path& folder)
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime == '/')
        folder = std::filesystem::path(runtime) / name;
    else
        folder = std::filesystem::path("/tmp") / (name + "-" + std::to_string(::geteuid()));
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return std::string("cannot be made: ") + std::strerror(errno);
    return privateFolderFault(folder);
}

bool peerIsSameUser(int socket)
{
    ucred credentials {};
    socklen_t size = sizeof credentials;
    return ::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 && size == sizeof credentials
        && credentials.uid == ::geteuid();
}

} // namespace duve
