/*
 * Prepares the ground for the converter's tests and holds their helpers. A global environment
 * registers the built servers in a private registry folder before the first test; each test then
 * gets its own scratch folder and converter, both gone when it ends. The helpers compare documents
 * by the bytes they save and check loads that may answer with a warning.
 */
#include "ConverterFixture.h"
#include "platform/testing/TestPaths.h"

#include "platform/com/ErrorInfo.h"
#include "platform/com/MemoryStream.h"
#include "platform/registry/RegistryHelpers.h"
#include "platform/testing/BuiltServers.h"
#include "platform/testing/TestFiles.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace transcoder_test {
namespace {

// The path is empty until the environment's SetUp has run, so registryFolder() is of use only from
// within a test.
std::filesystem::path& registryFolderHolder()
{
    static std::filesystem::path folder;
    return folder;
}

// Registers the servers as an installation does, into a registry folder of this program's own.
// Without them no test could run, so a failure stops the program.
class RegisteredServers : public ::testing::Environment {
public:
    void SetUp() override
    {
        m_registry = duve::testing::makeScratchFolder("transcoder-registry");
        registryFolderHolder() = m_registry;
        // The root must be set before the servers register, since their entries go to the root in
        // force at that moment.
        registry::setRootFolder(m_registry);
        duve::testing::registerBuiltServers({ "TraceStore", "HiveFile", "SorCodec", "TraceTranscoder" });
        // The converter works without the analysis servers; the programs that test what they
        // add register them too.
        if (TRANSCODER_WITH_ANALYSIS)
            duve::testing::registerBuiltServers({ "EventSolver", "LegacySolver" });
    }

    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_registry, ignored);
    }

private:
    std::filesystem::path m_registry;
};

// The initialiser runs before main, early enough for googletest to take the environment in.
// Googletest owns the object and deletes it.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new RegisteredServers);

} // namespace


std::filesystem::path registryFolder()
{
    return registryFolderHolder();
}

std::vector<std::filesystem::path> referenceSorFiles()
{
    std::vector<std::filesystem::path> files;
    std::error_code absent;
    // With the error code given, a missing folder yields an empty list instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(samplesDir() / "sor", absent)) {
        if (entry.path().extension() == ".sor")
            files.push_back(entry.path());
    }
    // Directory order is unspecified; sorting gives each run the same order.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::uint8_t> imageOf(IUnknown* object)
{
    auto persist = comQuery<IPersistStreamInit>(object);
    EXPECT_TRUE(persist);
    if (!persist)
        return {};
    auto stream = createMemoryStream();
    // FALSE leaves the object's dirty flag as it was, so taking an image does not disturb a later
    // isDirty check.
    EXPECT_EQ(persist->Save(stream.get(), FALSE), S_OK);
    STATSTG stat {};
    stream->Stat(&stat, STATFLAG_NONAME);
    std::vector<std::uint8_t> bytes(static_cast<size_t>(stat.cbSize.QuadPart));
    LARGE_INTEGER start {};
    // Saving leaves the position behind the last byte, so without this step the read would return
    // nothing.
    stream->Seek(start, STREAM_SEEK_SET, nullptr);
    ULONG read = 0;
    stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read);
    return bytes;
}

// Compares two images byte by byte and lets one difference pass: an empty text in the loaded image
// where the built one has a text never set. The reverse is a failure, so the order of the
// arguments matters.
bool sameImage(const std::vector<std::uint8_t>& loaded, const std::vector<std::uint8_t>& built)
{
    // In an image a text is its byte count with the terminator, then the characters: a text
    // never set is a count of 0, an empty one a count of 2 and the terminator.
    static constexpr std::uint8_t kEmpty[] = { 2, 0, 0, 0, 0, 0 };
    static constexpr std::uint8_t kNull[] = { 0, 0, 0, 0 };
    size_t a = 0;
    size_t b = 0;
    while (a < loaded.size() && b < built.size()) {
        if (loaded[a] == built[b]) {
            ++a;
            ++b;
            continue;
        }
        // The two forms part at the first byte of the count, 2 against 0, so both positions stand
        // at the start of the text here. The sizes are tested first to keep the comparisons inside
        // the images.
        const bool emptyForNull = loaded.size() - a >= sizeof kEmpty && built.size() - b >= sizeof kNull
            && std::equal(std::begin(kEmpty), std::end(kEmpty), loaded.begin() + static_cast<std::ptrdiff_t>(a))
            && std::equal(std::begin(kNull), std::end(kNull), built.begin() + static_cast<std::ptrdiff_t>(b));
        if (!emptyForNull) {
            ADD_FAILURE() << "images differ at byte " << a << " of the loaded one, " << b << " of the built one";
            return false;
        }
        // The positions move by different amounts, 6 and 4 bytes, and from then on `a` and `b` no
        // longer agree.
        a += sizeof kEmpty;
        b += sizeof kNull;
    }
    // The loop stops when either image ends; bytes left over in the other make them unequal.
    return a == loaded.size() && b == built.size();
}

// S_OK means changed since the last save and S_FALSE unchanged, so callers must compare the value;
// SUCCEEDED holds for both.
HRESULT isDirty(IUnknown* object)
{
    auto persist = comQuery<IPersistStreamInit>(object);
    return persist ? persist->IsDirty() : E_NOINTERFACE;
}

ComPtr<ITraceStore> ConverterTest::loadForeignFile(const std::filesystem::path& path)
{
    ComPtr<ITraceStore> document;
    const HRESULT hr = m_converter->LoadFromFile(nameOf(path), document.put());
    const std::string description = takeThreadError().description;
    // S_FALSE is a load that succeeded with a remark, accepted only when the remark is about a
    // checksum.
    if (hr == S_FALSE)
        EXPECT_NE(description.find("checksum"), std::string::npos) << description;
    else
        EXPECT_EQ(hr, S_OK) << description;
    return document;
}

void ConverterTest::SetUp()
{
    m_scratch = duve::testing::makeScratchFolder("transcoder");
    ASSERT_EQ(CoCreateInstance(CLSID_TraceTranscoder, nullptr, CLSCTX_INPROC_SERVER, IID_ITraceTranscoder,
                  m_converter.putVoid()),
        S_OK);
    // Clears error information left on the thread by the creation, so that a test sees only what
    // its own calls set.
    SetErrorInfo(0, nullptr);
}

void ConverterTest::TearDown()
{
    // The converter is released before its scratch folder is removed.
    m_converter = nullptr;
    SetErrorInfo(0, nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(m_scratch, ignored);
}

} // namespace transcoder_test
