// Duve as a user sets it up: the setup dialog opened from the side bar, the 1550 nm entry of the
// acquisition page chosen and its group index typed on the keypad, OK, then Start: the 1550 nm
// trace is saved with the new group index and the 1310 nm one keeps its own.

#include "app/Duve/tests/RememberedSaveFormat.h"
#include "app/Duve/tests/RoadTaps.h"
#include "platform/registry/RegistryHelpers.h"
#include "platform/testing/BuiltServers.h"
#include "platform/testing/TestFiles.h"
#include "platform/uitesting/ProgramRuns.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <cctype>
#include <filesystem>
#include <string>

namespace {

// The group index trace-analyse reads from the saved file.
double groupIndexOf(const std::filesystem::path& file)
{
    QProcess analyse;
    analyse.start(QString::fromStdString((duve::testing::binDir() / "trace-analyse").string()),
        { QString::fromStdString(file.string()) });
    if (!analyse.waitForFinished(duve::testing::kHangLimitMs) || analyse.exitCode() != 0)
        return 0.0;
    const auto match = QRegularExpression("\"group_index\": ([0-9.]+)").match(QString(analyse.readAllStandardOutput()));
    return match.hasMatch() ? match.captured(1).toDouble() : 0.0;
}

// One key of the keypad touched, then the program lets it act before the next.
QString keypadKeys(const std::string& keys)
{
    QString script;
    for (const char key : keys) {
        const int id = key == '<' ? 6054 : key == '.' ? 6048 : key == '=' ? 6052 : 6300 + (key - '0');
        script += QString(" control:%1 wait").arg(id);
    }
    return script;
}

TEST(SetupRoad, AGroupIndexTypedInTheSetupReachesTheNextMeasurement)
{
    duve::testing::registerBuiltServers({ "HiveFile", "InstrumentOrca", "ModuleOrca", "ModuleOrcaD", "ModuleBusServer",
        "LegacySolver", "EventSolver", "TraceStore", "TraceTranscoder", "SorCodec" });
    const auto folder = duve::testing::makeScratchFolder("duve-setup-road");
    // Bellcore: one file per wavelength, each read on its own.
    RememberSaveFormat(folder / "config" / "DUVE", 1);
    registry::writeString(HKEY_LOCAL_MACHINE, "Software\\Rera\\shell\\1.0\\", "ConfigPath", (folder / "config").string() + "/");
    registry::writeString(HKEY_LOCAL_MACHINE, "Software\\Rera\\shell\\1.0\\", "DataPath", (folder / "data").string() + "/");
    // Setup (side button 9008); a touch in the general page, two pages on to the acquisition
    // page; the second wavelength entry; its group index edit, cleared and typed on the keypad;
    // OK; Start.
    const QString script = "control:9008 wait control:2905 wait key:Ctrl+Tab wait key:Ctrl+Tab wait"
                           " control:2576 wait key:Down key:Return wait control:2399 wait"
        + keypadKeys("<<<<<<<<<<<<1.49=") + " control:1 wait " + QString::fromStdString(road_taps::click(road_taps::kStart));
    const auto screenshot = folder / "duve.png";
    const int status = duve::testing::runProgram("Duve",
        { "NOSHELL", "/URL:0.0.0.1", "--input", script, "--screenshot", QString::fromStdString(screenshot.string()),
            "--exit" },
        duve::testing::kHangLimitMs);
    EXPECT_EQ(status, 0);
    const auto saved = folder / "data" / "DUVE";
    ASSERT_TRUE(std::filesystem::exists(saved / "Fiber0001_1550.sor"));
    ASSERT_TRUE(std::filesystem::exists(saved / "Fiber0001_1310.sor"));
    EXPECT_NEAR(groupIndexOf(saved / "Fiber0001_1550.sor"), 1.49, 1e-5);
    EXPECT_GT(std::abs(groupIndexOf(saved / "Fiber0001_1310.sor") - 1.49), 1e-3);
    EXPECT_TRUE(std::filesystem::exists(folder / "config" / "DUVE" / "SetupAcquisition.cfg"));
    std::filesystem::remove_all(folder);
}

// The file's bytes as text, upper case.
std::string upperText(const std::filesystem::path& file)
{
    std::string text = duve::testing::readWholeText(file);
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

TEST(SetupRoad, TheCablePagesPickListsWorkInDuve)
{
    duve::testing::registerBuiltServers({ "HiveFile", "InstrumentOrca", "ModuleOrca", "ModuleOrcaD", "ModuleBusServer",
        "LegacySolver", "EventSolver", "TraceStore", "TraceTranscoder", "SorCodec" });
    const auto folder = duve::testing::makeScratchFolder("duve-pick-road");
    std::filesystem::create_directories(folder / "config" / "DUVE");
    registry::writeString(HKEY_LOCAL_MACHINE, "Software\\Rera\\shell\\1.0\\", "ConfigPath", (folder / "config").string() + "/");
    registry::writeString(HKEY_LOCAL_MACHINE, "Software\\Rera\\shell\\1.0\\", "DataPath", (folder / "data").string() + "/");
    // Setup (side button 9008); a touch in the general page, four pages on to the cable page
    // (past the acquisition and automation pages); the cable maker's list; a new maker typed on
    // the keyboard its text field opens, and added; OK in the list, OK in the setup.
    const QString script = QString::fromStdString(
        "control:9008 wait control:2905 wait key:Ctrl+Tab wait key:Ctrl+Tab wait key:Ctrl+Tab wait"
        " key:Ctrl+Tab wait control:1212 wait "
        + road_taps::control(1197) + road_taps::typedOnKeyboard("acme") + "control:1193 wait control:1 wait control:1 wait");
    const auto screenshot = folder / "duve.png";
    const int status = duve::testing::runProgram("Duve",
        { "NOSHELL", "/URL:0.0.0.1", "--input", script, "--screenshot", QString::fromStdString(screenshot.string()),
            "--exit" },
        duve::testing::kHangLimitMs);
    EXPECT_EQ(status, 0);
    const auto config = folder / "config" / "DUVE";
    EXPECT_NE(upperText(config / "SetupCableMfr.cfg").find("ACME"), std::string::npos);
    EXPECT_NE(upperText(config / "SetupCable.cfg").find("ACME"), std::string::npos) << "the maker reached the cable";
    EXPECT_NE(upperText(config / "SetupLocation.cfg").find("CENTRAL OFFICE"), std::string::npos);
    std::filesystem::remove_all(folder);
}

} // namespace
