#include "platform/win/NamedObjectFiles.h"

#include "platform/com/PrivateFolder.h"
#include "platform/win/WinApi.h"

#include <QString>

#include <cstdio>
#include <filesystem>
#include <memory>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr LONG kErrorAccessDenied = 5;

// The folder of named objects, made when missing; refused when it is not ours alone, saying so:
// the Win32 call can only answer "access denied".
std::optional<std::string> objectFolder()
{
    std::filesystem::path folder;
    const std::string fault = duve::makePrivateFolder("duve-objects", folder);
    if (fault.empty())
        return folder.string();
    std::fprintf(stderr,
        "the folder of named objects %s %s; set XDG_RUNTIME_DIR to a folder only you can enter, or remove "
        "that folder\n",
        folder.c_str(), fault.c_str());
    return std::nullopt;
}

// Names may hold any character ("Global\\Duve"): a file name of safe characters, or a hash of
// the name when it is long.
std::string fileNameOf(const std::u16string& name)
{
    auto utf8 = QString::fromStdU16String(name).toStdString();
    std::string out;
    for (unsigned char c : utf8) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_') {
            out += static_cast<char>(c);
            continue;
        }
        static constexpr char kHex[] = "0123456789ABCDEF";
        out += '%';
        out += kHex[c >> 4];
        out += kHex[c & 15];
    }
    if (out.size() <= 180)
        return out;
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : utf8)
        hash = (hash ^ c) * 1099511628211ull;
    return "long-" + std::to_string(hash);
}

int openFile(const std::string& path)
{
    return ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
}

// Held while a process decides whether it is the first holder, so that two starting at once
// cannot both think so.
class GuardLock {
public:
    explicit GuardLock(int fd) : m_fd(fd) { flock(m_fd, LOCK_EX); }
    ~GuardLock()
    {
        flock(m_fd, LOCK_UN);
        ::close(m_fd);
    }
    GuardLock(const GuardLock&) = delete;
    GuardLock& operator=(const GuardLock&) = delete;

private:
    int m_fd;
};

// True when no process holds the presence file (tested with the guard held).
bool nobodyHolds(int presence)
{
    if (flock(presence, LOCK_EX | LOCK_NB) != 0)
        return false;
    flock(presence, LOCK_UN);
    return true;
}

} // namespace

std::optional<std::string> NamedObjectFiles::pathFor(const std::u16string& name, const char* suffix)
{
    auto folder = objectFolder();
    if (!folder) {
        SetLastError(kErrorAccessDenied);
        return std::nullopt;
    }
    return *folder + "/" + fileNameOf(name) + suffix;
}

std::unique_ptr<NamedObjectFiles> NamedObjectFiles::open(const std::u16string& name, bool& existed)
{
    auto guardPath = pathFor(name, ".guard");
    auto presencePath = pathFor(name, ".open");
    auto lockPath = pathFor(name, ".lock");
    if (!guardPath || !presencePath || !lockPath)
        return nullptr;
    int guard = openFile(*guardPath);
    int presence = openFile(*presencePath);
    int lock = openFile(*lockPath);
    if (guard < 0 || presence < 0 || lock < 0) {
        for (int fd : {guard, presence, lock})
            if (fd >= 0)
                ::close(fd);
        SetLastError(kErrorAccessDenied);
        return nullptr;
    }
    GuardLock held(guard);
    existed = !nobodyHolds(presence);
    flock(presence, LOCK_SH);
    return std::unique_ptr<NamedObjectFiles>(new NamedObjectFiles(presence, lock));
}

bool NamedObjectFiles::isHeldElsewhere(const std::u16string& name)
{
    auto guardPath = pathFor(name, ".guard");
    auto presencePath = pathFor(name, ".open");
    if (!guardPath || !presencePath)
        return false;
    int guard = openFile(*guardPath);
    if (guard < 0)
        return false;
    GuardLock held(guard);
    int presence = ::open(presencePath->c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (presence < 0)
        return false;
    bool holders = !nobodyHolds(presence);
    ::close(presence);
    return holders;
}

NamedObjectFiles::~NamedObjectFiles()
{
    ::close(m_lock);
    ::close(m_presence);
}

bool NamedObjectFiles::tryLock()
{
    return flock(m_lock, LOCK_EX | LOCK_NB) == 0;
}

void NamedObjectFiles::unlock()
{
    flock(m_lock, LOCK_UN);
}
