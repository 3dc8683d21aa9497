/*
 * Runs small document/view programs inside the test process and checks their frame titles, pane
 * layout, command routing, and the saving and opening of documents. The tests make an application
 * on the stack, let InitInstance or OpenDocumentFile create the document, frame and views, and
 * reach these through m_pMainWnd. They then send commands, resize the window or run the idle
 * update, and look at the objects or at a captured picture. Tests that open a document close its
 * frame at the end, and the fixture then expects no document to be alive. Message boxes are
 * answered by a hook, which the fixture takes out again.
 */
#include "SampleDocView.h"
#include "SampleIds.h"

#include "platform/controls/DialogApi.h"
#include "platform/framework/CArchive.h"
#include "platform/framework/CSingleDocTemplate.h"
#include "platform/gdi/GdiApi.h"
#include "platform/win/Capture.h"

#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

constexpr UINT ID_SAMPLE_ADD_COMMAND = ID_SAMPLE_ADD;

// Empties the queue and returns without waiting. PM_REMOVE takes a WM_QUIT out as well, so a test
// that wants app.Run() to end must not pump between the close and Run().
void pump()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// COLORREF holds red in its lowest byte, QRgb in its third with alpha on top, so the two cannot be
// compared as numbers: RGB(1, 2, 3) is 0x00030201 and becomes 0xFF010203.
QRgb rgbOf(COLORREF colour) { return qRgb(GetRValue(colour), GetGValue(colour), GetBValue(colour)); }

CRect childRect(CWnd* parent, CWnd* child)
{
    CRect rect;
    child->GetWindowRect(&rect);
    parent->ScreenToClient(&rect);
    return rect;
}

class DocView : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = std::filesystem::temp_directory_path() /
                   ("duve-docview-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(m_folder);
    }
    // Runs when the test body's locals, the application among them, are gone, so a document still
    // counted here has outlived its program. It also runs after a failed ASSERT, so the hook does
    // not reach the next test.
    void TearDown() override
    {
        SetMessageBoxHook(nullptr);
        std::filesystem::remove_all(m_folder);
        EXPECT_EQ(CSampleDoc::s_alive, 0) << "every document was deleted";
    }

    std::string path(const char* name) const { return (m_folder / name).string(); }

    std::filesystem::path m_folder;
};

// A frame that names itself (no FWS_ADDTOTITLE) keeps its title through the document's and the
// idle updates.
class CSelfTitledFrame : public CSampleFrame {
    DECLARE_DYNCREATE(CSelfTitledFrame)

protected:
    BOOL PreCreateWindow(CREATESTRUCTW& cs) override
    {
        // Cleared before the window exists, so the frame is created without the style that lets
        // the framework compose its title.
        cs.style &= ~FWS_ADDTOTITLE;
        return CSampleFrame::PreCreateWindow(cs);
    }
};

IMPLEMENT_DYNCREATE(CSelfTitledFrame, CSampleFrame)

TEST_F(DocView, AFrameWithoutAddToTitleKeepsItsOwnTitle)
{
    CWinApp app("SelfTitled");
    app.AddDocTemplate(new CSingleDocTemplate(IDR_SAMPLE, RUNTIME_CLASS(CSampleDoc), RUNTIME_CLASS(CSelfTitledFrame),
        RUNTIME_CLASS(CSampleGraphView)));
    CDocument* document = app.OpenDocumentFile(nullptr);
    ASSERT_NE(document, nullptr);
    auto* frame = dynamicDowncast<CSelfTitledFrame>(app.m_pMainWnd);
    ASSERT_NE(frame, nullptr);
    frame->SetWindowText("Measured trace");
    // This change and the idle update below are the two occasions on which a frame with
    // FWS_ADDTOTITLE would have its caption rewritten.
    document->SetTitle("Other");
    app.OnIdle(0);
    EXPECT_EQ(frame->GetWindowText(), "Measured trace");
    frame->DestroyWindow();
    pump();
}

TEST_F(DocView, TheSampleProgramOpensResizesAndClosesCleanly)
{
    CSampleApp app;
    ASSERT_TRUE(app.InitInstance());
    auto* frame = dynamicDowncast<CSampleFrame>(app.m_pMainWnd);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetWindowText(), "Trace - Sample") << "document title, then the frame's from the resource";
    EXPECT_TRUE(frame->IsWindowVisible());

    frame->MoveWindow(0, 0, 640, 400);
    pump();
    // The first pump settles the new layout, OnIdle brings the pane text up to date, and the
    // second pump handles the repainting that is due before the picture is taken.
    app.OnIdle(0);
    pump();
    CRect client;
    frame->GetClientRect(&client);
    CRect bar = childRect(frame, &frame->m_wndStatusBar);
    EXPECT_EQ(bar.bottom, client.bottom);
    EXPECT_EQ(bar.Width(), client.Width());
    EXPECT_GT(bar.Height(), 10);
    CRect splitter = childRect(frame, &frame->m_wndSplitter);
    EXPECT_EQ(splitter, CRect(0, 0, client.right, bar.top)) << "the splitter fills what the bar leaves";
    EXPECT_EQ(frame->m_wndStatusBar.GetPaneText(1), "Samples: 5") << "updated at idle time";
    EXPECT_EQ(frame->m_wndStatusBar.GetPaneStyle(1) & SBPS_DISABLED, 0u);

    auto shot = path("frame.png");
    ASSERT_TRUE(captureWindowToPng(frame->m_hWnd, shot));
    QImage image(QString::fromStdString(shot));
    ASSERT_EQ(image.size(), QSize(640, 400));
    EXPECT_EQ(image.pixel(kInfoWidth / 2, 100), rgbOf(kInfoBackground)) << "the information pane on the left";
    EXPECT_EQ(image.pixel(600, 30), rgbOf(kGraphBackground)) << "the graph pane on the right";
    EXPECT_EQ(image.pixel(2, bar.top + bar.Height() / 2), rgbOf(GetSysColor(COLOR_BTNFACE))) << "the status bar";

    frame->MoveWindow(0, 0, 800, 500);
    pump();
    int current = 0;
    int minimum = 0;
    frame->m_wndSplitter.GetColumnInfo(0, current, minimum);
    EXPECT_EQ(current, kInfoWidth) << "the left column keeps its size";
    frame->m_wndSplitter.GetColumnInfo(1, current, minimum);
    EXPECT_EQ(current, 800 - kInfoWidth - frame->m_wndSplitter.m_cxSplitter) << "the right column takes the rest";
    EXPECT_EQ(childRect(frame, &frame->m_wndStatusBar).bottom, 500);

    frame->PostMessage(WM_CLOSE);
    // The posted WM_CLOSE is handled inside Run(), which shows that closing the main window ends
    // the program's loop with code 0.
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.m_pMainWnd, nullptr);
}

TEST_F(DocView, CommandsRouteFromTheFrameToTheActiveViewAndUpdateTheOtherViews)
{
    CSampleApp app;
    ASSERT_TRUE(app.InitInstance());
    auto* frame = dynamicDowncast<CSampleFrame>(app.m_pMainWnd);
    ASSERT_NE(frame, nullptr);
    auto* info = dynamicDowncast<CSampleInfoView>(frame->m_wndSplitter.GetPane(0, 0));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(frame->GetActiveView(), info) << "the first pane's view became active";
    auto* document = dynamicDowncast<CSampleDoc>(frame->GetActiveDocument());
    ASSERT_NE(document, nullptr);
    frame->SendMessage(WM_COMMAND, ID_SAMPLE_ADD_COMMAND, 0);
    EXPECT_EQ(document->m_samples.size(), 5u) << "no handler on the way: view, document, frame, application";

    auto* graph = dynamicDowncast<CSampleGraphView>(frame->m_wndSplitter.GetPane(0, 1));
    ASSERT_NE(graph, nullptr);
    // The same command now starts at the graph view, where it is handled, so the samples go from 5
    // to 6. With the information view active it found no handler and the count stayed.
    frame->SetActiveView(graph);
    int before = info->m_updates;
    frame->SendMessage(WM_COMMAND, ID_SAMPLE_ADD_COMMAND, 0);
    EXPECT_EQ(document->m_samples.size(), 6u);
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(info->m_updates, before + 1) << "the sender itself is not updated, the other view is";
    frame->DestroyWindow();
    EXPECT_EQ(app.m_pMainWnd, nullptr);
}

TEST_F(DocView, ADocumentSavedThroughItsArchiveOpensAgain)
{
    auto file = path("trace.smp");
    {
        // This scope ends the first application before the second is made, so the values checked
        // below come from the file and not from a document still in memory.
        CSampleApp app;
        ASSERT_TRUE(app.InitInstance());
        auto* document = dynamicDowncast<CSampleDoc>(dynamicDowncast<CFrameWnd>(app.m_pMainWnd)->GetActiveDocument());
        document->m_name = "fibre 7";
        document->m_samples = {1, 2, 3};
        ASSERT_TRUE(document->OnSaveDocument(file.c_str()));
        app.m_pMainWnd->DestroyWindow();
    }
    CSampleApp app;
    app.m_strOpen = file.c_str();
    ASSERT_TRUE(app.InitInstance());
    auto* frame = dynamicDowncast<CFrameWnd>(app.m_pMainWnd);
    auto* document = dynamicDowncast<CSampleDoc>(frame->GetActiveDocument());
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->m_name, "fibre 7");
    EXPECT_EQ(document->m_samples, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(document->GetTitle(), "trace.smp");
    EXPECT_EQ(frame->GetWindowText(), "trace.smp - Sample");
    frame->DestroyWindow();
}

std::u16string g_boxText;

// Takes the place of the message box: it keeps the text for the test and answers at once, so no
// modal loop waits for a user.
int pressOk(HWND, std::u16string_view text, std::u16string_view, UINT)
{
    g_boxText = text;
    return IDOK;
}

struct BrokenFileCase {
    std::vector<BYTE> bytes;
    const char* why;
};

TEST_F(DocView, ABrokenFileIsReportedAndOpensNothing)
{
    const BrokenFileCase cases[] = {
        {{}, "an empty file"},
        {{0x03, 'a', 'b', 'c', 0x05, 0x00, 0x00, 0x00, 0x01}, "fewer samples than announced"},
        {{0x01, 'a', 0xFF, 0xFF, 0xFF, 0x7F}, "an absurd sample count"},
    };
    SetMessageBoxHook(&pressOk);
    for (const auto& c : cases) {
        auto file = path("broken.smp");
        {
            CFile out(file.c_str(), CFile::modeCreate | CFile::modeWrite);
            out.Write(c.bytes.data(), static_cast<UINT>(c.bytes.size()));
            // Closed before InitInstance opens the same path. The name is used again for the next
            // case, and modeCreate empties the old file, so no bytes carry over.
            out.Close();
        }
        // Without this, the text left by the case before could satisfy the search below.
        g_boxText.clear();
        CSampleApp app;
        app.m_strOpen = file.c_str();
        EXPECT_FALSE(app.InitInstance()) << c.why;
        EXPECT_EQ(app.m_pMainWnd, nullptr) << c.why;
        EXPECT_NE(g_boxText.find(u"Failed to open document"), std::u16string::npos) << c.why;
    }
    g_boxText.clear();
    CSampleApp app;
    // Nothing in this test writes a file of this name, so the open fails because the file is
    // missing and not because of its content.
    app.m_strOpen = path("missing.smp").c_str();
    EXPECT_FALSE(app.InitInstance());
    EXPECT_NE(g_boxText.find(u"missing.smp"), std::u16string::npos) << "the file is named";
}

} // namespace
