/*
 * Runs a table of cases against FileGroup: two files are added to a group, written through the
 * paths add() returns, and committed together. A case seeds a fresh scratch folder, takes a
 * snapshot of it, runs the group in a scope of its own and then compares the folder with either
 * the two new texts or the snapshot. Because the comparison covers the names in the folder as well
 * as the texts, a leftover temporary fails a case just as a wrong text does.
 */
#include "platform/com/FileGroup.h"
#include "platform/testing/TestFiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What the folder holds: each file with its text, each folder as "<folder>".
std::map<std::string, std::string> contentsOf(const fs::path& folder)
{
    std::map<std::string, std::string> contents;
    // The walk does not descend: a folder counts by its name alone, so the case with a folder in
    // the second's place compares one old text and one "<folder>" entry.
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        contents[name] = entry.is_directory() ? "<folder>" : duve::testing::readWholeText(entry.path());
    }
    return contents;
}

void writeText(const fs::path& file, const std::string& text)
{
    // The unnamed stream is closed at the end of this statement, so the text is in the file before
    // the caller's next step.
    std::ofstream(file, std::ios::binary) << text;
}

// The two files of a measurement, as they stand before the group is written.
struct Before {
    // An empty optional means that no file exists at this place, which is different from a file
    // with no text.
    std::optional<std::string> first;
    std::optional<std::string> second;
    bool secondIsFolder = false; // a folder in the second's place refuses its rename
};

enum class Second {
    Written,
    WriterFailed,    // the caller discards the group
    GoneBeforeCommit // its rename fails after the first's
};

struct GroupCase {
    const char* reason;
    Before before;
    Second second;
    bool placed; // both new files in place
};

void PrintTo(const GroupCase& c, std::ostream* out)
{
    *out << c.reason;
}

class FileGroupTest : public testing::TestWithParam<GroupCase> {
protected:
    void SetUp() override { m_folder = duve::testing::makeScratchFolder("duve-filegroup"); }
    void TearDown() override { fs::remove_all(m_folder); }

    fs::path m_folder;
};

// The folder ends holding either both new files or exactly what it held, with no temporary and
// no file moved aside left behind.
TEST_P(FileGroupTest, TheFilesArePlacedTogetherOrTheFolderStaysAsItWas)
{
    const GroupCase& c = GetParam();
    const fs::path first = m_folder / "Fiber0003_1310.sor";
    const fs::path second = m_folder / "Fiber0003_1550.sor";
    if (c.before.first)
        writeText(first, *c.before.first);
    if (c.before.second)
        writeText(second, *c.before.second);
    if (c.before.secondIsFolder) {
        fs::create_directory(second);
        writeText(second / "inside", "kept");
    }
    // Taken after the seeding and before the group exists, so it is the state a failed group has
    // to return to.
    const auto before = contentsOf(m_folder);

    int result = 0;
    std::size_t refused = 0;
    {
        // The group dies before the checks below, so they also see what its destructor does. The
        // WriterFailed case depends on that, as it never calls commit().
        FileGroup group;
        writeText(group.add(first), "new 1310");
        const fs::path temporary = group.add(second);
        if (c.second != Second::WriterFailed) {
            writeText(temporary, "new 1550");
            // Both texts are written by now; with its source gone the second rename has nothing to
            // move, which leaves commit() with a first file to take back.
            if (c.second == Second::GoneBeforeCommit)
                fs::remove(temporary);
            result = group.commit(&refused);
        }
    }

    if (c.placed) {
        EXPECT_EQ(result, 0);
        EXPECT_EQ(contentsOf(m_folder),
            (std::map<std::string, std::string>{{first.filename(), "new 1310"}, {second.filename(), "new 1550"}}));
        return;
    }
    // Without a commit, result and refused still hold their initial 0 and tell nothing.
    if (c.second != Second::WriterFailed) {
        EXPECT_NE(result, 0) << "a failed rename is no success";
        // Indexes count from 0 in the order of add(), so 1 is the second file; the initial 0 could
        // not pass for it.
        EXPECT_EQ(refused, 1u) << "the second's place refused it";
    }
    EXPECT_EQ(contentsOf(m_folder), before);
}

// Test names come from the index because GoogleTest does not accept the spaces and punctuation of
// the reasons in a name; PrintTo shows the reason instead.
INSTANTIATE_TEST_SUITE_P(Cases, FileGroupTest,
    testing::Values(GroupCase{"new files", {}, Second::Written, true},
        GroupCase{"both replaced", {"old 1310", "old 1550", false}, Second::Written, true},
        GroupCase{"one replaced, one new", {"old 1310", std::nullopt, false}, Second::Written, true},
        GroupCase{"the second's writer fails", {}, Second::WriterFailed, false},
        GroupCase{"the second's writer fails over old files", {"old 1310", "old 1550", false}, Second::WriterFailed,
            false},
        GroupCase{"the second's rename fails: the first is taken back", {}, Second::GoneBeforeCommit, false},
        GroupCase{"the second's rename fails: the old files put back", {"old 1310", "old 1550", false},
            Second::GoneBeforeCommit, false},
        GroupCase{"a folder in the second's place is no file to replace", {"old 1310", std::nullopt, true},
            Second::Written, false}),
    [](const testing::TestParamInfo<GroupCase>& info) { return "case" + std::to_string(info.index); });

} // namespace
