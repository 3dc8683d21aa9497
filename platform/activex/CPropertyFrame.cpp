/*
 * Hosts property pages in one window, with a tab for each page and a shared set of buttons. Create
 * makes the pages, gives them their site and objects, then builds the window, sizes it to the
 * largest page and activates them all; afterwards SetActivePage only shows and hides. A page
 * reports a change through PageSite to OnPageStatus, which updates the Apply button. OK and Cancel
 * merely record a result, which ends the loop in RunModal, and that destroys the window. The pages
 * are released when the window goes.
 */
#include "platform/activex/CPropertyFrame.h"

#include "platform/activex/StockPropertyPages.h"
#include "platform/com/TaskMemory.h"
#include "platform/controls/ControlsApi.h"
#include "platform/framework/CWinApp.h"
#include "platform/server/ComApi.h"

#include <algorithm>

namespace {

constexpr int kMargin = 7;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 6;
constexpr UINT kTabId = 0x3020;
constexpr UINT kApplyId = 0x3021;
// Left to right order of the buttons in layout, which reserves room for exactly three.
constexpr UINT kButtonIds[] = {IDOK, IDCANCEL, kApplyId};

// Children start with an empty rectangle; layout gives them their place once the page sizes are
// known.
HWND makeChild(HWND parent, LPCWSTR className, LPCWSTR text, DWORD style, UINT id)
{
    return ::CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, parent,
        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
}

// The frame as each page's site.
class PageSite : public ObjectRoot, public IPropertyPageSite {
public:
    using Interfaces = InterfaceList<IPropertyPageSite>;

    // Until this is called, status reports are ignored, so pages may report while Create is still
    // preparing them.
    void attach(CPropertyFrame* frame) { m_frame = frame; }
    HRESULT OnStatusChange(DWORD flags) override
    {
        if (m_frame)
            m_frame->OnPageStatus(flags);
        return S_OK;
    }
    HRESULT GetLocaleID(LCID* locale) override
    {
        if (!locale)
            return E_POINTER;
        *locale = 0x0409;
        return S_OK;
    }

private:
    // Not an owning pointer: the frame must outlive the reports. PostNcDestroy takes the site away
    // from the pages for this reason.
    CPropertyFrame* m_frame = nullptr;
};

} // namespace

CPropertyFrame::CPropertyFrame() = default;

CPropertyFrame::~CPropertyFrame()
{
    if (m_hWnd)
        DestroyWindow();
}

// The pages are collected in a local list before any window exists, so a page that cannot be made
// or rejects the objects leaves the frame without a window and free for another Create.
HRESULT CPropertyFrame::Create(HWND owner, LPCTSTR caption, std::span<IUnknown* const> objects,
    std::span<const CLSID> pages, bool visible)
{
    if (pages.empty())
        return E_INVALIDARG;
    if (m_hWnd)
        return E_UNEXPECTED;
    std::vector<ComPtr<IPropertyPage>> made;
    auto site = ComObject<PageSite>::make();
    for (const CLSID& clsid : pages) {
        ComPtr<IPropertyPage> page = CreateStockPropertyPage(clsid);
        // A class id that is not a stock page is created as a COM class.
        HRESULT hr = page ? S_OK : createInstance(clsid, page);
        if (FAILED(hr))
            return hr;
        page->SetPageSite(site);
        hr = page->SetObjects(static_cast<ULONG>(objects.size()), const_cast<IUnknown**>(objects.data()));
        if (FAILED(hr))
            return hr;
        made.push_back(page);
    }
    if (!CreateEx(WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, nullptr, caption, WS_POPUP | WS_CAPTION | WS_SYSMENU, 0,
            0, 0, 0, owner, nullptr))
        return E_FAIL;
    site->attach(this);
    m_pages = std::move(made);
    // The pages become siblings of the tab control and lie over it; WS_CLIPSIBLINGS keeps the
    // control from painting across them.
    m_tab = makeChild(m_hWnd, WC_TABCONTROLW, u"", WS_CLIPSIBLINGS | WS_TABSTOP, kTabId);
    makeChild(m_hWnd, WC_BUTTONW, u"OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, IDOK);
    makeChild(m_hWnd, WC_BUTTONW, u"Cancel", WS_TABSTOP, IDCANCEL);
    makeChild(m_hWnd, WC_BUTTONW, u"Apply", WS_TABSTOP | WS_DISABLED, kApplyId);
    SIZE largest{0, 0};
    for (int index = 0; index < GetPageCount(); ++index) {
        PROPPAGEINFO info;
        m_pages[index]->GetPageInfo(&info);
        largest.cx = std::max(largest.cx, info.size.cx);
        largest.cy = std::max(largest.cy, info.size.cy);
        TCITEMW item;
        item.mask = TCIF_TEXT;
        item.pszText = info.pszTitle ? info.pszTitle : const_cast<LPWSTR>(u"");
        ::SendMessageW(m_tab, TCM_INSERTITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
        // The page allocated the title for its caller, and the tab control has made its own copy
        // by now.
        CoTaskMemFree(info.pszTitle);
    }
    // Must precede Activate, because it computes the m_pageRect in which the pages are created.
    layout(largest);
    for (auto& page : m_pages) {
        HRESULT hr = page->Activate(m_hWnd, &m_pageRect, TRUE);
        if (FAILED(hr)) {
            DestroyWindow();
            return hr;
        }
    }
    CenterWindow();
    // Activated pages are still hidden, so the first one has to be shown explicitly.
    SetActivePage(0);
    if (visible)
        ShowWindow(SW_SHOWNORMAL);
    return S_OK;
}

INT_PTR CPropertyFrame::RunModal()
{
    HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
    // An owner that was already disabled is left alone, so that closing this frame does not enable
    // a window somebody else blocked.
    bool ownerDisabled = owner && ::IsWindowEnabled(owner);
    if (ownerDisabled)
        ::EnableWindow(owner, FALSE);
    ShowWindow(SW_SHOWNORMAL);
    // Ends when a button has set a result, when the window has gone or when the pump returns
    // false. In the last two cases m_result is still IDCANCEL unless a button was used.
    while (!m_ended && m_hWnd) {
        if (!AfxPumpMessage())
            break;
    }
    // The owner is enabled before the frame is destroyed; otherwise Windows could not activate it
    // and might bring another window to the front.
    if (ownerDisabled)
        ::EnableWindow(owner, TRUE);
    if (m_hWnd)
        DestroyWindow();
    return m_result;
}

IPropertyPage* CPropertyFrame::GetPage(int index) const
{
    return index >= 0 && index < GetPageCount() ? m_pages[index].get() : nullptr;
}

void CPropertyFrame::SetActivePage(int index)
{
    IPropertyPage* page = GetPage(index);
    if (!page)
        return;
    // On the first call m_active is -1, so GetPage returns null and nothing is hidden.
    if (IPropertyPage* previous = GetPage(m_active); previous && previous != page)
        previous->Show(SW_HIDE);
    m_active = index;
    ::SendMessageW(m_tab, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
    page->Show(SW_SHOW);
}

bool CPropertyFrame::IsApplyEnabled() const
{
    return m_hWnd && ::IsWindowEnabled(::GetDlgItem(m_hWnd, static_cast<int>(kApplyId)));
}

// Stops at the first failure. With pages 0, 1 and 2 dirty and page 1 failing, page 0 stays
// applied, page 1 is brought to the front and page 2 is not tried.
HRESULT CPropertyFrame::ApplyNow()
{
    for (int index = 0; index < GetPageCount(); ++index) {
        if (m_pages[index]->IsPageDirty() != S_OK)
            continue;
        HRESULT hr = m_pages[index]->Apply();
        if (FAILED(hr)) {
            SetActivePage(index);
            return hr;
        }
    }
    OnPageStatus(PROPPAGESTATUS_CLEAN);
    return S_OK;
}

void CPropertyFrame::OK()
{
    if (SUCCEEDED(ApplyNow()))
        end(IDOK);
}

void CPropertyFrame::Cancel() { end(IDCANCEL); }

// The flags are ignored because one page turning clean says nothing about the others; every report
// asks the pages again until a dirty one is found.
void CPropertyFrame::OnPageStatus(DWORD)
{
    bool dirty = std::ranges::any_of(m_pages, [](const ComPtr<IPropertyPage>& page) {
        return page->IsPageDirty() == S_OK;
    });
    if (m_hWnd)
        ::EnableWindow(::GetDlgItem(m_hWnd, static_cast<int>(kApplyId)), dirty);
}

LRESULT CPropertyFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND) {
        switch (LOWORD(wParam)) {
        case IDOK:
            OK();
            return 0;
        case IDCANCEL:
            Cancel();
            return 0;
        case kApplyId:
            ApplyNow();
            return 0;
        default:
            break;
        }
    }
    if (message == WM_NOTIFY) {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (header && header->hwndFrom == m_tab && header->code == TCN_SELCHANGE) {
            // The tab control has already changed its selection when this notification arrives, so
            // the index read is the new one.
            SetActivePage(static_cast<int>(::SendMessageW(m_tab, TCM_GETCURSEL, 0, 0)));
            return 0;
        }
    }
    if (message == WM_CLOSE) {
        // The close box counts as Cancel: the window stays until RunModal destroys it, instead of
        // going at once by default handling.
        Cancel();
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

// Pages go with the frame's window: they must not outlive the windows they were made in.
void CPropertyFrame::PostNcDestroy()
{
    for (auto& page : m_pages) {
        page->Deactivate();
        // Somebody else may still hold the page; without its site it can no longer reach the
        // frame.
        page->SetPageSite(nullptr);
    }
    m_pages.clear();
    m_tab = nullptr;
}

// Works outwards from the largest page: tab control, buttons, client area, then the whole window.
// m_pageRect is the result the pages use.
void CPropertyFrame::layout(SIZE largest)
{
    CRect tab(0, 0, largest.cx, largest.cy);
    ::SendMessageW(m_tab, TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&tab));
    // TCM_ADJUSTRECT with TRUE turned the page area into the full tab rectangle, whose corner can
    // be negative; this moves it to the margin. The second call, with FALSE, finds the page area
    // inside the moved rectangle.
    tab.OffsetRect(kMargin - tab.left, kMargin - tab.top);
    CRect display = tab;
    ::SendMessageW(m_tab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
    m_pageRect = display;
    int buttonsWidth = 3 * kButtonWidth + 2 * kButtonGap;
    // The client area is wide enough for the wider of the tabs and the button row, which takes 3 *
    // 75 + 2 * 6 = 237. If tab.right is 200, the width is 237 + 7 + 7 = 251 and the first button
    // starts at 251 - 7 - 237 = 7.
    CRect client(0, 0, std::max<int>(tab.right, buttonsWidth + kMargin) + kMargin,
        tab.bottom + 2 * kMargin + kButtonHeight);
    ::MoveWindow(m_tab, tab.left, tab.top, tab.Width(), tab.Height(), FALSE);
    int x = client.right - kMargin - buttonsWidth;
    for (UINT id : kButtonIds) {
        ::MoveWindow(::GetDlgItem(m_hWnd, static_cast<int>(id)), x, tab.bottom + kMargin, kButtonWidth, kButtonHeight,
            FALSE);
        x += kButtonWidth + kButtonGap;
    }
    ::AdjustWindowRectEx(&client, GetStyle(), FALSE, GetExStyle());
    // client now includes the caption and borders, so its size is that of the whole window.
    SetWindowPos(nullptr, 0, 0, client.Width(), client.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Only sets the state, so the window still exists while the message handler that called this
// returns.
void CPropertyFrame::end(INT_PTR result)
{
    m_result = result;
    m_ended = true;
}

// The position arguments are unused, since Create centres the frame. S_OK does not tell OK from
// Cancel, as the result of RunModal is dropped.
HRESULT OleCreatePropertyFrame(HWND owner, UINT, UINT, LPCOLESTR caption, ULONG objectCount, IUnknown** objects,
    ULONG pageCount, const CLSID* pages, LCID, DWORD, void*)
{
    if ((objectCount && !objects) || (pageCount && !pages))
        return E_POINTER;
    CPropertyFrame frame;
    CString title(std::u16string_view(caption ? caption : u""));
    // Created hidden, because RunModal shows the frame after disabling the owner.
    HRESULT hr = frame.Create(owner, title, std::span<IUnknown* const>(objects, objectCount),
        std::span<const CLSID>(pages, pageCount), false);
    if (FAILED(hr))
        return hr;
    frame.RunModal();
    return S_OK;
}
