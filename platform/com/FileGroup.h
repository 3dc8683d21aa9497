#pragma once
// Files that are written together or not at all, such as the files of one measurement: each is
// written by whatever writes a path into a temporary beside its target, and only once every one
// is complete are they renamed over their targets. Any failure leaves every target as it was.
//
// A target replaced is first moved aside under "<target>.<pid>-<n>.kept" and removed once the
// group is in place, so that a rename that fails half-way puts back what the targets held; a
// process killed in between leaves that file for a person to find, never a target half-replaced.
// The temporaries are named as AtomicFile names its own: what a killed writer left goes at the
// next write of the same target. Renames within a folder take no space: a full disk fails a
// writer, never the commit.
//
// Failures answer the errno of the step that failed; 0 is success.

#include <cstddef>
#include <filesystem>
#include <vector>

class FileGroup {
public:
    FileGroup() = default;
    FileGroup(const FileGroup&) = delete;
    FileGroup& operator=(const FileGroup&) = delete;
    // Throws away the temporaries not committed.
    ~FileGroup();

    // The temporary the target is to be written into; the group owns it from now on.
    std::filesystem::path add(const std::filesystem::path& target);
    // Renames each temporary over its target, in the order added. On a failure every target holds
    // again what it held before, the temporaries are gone, the group is empty, and `refused` (when
    // given) holds the number of the member, in the order added, whose target refused it.
    int commit(std::size_t* refused = nullptr);
    void discard();

private:
    struct Member {
        std::filesystem::path target;
        std::filesystem::path temporary;
        std::filesystem::path kept; // the target's earlier file, moved aside; empty when none
    };
    // Puts back the members before `end` as they were before the commit.
    void restore(std::size_t end);

    std::vector<Member> m_members;
};
