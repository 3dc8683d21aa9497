#include "platform/framework/CPropertySheet.h"

#include "platform/controls/ControlsApi.h"
#include "platform/controls/DialogApi.h"
#include "platform/framework/CWinApp.h"
#include "platform/win/ModalLoops.h"

#include <algorithm>
#include <optional>
#include <string>

IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

BEGIN_MESSAGE_MAP(CPropertySheet, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
    ON_COMMAND(ID_APPLY_NOW, OnApplyNow)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

namespace {

// Pixels, as a sheet of the default dialog font lays them out.
constexpr int kSheetMargin = 7;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 6;
constexpr UINT kButtonIds[] = {IDOK, IDCANCEL, ID_APPLY_NOW};

HWND makeChild(HWND parent, LPCWSTR className, LPCWSTR text, DWORD style, UINT id)
{
    return ::CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, parent,
                             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
}

} // namespace

CPropertySheet::CPropertySheet(LPCTSTR caption, CWnd* parent, UINT selectPage)
    : m_pParentWnd(parent), m_strCaption(caption), m_nActive(static_cast<int>(selectPage))
{
}

void CPropertySheet::AddPage(CPropertyPage* page)
{
    if (!page || GetPageIndex(page) >= 0)
        return;
    page->m_pSheet = this;
    m_pages.push_back(page);
    if (!m_hWnd)
        return;
    if (createPage(page, GetPageCount() - 1))
        layout();
}

void CPropertySheet::RemovePage(CPropertyPage* page) { RemovePage(GetPageIndex(page)); }

void CPropertySheet::RemovePage(int index)
{
    CPropertyPage* page = GetPage(index);
    if (!page)
        return;
    bool wasActive = index == m_nActive;
    m_pages.erase(m_pages.begin() + index);
    page->m_pSheet = nullptr;
    if (index < m_nActive)
        --m_nActive;
    if (!m_hWnd) {
        m_nActive = std::clamp(m_nActive, 0, std::max(GetPageCount() - 1, 0));
        return;
    }
    if (page->m_hWnd)
        page->DestroyWindow();
    ::SendMessageW(m_hTab, TCM_DELETEITEM, static_cast<WPARAM>(index), 0);
    if (!wasActive)
        return;
    m_nActive = -1;
    activate(std::min(index, GetPageCount() - 1));
}

CPropertyPage* CPropertySheet::GetPage(int index) const
{
    if (index < 0 || index >= GetPageCount())
        return nullptr;
    return m_pages[static_cast<size_t>(index)];
}

int CPropertySheet::GetPageIndex(const CPropertyPage* page) const
{
    auto found = std::find(m_pages.begin(), m_pages.end(), page);
    return found == m_pages.end() ? -1 : static_cast<int>(found - m_pages.begin());
}

BOOL CPropertySheet::SetActivePage(int index)
{
    if (!GetPage(index))
        return FALSE;
    if (!m_hWnd) {
        m_nActive = index;
        return TRUE;
    }
    if (index == m_nActive)
        return TRUE;
    if (CPropertyPage* current = GetActivePage(); current && !current->OnKillActive())
        return FALSE;
    activate(index);
    return TRUE;
}

void CPropertySheet::SetTitle(LPCTSTR caption)
{
    m_strCaption = caption;
    if (m_hWnd)
        SetWindowText(caption);
}

INT_PTR CPropertySheet::DoModal()
{
    HWND owner = ownerWindow();
    win::DisabledOwners disabled(owner);
    m_bModal = true;
    m_bEnded = false;
    m_nModalResult = -1;
    std::optional<win::ModalLoopScope> loop;
    if (createSheet(owner, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME)) {
        loop.emplace(m_hWnd);
        ShowWindow(SW_SHOWNORMAL);
        UpdateWindow();
        while (!m_bEnded && m_hWnd && !win::endedWithOwner(m_hWnd)) {
            if (!AfxPumpMessage())
                break;
        }
        if (!m_bEnded && m_hWnd && win::endedWithOwner(m_hWnd))
            m_nModalResult = IDCANCEL;
    }
    // The owner comes back before the sheet goes, so that it takes the activation.
    disabled.restore();
    if (owner && ::IsWindowVisible(owner))
        ::SetActiveWindow(owner);
    if (m_hWnd)
        DestroyWindow();
    m_bModal = false;
    return m_nModalResult;
}

BOOL CPropertySheet::Create(CWnd* parent, DWORD style)
{
    m_pParentWnd = parent;
    m_bModal = false;
    return createSheet(ownerWindow(), style);
}

void CPropertySheet::OnOK()
{
    if (apply())
        end(IDOK);
}

void CPropertySheet::OnCancel()
{
    for (CPropertyPage* page : m_pages) {
        if (page->m_hWnd)
            page->OnCancel();
    }
    end(IDCANCEL);
}

void CPropertySheet::OnApplyNow() { apply(); }

void CPropertySheet::OnClose() { OnCancel(); }

BOOL CPropertySheet::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header->hwndFrom != m_hTab || !m_hTab)
        return CWnd::OnNotify(wParam, lParam, result);
    if (header->code == TCN_SELCHANGING) {
        CPropertyPage* current = GetActivePage();
        *result = current && !current->OnKillActive();
        return TRUE;
    }
    if (header->code == TCN_SELCHANGE) {
        activate(static_cast<int>(::SendMessageW(m_hTab, TCM_GETCURSEL, 0, 0)));
        return TRUE;
    }
    return CWnd::OnNotify(wParam, lParam, result);
}

bool CPropertySheet::createSheet(HWND owner, DWORD style)
{
    if (m_pages.empty() || m_hWnd)
        return false;
    if (!CreateEx(WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, nullptr, m_strCaption, style & ~WS_VISIBLE, 0, 0, 0, 0,
                  owner, nullptr))
        return false;
    m_hTab = makeChild(m_hWnd, WC_TABCONTROLW, u"", WS_CLIPSIBLINGS | WS_TABSTOP, AFX_IDC_TAB_CONTROL);
    makeChild(m_hWnd, WC_BUTTONW, u"OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, IDOK);
    makeChild(m_hWnd, WC_BUTTONW, u"Cancel", WS_TABSTOP, IDCANCEL);
    makeChild(m_hWnd, WC_BUTTONW, u"Apply", WS_TABSTOP | WS_DISABLED, ID_APPLY_NOW);
    for (int index = 0; index < GetPageCount(); ++index) {
        if (!createPage(GetPage(index), index)) {
            DestroyWindow();
            return false;
        }
    }
    auto font = reinterpret_cast<WPARAM>(GetPage(0)->GetFontHandle());
    ::SendMessageW(m_hTab, WM_SETFONT, font, FALSE);
    for (UINT id : kButtonIds)
        ::SendMessageW(::GetDlgItem(m_hWnd, static_cast<int>(id)), WM_SETFONT, font, FALSE);
    layout();
    CenterWindow();
    int first = GetPage(m_nActive) ? m_nActive : 0;
    m_nActive = -1;
    activate(first);
    if (style & WS_VISIBLE)
        ShowWindow(SW_SHOWNORMAL);
    return true;
}

bool CPropertySheet::createPage(CPropertyPage* page, int index)
{
    if (!page->m_hWnd && !page->Create(page->m_nIDHelp, this))
        return false;
    // Page templates are made as child dialogs with a caption for the tab, often disabled.
    CRect client;
    page->GetClientRect(&client);
    page->ModifyStyle(WS_CAPTION | WS_DISABLED, 0, SWP_FRAMECHANGED);
    page->SetWindowPos(nullptr, 0, 0, client.Width(), client.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    page->ShowWindow(SW_HIDE);
    std::u16string text = page->GetCaption().toUtf16();
    TCITEMW item;
    item.mask = TCIF_TEXT;
    item.pszText = text.data();
    ::SendMessageW(m_hTab, TCM_INSERTITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    return true;
}

void CPropertySheet::layout()
{
    CSize largest(0, 0);
    for (CPropertyPage* page : m_pages) {
        CRect rect;
        page->GetWindowRect(&rect);
        largest.cx = std::max(largest.cx, rect.Width());
        largest.cy = std::max(largest.cy, rect.Height());
    }
    CRect tab(0, 0, largest.cx, largest.cy);
    ::SendMessageW(m_hTab, TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&tab));
    tab.OffsetRect(kSheetMargin - tab.left, kSheetMargin - tab.top);
    CRect display = tab;
    ::SendMessageW(m_hTab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));

    int buttonsWidth = 3 * kButtonWidth + 2 * kButtonGap;
    CRect client(0, 0, std::max(tab.right, buttonsWidth + kSheetMargin) + kSheetMargin,
                 tab.bottom + 2 * kSheetMargin + kButtonHeight);
    ::MoveWindow(m_hTab, tab.left, tab.top, tab.Width(), tab.Height(), FALSE);
    int x = client.right - kSheetMargin - buttonsWidth;
    for (UINT id : kButtonIds) {
        ::MoveWindow(::GetDlgItem(m_hWnd, static_cast<int>(id)), x, tab.bottom + kSheetMargin, kButtonWidth,
                     kButtonHeight, FALSE);
        x += kButtonWidth + kButtonGap;
    }
    for (CPropertyPage* page : m_pages)
        page->MoveWindow(display.left, display.top, display.Width(), display.Height(), FALSE);
    ::AdjustWindowRectEx(&client, GetStyle(), FALSE, GetExStyle());
    SetWindowPos(nullptr, 0, 0, client.Width(), client.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Invalidate();
}

void CPropertySheet::activate(int index)
{
    CPropertyPage* page = GetPage(index);
    if (CPropertyPage* previous = GetActivePage(); previous && previous != page)
        previous->ShowWindow(SW_HIDE);
    m_nActive = index;
    if (!page)
        return;
    ::SendMessageW(m_hTab, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
    page->OnSetActive();
    page->ShowWindow(SW_SHOW);
    if (HWND first = ::GetNextDlgTabItem(page->m_hWnd, nullptr, FALSE))
        ::SetFocus(first);
}

bool CPropertySheet::apply()
{
    if (CPropertyPage* current = GetActivePage(); current && !current->OnKillActive())
        return false;
    for (int index = 0; index < GetPageCount(); ++index) {
        CPropertyPage* page = GetPage(index);
        if (page->m_hWnd && !page->OnApply()) {
            activate(index);
            return false;
        }
    }
    enableApply(false);
    return true;
}

void CPropertySheet::end(int result)
{
    m_nModalResult = result;
    m_bEnded = true;
    win::endModalLoop(m_hWnd);
    if (!m_bModal && m_hWnd)
        DestroyWindow();
}

void CPropertySheet::enableApply(bool enable)
{
    if (m_hWnd)
        ::EnableWindow(::GetDlgItem(m_hWnd, static_cast<int>(ID_APPLY_NOW)), enable);
}

// As Windows does: OK becomes the way out, and there is nothing left to cancel.
void CPropertySheet::cancelToClose()
{
    if (!m_hWnd)
        return;
    ::SetDlgItemTextW(m_hWnd, IDOK, u"Close");
    ::EnableWindow(::GetDlgItem(m_hWnd, IDCANCEL), FALSE);
}

HWND CPropertySheet::ownerWindow() const
{
    CWnd* parent = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    if (!parent || !parent->m_hWnd)
        return nullptr;
    HWND root = ::GetAncestor(parent->m_hWnd, GA_ROOT);
    return root ? root : parent->m_hWnd;
}
