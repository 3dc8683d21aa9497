// The measurement status text and the save-all-data option of the measurement handler.

#include "FakeInstruments.h"

#include "app/Duve/core/CDistanceUnit.h"
#include "app/Duve/core/CMeasurementHandler.h"
#include "app/Duve/core/CTraceStoreManager.h"
#include "app/SetupModel/CAcquisitionSettingsContainer.h"
#include "app/SetupModel/CSrzSetupAcquisition.h"
#include "app/SetupModel/CSrzSetupAcquisitionModulePart.h"
#include "platform/registry/Registry.h"

#include <gtest/gtest.h>

namespace {

using namespace duve_core_testing;

// One instrument of three recording parts: measuring, laser and locator.
class CompositeInstrument : public ObjectRoot, public IPersist {
public:
    HRESULT GetClassID(CLSID* clsid) override
    {
        *clsid = CLSID_NULL;
        return S_OK;
    }
    // The Delegate entries below name these members: a query for io::ILaser is passed to laser,
    // one for io::IVfl to locator. To its user the three parts look like one object.
    ComPtr<IUnknown> measuring;
    ComPtr<IUnknown> laser;
    ComPtr<IUnknown> locator;
    using Interfaces = InterfaceList<IPersist, Delegate<io::IStatus, &CompositeInstrument::measuring>,
        Delegate<io::IAcquisitionConfig, &CompositeInstrument::measuring>,
        Delegate<io::ILaser, &CompositeInstrument::laser>, Delegate<io::ISourceModeTime, &CompositeInstrument::laser>,
        Delegate<io::IVfl, &CompositeInstrument::locator>>;
    static constexpr bool kKeepsServerLoaded = false;
};

class StatusFrame : public CMeasurementFrame {
public:
    StatusFrame() : m_container("", nullptr) { }
    ComPtr<IUnknown> GetInstrument() override { return instrument; }
    CTraceStoreManager& GetDataManager() override { return data; }
    int GetApplicationMode() override { return 1; }
    int GetModeVariant() override { return 1; }
    int GetAcquisitionKind() override { return 1; }
    const CDistanceUnit& GetDistanceUnit() override { return m_unit; }
    CSrzSetupAcquisition& GetAcquisitionSetup() override { return m_setup; }
    CSrzSetupAcquisitionSpecific& GetAcquisitionSpecific() override { return m_specific; }
    CAcquisitionSettingsContainer& GetSetupList() override { return m_container; }
    CAcquisitionSettings* GetCurrentSettings() override { return nullptr; }
    CString GetProgramFileVersion() override { return "1.0.0.0"; }
    CString GetModeTitle() override { return "DUVE Expert"; }
    CString LoadText(UINT id) override
    {
        // The ids the expected texts depend on. Another id yields "?", which would show up in the
        // compared text instead of passing unnoticed.
        switch (id) {
        case 61600: return "Warning! Laser is ON.";
        case 61631: return "Time Remaining";
        case 61632: return "Time Elapsed";
        case 608: return "nm";
        case 61845: return "channel";
        default: return "?";
        }
    }
    // Shell and status bar keep separate lists, so a test can tell which of them got a text and
    // how often.
    void SendStatusToShell(const CString& text) override { shell.push_back(text.str()); }
    void SetStatusBarText(const CString& text) override { bar.push_back(text.str()); }
    void ClearStatusPane1() override { }
    void ShowComError(const ComError&) override { }
    void DocumentMeasurement(double) override { }
    void ShowTraceAndFiber(CTraceInfo*, bool, CFiberInfo*) override { }
    void RefreshAfterIntermediateTrace() override { }
    void ShowAcquisitionSlot(int) override { }
    void SetTraceFlagCopy(BYTE) override { }
    void OnInstrumentReady() override { }
    void OnSlotSettingsChanged(int) override { }
    int GetCurrentSlot() override { return 0; }

    ComPtr<IUnknown> instrument;
    CTraceStoreManager data;
    std::vector<std::string> shell;
    std::vector<std::string> bar;

private:
    CDistanceUnit m_unit;
    CSrzSetupAcquisition m_setup;
    CSrzSetupAcquisitionSpecific m_specific;
    CAcquisitionSettingsContainer m_container;
};

class StatusText : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fixture keeps typed pointers to the three parts, so a test can change their numbers
        // between two calls of text() while the handler reaches the same objects through the
        // composite.
        m_measuring = ComObject<FakeMeasuringInstrument>::make();
        m_laser = ComObject<FakeLaserInstrument>::make();
        m_locator = ComObject<FakeLocatorInstrument>::make();
        auto composite = ComObject<CompositeInstrument>::make();
        composite->measuring = identityOf(m_measuring.get());
        composite->laser = identityOf(m_laser.get());
        composite->locator = identityOf(m_locator.get());
        m_frame.instrument = identityOf(composite.get());
        // The handler gets a pointer to the frame. The frame is declared first and therefore
        // outlives the handler.
        m_handler.SetFrame(&m_frame);
    }
    std::string text() { return m_handler.BuildStatusText().str(); }

    ComPtr<ComObject<FakeMeasuringInstrument>> m_measuring;
    ComPtr<ComObject<FakeLaserInstrument>> m_laser;
    ComPtr<ComObject<FakeLocatorInstrument>> m_locator;
    StatusFrame m_frame;
    CMeasurementHandler m_handler;
};

TEST_F(StatusText, AnAcquisitionShowsItsWavelengthAndTheTimeLeftOrElapsed)
{
    // Wavelengths are given in metres, so 1550e-9 is shown as 1550 nm. 125 s are 2 * 60 + 5, shown
    // as 2:05, and 61 s are shown as 1:01 with a padded second.
    m_measuring->numbers = {{"AcquisitionState", Duve}, {"Mode", Time}, {"Wavelength", 1550e-9}, {"TimeRemaining", 125},
        {"TimeElapsed", 61}};
    EXPECT_EQ(text(), "Warning! Laser is ON.  1550 nm: Time Remaining 2:05");
    // The mode picks the time that is shown: what is left for Time, what has passed for
    // ContinuousAveraging, and none for RealTime although both numbers are still set.
    m_measuring->numbers["Mode"] = ContinuousAveraging;
    EXPECT_EQ(text(), "Warning! Laser is ON.  1550 nm: Time Elapsed 1:01");
    m_measuring->numbers["Mode"] = RealTime;
    EXPECT_EQ(text(), "Warning! Laser is ON.  1550 nm");
    // A mode the text does not know empties it altogether, the laser warning included.
    m_measuring->numbers["Mode"] = 9;
    EXPECT_EQ(text(), "");
}

TEST_F(StatusText, ALightSourceCountsDownUpToHalfAnHourAndTheLaserWinsOverTheLocator)
{
    // 1800 s is the longest on-time that still gets a countdown. The fraction is cut off, not
    // rounded: 75.9 s gives 1:15. The locator's times are set on the laser part as well, while its
    // Enable is set on the locator part.
    m_laser->numbers = {{"Enable", 1}, {"Wavelength", 1310e-9}, {"SourceOnTime", 1800}, {"SourceOnTimeRemaining", 75.9},
        {"VflOnTime", 100}, {"VflOnTimeRemaining", 30}};
    EXPECT_EQ(text(), "Warning! Laser is ON.  1310 nm: Time Remaining: 1:15");
    // One second above the limit drops the time and keeps the wavelength.
    m_laser->numbers["SourceOnTime"] = 1801;
    EXPECT_EQ(text(), "Warning! Laser is ON.  1310 nm");
    // With both enabled the text stays that of the laser.
    m_locator->numbers["Enable"] = 1;
    EXPECT_EQ(text(), "Warning! Laser is ON.  1310 nm");
    // Now the locator's text appears: it has no wavelength, and its 30 s are read from the laser
    // part.
    m_laser->numbers["Enable"] = 0;
    EXPECT_EQ(text(), "Warning! Laser is ON.  Time Remaining: 0:30");
    // The same limit of 1800 s holds for the locator, leaving the warning alone.
    m_laser->numbers["VflOnTime"] = 1801;
    EXPECT_EQ(text(), "Warning! Laser is ON.");
}

TEST_F(StatusText, TheSwitchChannelIsAppendedAndTheTextPublished)
{
    // No instrument number is set yet, so the channel stands alone, still with the blank that
    // parts it from a text before it.
    m_frame.data.SetCurrentChannel(4);
    EXPECT_EQ(text(), " (channel 4)");
    // -1 stands for no channel and takes the suffix away again.
    m_frame.data.SetCurrentChannel(-1);
    m_measuring->numbers = {{"AcquisitionState", Duve}, {"Mode", Averaging}, {"Wavelength", 1625e-9}};
    m_handler.UpdateStatusText();
    // Comparing whole lists also checks that one update publishes the text once.
    EXPECT_EQ(m_frame.shell, std::vector<std::string>{"Warning! Laser is ON.  1625 nm"});
    EXPECT_EQ(m_frame.bar, m_frame.shell);
}

// The option in the user's registry, put back as it was.
class SaveAllData : public ::testing::Test {
protected:
    void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, u"Software\\Rera\\Duve"); }
    // Returns void because ASSERT_EQ leaves the function with a plain return. The caller chooses
    // type and bytes freely, so that values of a wrong type can be stored too.
    static void store(DWORD type, const void* data, DWORD size)
    {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Rera\\Duve", 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_WRITE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
        RegSetValueExW(key, u"SaveAllDataInTrcFile", 0, type, static_cast<const BYTE*>(data), size);
        RegCloseKey(key);
    }
};

TEST_F(SaveAllData, IsReadOnlyFromANonZeroDword)
{
    // A new handler is made for each check, so no value remembered by an earlier one can take
    // part. Nothing is stored yet, which counts as false.
    EXPECT_FALSE(CMeasurementHandler().GetSaveAllData());
    const DWORD one = 1;
    store(REG_DWORD, &one, sizeof one);
    EXPECT_TRUE(CMeasurementHandler().GetSaveAllData());
    // One UTF-16 character and its terminator make 4 bytes, the size of a DWORD. The size alone
    // would therefore not reveal the wrong type, and read as a number the bytes would not be zero.
    store(REG_SZ, u"1", 4);
    EXPECT_FALSE(CMeasurementHandler().GetSaveAllData());
    // The same four bytes that counted as true above; just the type differs.
    store(REG_BINARY, &one, sizeof one);
    EXPECT_FALSE(CMeasurementHandler().GetSaveAllData());
}

TEST_F(SaveAllData, IsKeptAndWritten)
{
    CMeasurementHandler handler;
    EXPECT_EQ(handler.SetSaveAllData(true), ERROR_SUCCESS);
    // The first check asks the handler that was set, the second a new one that can know the value
    // from the registry alone.
    EXPECT_TRUE(handler.GetSaveAllData());
    EXPECT_TRUE(CMeasurementHandler().GetSaveAllData());
    handler.SetSaveAllData(false);
    EXPECT_FALSE(CMeasurementHandler().GetSaveAllData());
}

struct SpanCase {
    double fiberEnd;
    double start;
    double length;
    // When set, length is counted back from fiberEnd to give the end of the span; otherwise it is
    // counted on from start.
    bool fromEnd;
    double expectedStart;
    double expectedEnd;
};

class SpanLimits : public ::testing::TestWithParam<SpanCase> { };

TEST_P(SpanLimits, FollowTheSetupWithinTheFibre)
{
    const SpanCase& c = GetParam();
    // No expected limit is negative, so an output left unwritten fails the comparison.
    double start = -1.0;
    double end = -1.0;
    CMeasurementHandler::ComputeSpanLimits(c.fiberEnd, c.start, c.length, c.fromEnd, &start, &end);
    EXPECT_EQ(start, c.expectedStart);
    EXPECT_EQ(end, c.expectedEnd);
}

// In order: an end beyond the fibre is cut to 1500; 100 + 2000 gives 2100; a start of 30000 beyond
// the fibre falls back to 0, and the length then counts from there; from the far end, 25000 - 2000
// gives 23000; and 25000 - 24950 gives 50, which lies before the start at 100, so the end becomes
// that of the fibre.
INSTANTIATE_TEST_SUITE_P(Table, SpanLimits,
    ::testing::Values(SpanCase{1500.0, 0.0, 2000.0, false, 0.0, 1500.0}, SpanCase{25000.0, 100.0, 2000.0, false, 100.0, 2100.0},
        SpanCase{25000.0, 30000.0, 2000.0, false, 0.0, 2000.0}, SpanCase{25000.0, 100.0, 2000.0, true, 100.0, 23000.0},
        SpanCase{25000.0, 100.0, 24950.0, true, 100.0, 25000.0}));

struct SetupSpanCase {
    double start;
    double length;
    LONG fromEnd;
    // The expected return value. Where it is false, the expected limits are the -1 the test put in
    // beforehand.
    bool applied;
    double expectedStart;
    double expectedEnd;
};

class SetupSpanLimits : public ::testing::TestWithParam<SetupSpanCase> { };

// A fibre ending at 25 km; a setup that sets no span leaves the outputs as they were.
TEST_P(SetupSpanLimits, ApplyOnlyWhatTheSetupSets)
{
    const SetupSpanCase& c = GetParam();
    CSrzSetupAcquisition setup;
    setup.m_spanStart = c.start;
    // m_spanEnd takes a length, not a position: 500 means an end at 500 or at 24500, depending on
    // m_spanEndFromFiberEnd.
    setup.m_spanEnd = c.length;
    setup.m_spanEndFromFiberEnd = c.fromEnd;
    double start = -1.0;
    double end = -1.0;
    EXPECT_EQ(CMeasurementHandler::SetupSpanLimits(setup, 25000.0, &start, &end), c.applied);
    EXPECT_EQ(start, c.expectedStart);
    EXPECT_EQ(end, c.expectedEnd);
    EXPECT_EQ(CMeasurementHandler::SetupSpanLimits(setup, 25000.0, nullptr, nullptr), c.applied) << "no output asked";
}

// Without a positive start or length nothing is applied, whatever fromEnd says; a start of -5
// counts as unset. A start alone is enough: with length 0 the span ends where it starts, 1000 to
// 1000, or at the fibre's end when counted from there. The last row starts beyond the fibre and
// falls back to 0 to 500.
INSTANTIATE_TEST_SUITE_P(Table, SetupSpanLimits,
    ::testing::Values(SetupSpanCase{0.0, 0.0, 1, false, -1.0, -1.0}, SetupSpanCase{-5.0, 0.0, 0, false, -1.0, -1.0},
        SetupSpanCase{0.0, 500.0, 1, true, 0.0, 24500.0}, SetupSpanCase{0.0, 500.0, 0, true, 0.0, 500.0},
        SetupSpanCase{1000.0, 0.0, 0, true, 1000.0, 1000.0}, SetupSpanCase{1000.0, 0.0, 1, true, 1000.0, 25000.0},
        SetupSpanCase{26000.0, 500.0, 0, true, 0.0, 500.0}));

} // namespace
