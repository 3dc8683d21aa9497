// The print setup page driven as a user drives it: taps on its lists and buttons, its parent
// told of the sequence by message 1915, the options written back and saved when it closes.

#include "SetupPageFixture.h"

#include "print/qvtpr16/CReportSetupDlg.h"
#include "print/qvtpr16/QvtPrintLanguage.h"

#include "platform/controls/DialogApi.h"
#include "platform/controls/PrintDialogApi.h"
#include "platform/gdi/PrintSpooler.h"
#include "platform/gdi/RecordingPrinter.h"
#include "platform/testing/TestFiles.h"
#include "platform/testing/TestPaths.h"
#include "platform/uitesting/LoopCall.h"
#include "platform/uitesting/RealInput.h"
#include "platform/win/Capture.h"
#include "platform/win/GuiThread.h"
#include "platform/win/WinApi.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>

namespace qvtp {
namespace {

// Ids of the page's own controls, as the helpers Tap, Enabled, Checked and Text take them. They
// have to agree with the page's dialog template, since a control is found by its number alone.
constexpr int kAdd = 1022;
constexpr int kRemove = 1021;
constexpr int kClear = 1023;
constexpr int kAll = 1024;
constexpr int kZoom = 9031;
constexpr int kCopies = 1054;
constexpr int kAddToTitle = 9028;

TEST_F(SetupPage, ADuvePageOnDefaultsListsItsSectionsAlphabetically)
{
    auto& page = Open(InstrumentDuve);
    EXPECT_EQ(page.AvailableItems(), (std::vector<std::string> { "Cable Info", "Comments", "Events Table", "Job Info", "Link Measurements",
                                         "Marker Info", "Page Break", "Test & Cable Setup", "Trace" }));
    // The sequence of a page on its defaults ends in an entry of one space. It is part of what the
    // list returns, so comparisons have to include it.
    EXPECT_EQ(page.SequenceItems(), (std::vector<std::string> { "Job Info", "Cable Info", "Trace", " " }));
    EXPECT_TRUE(Checked(kZoom));
    EXPECT_FALSE(Enabled(kZoom));
    // An assert rather than an expectation, because back() on an empty vector is undefined.
    ASSERT_FALSE(m_messages.empty());
    // The parent gets 1 while the sequence has entries and 0 once it is cleared, as the test of
    // Clear shows.
    EXPECT_EQ(m_messages.back(), 1u);
    EXPECT_EQ(page.GetWindowText(), "DUVE");
}

TEST_F(SetupPage, AllGivesTheReportsOrderWithoutTheBlank)
{
    // Wizard mode and print mode change together here. The second row lacks "Page Break" and
    // "Marker Info", and the rest keeps the order of the first.
    struct Case {
        int m_wizardMode;
        int m_printMode;
        std::vector<std::string> m_sequence;
    };
    const Case cases[] = {
        { 2, 0, { "Job Info", "Cable Info", "Link Measurements", "Trace", "Page Break", "Events Table", "Marker Info", "Test & Cable Setup", "Comments" } },
        { 3, 1, { "Job Info", "Cable Info", "Link Measurements", "Trace", "Events Table", "Test & Cable Setup", "Comments" } },
    };
    for (const auto& c : cases) {
        m_options.Duve().m_nPrintMode = c.m_printMode;
        // The options belong to the fixture and outlive the page, so each round starts again from
        // the same three codes rather than from what the round before left.
        m_options.FlushList(InstrumentDuve);
        for (int code : { 1, 2, 3 })
            m_options.AddItemToPrint(InstrumentDuve, code);
        auto& page = Open(InstrumentDuve, c.m_wizardMode);
        Tap(kAll);
        EXPECT_EQ(page.SequenceItems(), c.m_sequence) << "wizard " << c.m_wizardMode;
        // With the whole list in the sequence there is nothing left to add, so both adding buttons
        // go grey and Clear stays usable.
        EXPECT_FALSE(Enabled(kAll));
        EXPECT_FALSE(Enabled(kAdd));
        EXPECT_TRUE(Enabled(kClear));
        EXPECT_EQ(m_messages.back(), 1u);
        // Drops this round's page before the next Open. The reference page must not be used after
        // this line.
        m_page.reset();
    }
}

TEST_F(SetupPage, WizardModeThreeNeitherOffersNorKeepsMarkerInfo)
{
    m_options.FlushList(InstrumentDuve);
    // Code 4 is the marker info. It stands between two codes that are kept, so the test also shows
    // that dropping it neither loses "Trace" nor leaves a gap.
    for (int code : { 1, 4, 3 })
        m_options.AddItemToPrint(InstrumentDuve, code);
    auto& page = Open(InstrumentDuve, 3);
    const auto available = page.AvailableItems();
    EXPECT_EQ(std::find(available.begin(), available.end(), "Marker Info"), available.end());
    EXPECT_EQ(page.SequenceItems(), (std::vector<std::string> { "Job Info", "Trace", " " }));
    EXPECT_FALSE(Checked(kZoom));
    EXPECT_FALSE(Enabled(kZoom));
}

TEST_F(SetupPage, AddingPutsAnItemOnceBeforeTheSelectedOne)
{
    auto& page = Open(InstrumentDuve);
    // "Trace" is already in the default sequence, so the first Add has to leave the list as it
    // was.
    TapItem(page.AvailableList(), "Trace");
    Tap(kAdd);
    EXPECT_EQ(page.SequenceItems(), (std::vector<std::string> { "Job Info", "Cable Info", "Trace", " " })) << "already there";
    // The selection in the sequence list is the insertion point and the one in the available list
    // is the item. "Comments" therefore lands just before "Cable Info", and not at the end.
    TapItem(page.SequenceList(), "Cable Info");
    TapItem(page.AvailableList(), "Comments");
    Tap(kAdd);
    EXPECT_EQ(page.SequenceItems(), (std::vector<std::string> { "Job Info", "Comments", "Cable Info", "Trace", " " }));
    // Remove works on the selection in the sequence list, so this tap has to come before it.
    TapItem(page.SequenceList(), "Job Info");
    Tap(kRemove);
    EXPECT_EQ(page.SequenceItems(), (std::vector<std::string> { "Comments", "Cable Info", "Trace", " " }));
}

TEST_F(SetupPage, ClearTellsTheParentTheSequenceIsEmpty)
{
    auto& page = Open(InstrumentDuve);
    // Opening the page has already sent messages. They are dropped so that the comparison below
    // holds exactly the one that Clear sends.
    m_messages.clear();
    Tap(kClear);
    EXPECT_EQ(m_messages, (std::vector<WPARAM> { 0 }));
    // A cleared sequence reads back as one empty string, unlike the single space that ends the
    // default one.
    EXPECT_EQ(page.SequenceItems(), (std::vector<std::string> { "" }));
    EXPECT_FALSE(Enabled(kClear));
    EXPECT_FALSE(Enabled(kRemove));
    EXPECT_TRUE(Enabled(kAll));
}

// Closing writes the page back: the sequence's codes, one copy for "0", the add-to-title field.
TEST_F(SetupPage, ClosingSavesWhatThePageShows)
{
    struct Case {
        int m_instrument;
        const char* m_copies;
        int m_copiesStored;
        std::vector<std::string> m_files;
    };
    // The rows cover a typed zero and an empty field, both stored as one copy, and a plain number,
    // stored as typed. They also differ in the files written: one for the DUVE, four for the two
    // other instruments.
    const Case cases[] = {
        { InstrumentDuve, "0", 1, { "PRNOTDR.CFG" } },
        { InstrumentOsa, "", 1, { "PRNMULTI.CFG", "PRNOSA.CFG", "PRNOTDR.CFG", "PRNWLM.CFG" } },
        { InstrumentWlm, "3", 3, { "PRNMULTI.CFG", "PRNOSA.CFG", "PRNOTDR.CFG", "PRNWLM.CFG" } },
    };
    for (const auto& c : cases) {
        // The folder is shared by the rounds, so it is emptied first. Otherwise the four files of
        // one round would hide a file that the next one failed to write.
        for (const auto& entry : std::filesystem::directory_iterator(m_folder))
            std::filesystem::remove(entry.path());
        auto& page = Open(c.m_instrument);
        // After All the sequence has no blank entry, so the number of lines on the page can be
        // compared with the number of stored codes.
        Tap(kAll);
        // The list is copied while the page is still open, because Close comes before the
        // comparison.
        const auto sequence = page.SequenceItems();
        ::SetDlgItemTextW(page.GetSafeHwnd(), kCopies, QString::fromUtf8(c.m_copies).toStdU16String().c_str());
        Close();
        EXPECT_EQ(m_options.GetNbOfCopies(c.m_instrument), c.m_copiesStored) << c.m_instrument;
        EXPECT_EQ(m_options.GetItemCount(c.m_instrument), int(sequence.size())) << c.m_instrument;
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(m_folder))
            files.push_back(entry.path().filename().string());
        // A directory iterator gives its entries in no set order, so the names are sorted before
        // they are compared with the sorted lists above.
        std::sort(files.begin(), files.end());
        EXPECT_EQ(files, c.m_files) << c.m_instrument;
        m_page.reset();
    }
}

// The copies take digits only, three at most.
TEST_F(SetupPage, TheCopiesTakeTypedDigitsOnly)
{
    Open(InstrumentDuve);
    // The tap gives the field the focus. End and Backspace then delete its last character, which
    // makes room for three new digits.
    Tap(kCopies);
    duve::testing::pressKey(VK_END);
    duve::testing::pressKey(VK_BACK);
    // Of "4x5-6789" the field refuses x and the hyphen and takes 4, 5 and 6. The limit of three
    // characters then stops 7, 8 and 9.
    duve::testing::typeText(u"4x5-6789");
    // The typed keys are still waiting in the queue. Without this the text would be read before
    // the field had handled them.
    duve::testing::pumpQueued();
    EXPECT_EQ(Text(kCopies), "456");
    Close();
    EXPECT_EQ(m_options.GetNbOfCopies(InstrumentDuve), 456);
}

TEST_F(SetupPage, AFieldTheShortListLacksShowsNothingAndIsStoredAsNothing)
{
    // A stored value whose field this page's list does not offer. The page falls back to
    // "Nothing", and closing overwrites the 5 with 0.
    m_options.SetAddToTitle(InstrumentOsa, 5);
    auto& page = Open(InstrumentOsa, 2, 1);
    CString shown;
    page.GetDlgItemText(kAddToTitle, shown);
    EXPECT_EQ(std::string(shown.GetString()), "Nothing");
    Close();
    EXPECT_EQ(m_options.GetAddToTitle(InstrumentOsa), 0);
}

TEST_F(SetupPage, EachInstrumentOffersItsOwnSections)
{
    struct Case {
        int m_instrument;
        std::vector<std::string> m_available;
    };
    const Case cases[] = {
        { InstrumentOsa, { "Cable Info", "Comments", "Job Info", "Measurements", "Page Break", "Test Results", "Trace", "Void" } },
        { InstrumentMultiTest, { "Cable Info", "Comments", "Job Info", "Measurements", "Page Break", "Test & Cable Setup" } },
        { InstrumentWlm, { "Channel List", "Comments", "Fiber/DUT Info", "General/Job Info", "Graph", "Results", "Test Info/Trace Info" } },
    };
    for (const auto& c : cases) {
        auto& page = Open(c.m_instrument);
        EXPECT_EQ(page.AvailableItems(), c.m_available) << c.m_instrument;
        // Whatever the instrument, the default sequence closes with the blank entry.
        EXPECT_EQ(page.SequenceItems().back(), " ") << c.m_instrument;
        m_page.reset();
    }
}

// kReportSetup and kUseSignature are on the page. The ids between them belong to the "Report
// Setup" dialog that kReportSetup opens.
constexpr int kReportSetup = 1036;
constexpr int kMultiTrace = 1039;
constexpr int kCompressed = 1038;
constexpr int kSix = 1049;
constexpr int kCoverPage = 1044;
constexpr int kUseSignature = 1031;

TEST_F(SetupPage, ReportSetupChoosesMultiTraceWithItsCoverPageAndSheet)
{
    // Starts from 0, so that the 6 expected below can only come from the tap on kSix.
    m_options.Duve().m_nTracesPerSheet = 0;
    auto& page = Open(InstrumentDuve, 0);
    duve::testing::LoopCalls loop;
    bool shown = false;
    // The taps are queued before the dialog exists. Tap(kReportSetup) returns only once the dialog
    // has closed, so anything written after it would come too late to drive it.
    tapInDialog(loop, { kMultiTrace, kSix, kCoverPage, IDOK }, shown);
    Tap(kReportSetup);
    EXPECT_TRUE(shown);
    const auto& duve = m_options.Duve();
    EXPECT_EQ(duve.m_nPrintMode, 2);
    EXPECT_EQ(duve.m_nTracesPerSheet, 6);
    EXPECT_EQ(duve.m_bCoverPage, 1);
    // Multi-trace replaces the chosen sequence with two fixed entries, without the closing blank,
    // and leaves nothing to add.
    EXPECT_EQ(page.SequenceItems(), (std::vector<std::string> { "Trace", "Link Measurements" }));
    EXPECT_TRUE(page.AvailableItems().empty());
    EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(page.GetSafeHwnd(), kUseSignature))) << "a cover page may carry a signature";
}

TEST_F(SetupPage, ReportSetupCancelledLeavesTheRecord)
{
    // A value other than the usual start, so that a cancel which reset the record would show as
    // well as one that stored the taps.
    m_options.Duve().m_nTracesPerSheet = 8;
    auto& page = Open(InstrumentDuve, 0);
    duve::testing::LoopCalls loop;
    bool shown = false;
    // The compressed layout is tapped before Cancel, so the dialog really holds a change that has
    // to be thrown away.
    tapInDialog(loop, { kCompressed, IDCANCEL }, shown);
    Tap(kReportSetup);
    EXPECT_TRUE(shown);
    EXPECT_EQ(m_options.Duve().m_nPrintMode, 0);
    EXPECT_EQ(m_options.Duve().m_nTracesPerSheet, 8);
    EXPECT_EQ(page.SequenceItems(), (std::vector<std::string> { "Job Info", "Cable Info", "Trace", " " }));
}

// More ids of the "Report Setup" dialog: the remaining layouts, and the two frames in which the
// samples are drawn.
constexpr int kNormal = 1037;
constexpr int kFour = 1048;
constexpr int kEight = 1051;
constexpr int kLayoutFrame = 1055;
constexpr int kCoverFrame = 1056;

// One run of the parameterised test: the controls to tap, in order, then the bitmap expected in
// the first frame and whether the second frame shows.
struct SampleCase {
    const char* m_name;
    std::vector<int> m_taps;
    // The layout's sample among the library's resources.
    const char* m_layout;
    bool m_cover;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name. Without it a
// failure would print the struct as raw bytes.
void PrintTo(const SampleCase& c, std::ostream* out)
{
    *out << c.m_name;
}

// What a frame of the captured dialog shows inside its etched edges.
struct FrameSeen {
    bool m_visible = false;
    // In pixels of the captured picture, that is, counted from the top left corner of the dialog's
    // window and not from the screen's.
    QRect m_inside;
    // The pixels that are not the dialog's face, and how many of them are black.
    QRect m_drawn;
    int m_black = 0;
    // The face's pixels inside the picture: the frames over it paint none.
    int m_faceInside = 0;
};

// Reads a frame by its place in the live dialog and its look in the captured picture, so the
// dialog must still be open, and unmoved since the capture.
FrameSeen seenIn(const QImage& picture, HWND dialog, int id)
{
    FrameSeen seen;
    const HWND frame = ::GetDlgItem(dialog, id);
    seen.m_visible = ::IsWindowVisible(frame) != FALSE;
    RECT outer {};
    RECT window {};
    ::GetWindowRect(frame, &outer);
    ::GetWindowRect(dialog, &window);
    // Moves the frame from screen to picture coordinates and takes 2 pixels off each side for the
    // etched edge. A frame 144 wide at 100, in a window at 40, gives left 62 and width 140.
    seen.m_inside = QRect(outer.left - window.left + 2, outer.top - window.top + 2, outer.right - outer.left - 4,
        outer.bottom - outer.top - 4);
    // GetSysColor returns a COLORREF with red in the lowest byte, while QRgb has blue there, so
    // the colour is rebuilt channel by channel.
    const QRgb face = qRgb(GetRValue(GetSysColor(COLOR_3DFACE)), GetGValue(GetSysColor(COLOR_3DFACE)),
        GetBValue(GetSysColor(COLOR_3DFACE)));
    for (int y = seen.m_inside.top(); y <= seen.m_inside.bottom(); ++y) {
        for (int x = seen.m_inside.left(); x <= seen.m_inside.right(); ++x) {
            if (picture.pixel(x, y) == face)
                continue;
            // Uniting with a rectangle of one pixel grows the bounds just enough to include it. A
            // null QRect adds nothing to the union, so the first pixel sets the bounds.
            seen.m_drawn |= QRect(x, y, 1, 1);
            seen.m_black += picture.pixel(x, y) == qRgb(0, 0, 0);
        }
    }
    // A second pass, because the bounds are known only after the first. If nothing was drawn, the
    // null rectangle has bottom -1 and the loop does not run.
    for (int y = seen.m_drawn.top(); y <= seen.m_drawn.bottom(); ++y) {
        for (int x = seen.m_drawn.left(); x <= seen.m_drawn.right(); ++x)
            seen.m_faceInside += picture.pixel(x, y) == face;
    }
    return seen;
}

// Loads a bitmap from the source tree. A missing or unreadable file gives a null image, which
// expectSampleInside checks for first.
QImage sampleBitmap(const char* name)
{
    return QImage(QString::fromStdString((duve::testing::sourceDir() / "print/qvtpr16/res" / name).string()));
}

// Black pixels over the whole area, between 0 and 1. The image must not be empty, or the division
// is zero by zero.
double blackShare(const QImage& image)
{
    int black = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            black += image.pixel(x, y) == qRgb(0, 0, 0);
    return double(black) / (image.width() * image.height());
}

// A sample drawn whole inside its frame, clear of its edges, in the proportions and with the
// black of its bitmap.
void expectSampleInside(const FrameSeen& seen, const QImage& bitmap, const char* what)
{
    // These asserts leave only this helper, not the test that called it. They guard the divisions
    // by height and by area below.
    ASSERT_FALSE(bitmap.isNull()) << what;
    ASSERT_FALSE(seen.m_drawn.isEmpty()) << what << ": the frame shows nothing";
    // Strictly greater, so at least one row of the dialog's face has to remain between the picture
    // and the edge.
    EXPECT_GT(seen.m_drawn.top(), seen.m_inside.top()) << what << ": the picture reaches the frame's top edge";
    EXPECT_LT(seen.m_drawn.bottom(), seen.m_inside.bottom()) << what << ": the picture reaches the frame's bottom edge";
    EXPECT_GT(seen.m_drawn.left(), seen.m_inside.left()) << what;
    EXPECT_LT(seen.m_drawn.right(), seen.m_inside.right()) << what;
    // A picture of 140 x 180 has the ratio 0.778. Stretched to 144 x 180 it would have 0.800,
    // which is already outside the tolerance.
    EXPECT_NEAR(double(seen.m_drawn.width()) / seen.m_drawn.height(), double(bitmap.width()) / bitmap.height(), 0.02)
        << what << ": drawn " << seen.m_drawn.width() << " x " << seen.m_drawn.height();
    EXPECT_NEAR(double(seen.m_black) / (seen.m_drawn.width() * seen.m_drawn.height()), blackShare(bitmap), 0.03)
        << what << ": the share of black";
    // Up to a quarter of the picture may have the face's colour, since a bitmap can hold such
    // pixels itself. For 140 x 180 the limit is 6300 pixels.
    EXPECT_LT(seen.m_faceInside, seen.m_drawn.width() * seen.m_drawn.height() / 4)
        << what << ": the picture is covered by the frames' face";
}

// Joins the page's fixture with a parameter, so that TEST_P can use the same Open and Tap helpers.
class ReportSetupSample : public SetupPage, public ::testing::WithParamInterface<SampleCase> { };

// The print mode chosen by taps, the dialog's picture then read: the layout's sample in the first
// frame, the cover page's in the second, which shows only with it.
TEST_P(ReportSetupSample, ShowsTheChosenLayoutInsideItsFrame)
{
    const SampleCase& c = GetParam();
    Open(InstrumentDuve, 0);
    duve::testing::LoopCalls loop;
    const auto shot = duve::testing::makeScratchFolder("report-setup") / "report-setup.png";
    FrameSeen layout;
    FrameSeen cover;
    // A std::function, because the lambda calls itself by name, which one declared with auto could
    // not do. It is a local of the test and stays alive until Tap(kReportSetup) returns.
    std::function<void(std::vector<int>)> tapThenLook = [&](std::vector<int> taps) {
        loop.post(
            [&, taps] {
                // If the dialog is not there, both results keep their defaults, and
                // expectSampleInside then reports a frame that shows nothing.
                const HWND dialog = ::FindWindowW(nullptr, u"Report Setup");
                if (!dialog)
                    return;
                // One tap to a call, then the rest is posted anew, so the dialog's loop runs
                // between taps and can react to them. The taps { kMultiTrace, kSix, kCoverPage }
                // take four calls: three taps and the look. The list is captured by value, because
                // the parameter is gone when the call runs.
                if (!taps.empty()) {
                    duve::testing::tap(::GetDlgItem(dialog, taps.front()));
                    tapThenLook(std::vector<int>(taps.begin() + 1, taps.end()));
                    return;
                }
                EXPECT_TRUE(captureWindowToPng(dialog, shot.string()));
                const QImage picture(QString::fromStdString(shot.string()));
                // Both frames are read before the cancel is posted, because seenIn asks the
                // windows themselves for their positions.
                layout = seenIn(picture, dialog, kLayoutFrame);
                cover = seenIn(picture, dialog, kCoverFrame);
                ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
            },
            2);
    };
    // Queues the first call before the dialog opens. The tap on the next line returns only after
    // the last call has cancelled the dialog.
    tapThenLook(c.m_taps);
    Tap(kReportSetup);
    std::filesystem::remove_all(shot.parent_path());
    expectSampleInside(layout, sampleBitmap(c.m_layout), "the layout");
    // The visibility is checked in the cases without a cover too, where the second frame has to
    // stay hidden.
    EXPECT_EQ(cover.m_visible, c.m_cover) << "the cover page's frame";
    if (c.m_cover)
        expectSampleInside(cover, sampleBitmap("sample-cover.bmp"), "the cover page");
}

// The last argument makes m_name part of the test's name, so the names have to be unique and made
// of letters and digits only.
INSTANTIATE_TEST_SUITE_P(PrintModes, ReportSetupSample,
    ::testing::Values(SampleCase {"Normal", {kNormal}, "sample-normal.bmp", false},
        SampleCase {"Compressed", {kCompressed}, "sample-compressed.bmp", false},
        SampleCase {"MultiTraceFour", {kMultiTrace, kFour}, "sample-four.bmp", false},
        SampleCase {"MultiTraceSixWithCover", {kMultiTrace, kSix, kCoverPage}, "sample-six.bmp", true},
        SampleCase {"MultiTraceEightWithCover", {kMultiTrace, kEight, kCoverPage}, "sample-eight.bmp", true}),
    [](const ::testing::TestParamInfo<SampleCase>& info) { return std::string(info.param.m_name); });

TEST(ReportSetupSamples, ScaleAndFramesPlaceThePictures)
{
    struct Case {
        const char* m_why;
        double m_scale;
        bool m_withCover;
        RECT m_layout;
        RECT m_cover;
    };
    // Frames of 144 x 204 pixels side by side; the pictures 140 x 180.
    const RECT left {10, 20, 154, 224};
    const RECT right {160, 20, 304, 224};
    // At scale 1 the picture is centred: (144 - 140) / 2 = 2 gives left 12, and (204 - 180) / 2 =
    // 12 gives top 32. At scale 2 it would be 280 x 360 and is brought back to 140 x 180, which
    // keeps 2 pixels clear at either side. At 0.5 it is 70 x 90, so left is 10 + 37 = 47 and top
    // 20 + 57 = 77.
    const Case cases[] = {
        {"at its size, centred in the first frame", 1.0, false, {12, 32, 152, 212}, {}},
        {"the cover page in the second frame", 1.0, true, {12, 32, 152, 212}, {162, 32, 302, 212}},
        {"twice the size shrunk to fit the frame", 2.0, false, {12, 32, 152, 212}, {}},
        {"half the size", 0.5, true, {47, 77, 117, 167}, {197, 77, 267, 167}},
    };
    for (const auto& c : cases) {
        const auto placed = PlaceSamples(left, right, {140, 180}, c.m_scale, c.m_withCover);
        // RECT is a plain C struct without an equality operator, so its four sides are compared by
        // hand.
        const auto same = [](const RECT& a, const RECT& b) {
            return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
        };
        EXPECT_TRUE(same(placed.m_layout, c.m_layout))
            << c.m_why << ": " << placed.m_layout.left << "," << placed.m_layout.top << "," << placed.m_layout.right
            << "," << placed.m_layout.bottom;
        // Without a cover page the expected rectangle is zero on all four sides, so the function
        // must not leave a place in it.
        EXPECT_TRUE(same(placed.m_cover, c.m_cover))
            << c.m_why << ": " << placed.m_cover.left << "," << placed.m_cover.top << "," << placed.m_cover.right << ","
            << placed.m_cover.bottom;
    }
}

// Both ids are on the page: the button that opens "Print Setup" and the text that names the
// current printer.
constexpr int kPrinterSetup = 1028;
constexpr int kCurrentPrinter = 1027;
constexpr char16_t kLetterPrinter[] = u"Letter Recorder";

// The printer is chosen in a dialog that offers portrait only; the choice is the DUVE reports'
// printer, with the paper chosen, in portrait.
TEST_F(SetupPage, PrinterSetupChoosesAPortraitPrinter)
{
    // The spooler is one shared instance, so this printer is visible outside the test until it is
    // uninstalled below.
    auto printer = std::make_shared<RecordingPrinter>(kLetterPrinter, PageFormat {});
    PrintSpooler::instance().install(printer);
    // Starts from the other orientation, so the 1 expected at the end shows that the dialog's
    // choice was written.
    m_options.Duve().m_nOrientation = 2;
    Open(InstrumentDuve, 0);
    duve::testing::LoopCalls loop;
    bool shown = false;
    loop.post([&] {
        const HWND dialog = ::FindWindowW(nullptr, u"Print Setup");
        if (!dialog)
            return;
        shown = true;
        EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(dialog, kLandscapeRadio)));
        EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(dialog, kPropertiesButton)));
        EXPECT_EQ(::IsDlgButtonChecked(dialog, kPortraitRadio), BST_CHECKED);
        // The portrait choice lies inside its group, clear of the caption and of the frame below.
        RECT group{};
        // The group is looked up by its caption among the dialog's children. If no child has that
        // text, the rectangle stays zero and the checks on the right and bottom sides fail.
        for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
            char16_t text[32]{};
            ::GetWindowTextW(child, text, 32);
            if (std::u16string(text) == u"Orientation")
                ::GetWindowRect(child, &group);
        }
        // MapDialogRect turns dialog units into pixels. Eight vertical units are the height of one
        // line of text, so caption.bottom becomes the space that the group's caption takes.
        RECT caption{0, 0, 0, 8};
        ::MapDialogRect(dialog, &caption);
        RECT portrait{};
        ::GetWindowRect(::GetDlgItem(dialog, kPortraitRadio), &portrait);
        EXPECT_GE(portrait.top, group.top + caption.bottom);
        EXPECT_LE(portrait.bottom, group.bottom - 2) << "above the group's frame";
        EXPECT_GT(portrait.left, group.left);
        EXPECT_LT(portrait.right, group.right);
        const HWND combo = ::GetDlgItem(dialog, kPrinterNameCombo);
        // An index of -1 searches the list from its start. CB_SETCURSEL does not notify the
        // parent, so the CBN_SELCHANGE that a user's choice would cause is sent by hand.
        const auto index = ::SendMessageW(combo, CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(kLetterPrinter));
        ::SendMessageW(combo, CB_SETCURSEL, WPARAM(index), 0);
        ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(kPrinterNameCombo, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
        // The notification went by SendMessage, which returns after the dialog has handled it, so
        // the paper is picked from the list as it stands for the new printer.
        const HWND paper = ::GetDlgItem(dialog, kPaperSizeCombo);
        ::SendMessageW(paper, CB_SETCURSEL, WPARAM(::SendMessageW(paper, CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(u"Letter"))), 0);
        duve::testing::tap(::GetDlgItem(dialog, IDOK));
    }, 2);
    Tap(kPrinterSetup);
    // Uninstalled before the checks and right after the dialog has closed, so that the shared
    // spooler does not keep the printer for later tests.
    PrintSpooler::instance().uninstall(kLetterPrinter);
    EXPECT_TRUE(shown);
    const auto& duve = m_options.Duve();
    EXPECT_EQ(duve.m_strPrinterName, CString("Letter Recorder"));
    EXPECT_EQ(duve.m_nPaperSize, DMPAPER_LETTER);
    EXPECT_EQ(duve.m_nOrientation, 1);
    char16_t shownName[64] {};
    ::GetDlgItemTextW(m_page->GetSafeHwnd(), kCurrentPrinter, shownName, 64);
    EXPECT_EQ(std::u16string(shownName), kLetterPrinter);
}

constexpr int kSelectSignature = 1032;

// A cover page may carry a signature: its check enables "Select...", which takes a bitmap file
// whose name is typed; closing stores both.
TEST_F(SetupPage, TheSignaturePictureIsChosenAndKept)
{
    // Multi-trace with a cover page is the state in which the page shows its signature controls.
    // It has to be set before Open, like the empty file name and the option below.
    m_options.Duve().m_nPrintMode = 2;
    m_options.Duve().m_bCoverPage = 1;
    m_options.SetSignatureFile(InstrumentDuve, 0, "");
    m_signatureOption = 1;
    Open(InstrumentDuve, 0);
    // Asserts here and after the check is tapped, because tapping a hidden or disabled button
    // would open no dialog and the typing would have nowhere to go.
    ASSERT_TRUE(::IsWindowVisible(::GetDlgItem(m_page->GetSafeHwnd(), kSelectSignature)));
    EXPECT_FALSE(Enabled(kSelectSignature));
    Tap(kUseSignature);
    ASSERT_TRUE(Enabled(kSelectSignature));
    const std::string picture = m_folder + "/signature.bmp";
    // The temporary stream closes at the end of this statement, so the file is on disk before the
    // dialog is asked for it.
    std::ofstream(picture) << "BM";
    duve::testing::LoopCalls loop;
    bool typed = false;
    loop.post([&] {
        // If the parent is still the active window, no file dialog has opened. The keys would then
        // go to the page, so nothing is typed and the check of typed fails.
        if (::GetActiveWindow() == m_parent)
            return;
        typed = true;
        // Typed without choosing a field first, so it relies on the dialog opening with the focus
        // on its file name.
        duve::testing::typeText(QString::fromStdString(picture).toStdU16String());
        duve::testing::pressKey(VK_RETURN);
    }, 2);
    Tap(kSelectSignature);
    EXPECT_TRUE(typed);
    // The options are read only after closing, since that is when the page stores the check and
    // the path.
    Close();
    int use = 0;
    CString path;
    m_options.GetSignatureFile(InstrumentDuve, use, path);
    EXPECT_EQ(use, 1);
    EXPECT_STREQ(path.GetString(), picture.c_str());
}

constexpr int kAvailablePlace = 1018;

// A resized page scales its controls, the lists' frames with them; the lists follow their frames.
TEST_F(SetupPage, ResizingKeepsTheListsOnTheirFrames)
{
    auto& page = Open(InstrumentDuve, 0);
    // Gives a window's rectangle in the page's client coordinates, so a frame and a list can be
    // compared directly. MapWindowPoints takes the RECT as two points, and a null source window
    // means the screen.
    const auto inPage = [&](HWND window) {
        RECT rect {};
        ::GetWindowRect(window, &rect);
        ::MapWindowPoints(nullptr, page.GetSafeHwnd(), reinterpret_cast<POINT*>(&rect), 2);
        return std::vector<LONG> { rect.left, rect.top, rect.right, rect.bottom };
    };
    const HWND frame = ::GetDlgItem(page.GetSafeHwnd(), kAvailablePlace);
    const auto before = inPage(frame);
    RECT client {};
    ::GetClientRect(page.GetSafeHwnd(), &client);
    ::SetWindowPos(page.GetSafeHwnd(), nullptr, 0, 0, client.right * 3 / 2, client.bottom * 3 / 2, SWP_NOMOVE | SWP_NOZORDER);
    duve::testing::pumpQueued();
    // An assert, because if the frame had not moved, a list that ignored the resize would still
    // match it and the last check would prove nothing.
    ASSERT_NE(inPage(frame), before) << "the frame was scaled with the page";
    EXPECT_EQ(inPage(page.AvailableList().GetSafeHwnd()), inPage(frame));
}

// The language library of the host's language: the page's template and names are French, and
// closing maps the French names back to their codes.
class FrenchSetupPage : public SetupPage {
protected:
    void SetUp() override
    {
        SetupPage::SetUp();
        // 1036 is the language identifier of French here, not the control kReportSetup that has
        // the same number. The library is loaded before a test opens its page, so that the page is
        // built from it.
        ASSERT_NE(LoadLanguageLibrary("QvtPrint", 1036), nullptr);
    }
    void TearDown() override
    {
        // The reverse of SetUp: the base is taken down while the library is still loaded, and the
        // library is freed last.
        SetupPage::TearDown();
        FreeLanguageLibrary();
    }
};

TEST_F(FrenchSetupPage, ThePageSpeaksTheLoadedLanguage)
{
    auto& page = Open(InstrumentDuve, 0);
    EXPECT_EQ(Text(kPrinterSetup), "Configurer...");
    EXPECT_EQ(Text(kAll), "Tout");
    EXPECT_EQ(Text(1030), "Normal");
    EXPECT_EQ(page.SequenceItems(), (std::vector<std::string> { "Infos travail", "Infos câble", "Courbe", " " }));
    Tap(kAll);
    // "Commentaires" comes first by alphabet, whereas the wizard modes 2 and 3 above begin with
    // the job info.
    EXPECT_EQ(page.SequenceItems().front(), "Commentaires") << "wizard 0 keeps the list's own order";
    Close();
    std::vector<int> codes;
    for (int i = 0; i < m_options.GetItemCount(InstrumentDuve); ++i)
        codes.push_back(m_options.GetItemToPrint(InstrumentDuve, i));
    // Only the set of codes matters here, so they are sorted. Nine sections have to give nine
    // different codes, and a French name without a match would break the list.
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, (std::vector<int> { 1, 2, 3, 4, 5, 6, 7, 8, 11 }));
}

} // namespace
} // namespace qvtp
