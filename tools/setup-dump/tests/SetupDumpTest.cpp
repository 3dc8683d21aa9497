// setup-dump on a file of every kind the setup model writes, and on damaged ones.

#include "app/SetupModel/CAcquisitionSettingsContainer.h"
#include "app/SetupModel/CColorCodeList.h"
#include "app/SetupModel/CDataNotepadDuve.h"
#include "app/SetupModel/CDataStorageDuve.h"
#include "app/SetupModel/CSerializableMultipleSetupCable.h"
#include "app/SetupModel/CSerializableSetupAcceptance.h"
#include "app/SetupModel/CSerializableSetupEventTable.h"
#include "app/SetupModel/CSrzSetup.h"
#include "app/SetupModel/CSrzSetupGeneral.h"
#include "app/SetupModel/CSrzSetupMode.h"
#include "platform/testing/BuiltServers.h"
#include "platform/testing/CommandRun.h"
#include "platform/testing/TestPaths.h"
#include "platform/testing/TestFiles.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <unistd.h>

namespace {

using json = nlohmann::json;

// What one run of the program left behind: exit status, standard output and standard error, kept
// apart so a test can tell the JSON from the messages.
struct Run {
    int status = -1;
    std::string out;
    std::string err;
};

Run runSetupDump(const std::string& file)
{
    const auto program = (duve::testing::binDir() / "setup-dump").string();
    // The error text goes to a file beside the input, inside the scratch folder, and so is removed
    // along with it.
    const auto errors = file + ".stderr";
    // The single quotes keep blanks in the paths together for the shell; a path that itself holds
    // a single quote would end the quoting early.
    const auto command = "'" + program + "' '" + file + "' 2>'" + errors + "'";
    auto run = duve::testing::runCommand(command);
    return { run.exitCode, std::move(run.output), duve::testing::readWholeText(errors) };
}

// Gives each test a scratch folder of its own, made in SetUp and deleted with its content in
// TearDown, so no test sees another's files. The servers are registered once for the whole suite.
class SetupDump : public ::testing::Test {
protected:
    static void SetUpTestSuite() { duve::testing::registerBuiltServers({"HiveFile"}); }

    void SetUp() override
    {
        m_folder = duve::testing::makeScratchFolder("setup-dump");
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::string file(const char* name) const { return (m_folder / name).string(); }

    std::filesystem::path m_folder;
};

} // namespace

// Round trip for each case: the model writes a file, the built program reads it in a process of
// its own, and the printed JSON is checked. No case passes --kind, so the names are tested too:
// "SetupGeneral.cfg" matches as a whole name whatever its case, while "Campus.stp" and
// "Orca_AcqSettingsCont.cfg" match by their endings.
TEST_F(SetupDump, PrintsEachFileKind)
{
    struct Case {
        const char* name;
        // Both functions return void because the ASSERT macros used in them need that. A failed
        // ASSERT ends only the lambda it stands in, not the loop below.
        std::function<void(const std::string&)> write;
        std::function<void(const json&)> check;
    };
    const Case cases[] = {
        {"SetupGeneral.cfg",
            [](const std::string& path) {
                CSrzSetupGeneral general;
                // The sign outside ASCII checks that text comes through saving, loading and JSON
                // output unchanged.
                general.SetSavedSetupName("Site µ");
                ASSERT_TRUE(general.Save(path.c_str()));
            },
            [](const json& dump) {
                EXPECT_EQ(dump["record"], "CSrzSetupGeneral");
                EXPECT_EQ(dump["savedSetupName"], "Site µ");
                EXPECT_EQ(dump["distanceDecimals"], 4);
            }},
        {"SetupCable.cfg",
            [](const std::string& path) {
                CSerializableMultipleSetupCable cables;
                cables.GetCurrentCable().GetInfo().m_colours = {"Bu", "Or"};
                ASSERT_TRUE(cables.Save(path.c_str()));
            },
            [](const json& dump) {
                // Colours are unnamed list entries and print as plain strings, while cables print
                // as objects that can be indexed by field name.
                EXPECT_EQ(dump["cables"][0]["info"]["colours"], json::array({"Bu", "Or"}));
                EXPECT_EQ(dump["cables"][0]["autoNaming"]["extension"], "trc");
                EXPECT_EQ(dump["cables"][0]["info"]["flag7"], 1);
            }},
        {"Campus.stp",
            [](const std::string& path) {
                CSerializableMultipleSetupCable cables;
                CSerializableSetupAcceptance acceptance;
                CSrzSetupGeneral general;
                // Cables, acceptance and general are given and the rest is null. The dump must
                // show the same split: hasAcceptance is 1, hasMode is 0, and the given parts
                // appear as nested records.
                CSrzSetup setup(&cables, &acceptance, nullptr, nullptr, nullptr, &general, nullptr, nullptr);
                ASSERT_TRUE(setup.Save(path.c_str()));
            },
            [](const json& dump) {
                EXPECT_EQ(dump["record"], "CSrzSetup");
                EXPECT_EQ(dump["hasAcceptance"], 1);
                EXPECT_EQ(dump["hasMode"], 0);
                EXPECT_EQ(dump["general"]["record"], "CSrzSetupGeneral");
                EXPECT_EQ(dump["acceptance"]["warning9"]["spanOrl"], 15.0);
            }},
        {"Exchange.clr",
            [](const std::string& path) {
                CColorCodeList list(path.c_str(), CColorCode::Default());
                ASSERT_TRUE(list.Save(""));
            },
            [](const json& dump) { EXPECT_EQ(dump["codes"][0]["colors"][7]["abbreviation"], "Ba"); }},
        {"DUVE.NPD",
            [](const std::string& path) {
                CDataNotepadDuve notepad;
                // The dump keys lines by number, so this one is looked up below as "29".
                notepad[CDataNotepadDuve::Comment] = "20°C";
                ASSERT_TRUE(notepad.SaveFile(path.c_str(), nullptr));
            },
            [](const json& dump) { EXPECT_EQ(dump["lines"]["29"], "20°C"); }},
        {"DuveSto.cfg",
            [](const std::string& path) {
                CDataStorageDuve storage("/data/é/");
                ASSERT_TRUE(storage.Save(path.c_str()));
            },
            [](const json& dump) {
                EXPECT_EQ(dump["majorVersion"], 11);
                EXPECT_EQ(dump["bidirectionalFolder"], "/data/é/");
            }},
        {"Orca_AcqSettingsCont.cfg",
            [](const std::string& path) {
                CAcquisitionSettingsContainer container(path.c_str(), nullptr);
                ASSERT_TRUE(container.SaveFile());
            },
            [](const json& dump) { EXPECT_EQ(dump["times"], json::array({15, 30, 45, 60, 90, 120, 180})); }},
    };
    for (const auto& c : cases) {
        const auto path = file(c.name);
        c.write(path);
        const auto run = runSetupDump(path);
        // An ASSERT, because a failed run prints no JSON and parsing its empty output would throw,
        // hiding the message in run.err.
        ASSERT_EQ(run.status, 0) << c.name << ": " << run.err;
        c.check(json::parse(run.out));
    }
}

// Follows a refusal from the model to the user: the load error becomes a SetupDumpError, then a
// failure with status 1, with nothing on the standard output.
TEST_F(SetupDump, DamagedFileNamesTheRecordAndOffset)
{
    const auto path = file("SetupMode.cfg");
    auto image = CSrzSetupMode().SaveImage();
    // The expected message below carries the same 3: cutting three bytes off a good image makes
    // the file end 3 bytes early.
    image.resize(image.size() - 3);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the program opens it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(image.data()),
        static_cast<std::streamsize>(image.size()));
    const auto run = runSetupDump(path);
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.out.empty());
    EXPECT_NE(run.err.find("CSrzSetupMode at byte 28: the file ends 3 byte(s) early"), std::string::npos) << run.err;
}

TEST_F(SetupDump, UnknownFileNameAsksForTheKind)
{
    // Neither table of names knows "notes.bin", and its single byte matches no header, so all
    // three steps of KindOfFile come up empty and the message has to point to --kind.
    const auto path = file("notes.bin");
    std::ofstream(path) << "x";
    const auto run = runSetupDump(path);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("--kind"), std::string::npos);
}
