/*
 * Exercises the streams that SHCreateStreamOnFileEx opens on real files, comparing what the calls
 * answer with what the disk holds. Direct streams change the file as they write; transacted ones
 * leave it alone until Commit and drop their pending changes on Revert or release. A test works in
 * a folder of its own, so counting the entries there also shows whether a working copy stayed
 * behind. The open() helper hands its HRESULT back for the test to judge, while write() insists
 * that all bytes were taken.
 */
#include "platform/com/FileStream.h"
#include "platform/com/tests/StreamOffset.h"
#include "platform/com/TaskMemory.h"
#include "platform/testing/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class FileStreamTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_folder = fs::temp_directory_path() / ("duve-filestream-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    fs::path file(const char* name) const { return m_folder / name; }

    static void writeFile(const fs::path& path, const std::string& content) { std::ofstream(path, std::ios::binary) << content; }

    static HRESULT open(const fs::path& path, DWORD mode, BOOL create, ComPtr<IStream>& stream)
    {
        return SHCreateStreamOnFileEx(Bstr::fromUtf8(path.string()), mode, 0, create, nullptr, stream.put());
    }

    // Writes at the stream's current position. A failed ASSERT leaves just this helper: the test
    // is marked as failed, but the caller goes on.
    static void write(IStream* stream, const std::string& text)
    {
        ULONG written = 0;
        ASSERT_EQ(stream->Write(text.data(), static_cast<ULONG>(text.size()), &written), S_OK);
        ASSERT_EQ(written, text.size());
    }

    // A default-constructed directory_iterator is the end, so the distance is the number of
    // entries.
    size_t filesInFolder() const { return static_cast<size_t>(std::distance(fs::directory_iterator(m_folder), {})); }

    fs::path m_folder;
};

} // namespace

TEST_F(FileStreamTest, OpenModesFollowCreateAndFailIfThere)
{
    writeFile(file("old.bin"), "old");
    struct Case {
        const char* name;
        DWORD mode;
        BOOL create;
        HRESULT expected;
        // Null means that the path must not exist after the call; an empty string means a file
        // that exists with no bytes.
        const char* contentAfter;
        const char* why;
    };
    // The rows share one folder and run in order: "old.bin" has to keep its text through the "fail
    // if there" row before a later row truncates it. Creation is asked for in two ways: create
    // TRUE without STGM_CREATE refuses an existing file, while STGM_CREATE empties it.
    const Case cases[] = {
        {"old.bin", STGM_READ, FALSE, S_OK, "old", "open an existing file"},
        {"missing.bin", STGM_READ, FALSE, HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), nullptr, "open a missing file"},
        {"no/such/folder.bin", STGM_READ, FALSE, HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND), nullptr, "a missing folder"},
        {"old.bin", STGM_READWRITE, TRUE, HRESULT_FROM_WIN32(80), "old", "fail if there"},
        {"new.bin", STGM_READWRITE, TRUE, S_OK, "", "create a new file"},
        {"old.bin", STGM_READWRITE | STGM_CREATE, FALSE, S_OK, "", "create truncates"},
        {"x.bin", STGM_READ | STGM_CREATE, FALSE, STG_E_INVALIDFLAG, nullptr, "create needs write access"},
        {"x.bin", 3, FALSE, STG_E_INVALIDFLAG, nullptr, "no such access mode"},
    };
    for (const Case& c : cases) {
        // Declared inside the loop so that one row's stream is released before the next row opens
        // a file.
        ComPtr<IStream> stream;
        EXPECT_EQ(open(file(c.name), c.mode, c.create, stream), c.expected) << c.why;
        EXPECT_EQ(static_cast<bool>(stream), SUCCEEDED(c.expected)) << c.why;
        if (c.contentAfter) {
            EXPECT_EQ(duve::testing::readWholeText(file(c.name)), c.contentAfter) << c.why;
        } else {
            EXPECT_FALSE(fs::exists(file(c.name))) << c.why;
        }
    }
    ComPtr<IStream> stream;
    EXPECT_EQ(SHCreateStreamOnFileEx(nullptr, STGM_READ, 0, FALSE, nullptr, stream.put()), E_INVALIDARG);
}

TEST_F(FileStreamTest, DirectWritesReachTheFileAtOnce)
{
    ComPtr<IStream> stream;
    ASSERT_EQ(open(file("direct.bin"), STGM_READWRITE | STGM_CREATE, FALSE, stream), S_OK);
    write(stream, "hello");
    // Read back while the stream is still open and without a Commit, so the bytes cannot have
    // waited for either.
    EXPECT_EQ(duve::testing::readWholeText(file("direct.bin")), "hello");
    stream->Seek(offset(1), STREAM_SEEK_SET, nullptr);
    char buffer[8] = {};
    ULONG read = 0;
    // From offset 1 of "hello" four bytes are left of the eight asked for, hence S_FALSE with read
    // at 4.
    EXPECT_EQ(stream->Read(buffer, sizeof buffer, &read), S_FALSE) << "a short read at the end";
    EXPECT_EQ(std::string(buffer, read), "ello");
}

TEST_F(FileStreamTest, TransactedCommitReplacesTheFileAndRevertKeepsIt)
{
    writeFile(file("trace.trc"), "good old content");
    struct Case {
        const char* why;
        bool commit;
        bool revert;
        const char* expected;
    };
    const Case cases[] = {
        {"commit", true, false, "new"},
        {"revert", false, true, "good old content"},
        {"release without commit", false, false, "good old content"},
    };
    for (const Case& c : cases) {
        // Restored for each case, because the commit case leaves "new" in the file.
        writeFile(file("trace.trc"), "good old content");
        {
            // The inner scope ends the stream before the last checks: its release is what the
            // third case tests, and a working copy may exist until then.
            ComPtr<IStream> stream;
            ASSERT_EQ(open(file("trace.trc"), STGM_READWRITE | STGM_CREATE | STGM_TRANSACTED, FALSE, stream), S_OK);
            // STGM_CREATE would empty the file at once in a direct stream; here it empties the
            // working copy, so that a commit gives "new" without a rest of the old text.
            EXPECT_EQ(duve::testing::readWholeText(file("trace.trc")), "good old content") << c.why << ": create does not touch the file yet";
            write(stream, "new");
            EXPECT_EQ(duve::testing::readWholeText(file("trace.trc")), "good old content") << c.why << ": nothing written in place";
            if (c.commit) {
                EXPECT_EQ(stream->Commit(STGC_DEFAULT), S_OK) << c.why;
            }
            if (c.revert) {
                EXPECT_EQ(stream->Revert(), S_OK) << c.why;
            }
        }
        EXPECT_EQ(duve::testing::readWholeText(file("trace.trc")), c.expected) << c.why;
        EXPECT_EQ(filesInFolder(), 1u) << c.why << ": no working copy is left behind";
    }
}

TEST_F(FileStreamTest, TransactedStreamReadsTheFileAndEditsACopy)
{
    writeFile(file("data.bin"), "0123456789");
    ComPtr<IStream> stream;
    ASSERT_EQ(open(file("data.bin"), STGM_READWRITE | STGM_TRANSACTED, FALSE, stream), S_OK);
    // Writing "ab" at offset 2 makes "01ab456789" in the copy, and cutting it to six bytes leaves
    // "01ab45", which reaches the file at Commit.
    stream->Seek(offset(2), STREAM_SEEK_SET, nullptr);
    write(stream, "ab");
    ULARGE_INTEGER size{};
    size.QuadPart = 6;
    EXPECT_EQ(stream->SetSize(size), S_OK);
    EXPECT_EQ(duve::testing::readWholeText(file("data.bin")), "0123456789");
    EXPECT_EQ(stream->Commit(STGC_DEFAULT), S_OK);
    EXPECT_EQ(duve::testing::readWholeText(file("data.bin")), "01ab45");

    // The stream stays transacted after a Commit: this write is pending again, and Revert goes
    // back to the last commit, not to the text found at opening.
    write(stream, "Z");
    EXPECT_EQ(stream->Revert(), S_OK);
    EXPECT_EQ(duve::testing::readWholeText(file("data.bin")), "01ab45") << "revert after a commit returns to the committed state";
    // Reading through the stream checks its own copy after the revert as well as the file. The
    // explicit seek keeps the read independent of where Revert leaves the position.
    stream->Seek(offset(0), STREAM_SEEK_SET, nullptr);
    char buffer[16] = {};
    ULONG read = 0;
    stream->Read(buffer, sizeof buffer, &read);
    EXPECT_EQ(std::string(buffer, read), "01ab45");
}

TEST_F(FileStreamTest, ANewTransactedFileAppearsOnlyOnCommit)
{
    {
        // This stream is released without a commit, so the second opening below, which also asks
        // to fail if the file is there, has to find the name still free.
        ComPtr<IStream> stream;
        ASSERT_EQ(open(file("fresh.bin"), STGM_WRITE | STGM_TRANSACTED, TRUE, stream), S_OK);
        write(stream, "abc");
        EXPECT_FALSE(fs::exists(file("fresh.bin")));
    }
    EXPECT_FALSE(fs::exists(file("fresh.bin")));
    ComPtr<IStream> stream;
    ASSERT_EQ(open(file("fresh.bin"), STGM_WRITE | STGM_TRANSACTED, TRUE, stream), S_OK);
    write(stream, "abc");
    EXPECT_EQ(stream->Commit(STGC_DEFAULT), S_OK);
    EXPECT_EQ(duve::testing::readWholeText(file("fresh.bin")), "abc");
}

TEST_F(FileStreamTest, ReadOnlyStreamRefusesChanges)
{
    writeFile(file("ro.bin"), "keep");
    ComPtr<IStream> stream;
    ASSERT_EQ(open(file("ro.bin"), STGM_READ, FALSE, stream), S_OK);
    EXPECT_EQ(stream->Write("x", 1, nullptr), STG_E_ACCESSDENIED);
    ULARGE_INTEGER size{};
    // The size asked for is zero, so a call that went through would empty the file and show in the
    // next check.
    EXPECT_EQ(stream->SetSize(size), STG_E_ACCESSDENIED);
    EXPECT_EQ(duve::testing::readWholeText(file("ro.bin")), "keep");
}

TEST_F(FileStreamTest, StatNamesTheFileUnlessAskedNotTo)
{
    writeFile(file("named.bin"), "12345");
    ComPtr<IStream> stream;
    ASSERT_EQ(open(file("named.bin"), STGM_READ, FALSE, stream), S_OK);
    STATSTG stat{};
    ASSERT_EQ(stream->Stat(&stat, STATFLAG_DEFAULT), S_OK);
    EXPECT_EQ(stat.type, STGTY_STREAM);
    EXPECT_EQ(stat.cbSize.QuadPart, 5u);
    ASSERT_NE(stat.pwcsName, nullptr);
    EXPECT_EQ(std::u16string(stat.pwcsName), u"named.bin");
    // A FILETIME counts 100 ns steps from 1601, so the high half of any present-day time is not
    // zero.
    EXPECT_NE(stat.mtime.dwHighDateTime, 0u);
    // Stat allocates the name with the task allocator and the caller has to free it. The next call
    // reuses the struct, so the pointer would be lost if it were not freed first.
    CoTaskMemFree(stat.pwcsName);
    ASSERT_EQ(stream->Stat(&stat, STATFLAG_NONAME), S_OK);
    EXPECT_EQ(stat.pwcsName, nullptr);

    ComPtr<IStream> clone;
    // A file stream offers neither clones nor region locks; each has its own error code.
    EXPECT_EQ(stream->Clone(clone.put()), E_NOTIMPL);
    EXPECT_EQ(stream->LockRegion({}, {}, 0), STG_E_INVALIDFUNCTION);
}

TEST_F(FileStreamTest, CommitKeepsThePermissionsOfTheFile)
{
    writeFile(file("perm.bin"), "x");
    // The mode is 0640, set explicitly so that the outcome does not depend on the umask. If Commit
    // put another file in place without carrying the mode over, that file's own permissions would
    // show below.
    fs::permissions(file("perm.bin"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ComPtr<IStream> stream;
    ASSERT_EQ(open(file("perm.bin"), STGM_READWRITE | STGM_TRANSACTED, FALSE, stream), S_OK);
    write(stream, "y");
    ASSERT_EQ(stream->Commit(STGC_DEFAULT), S_OK);
    EXPECT_EQ(fs::status(file("perm.bin")).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}
