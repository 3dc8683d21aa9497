#pragma once
// What the converter's tests share: a registry of their own with the converter and the servers
// it creates registered, a scratch folder per test, and the thread's error object.

#include "files/TraceTranscoder/ComCalls.h"
#include "files/TraceTranscoder/TraceTranscoder.h"
#include "platform/com/tests/ThreadError.h"
#include "platform/testing/TestFiles.h"
#include "platform/testing/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace transcoder_test {

using com_testing::ThreadError;
using com_testing::takeThreadError;

// The registry folder the servers are registered in, for the programs a test runs.
std::filesystem::path registryFolder();
using duve::testing::readWholeFile;
using duve::testing::samplesDir;
using duve::testing::writeWholeFile;

// The SOR files among the shared reference samples, in name order: none when the samples are not
// beside the repository, and the tests that read them skip.
std::vector<std::filesystem::path> referenceSorFiles();

// The object's stream image: two objects with the same image hold the same values.
std::vector<std::uint8_t> imageOf(IUnknown* object);
HRESULT isDirty(IUnknown* object);
// Images equal but for texts never set in `built` that came back empty in `loaded`: a tree file
// keeps no difference between the two, and both read as "".
bool sameImage(const std::vector<std::uint8_t>& loaded, const std::vector<std::uint8_t>& built);

// A format the converter writes, and the ending of its files.
struct WrittenFormat {
    const char* name;
    ESaveFormat format;
    const char* extension;

    bool sor() const { return format == Bellcore || format == Bellcore100; }
    // The older layouts: levels in 1/1024 dB in 16 bits, events only on the trace's samples, and
    // a launch-level event as a reflection with that status.
    bool older() const { return format == Qvt290 || format == Qvt250 || format == Qvt270; }
};

inline constexpr WrittenFormat kWrittenFormats[] = {
    {"native tree file", TraceStoreFormat, "trc"},
    {"SOR 2.00", Bellcore, "sor"},
    {"SOR 1.00", Bellcore100, "sor"},
    {"older tree layout", Qvt290, "qvt290"},
    {"tree layout of the file-access library", Qvt250, "qvt250"},
    {"binary layout of the file-access library", Qvt270, "qvt270"},
};

class ConverterTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path scratch(const std::string& name) const { return m_scratch / name; }
    static Bstr nameOf(const std::filesystem::path& path) { return Bstr::fromUtf8(path.string()); }
    // A file of another instrument, read whole: a stored checksum that disagrees with the data is
    // reported (S_FALSE), as the shared sample1310_lowDR.sor's is; anything else must load cleanly.
    ComPtr<ITraceStore> loadForeignFile(const std::filesystem::path& path);

    ComPtr<ITraceTranscoder> m_converter;
    std::filesystem::path m_scratch;
};

} // namespace transcoder_test
