/*
 * Puts a set of finished files in place by renaming, undoing the renames already made if one
 * fails. Callers add each target, write and close the temporary they are given, then call commit.
 * The earlier files are deleted only after the last rename has succeeded, since until then restore
 * needs them.
 */
#include "platform/com/FileGroup.h"

#include "platform/com/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// "<target>.<pid>-<n>.kept": not a temporary anybody removes by itself.
std::filesystem::path keptName(const std::filesystem::path& target)
{
    std::string name = AtomicFile::temporaryFor(target);
    // Relies on the temporary's name ending in a four-character extension.
    name.replace(name.size() - 4, 4, ".kept");
    return name;
}

// What stands at the target: 0 for nothing, else its mode.
mode_t standing(const std::filesystem::path& path)
{
    // lstat looks at a symbolic link itself, so a link to a folder is moved aside like a file.
    struct stat status{};
    return ::lstat(path.c_str(), &status) == 0 ? status.st_mode : 0;
}

// Syncing the folder makes the renames themselves durable. Failures are ignored, as the files are
// already in place.
void syncFolderOf(const std::filesystem::path& target)
{
    auto folder = target.parent_path();
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

FileGroup::~FileGroup()
{
    discard();
}

std::filesystem::path FileGroup::add(const std::filesystem::path& target)
{
    m_members.push_back({target, AtomicFile::temporaryFor(target), {}});
    return m_members.back().temporary;
}

int FileGroup::commit(std::size_t* refused)
{
    for (std::size_t i = 0; i < m_members.size(); ++i) {
        Member& member = m_members[i];
        const mode_t mode = standing(member.target);
        // A folder is no file to replace.
        int error = S_ISDIR(mode) ? EISDIR : 0;
        if (error == 0 && mode != 0) {
            member.kept = keptName(member.target);
            if (::rename(member.target.c_str(), member.kept.c_str()) != 0) {
                error = errno;
                // Nothing was moved, so the recovery below must not try to move it back.
                member.kept.clear();
            }
        }
        if (error == 0 && ::rename(member.temporary.c_str(), member.target.c_str()) != 0)
            error = errno;
        if (error != 0) {
            // This member's own target is back before the others are.
            if (!member.kept.empty())
                ::rename(member.kept.c_str(), member.target.c_str());
            member.kept.clear();
            // Only the members before i have both renames behind them. With three members and the
            // second failing, just the first is restored.
            restore(i);
            discard();
            if (refused)
                *refused = i;
            return error;
        }
    }
    for (const Member& member : m_members) {
        if (!member.kept.empty())
            ::unlink(member.kept.c_str());
        syncFolderOf(member.target);
    }
    m_members.clear();
    return 0;
}

void FileGroup::restore(std::size_t end)
{
    for (std::size_t i = 0; i < end; ++i) {
        Member& member = m_members[i];
        // No kept file means the target did not exist before, so the new one is removed.
        if (member.kept.empty())
            ::unlink(member.target.c_str());
        else
            ::rename(member.kept.c_str(), member.target.c_str());
        member.kept.clear();
    }
}

void FileGroup::discard()
{
    // Temporaries already renamed into place are no longer at this path, and the failed unlink is
    // ignored.
    for (const Member& member : m_members)
        ::unlink(member.temporary.c_str());
    m_members.clear();
}
