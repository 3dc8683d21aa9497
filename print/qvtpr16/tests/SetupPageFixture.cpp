#include "SetupPageFixture.h"

#include "platform/controls/DialogApi.h"
#include "platform/testing/TestFiles.h"
#include "platform/uitesting/RealInput.h"
#include "platform/win/GuiThread.h"
#include "platform/win/WinApi.h"

#include <QString>

#include <filesystem>

namespace qvtp {
namespace {

std::vector<WPARAM>* sequenceMessages = nullptr;

LRESULT parentProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == UWM_PRINT_SEQUENCE && sequenceMessages)
        sequenceMessages->push_back(wParam);
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace

void SetupPage::SetUp()
{
    GuiThread::ensureApplication();
    m_folder = duve::testing::makeScratchFolder("print-setup").string();
#if QVTP_BUILD == 14
    m_options.SetPath(CString((m_folder + "/").c_str()));
#else
    // The DUVE file's name is put right after the folder.
    m_options.SetPath(CString((m_folder + "/").c_str()), "PRNOTDR.CFG");
#endif
    m_options.InitWithDefault();
    WNDCLASSW windowClass {};
    windowClass.lpfnWndProc = parentProcedure;
    windowClass.lpszClassName = u"PrintSetupParent";
    RegisterClassW(&windowClass);
    m_parent = CreateWindowExW(0, u"PrintSetupParent", u"Print", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 820, 600, nullptr, nullptr,
        nullptr, nullptr);
    sequenceMessages = &m_messages;
}

void SetupPage::TearDown()
{
    m_page.reset();
    DestroyWindow(m_parent);
    sequenceMessages = nullptr;
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

CPrintSetupPage& SetupPage::Open(int instrument, int wizardMode, int platform)
{
#if QVTP_BUILD == 14
    m_page = std::make_unique<CPrintSetupPage>(instrument, &m_options);
#else
    m_page = std::make_unique<CPrintSetupPage>(instrument, &m_options, 800);
#endif
    m_page->SetWizMode(wizardMode);
    m_page->SetPlatform(platform);
    m_page->ShowSignatureFileOption(m_signatureOption);
    if (m_beforeCreate)
        m_beforeCreate(*m_page);
    EXPECT_TRUE(m_page->Create(CWnd::FromHandle(m_parent)));
    m_page->ShowWindow(SW_SHOW);
    duve::testing::pumpQueued();
    return *m_page;
}

void SetupPage::Tap(int id)
{
    duve::testing::tap(::GetDlgItem(m_page->GetSafeHwnd(), id));
    duve::testing::pumpQueued();
}

void SetupPage::TapItem(CBigList& list, const std::string& text)
{
    const int index = list.FindString(-1, text.c_str());
    ASSERT_GE(index, 0) << text;
    HWND box = list.GetListBox()->GetSafeHwnd();
    RECT item {};
    ::SendMessageW(box, LB_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&item));
    RECT client {};
    ::GetClientRect(box, &client);
    // An item out of sight is scrolled to first, as the user would.
    if (item.top < client.top || item.bottom > client.bottom) {
        ::SendMessageW(box, LB_SETTOPINDEX, WPARAM(index), 0);
        duve::testing::pumpQueued();
        ::SendMessageW(box, LB_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&item));
    }
    duve::testing::tap(box, POINT { (item.left + item.right) / 2, (item.top + item.bottom) / 2 });
    duve::testing::pumpQueued();
}

bool SetupPage::Enabled(int id) const { return ::IsWindowEnabled(::GetDlgItem(m_page->GetSafeHwnd(), id)); }
bool SetupPage::Checked(int id) const { return ::IsDlgButtonChecked(m_page->GetSafeHwnd(), id) == BST_CHECKED; }
bool SetupPage::Visible(int id) const { return ::IsWindowVisible(::GetDlgItem(m_page->GetSafeHwnd(), id)); }

std::string SetupPage::Text(int id) const
{
    char16_t text[256] {};
    ::GetDlgItemTextW(m_page->GetSafeHwnd(), id, text, 256);
    return QString::fromStdU16String(text).toStdString();
}

void SetupPage::Close()
{
    m_page->DestroyWindow();
    duve::testing::pumpQueued();
}

void tapInDialog(duve::testing::LoopCalls& loop, std::vector<int> ids, bool& shown)
{
    loop.post([&loop, ids, &shown] {
        const HWND dialog = ::FindWindowW(nullptr, u"Report Setup");
        shown = shown || dialog;
        if (!dialog || ids.empty())
            return;
        duve::testing::tap(::GetDlgItem(dialog, ids.front()));
        tapInDialog(loop, std::vector<int>(ids.begin() + 1, ids.end()), shown);
    }, 2);
}

} // namespace qvtp
