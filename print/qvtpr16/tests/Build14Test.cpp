// Build 14 of the library: its exports, its texts looked up in the host's multilanguage object
// with the English behind them, and what its reports leave out.

#include "DuveFixture.h"
#include "InstrumentReportFixture.h"

#include "print/qvtpr16/CBatchPrintState.h"
#include "print/qvtpr16/CPrintApp.h"
#include "print/qvtpr16/CPrintDistanceUnit.h"
#include "print/qvtpr16/CPrintMultitest.h"
#include "print/qvtpr16/CPrintWLM.h"
#include "print/qvtpr16/CPrintWLMGraphs.h"
#include "print/qvtpr16/MultLangTexts.h"
#include "print/qvtpr16/PrintTarget.h"
#include "print/qvtpr16/QvtpExports.h"
#include "print/qvtpr16/SetupTexts.h"

#include "platform/com/TemporaryFolder.h"
#include "platform/dockeeper/DocKeeper.h"
#include "platform/dockeeper/InstrumentFixture.h"
#include "platform/gdi/PrintSpooler.h"
#include "platform/registry/RegistryHelpers.h"
#include "platform/testing/TestFiles.h"
#include "platform/win/GuiThread.h"
#include "ruro/Ruro/CMultLang.h"
#include "ruro/Ruro/LanguageCacheFile.h"

#include <QFont>
#include <QFontInfo>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <optional>

// What follows pins the call orders, file names and wordings of a single build, so any other value
// of QVTP_BUILD stops the compiler here instead of failing test after test. DurationText shows the
// difference: its seconds end in "sec" below, while DistanceUnitTest.cpp expects "s".
static_assert(QVTP_BUILD == 14, "these tests are build 14's");

namespace qvtp::testing {
namespace {

// The log of one test's lookups.
class LookupLog {
public:
    // The library is handed the address of m_calls, so the object has to stay where it is while it
    // lives. That is why copying is deleted, which also rules out a move.
    LookupLog() { SetLookupLog(&m_calls); }
    // The destructor body runs before m_calls is destroyed, so no later lookup can write to a dead
    // vector. It sets null and not an earlier log: of two nested logs, the end of the inner one
    // would silence the outer.
    ~LookupLog() { SetLookupLog(nullptr); }
    LookupLog(const LookupLog&) = delete;
    LookupLog& operator=(const LookupLog&) = delete;
    std::vector<std::string> m_calls;
};

TEST(Build14Texts, WithoutAnObjectEveryTextIsItsEnglishDefault)
{
    LookupLog log;
    const auto texts = LookupTexts(nullptr, "MLQVT", "PRINT_TITLE", { { "PR_TITLE_WLM", "WLM Report" }, { "PR_FOOTER_PAGE", "Page" } });
    EXPECT_EQ(texts, (std::vector<std::string> { "WLM Report", "Page" }));
    // With a null object the defaults come back without a single logged call, so neither an alias
    // nor a section is touched.
    EXPECT_TRUE(log.m_calls.empty());
}

// An object without modules, as a job makes for itself: the English, and the host's alias current
// again after the group.
TEST(Build14Texts, AGroupSelectsItsModuleAndSectionThenRestoresTheHostsAlias)
{
    LookupLog log;
    CMultLang texts;
    // Both entries share one key and differ in their index. The first leaves it out and is logged
    // with 0, the second asks for "2"; the results keep the order of the requests.
    const auto found = LookupTexts(&texts, "MLQVT", "IDD_PRINT_SETUP",
        { { "CURRENT_PRINT_MODE", "Normal" }, { "CURRENT_PRINT_MODE", "Multi-Trace", "2", 130 } });
    EXPECT_EQ(found, (std::vector<std::string> { "Normal", "Multi-Trace" }));
    // The alias is read from the object because the test never sets one. This direct call adds no
    // line to the log: the one GetApplicationAlias expected below is the lookup's own.
    const std::string own = texts.GetApplicationAlias().GetString();
    // The section is loaded once for the whole group, then one call follows for each text. Only
    // after the last text is the application's alias asked for and made current again.
    const std::vector<std::string> expected { "SetCurrentAlias MLQVT", "GetDlgTexts IDD_PRINT_SETUP", "GetCtlText CURRENT_PRINT_MODE 0",
        "GetCtlText CURRENT_PRINT_MODE 2", "GetApplicationAlias", "SetCurrentAlias " + own };
    EXPECT_EQ(log.m_calls, expected);
}

// A host's multilanguage object with one module in French, its own alias current.
class FrenchTexts {
public:
    FrenchTexts(const char* alias, const std::vector<std::vector<std::string>>& records)
    {
        // The file name has to match what Initialize is given further down: alias, language, a
        // hyphen and the last argument. For "MLOTDR" that makes MLOTDRFRA-std; with another name
        // the records would not be found and the English would appear.
        const std::string name = std::string(alias) + "FRA-std";
        // These are EXPECT and not ASSERT because a constructor can't hold GoogleTest's fatal
        // assertions, which return from the function. A failed write is therefore reported and
        // construction goes on.
        EXPECT_TRUE(ruro::writeCacheFile(m_cache.file(name + ".MLT").string(), ruro::kTextsIdentification, "test", records));
        EXPECT_TRUE(ruro::writeCacheFile(m_cache.file(name + ".MLM").string(), ruro::kMessagesIdentification, "test", {}));
        // The path is set before either Initialize, so that the module is looked for in the
        // temporary folder. HOST is made current last; the tests can then see whether a lookup
        // that switched to another module came back to it.
        m_texts.SetCachePath(m_cache.path().string().c_str());
        m_texts.Initialize("HOST", "FRA", "1.0", 1, 1, "std");
        m_texts.Initialize(alias, "FRA", "1.0", 1, 0, "std");
        m_texts.SetCurrentAlias("HOST");
    }
    // The pointer is not owned by the caller and is good only while this object lives, so the
    // object must outlast the printing that uses it.
    CMultLang* Object() { return &m_texts; }

private:
    // Declared before m_texts and so destroyed after it: the folder is still there as long as the
    // object that was given its path.
    TemporaryFolder m_cache { "build14-texts" };
    CMultLang m_texts;
};

// Each text under its module, section, key and index; the English default where the module lacks it.
TEST(Build14Texts, LibraryTextsComeFromTheirModuleAndKey)
{
    // A record holds section, key, index and text. Only two are supplied, so every other id in the
    // table below has to fall back to its default.
    FrenchTexts french("MLOTDR", { { "PRINT_MARKER_INFO", "MARKER_AB_LOSS", "0", "Perte A vers B" },
                                     { "ABOUT_EVENT_INFO", "ECHO", "0", "Echo fantome" } });
    struct Case {
        UINT m_id;
        const char* m_text;
    };
    // The first two ids meet the two French records; the other five come out in English. One of
    // these is 386, whose text belongs to MLQVT, a module this host was never given.
    const Case cases[] = {
        { 338, "Perte A vers B" },
        { 10070, "Echo fantome" },
        { 337, "A to B Dis." },
        { 342, "Loss 4-pt" },
        { 152, "(Continued)" },
        { 386, "Multi-Trace" },
        { 256, "Wavelength" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(LibraryText(french.Object(), c.m_id), c.m_text) << c.m_id;
    // The log starts after the loop, so it holds the calls of the one lookup below and not those
    // of the seven before it. That lookup's text was checked above and is dropped here.
    LookupLog log;
    LibraryText(french.Object(), 386);
    const std::vector<std::string> calls { "SetCurrentAlias MLQVT", "GetDlgTexts IDD_PRINT_SETUP", "GetCtlText CURRENT_PRINT_MODE 2",
        "GetApplicationAlias", "SetCurrentAlias HOST" };
    EXPECT_EQ(log.m_calls, calls);
}

TEST(Build14Texts, PulseWidthsTakeTheLiteralUnits)
{
    struct Case {
        double m_nanoseconds;
        bool m_inTime;
        const char* m_text;
    };
    // The change of unit lies at 1000 ns. At 999 the text is a whole number of metres or
    // nanoseconds with a leading blank; from 1000 on it has one decimal and no blank, as in 2000
    // ns giving "2.0 us".
    const Case cases[] = {
        { 999.0, false, " 101 m" },
        { 999.0, true, " 999 ns" },
        { 1000.0, false, "0.1 km" },
        { 2000.0, true, "2.0 us" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(PulseWidthText(c.m_nanoseconds, c.m_inTime), c.m_text) << c.m_nanoseconds;
}

// The cable colours come from the common module that the registry under the caller's root names.
TEST(Build14Texts, CableColoursFromTheCommonModuleTheRegistryNames)
{
    const auto folder = duve::testing::makeScratchFolder("build14-colours");
    // The registry root is shared by the whole process. It is kept here and put back after the
    // checks, since later tests would otherwise read this test's values.
    const auto registryBefore = registry::rootFolder();
    registry::setRootFolder(folder / "registry");
    std::filesystem::create_directories(folder / "MultLang");
    // The name is made of the common module's alias, the "Language" value, a hyphen and the
    // "Language Index" value, all written to the registry further down. The MultLang folder is
    // looked for under "Path". A change to one of these values needs the same change here.
    ASSERT_TRUE(ruro::writeCacheFile((folder / "MultLang" / "MLOTDRCOMMON0000040c-1.MLT").string(), ruro::kTextsIdentification, "test",
        { { "CABLECOLOR", "LBL_GREEN", "0", "Vert" }, { "CABLECOLOR", "LBL_GREEN_ABREV", "0", "Ve" } }));
    ASSERT_TRUE(ruro::writeCacheFile((folder / "MultLang" / "MLOTDRCOMMON0000040c-1.MLM").string(), ruro::kMessagesIdentification, "test", {}));
    // This object is prepared while the French files already lie on disk but the registry has no
    // values yet. English here shows that the registry makes the choice, not the mere presence of
    // the files.
    CMultLang english;
    PrepareCommonTexts(english, HKEY_CURRENT_USER);
    EXPECT_EQ(FiberColorName("F-3", 1, &english), "Green") << "no values: the defaults, no such folder";
    const char* key = "SOFTWARE\\Rera\\Qvt";
    ASSERT_EQ(registry::writeString(HKEY_CURRENT_USER, key, "Path", folder.string()), ERROR_SUCCESS);
    ASSERT_EQ(registry::writeString(HKEY_CURRENT_USER, key, "Language", "0000040c"), ERROR_SUCCESS);
    ASSERT_EQ(registry::writeString(HKEY_CURRENT_USER, key, "Language Index", "1"), ERROR_SUCCESS);
    CMultLang french;
    PrepareCommonTexts(french, HKEY_CURRENT_USER);
    // The second argument picks the form: 1 gives the full name, 2 the abbreviation. F-15 lies
    // twelve places after F-3 and gets the same green, hence "Ve" from the record LBL_GREEN_ABREV.
    EXPECT_EQ(FiberColorName("F-3", 1, &french), "Vert");
    EXPECT_EQ(FiberColorName("F-15", 2, &french), "Ve");
    EXPECT_EQ(FiberColorName("F-4", 1, &french), "Brown") << "a colour the module lacks";
    registry::setRootFolder(registryBefore);
    std::error_code ignored;
    // The error_code overload doesn't throw for a file that can't be deleted, so clearing up
    // cannot fail a test whose checks have passed.
    std::filesystem::remove_all(folder, ignored);
}

class Build14Report : public InstrumentReport { };

TEST_F(Build14Report, TheMultiTestLabelsComeFromItsModules)
{
    Put(InstrumentFixture("multitest.json"));
    // The host gets one record in one module. The English "Wavelengths" must then be gone, not
    // printed beside the French, while a label from elsewhere still reads in English.
    FrenchTexts french("MLMULTIT", { { "EDIT_THRESHOLD", "COL_0_TITLE", "0", "Longueurs d'onde" } });
    const auto printed = Print([&](CPrint& engine) {
        CPrintMultitest composer(&engine);
        composer.SetMultLang(french.Object());
        composer.PrintTestSetup();
    });
    EXPECT_TRUE(Has(printed, "Longueurs d'onde"));
    EXPECT_FALSE(Has(printed, "Wavelengths"));
    EXPECT_TRUE(Has(printed, "Hardware A")) << "the English of a module the host lacks";
}

TEST_F(Build14Report, TheSpectrumLegendTakesTheHostsText)
{
    Put(InstrumentFixture("wlm-wdm.json"));
    FrenchTexts french("MLWLM", { { "GRAPH", "DIVISION", "0", "Div. FR" } });
    const auto printed = Print([&](CPrint& engine) {
        CPrintWLMWDM graph;
        // The graph is used here without a composer, so the test itself gives it the engine, the
        // texts and the rectangle. All three are set before DrawGraph, and Render follows it.
        graph.SetPrint(&engine);
        graph.SetMultLang(french.Object());
        graph.SetGraphRect(100, 100, 700, 400);
        graph.DrawGraph();
        graph.Render();
    });
    EXPECT_TRUE(Has(printed, "Div. FR"));
}

TEST_F(Build14Report, TheWavelengthMeterTestBlockReadsNoDatesPressureOrInterval)
{
    auto document = InstrumentFixture("wlm-wdm.json");
    // Only this test's copy of the fixture is changed. The offset of 1.5 is what must come out as
    // "1.50 dBm".
    document.m_wlm.m_medium = 1;
    document.m_wlm.m_verticalOffsets = { 1.5 };
    Put(document);
    LookupLog log;
    // An object without modules still goes through the logged calls, so the test can check both
    // the English texts and the sections they were asked from.
    CMultLang texts;
    const auto printed = Print([&](CPrint& engine) {
        CPrintWLM composer(&engine);
        composer.SetMultLang(&texts);
        composer.PrintTestSetup();
    });
    // The list holds a pressure value as well as the labels, so a row that lost its label but kept
    // its reading would be noticed too.
    for (const char* absent : { "Pressure", "Start Date", "End Time", "Sampling", "758.20 mm Hg" })
        EXPECT_FALSE(Has(printed, absent)) << absent;
    // The checks for present texts matter as much as those for absent ones: a block that printed
    // nothing would pass the loop above.
    EXPECT_TRUE(Has(printed, "21.5")) << "the temperature without its unit";
    EXPECT_TRUE(Has(printed, "1.50 dBm")) << "the offset in dBm";
    EXPECT_TRUE(Has(printed, "Spectral Range")) << "the English default";
    // A log line is compared as a whole. Section and key names may contain blanks, as "NOTEPAD
    // TEST" and "SWEEP AUTO" do, so a line can't be split at blanks to get its parts.
    EXPECT_NE(std::find(log.m_calls.begin(), log.m_calls.end(), "GetDlgTexts NOTEPAD TEST"), log.m_calls.end());
    EXPECT_NE(std::find(log.m_calls.begin(), log.m_calls.end(), "GetCtlText SWEEP AUTO 0"), log.m_calls.end());
}

TEST(Build14Files, TheBatchStateLiesInTheSettingsFolderItself)
{
    // The folder comes without a closing backslash and is joined to the name by exactly one, with
    // no folder in between.
    EXPECT_EQ(std::string(CBatchPrintState::PathIn("C:\\settings").GetString()), "C:\\settings\\MegaFileState2.tmp");
}

TEST(Build14Files, TheAcquisitionTimeWritesItsSeconds)
{
    // 150 is 2 × 60 + 30. Under a minute the minutes are left out altogether and not written as 0;
    // the leading blank stays in both forms.
    EXPECT_EQ(DurationText(150), " 2 min 30 sec");
    EXPECT_EQ(DurationText(30), " 30 sec");
}

// One settings path: the DUVE file keeps its fixed name in it.
TEST(Build14Files, TheOptionsTakeTheSettingsFolderAlone)
{
    const auto folder = std::filesystem::path(::testing::TempDir()) / "build14-options";
    std::filesystem::create_directories(folder);
    // The folder goes in with a closing slash, and the four files must then lie directly in it.
    CPrintData data(CString((folder.string() + "/").c_str()));
    data.InitWithDefault();
    data.SaveData();
    for (const char* name : { "PRNOTDR.CFG", "PRNOSA.CFG", "PRNMULTI.CFG", "PRNWLM.CFG" })
        EXPECT_TRUE(std::filesystem::exists(folder / name)) << name;
    std::filesystem::remove_all(folder);
}

// The spooler takes this name as UTF-16 and the options take it as a narrow string. Both spellings
// have to stay the same, or the job won't find the recorder.
constexpr char16_t kBuild14Recorder[] = u"Build14 Recorder";

// A job through build 14's exports: three to register, six to print, the face set by the host.
TEST(Build14Exports, AJobPrintsTheWavelengthMeterReportInTheHostsFace)
{
    // The print thread draws its texts with the application's fonts, as a host has them.
    GuiThread::ensureApplication();
    PageFormat format;
    format.m_dpi = 100;
    // The test keeps its own share of the printer, because the recorded pages are read from it
    // after the job has ended.
    auto printer = std::make_shared<RecordingPrinter>(kBuild14Recorder, format);
    PrintSpooler::instance().install(printer);
    dockeeper::SetDocumentLoader(dockeeper::LoadInstrumentFixture);
    CPrintData options;
    options.Duve().m_strPrinterName = "Build14 Recorder";
    // The list is emptied first so that the report holds items 20 and 17 alone, whatever the
    // options started with.
    options.FlushList(InstrumentWlm);
    for (int item : { 20, 17 })
        options.AddItemToPrint(InstrumentWlm, item);
    LookupLog log;
    ASSERT_EQ(qvtp_RegisterPrint(nullptr, ::testing::TempDir().c_str(), &options), 1);
    // The face is set after registering and before the file is printed, so it is in place when the
    // job starts to draw.
    qvtp_SetPrintFontName("Courier New");
    const std::string fixture = QVTP_FIXTURES "/wlm-drift.json";
    qvtp_PrintFile(fixture.c_str(), "", "drift", 0, 1, 0);
    // The drawing happens on print threads. Both the printer's documents and the lookup log are
    // read only after this join; read earlier, they could be incomplete or still changing.
    CPrintApp::Instance().JoinPrintThreads();
    EXPECT_EQ(qvtp_UnregisterPrint(), 1);
    const auto documents = printer->documents();
    ASSERT_FALSE(documents.empty());
    std::vector<std::string> calls;
    for (const auto& page : documents.back().m_pages)
        calls.insert(calls.end(), page.m_calls.begin(), page.m_calls.end());
    // The quotes belong to the search, so a text must match from its first to its last character:
    // "Pressure" inside a longer text would not count.
    const auto drawn = [&](const std::string& text) {
        return std::any_of(calls.begin(), calls.end(), [&](const std::string& c) { return c.find("\"" + text + "\"") != std::string::npos; });
    };
    EXPECT_TRUE(drawn("WLM Report")) << "the title's default from the job's own texts";
    EXPECT_TRUE(drawn("JOB-2212"));
    EXPECT_FALSE(drawn("Pressure"));
    // The recorder names the family the face resolves to.
    const std::string face = "font=" + QFontInfo(QFont("Courier New")).family().toStdString() + "/";
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [&](const std::string& c) { return c.find("\"JOB-2212\" " + face) != std::string::npos; }));
    // The application keeps the name as the host gave it, not the family it resolved to.
    EXPECT_EQ(CPrintApp::Instance().PrintFontName(), "Courier New");
    EXPECT_NE(std::find(log.m_calls.begin(), log.m_calls.end(), "GetCtlText PR_TITLE_WLM 0"), log.m_calls.end());
    PrintSpooler::instance().uninstall(kBuild14Recorder);
}

// A light job reads the traces the batch tool left directly in the registered settings folder.
TEST(Build14Exports, ALightJobReadsItsTracesFromTheSettingsFolderItself)
{
    GuiThread::ensureApplication();
    PageFormat format;
    format.m_dpi = 100;
    PrintSpooler::instance().install(std::make_shared<RecordingPrinter>(kBuild14Recorder, format));
    const auto folder = duve::testing::makeScratchFolder("build14-light");
    // The loader is called from print threads while the test thread is running, so the list of
    // paths is guarded. After the join it can be read without the lock.
    std::mutex lock;
    std::vector<std::string> asked;
    // The lambda holds references to the locals above, so it has to be replaced by another loader
    // before the test returns.
    dockeeper::SetDocumentLoader([&](const std::string& path) -> std::optional<dockeeper::Document> {
        std::lock_guard guard(lock);
        asked.push_back(path);
        // Only the fixture's path yields a document. The path in the settings folder gets nullopt;
        // what matters is that it was asked for, which is checked at the end.
        return path == "fixture.trc" ? std::optional(DuveFixture()) : std::nullopt;
    });
    CPrintData options;
    options.Duve().m_strPrinterName = "Build14 Recorder";
    options.Duve().m_nPrintMode = PageStyleLight;
    ASSERT_EQ(qvtp_RegisterPrint(nullptr, folder.string().c_str(), &options), 1);
    qvtp_PrintFile("fixture.trc", "", "light", 0, 1, 0);
    CPrintApp::Instance().JoinPrintThreads();
    EXPECT_EQ(qvtp_UnregisterPrint(), 1);
    PrintSpooler::instance().uninstall(kBuild14Recorder);
    dockeeper::SetDocumentLoader(dockeeper::LoadInstrumentFixture);
    EXPECT_NE(std::find(asked.begin(), asked.end(), (folder / "LightPrint2.tmp").string()), asked.end());
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

} // namespace
} // namespace qvtp::testing
