// The advanced acquisition page and the thresholds as a user meets them in Duve: the page is the
// data view's first tab; a tap on its pulse knob chooses the pulse the next measurement takes, as
// the saved file says. A threshold changed in the setup changes the result tab's verdicts.

#include "app/Duve/tests/RememberedSaveFormat.h"
#include "app/Duve/tests/ResultListIcons.h"
#include "app/Duve/tests/RoadSteps.h"
#include "app/Duve/tests/RoadTaps.h"
#include "app/SetupModel/CAcquisitionSettings.h"
#include "app/SetupModel/CSerializableSetupAcceptance.h"
#include "app/SetupModel/InstrumentProfile.h"
#include "platform/registry/RegistryHelpers.h"
#include "platform/testing/BuiltServers.h"
#include "platform/testing/TestFiles.h"
#include "platform/uitesting/ProgramRuns.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QRegularExpression>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using road_steps::Step;

// What a run leaves: the pictures of its steps and its folder with the files it saved.
struct Outcome {
    road_steps::Pictures pictures;
    std::filesystem::path folder;
};

using road_taps::kMeasure;
const std::string kResultTab = "click:187,19";
const QRgb kBlack = qRgb(0, 0, 0);
// On the advanced page under the graph: the "Auto" above the pulse knob.
const QRect kPulseAuto(415, 414, 40, 14);

// The pulse (ns) trace-analyse reads from a saved file; 0 when it cannot.
double pulseOf(const std::filesystem::path& file)
{
    QProcess analyse;
    analyse.start(QString::fromStdString((duve::testing::binDir() / "trace-analyse").string()),
        { QString::fromStdString(file.string()) });
    if (!analyse.waitForFinished(duve::testing::kHangLimitMs) || analyse.exitCode() != 0)
        return 0.0;
    const auto match = QRegularExpression("\"pulse_ns\": ([0-9.]+)").match(QString(analyse.readAllStandardOutput()));
    return match.hasMatch() ? match.captured(1).toDouble() : 0.0;
}

// The single-mode settings the page saved: the one file named after the module and family 0.
std::filesystem::path savedSettings(const std::filesystem::path& config)
{
    for (const auto& entry : std::filesystem::directory_iterator(config)) {
        const std::string name = entry.path().filename().string();
        const std::string suffix = "_AcqSettings.cfg0";
        if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            return entry.path();
    }
    return {};
}

class AdvancedPageRoad : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        duve::testing::registerBuiltServers({ "HiveFile", "InstrumentOrca", "ModuleOrca", "ModuleOrcaD",
            "ModuleBusServer", "LegacySolver", "EventSolver", "TraceStore", "TraceTranscoder", "SorCodec" });
    }

    // Duve started once with the acceptance setup, saving Bellcore files, the steps replayed in
    // order, each step's picture taken once its input is in. The case removes the folder.
    static Outcome run(const std::string& name, const std::vector<Step>& steps,
        CSerializableSetupAcceptance acceptance = CSerializableSetupAcceptance())
    {
        Outcome outcome;
        outcome.folder = duve::testing::makeScratchFolder("duve-advanced-" + name);
        registry::writeString(HKEY_LOCAL_MACHINE, "Software\\Rera\\shell\\1.0\\", "ConfigPath",
            (outcome.folder / "config").string() + "/");
        registry::writeString(HKEY_LOCAL_MACHINE, "Software\\Rera\\shell\\1.0\\", "DataPath",
            (outcome.folder / "data").string() + "/");
        const auto config = outcome.folder / "config" / "DUVE";
        std::filesystem::create_directories(config);
        RememberSaveFormat(config, 1);
        EXPECT_TRUE(acceptance.Save((config / "SetupAcceptance.cfg").string().c_str()));
        outcome.pictures = road_steps::run("duve-advanced", steps, duve::testing::kHangLimitMs);
        return outcome;
    }
};

// Two taps on the pulse knob from "Auto": the second pulse of 1310 nm, its range and time the
// first that suit it. The measurement takes that pulse at 1310 nm.
TEST_F(AdvancedPageRoad, APulseTappedOnTheAdvancedPageIsTheNextMeasurementsPulse)
{
    const Outcome outcome = run("pulse", { { "pulse-shown", "" }, { "pulse-chosen", "control:1008 wait control:1008 wait" },
                                            { "pulse-measured", kMeasure } });
    const auto config = outcome.folder / "config" / "DUVE";
    const auto file = savedSettings(config);
    ASSERT_FALSE(file.empty()) << "the page saved its family's settings";
    CAcquisitionSettings settings(file.string().c_str(), 0, std::make_shared<InstrumentProfile>());
    ASSERT_TRUE(settings.LoadFile(file.string().c_str()));
    EXPECT_EQ(settings.GetPulseIndex(0), 1) << "the second pulse of 1310 nm";
    const double chosen = settings.GetPulseValue(0, 1) * 1e9;
    const auto saved = outcome.folder / "data" / "DUVE";
    ASSERT_TRUE(std::filesystem::exists(saved / "Fiber0001_1310.sor"));
    ASSERT_TRUE(std::filesystem::exists(saved / "Fiber0001_1550.sor")) << "both wavelengths measured";
    EXPECT_NEAR(pulseOf(saved / "Fiber0001_1310.sor"), chosen, 0.01);
    const QImage& shown = outcome.pictures.at("pulse-shown");
    ASSERT_FALSE(shown.isNull());
    EXPECT_GT(duve::testing::countColour(shown, kPulseAuto, kBlack), 20) << "the page under the graph";
    std::filesystem::remove_all(outcome.folder);
}

// Reflectance thresholds at -60 dB fail the simulated link's reflective events; the user opens
// the setup, goes to the thresholds page, types 0 dB on the keypad for every wavelength and
// presses OK: the result tab shows both traces passing.
TEST_F(AdvancedPageRoad, AThresholdChangedInTheSetupChangesTheResultTabsVerdicts)
{
    CSerializableSetupAcceptance acceptance;
    acceptance.Set(CSerializableSetupAcceptance::FailActive, 1);
    for (int slot = 0; slot < CSerializableSetupAcceptance::kSlotCount; ++slot)
        acceptance.GetFailThreshold(slot).m_reflectance = -60.0;
    // Keypad: backspaces clear the entry, then 0 and Enter.
    std::string keypad;
    for (int i = 0; i < 8; ++i)
        keypad += " control:6054 wait";
    keypad += " control:6300 wait control:6052 wait";
    // Setup on the side bar, a touch in the general page, six pages on to the thresholds.
    std::string toThresholds = "control:9008 wait control:2905 wait";
    for (int page = 0; page < 6; ++page)
        toThresholds += " key:Ctrl+Tab wait";
    const Outcome outcome = run("verdict",
        { { "verdict-failing", kMeasure + " " + kResultTab + " wait" },
            { "verdict-thresholds", toThresholds + " control:2442 wait" + keypad + " control:2428 wait key:Return wait" },
            { "verdict-passing", "control:1 wait " + kResultTab + " wait" } },
        acceptance);
    const QImage& failing = outcome.pictures.at("verdict-failing");
    const QImage& passing = outcome.pictures.at("verdict-passing");
    ASSERT_FALSE(failing.isNull());
    ASSERT_FALSE(passing.isNull());
    EXPECT_EQ(countFailIcons(failing), 2) << "both traces fail at -60 dB";
    EXPECT_EQ(countFailIcons(passing), 0) << "both pass at 0 dB";
    CSerializableSetupAcceptance saved;
    ASSERT_TRUE(saved.Load((outcome.folder / "config" / "DUVE" / "SetupAcceptance.cfg").string().c_str()));
    EXPECT_DOUBLE_EQ(saved.GetFailThreshold(0).m_reflectance, 0.0);
    std::filesystem::remove_all(outcome.folder);
}

} // namespace
