// The instrument's own limits: the ranges of the light settings, checked before the module hears
// of a value, and a data folder whose configured name is too long for a path.

#include "InstrumentTestSupport.h"
#include "instrument/InstrumentOrca/InstrumentErrors.h"
#include "platform/com/tests/ThreadError.h"
#include "platform/moniker/ShellFolders.h"
#include "platform/registry/RegistryHelpers.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>

namespace instrument_orca::testing {
namespace {

using InstrumentLimits = InstrumentTest;

// Compared with the source of the thread's error object, this tells a refusal by the instrument
// from one by its module.
constexpr const char* kInstrumentSource = "Rera.InstrumentOrca.InstrumentOrca.1";
constexpr const char* kShellSettings = "software\\Rera\\Shell\\1.0";

// Both kinds of refusal return E_INVALIDARG, so the result code cannot show how far a value got.
// The source of the error settles it: a value outside the instrument's range must carry the
// instrument's own source, and one inside the range that the module turns down must carry another.
TEST_F(InstrumentLimits, LightValuesOutsideTheInstrumentsRangesNeverReachTheModule)
{
    attach();
    using Writer = std::function<HRESULT(IInstrumentOrcaDispatch*, double)>;
    const Writer laserFrequency = [](IInstrumentOrcaDispatch* i, double v) { return i->put_LaserModulationValue(v); };
    const Writer blinkFrequency = [](IInstrumentOrcaDispatch* i, double v) {
        return i->put_LaserBlinkModulationValue(v);
    };
    const Writer locatorFrequency = [](IInstrumentOrcaDispatch* i, double v) { return i->put_VflModulationValue(v); };
    const Writer sourceOnTime = [](IInstrumentOrcaDispatch* i, double v) { return i->put_SourceOnTime(v); };
    const Writer locatorOnTime = [](IInstrumentOrcaDispatch* i, double v) { return i->put_VflOnTime(v); };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        // Refers to the writers above, which outlive the table.
        const Writer& write;
        double value;
        HRESULT expected;
        // Has a meaning only where a refusal is expected; the loop skips it for S_OK.
        bool refusedByTheInstrument;
    };
    // The values sit close to the bounds: 1000000.0 gets past the instrument and 1000000.001 does
    // not. The locator's top leaves a small margin, since 1000.0001 still reaches the module and
    // 1000.01 is stopped before it.
    const Case cases[] = {
        {"laser frequency below 1 Hz", laserFrequency, 0.999, E_INVALIDARG, true},
        {"laser frequency above 1 MHz", laserFrequency, 1000000.001, E_INVALIDARG, true},
        {"laser frequency in range, not one the older module drives", laserFrequency, 1000000.0, E_INVALIDARG, false},
        {"laser frequency of 2 kHz", laserFrequency, 2000.0, S_OK, false},
        {"blink frequency above 10 Hz", blinkFrequency, 10.001, E_INVALIDARG, true},
        {"blink frequency in range, not the module's", blinkFrequency, 10.0, E_INVALIDARG, false},
        {"blink frequency of 1 Hz", blinkFrequency, 1.0, S_OK, false},
        {"locator frequency below 1 Hz", locatorFrequency, 0.5, E_INVALIDARG, true},
        {"locator frequency above its top", locatorFrequency, 1000.01, E_INVALIDARG, true},
        {"locator frequency at its top, not the module's", locatorFrequency, 1000.0001, E_INVALIDARG, false},
        {"locator frequency of 1 Hz", locatorFrequency, 1.0, S_OK, false},
        {"negative source on-time", sourceOnTime, -1.0, E_INVALIDARG, true},
        {"source on-time that is not a number", sourceOnTime, nan, E_INVALIDARG, true},
        {"source on-time of nothing", sourceOnTime, 0.0, S_OK, false},
        {"negative locator on-time", locatorOnTime, -0.5, E_INVALIDARG, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the events of the case before, so that the last check of the loop sees this
        // write's events alone.
        m_events.clear();
        EXPECT_EQ(c.write(m_instrument.get(), c.value), c.expected);
        // Taken straight after the write, since the error object belongs to the thread and a later
        // call could replace it.
        const auto error = com_testing::takeThreadError();
        if (c.expected == S_OK)
            continue;
        if (c.refusedByTheInstrument)
            EXPECT_EQ(error.source, kInstrumentSource);
        else
            EXPECT_NE(error.source, kInstrumentSource) << "the module's own refusal";
        EXPECT_TRUE(m_events.ids().empty()) << "a refused value is not told";
    }
}

// The getter must still give 30.0 after -1.0 was turned down: a refusal may not touch the stored
// value.
TEST_F(InstrumentLimits, ANegativeOnTimeLeavesTheStoredLimit)
{
    attach();
    ASSERT_EQ(m_instrument->put_SourceOnTime(30.0), S_OK);
    EXPECT_EQ(m_instrument->put_SourceOnTime(-1.0), E_INVALIDARG);
    double limit = 0.0;
    ASSERT_EQ(m_instrument->get_SourceOnTime(&limit), S_OK);
    EXPECT_EQ(limit, 30.0);
}

// "DataPath" names the folder of files given without one of their own; a value that cannot make a
// platform path with "DUVE" and a name is refused, not cut. The tests' shared documents folder is
// one of the build's (XDG_DOCUMENTS_DIR).
class DataFolder : public InstrumentTest {
protected:
    void SetUp() override
    {
        InstrumentTest::SetUp();
        // The process id keeps two runs of the tests at the same time out of each other's folder.
        m_scratch = std::filesystem::temp_directory_path() / ("duve-data-folder-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_scratch);
    }

    void TearDown() override
    {
        // The value is machine-wide and would redirect the files of later tests if it stayed. The
        // scratch folder goes last, once the base class has let go of the instrument.
        registry::deleteValue(HKEY_LOCAL_MACHINE, kShellSettings, "DataPath");
        InstrumentTest::TearDown();
        std::filesystem::remove_all(m_scratch);
    }

    void configureDataPath(const std::string& value)
    {
        // A failed assertion here returns from this helper alone; the test that called it goes on.
        ASSERT_EQ(registry::createKey(HKEY_LOCAL_MACHINE, kShellSettings), ERROR_SUCCESS);
        ASSERT_EQ(registry::writeString(HKEY_LOCAL_MACHINE, kShellSettings, "DataPath", value), ERROR_SUCCESS);
    }

    // A folder name of that length that does not exist.
    static std::string absentFolderOfLength(std::size_t length)
    {
        // With "/tmp/duve-absent-" (17 characters) and a length of 250, 233 x's are added and the
        // last of them becomes the separator. The length must exceed that of the prefix, or the
        // resize cuts the prefix instead of padding it.
        std::string folder = (std::filesystem::temp_directory_path() / "duve-absent-").string();
        folder.resize(length, 'x');
        folder.back() = '/';
        return folder;
    }

    // Measures briefly, so that there is something to save.
    void measure()
    {
        attach();
        ASSERT_EQ(m_instrument->put_AcquisitionTime(1), S_OK);
        // Without this, a 0x07 left by an earlier measurement would end the wait below at once.
        m_events.clear();
        ASSERT_EQ(m_instrument->Start(), S_OK) << threadErrorDescription();
        ASSERT_TRUE(m_events.waitFor(0x07, 1, kMeasurementTimeout)) << "no AcquisitionCompleted";
        ASSERT_EQ(m_instrument->WaitForReady(30), S_OK);
    }

    std::string fileName()
    {
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        Bstr name;
        EXPECT_EQ(m_instrument->get_FileName(name.put()), S_OK);
        return name.utf8();
    }

    std::filesystem::path m_scratch;
};

TEST_F(DataFolder, ANameWithoutAFolderOfItsOwnLandsInTheDataFolderUnderItsBaseName)
{
    configureDataPath(m_scratch.string() + "\\"); // a folder written the older way, separator and all
    measure();
    const std::string placed = m_scratch.string() + "/DUVE/span.trc";
    // The name mixes both separators, and neither "reports" nor "older" may show up in the
    // resulting path.
    ASSERT_EQ(m_instrument->SaveFile(Bstr(u"reports\\older/span.trc")), S_OK) << threadErrorDescription();
    EXPECT_TRUE(std::filesystem::exists(placed));
    EXPECT_EQ(fileName(), placed);
    // A network name keeps only its base name too, and finds the file just saved.
    ASSERT_EQ(m_instrument->LoadFile(Bstr(u"\\\\server\\share\\span.trc")), S_OK) << threadErrorDescription();
    EXPECT_EQ(fileName(), placed);
}

TEST_F(DataFolder, WithoutADataPathTheSharedDocumentsFolderIsCreatedEvenWhenTheSaveFails)
{
    const char* documents = std::getenv("XDG_DOCUMENTS_DIR");
    ASSERT_NE(documents, nullptr);
    std::filesystem::create_directories(documents);
    const auto folder = std::filesystem::path(documents) / "InstrumentOrca";
    // Removed first, so that finding the folder after the failed save proves that SaveFile created
    // it.
    std::filesystem::remove_all(folder);
    attach();
    EXPECT_EQ(m_instrument->SaveFile(Bstr(u"acquisition.trc")), kNoData);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(fileName(), "") << "a failed save names no file";
}

TEST_F(DataFolder, ADataPathThatLeavesNoRoomForTheNameIsRefused)
{
    // 250 characters of folder, 5 for "DUVE" with its separator and 15 for "acquisition.trc" make
    // 270, more than MAX_PATH (260). Nothing has been measured either, so getting 206 and not
    // kNoData shows that the length is judged first.
    const std::string folder = absentFolderOfLength(250);
    configureDataPath(folder);
    attach();
    EXPECT_EQ(m_instrument->SaveFile(Bstr(u"acquisition.trc")), HRESULT_FROM_WIN32(206));
    EXPECT_EQ(m_instrument->LoadFile(Bstr(u"acquisition.trc")), HRESULT_FROM_WIN32(206));
    EXPECT_EQ(fileName(), "");
}

TEST_F(DataFolder, ADataPathLongerThanItsBufferFallsBackToTheSharedDocuments)
{
    // An overlong value does not end in the 206 of the 250-character folder above; it counts as if
    // no folder were configured.
    configureDataPath(absentFolderOfLength(300));
    attach();
    // The path is made (so the save goes on to find nothing to save) in the shared documents.
    EXPECT_EQ(m_instrument->SaveFile(Bstr(u"acquisition.trc")), kNoData);
}

TEST_F(DataFolder, ANameWithAFolderOfItsOwnIsUsedAsGivenUpToThePlatformsLimit)
{
    attach();
    std::string name = "/tmp/";
    // "/tmp/" and 255 y's make exactly MAX_PATH characters, which leaves no room for the
    // terminating null. One character fewer passes the length check and then fails with kNoData,
    // as nothing has been measured.
    name.resize(MAX_PATH, 'y');
    EXPECT_EQ(m_instrument->SaveFile(Bstr::fromUtf8(name)), HRESULT_FROM_WIN32(206));
    name.resize(MAX_PATH - 1);
    EXPECT_EQ(m_instrument->SaveFile(Bstr::fromUtf8(name)), kNoData);
}

} // namespace
} // namespace instrument_orca::testing
