// Dialogs made from templates in memory, whose message map hears their creation; the message
// being handled; a frame's accelerator table.

#include "platform/controls/ControlsApi.h"
#include "platform/controls/DialogApi.h"
#include "platform/framework/CDialog.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/MessageMap.h"
#include "platform/win/ModalLoops.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace {

// A dialog with one push button (id 33, "Go"), in the plain in-memory layout.
struct alignas(4) OneButtonTemplate {
    // The menu, window class and title come directly after DLGTEMPLATE, and a zero WORD for one of
    // them means none: no menu, the standard dialog class, an empty title. In the Win32 layout the
    // header is 18 bytes and these three WORDs are 6, so the item begins at offset 24, on the
    // 4-byte boundary it needs.
    DLGTEMPLATE dialog;
    WORD menu = 0;
    WORD windowClass = 0;
    WORD title = 0;
    DLGITEMTEMPLATE button;
    WORD classMarker = 0xFFFF;
    WORD classOrdinal = 0x0080;
    char16_t text[3] = u"Go";
    // The size of the creation data after the item, here none. It must follow the text's
    // terminating zero, which is the third unit of u"Go".
    WORD extra = 0;

    OneButtonTemplate()
    {
        dialog.style = WS_POPUP;
        dialog.cdit = 1;
        dialog.cx = 80;
        dialog.cy = 40;
        button.style = WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON;
        button.cx = 40;
        button.cy = 14;
        button.id = 33;
    }
};
static_assert(offsetof(OneButtonTemplate, button) % 4 == 0);

class CCreationDlg : public CDialog {
public:
    int OnCreate(LPCREATESTRUCT create)
    {
        events.push_back(WM_CREATE);
        buttonExistedAtCreate = GetDlgItem(33) != nullptr;
        return CDialog::OnCreate(create);
    }
    BOOL OnInitDialog() override
    {
        events.push_back(WM_INITDIALOG);
        return CDialog::OnInitDialog();
    }

    std::vector<UINT> events;
    // Starts as true, so the test's EXPECT_FALSE also fails if OnCreate is never reached through
    // the message map.
    bool buttonExistedAtCreate = true;

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCreationDlg, CDialog)
    ON_WM_CREATE()
END_MESSAGE_MAP()

TEST(DialogFromMemory, IsMadeWithItsItemsAndItsMapHearsCreateBeforeInitDialog)
{
    OneButtonTemplate memory;
    CCreationDlg dialog;
    ASSERT_TRUE(dialog.CreateIndirect(&memory.dialog));
    // Both messages have been handled when CreateIndirect returns, so no message loop is needed
    // before looking.
    EXPECT_EQ(dialog.events, (std::vector<UINT>{WM_CREATE, WM_INITDIALOG}));
    EXPECT_FALSE(dialog.buttonExistedAtCreate) << "the items come after the dialog window";
    EXPECT_EQ(dialog.GetDlgItem(33)->GetWindowText(), CString("Go"));
    dialog.DestroyWindow();
}

TEST(DialogFromMemory, ANullTemplateMakesNoDialog)
{
    CCreationDlg dialog;
    EXPECT_FALSE(dialog.CreateIndirect(nullptr));
    EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
    EXPECT_FALSE(dialog.InitModalIndirect(nullptr));
}

constexpr UINT WM_END_SOON = WM_APP + 11;

class CModalMemoryDlg : public CCreationDlg {
public:
    // It ends itself.
    win::ExpectedModalLoops m_answered;

    BOOL OnInitDialog() override
    {
        // Posted, not sent: the message waits in the queue until the modal loop fetches it, so
        // EndDialog is called with the loop running and not during initialisation.
        PostMessage(WM_END_SOON);
        return CCreationDlg::OnInitDialog();
    }
    LRESULT OnEndSoon(WPARAM, LPARAM)
    {
        EndDialog(IDOK);
        return 0;
    }

    DECLARE_MESSAGE_MAP()
};

// WM_CREATE has no entry here and is found in the map of CCreationDlg, named as the base; with
// CDialog there, the events would lack it.
BEGIN_MESSAGE_MAP(CModalMemoryDlg, CCreationDlg)
    ON_MESSAGE(WM_END_SOON, OnEndSoon)
END_MESSAGE_MAP()

TEST(DialogFromMemory, RunsModallyFromTheTemplateGivenBefore)
{
    OneButtonTemplate memory;
    CModalMemoryDlg dialog;
    ASSERT_TRUE(dialog.InitModalIndirect(&memory.dialog));
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.events, (std::vector<UINT>{WM_CREATE, WM_INITDIALOG}));
}

constexpr UINT WM_PROBE = WM_APP + 12;
constexpr UINT WM_INNER = WM_APP + 13;

class CProbeWnd : public CWnd {
public:
    LRESULT OnProbe(WPARAM, LPARAM)
    {
        seen.push_back(*GetCurrentMessage());
        // Sending to a window of the same thread runs OnInner before this returns, so seen gets
        // WM_PROBE, WM_INNER and WM_PROBE in that order. The third entry shows that the outer
        // message is current again.
        SendMessage(WM_INNER, 5, 6);
        seen.push_back(*GetCurrentMessage());
        return 0;
    }
    LRESULT OnInner(WPARAM, LPARAM)
    {
        seen.push_back(*GetCurrentMessage());
        return 0;
    }

    std::vector<MSG> seen;

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CProbeWnd, CWnd)
    ON_MESSAGE(WM_PROBE, OnProbe)
    ON_MESSAGE(WM_INNER, OnInner)
END_MESSAGE_MAP()

TEST(CurrentMessage, IsTheOneBeingHandledAndComesBackAfterANestedSend)
{
    CProbeWnd window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, "probe", WS_OVERLAPPED, CRect(0, 0, 50, 50), nullptr, 0));
    window.SendMessage(WM_PROBE, 1, 2);
    ASSERT_EQ(window.seen.size(), 3U);
    EXPECT_EQ(window.seen[0].message, WM_PROBE);
    EXPECT_EQ(window.seen[0].hwnd, window.m_hWnd);
    EXPECT_EQ(window.seen[0].wParam, 1U);
    EXPECT_EQ(window.seen[0].lParam, 2);
    EXPECT_EQ(window.seen[1].message, WM_INNER);
    EXPECT_EQ(window.seen[1].wParam, 5U);
    EXPECT_EQ(window.seen[2].message, WM_PROBE);
    window.DestroyWindow();
}

constexpr UINT ID_REFRESH = 4001;

class CAccelFrame : public CFrameWnd {
public:
    void OnRefresh() { ++refreshes; }
    void OnKeyDown(UINT key, UINT, UINT) { keys.push_back(key); }

    int refreshes = 0;
    std::vector<UINT> keys;

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CAccelFrame, CFrameWnd)
    ON_COMMAND(ID_REFRESH, OnRefresh)
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

TEST(FrameAccelerators, AKeyOfTheTableBecomesTheFramesCommandAndOtherKeysPassOn)
{
    // Made with new and not deleted here: as in MFC, a frame deletes itself once its window is
    // destroyed, so the pointer must not be used after DestroyWindow.
    auto* frame = new CAccelFrame;
    ASSERT_TRUE(frame->Create(nullptr, "accelerators"));
    ACCEL entry{FVIRTKEY, VK_F4, ID_REFRESH};
    frame->m_hAccelTable = CreateAcceleratorTableW(&entry, 1);
    ASSERT_EQ(frame->GetDefaultAccelerator(), frame->m_hAccelTable);

    // Posted because accelerators are translated as messages are taken from the queue; a sent key
    // would go straight to the window procedure. F4 is in the table and becomes the command 4001,
    // so refreshes is 1 and keys does not get it. F12 has no entry and arrives in OnKeyDown.
    frame->PostMessage(WM_KEYDOWN, VK_F4, 0);
    frame->PostMessage(WM_KEYDOWN, VK_F12, 0);
    AfxPumpQueuedMessages();

    EXPECT_EQ(frame->refreshes, 1);
    EXPECT_EQ(frame->keys, (std::vector<UINT>{static_cast<UINT>(VK_F12)}));
    DestroyAcceleratorTable(frame->m_hAccelTable);
    frame->DestroyWindow();
}

TEST(FrameAccelerators, AMissingTableResourceLeavesTheFrameWithoutOne)
{
    auto* frame = new CAccelFrame;
    ASSERT_TRUE(frame->Create(nullptr, "accelerators"));
    // The number and the name are two ways to ask for a table; after both have failed the frame's
    // accelerator is still null.
    EXPECT_FALSE(frame->LoadAccelTable(4242U));
    EXPECT_FALSE(frame->LoadAccelTable("NO_SUCH_TABLE"));
    EXPECT_EQ(frame->GetDefaultAccelerator(), nullptr);
    frame->DestroyWindow();
}

} // namespace
