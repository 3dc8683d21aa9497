// Build 14's setup page as a user drives it: the linearity switch and items the host offers,
// stored and read back, and the texts of the host's multilanguage object.

#include "SetupPageFixture.h"

#include "print/qvtpr16/MultLangTexts.h"

#include "platform/com/TemporaryFolder.h"
#include "platform/controls/DialogApi.h"
#include "platform/uitesting/RealInput.h"
#include "platform/win/WinApi.h"
#include "ruro/Ruro/CMultLang.h"
#include "ruro/Ruro/LanguageCacheFile.h"

#include <QString>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

// Stops the build for another QVTP_BUILD, where the expectations below, such as the absent footer
// switch, need not hold.
static_assert(QVTP_BUILD == 14, "these tests are build 14's");

namespace qvtp {
namespace {

// Control identifiers of the setup page, used to find, read and tap its controls.
constexpr int kLinearityErrors = 1033;
constexpr int kAdd = 1022;
constexpr int kAll = 1024;
constexpr int kFooter = 1061;
constexpr int kCopiesLabel = 1060;
constexpr int kPrinterSetup = 1028;
constexpr int kZoom = 9031;
constexpr int kPrintMode = 1030;
constexpr int kCurrentPrinter = 1027;
constexpr int kReportSetup = 1036;

bool Holds(const std::vector<std::string>& items, const std::string& item)
{
    return std::find(items.begin(), items.end(), item) != items.end();
}

// Three host requests are tried in two print modes each. The switch and the two items are checked
// apart, because the second case shows the switch without offering the items.
TEST_F(SetupPage, TheLinearitySwitchAndItemsAreOfferedOnlyAsTheHostAsks)
{
    struct Case {
        const char* m_name;
        std::function<void(CPrintSetupPage&)> m_host;
        bool m_switch;
        bool m_items;
    };
    const Case cases[] = {
        { "nothing asked", nullptr, false, false },
        { "the switch alone", [](CPrintSetupPage& page) { page.ShowLinearityErrorChkBox(1); }, true, false },
        { "the linear options", [](CPrintSetupPage& page) { page.ShowOptionForLinear(); }, true, true },
    };
    for (const auto& c : cases) {
        // The host's calls go in through this hook; the first case leaves it empty, so the page
        // opens with no request made.
        m_beforeCreate = c.m_host;
        for (int printMode : { 0, 1 }) {
            m_options.Duve().m_nPrintMode = printMode;
            auto& page = Open(InstrumentDuve, 0);
            const auto available = page.AvailableItems();
            EXPECT_EQ(Visible(kLinearityErrors), c.m_switch) << c.m_name;
            EXPECT_EQ(Holds(available, "Linearity Table"), c.m_items) << c.m_name << ", print mode " << printMode;
            EXPECT_EQ(Holds(available, "Uniformity Graph"), c.m_items) << c.m_name << ", print mode " << printMode;
            EXPECT_FALSE(Visible(kFooter)) << "build 14 has no footer switch";
            // Drops the page so that the next round opens a fresh one; otherwise a switch shown
            // for one case could linger into the next.
            m_page.reset();
        }
    }
}

// Takes the setting both ways, 1 to 0 and back to 1, so a page that merely stored a fixed value
// would fail one half.
TEST_F(SetupPage, TheLinearityErrorSwitchIsStoredAndReadBack)
{
    m_options.SetPrintLinearityTableErrorOnly(InstrumentDuve, 1);
    m_beforeCreate = [](CPrintSetupPage& page) { page.ShowOptionForLinear(); };
    Open(InstrumentDuve, 0);
    ASSERT_TRUE(Checked(kLinearityErrors));
    Tap(kLinearityErrors);
    Close();
    // Read after Close, once the page has written its state into the options.
    EXPECT_EQ(m_options.GetPrintLinearityTableErrorOnly(InstrumentDuve), 0);
    // A second options object on the same folder reads what was saved, so the check does not rest
    // on the value still held in m_options.
    CPrintData stored(CString((m_folder + "/").c_str()));
    stored.LoadData();
    EXPECT_EQ(stored.GetPrintLinearityTableErrorOnly(InstrumentDuve), 0) << "saved in the DUVE file";
    // The old page has to go first, so that the unchecked switch below comes from the stored
    // options and not from leftover control state.
    m_page.reset();
    Open(InstrumentDuve, 0);
    EXPECT_FALSE(Checked(kLinearityErrors));
    Tap(kLinearityErrors);
    Close();
    EXPECT_EQ(m_options.GetPrintLinearityTableErrorOnly(InstrumentDuve), 1);
}

TEST_F(SetupPage, AddedLinearityItemsAreKeptAndShownAgain)
{
    m_beforeCreate = [](CPrintSetupPage& page) { page.ShowOptionForLinear(); };
    auto& page = Open(InstrumentDuve, 0);
    // Uniformity is added before linearity, the reverse of the order in which the All button lists
    // them, so the check shows that the order of the taps is kept.
    for (const char* item : { "Uniformity Graph", "Linearity Table" }) {
        TapItem(page.AvailableList(), item);
        Tap(kAdd);
    }
    // The added items stand ahead of the three already in the report. The last entry, a single
    // blank, is a row of the list and no item: six rows are shown but five codes are stored.
    const std::vector<std::string> sequence { "Uniformity Graph", "Linearity Table", "Job Info", "Cable Info", "Trace", " " };
    EXPECT_EQ(page.SequenceItems(), sequence);
    Close();
    std::vector<int> codes;
    for (int i = 0; i < m_options.GetItemCount(InstrumentDuve); ++i)
        codes.push_back(m_options.GetItemToPrint(InstrumentDuve, i));
    // Codes follow the rows: 14 is the uniformity graph, 13 the linearity table, then 1, 2 and 3
    // for job info, cable info and trace.
    EXPECT_EQ(codes, (std::vector<int> { 14, 13, 1, 2, 3 }));
    m_page.reset();
    // A new page has to rebuild the same rows, the blank one included, from the five codes.
    EXPECT_EQ(Open(InstrumentDuve, 0).SequenceItems(), sequence);
}

// The report's order first, then what it leaves out, each item once.
TEST_F(SetupPage, AllWithTheLinearityItemsTakesEachItemOnce)
{
    m_beforeCreate = [](CPrintSetupPage& page) { page.ShowOptionForLinear(); };
    auto& page = Open(InstrumentDuve, 2);
    Tap(kAll);
    // Comparing the whole list checks order and repetition together. The linearity items come
    // last, and there is no blank row at the end here.
    EXPECT_EQ(page.SequenceItems(), (std::vector<std::string> { "Job Info", "Cable Info", "Link Measurements", "Trace", "Page Break",
                                        "Events Table", "Marker Info", "Test & Cable Setup", "Comments", "Linearity Table", "Uniformity Graph" }));
}

TEST_F(SetupPage, RefreshPrinterShowsTheStoredPrinter)
{
    m_options.Duve().m_strPrinterName = "Stored Printer";
    auto& page = Open(InstrumentDuve, 0);
    // Blanks the field first, so the name found afterwards must have been written by
    // RefreshPrinter and not when the page opened.
    page.SetDlgItemText(kCurrentPrinter, "");
    page.RefreshPrinter();
    EXPECT_EQ(Text(kCurrentPrinter), "Stored Printer");
}

// A host whose language is French: its multilanguage object has the print library's module.
class FrenchSetupPage : public SetupPage {
protected:
    void SetUp() override
    {
        SetupPage::SetUp();
        // A record holds section, key, index under the key, and text. CURRENT_PRINT_MODE has two
        // texts, told apart by index 0 and 1. Some texts are left out on purpose of the list, so
        // that the English fallback can be tested.
        const std::vector<std::vector<std::string>> records {
            { "PRINT_SETUP", "PRINTER_COPIES", "0", "Exemplaires" },
            { "PRINT_SETUP", "PRINTER_SETUP", "0", "Configurer..." },
            { "PRINT_SETUP", "ZOOM_AND_MARKER", "0", "Imprimer zoom et marqueurs" },
            { "PRINT_SETUP", "AVAILABLE_INFO", "0", "Informations disponibles" },
            { "PRINT_SECTIONS", "JOB_INFO", "0", "Travail" },
            { "PRINT_SECTIONS", "TRACE_INFO", "0", "Courbe" },
            { "IDD_PRINT_SETUP", "CURRENT_PRINT_MODE", "0", "Normal" },
            { "IDD_PRINT_SETUP", "CURRENT_PRINT_MODE", "1", "Compact" },
            { "IDD_PRINT_SETUP", "STATIC_MODE", "0", "Mode d'impression" },
            { "IDD_REPORT_SETUP", "REPORT_SETUP", "0", "Configuration du rapport" },
            { "IDD_REPORT_SETUP", "RADIO_COMPRESSED", "0", "Compact" },
            { "IDD_REPORT_SETUP", "RADIO_SIX", "1", "six courbes" },
        };
        // The file name joins the module MLQVT, the language FRA and the suffix std, the same
        // values that Initialize gets below. The message file is written with no records.
        ASSERT_TRUE(ruro::writeCacheFile(m_cache.file("MLQVTFRA-std.MLT").string(), ruro::kTextsIdentification, "test", records));
        ASSERT_TRUE(ruro::writeCacheFile(m_cache.file("MLQVTFRA-std.MLM").string(), ruro::kMessagesIdentification, "test", {}));
        m_texts.SetCachePath(m_cache.path().string().c_str());
        m_texts.Initialize("HOST", "FRA", "1.0", 1, 1, "std");
        m_texts.Initialize("MLQVT", "FRA", "1.0", 1, 0, "std");
        // Makes the host's module current, not the print library's, so that a test can see whether
        // the page puts the alias back after its own lookups.
        m_texts.SetCurrentAlias("HOST");
        // The page gets the address of m_texts, so the object has to stay alive while the page
        // looks texts up.
        m_beforeCreate = [this](CPrintSetupPage& page) { page.SetMultLangObject(&m_texts); };
    }

    // Declared before m_texts, so the folder is removed after the text object is destroyed.
    TemporaryFolder m_cache { "print-setup-texts" };
    CMultLang m_texts;
};

TEST_F(FrenchSetupPage, ThePageShowsTheHostsLanguage)
{
    // Mode 1 selects the text with index 1, "Compact"; mode 0 would give "Normal" and could not
    // show that the index is used.
    m_options.Duve().m_nPrintMode = 1;
    std::vector<std::string> calls;
    SetLookupLog(&calls);
    auto& page = Open(InstrumentDuve, 0);
    // Ends the log once the page is open, so its last entry is the last call made while opening,
    // and nothing writes to the local vector later.
    SetLookupLog(nullptr);
    EXPECT_EQ(Text(kCopiesLabel), "Exemplaires");
    EXPECT_EQ(Text(kPrinterSetup), "Configurer...");
    EXPECT_EQ(Text(kZoom), "Imprimer zoom et marqueurs");
    EXPECT_EQ(Text(kPrintMode), "Compact") << "the second item under the key";
    EXPECT_EQ(Text(1058), "Mode d'impression");
    EXPECT_EQ(Text(1023), "Clear") << "what the module lacks is English";
    EXPECT_TRUE(Holds(page.AvailableItems(), "Travail"));
    EXPECT_TRUE(Holds(page.AvailableItems(), "Courbe"));
    // No record exists for this item, so its English name stands among the French ones.
    EXPECT_TRUE(Holds(page.AvailableItems(), "Cable Info"));
    // Fatal, because the next check reads the last entry.
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), "SetCurrentAlias HOST") << "the host's alias is current again";
    // The French names map back to their codes when the page closes.
    Tap(kAll);
    Close();
    std::vector<int> codes;
    for (int i = 0; i < m_options.GetItemCount(InstrumentDuve); ++i)
        codes.push_back(m_options.GetItemToPrint(InstrumentDuve, i));
    // The order of the items is not the point here, so the codes are sorted; what counts is that
    // the eight codes are there, once each, whatever language the rows were shown in.
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, (std::vector<int> { 1, 2, 3, 4, 5, 6, 7, 8 }));
}

// The page hands its texts to the report setup dialog it opens.
TEST_F(FrenchSetupPage, TheReportSetupDialogShowsTheHostsLanguage)
{
    Open(InstrumentDuve, 0);
    duve::testing::LoopCalls loop;
    std::string compressed;
    std::string six;
    // Posted before the button is tapped, because the dialog has to be read and closed while the
    // tap is being handled: the strings are checked as soon as Tap returns.
    loop.post([&] {
        // Finding the window by its French title already depends on the REPORT_SETUP record. If it
        // is not found, both strings stay empty and the checks below fail.
        const HWND dialog = ::FindWindowW(nullptr, u"Configuration du rapport");
        if (!dialog)
            return;
        char16_t text[64] {};
        ::GetDlgItemTextW(dialog, 1038, text, 64);
        compressed = QString::fromStdU16String(text).toStdString();
        ::GetDlgItemTextW(dialog, 1049, text, 64);
        six = QString::fromStdU16String(text).toStdString();
        // Cancels the dialog, so the test ends without accepting anything in it.
        duve::testing::tap(::GetDlgItem(dialog, IDCANCEL));
    }, 2);
    Tap(kReportSetup);
    EXPECT_EQ(compressed, "Compact");
    // RADIO_SIX has a record at index 1 alone, so this text appears only if the dialog asks for
    // that index.
    EXPECT_EQ(six, "six courbes") << "the further item under its key";
}

} // namespace
} // namespace qvtp
