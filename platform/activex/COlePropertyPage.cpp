/*
 * Runs a property page as a child window that a frame drives through IPropertyPage while a derived
 * page fills in the hooks. SetObjects keeps the edited objects and Activate makes the window,
 * after which the hooks create and load the fields. SetChanged holds the dirty flag that
 * IsPageDirty reports and Apply clears. Show and Move need an activated page, whereas SetObjects
 * may come before or after Activate.
 */
#include "platform/activex/COlePropertyPage.h"

#include "platform/activex/ScaleUnits.h"
#include "platform/com/TaskMemory.h"

#include <cstring>

namespace {

// Copies the text with its terminator into COM task memory, which the receiver must free with
// CoTaskMemFree; null when the allocation fails. Two characters take (2 + 1) * 2 = 6 bytes.
LPOLESTR taskText(const std::u16string& text)
{
    auto* copy = static_cast<LPOLESTR>(CoTaskMemAlloc((text.size() + 1) * sizeof(char16_t)));
    if (copy)
        std::memcpy(copy, text.c_str(), (text.size() + 1) * sizeof(char16_t));
    return copy;
}

} // namespace

COlePropertyPage::COlePropertyPage(std::u16string title, SIZE twips)
    : m_title(std::move(title)), m_twips(twips), m_page(*this)
{
}

COlePropertyPage::~COlePropertyPage()
{
    if (m_page.m_hWnd)
        m_page.DestroyWindow();
}

HRESULT COlePropertyPage::SetPageSite(IPropertyPageSite* site)
{
    m_site = site;
    return S_OK;
}

HRESULT COlePropertyPage::Activate(HWND parent, const RECT* rect, BOOL)
{
    if (!rect)
        return E_POINTER;
    if (m_page.m_hWnd)
        return E_UNEXPECTED;
    // Without WS_VISIBLE the page stays hidden until Show. The rectangle holds edges but CreateEx
    // takes a size, so left 10 and right 210 give a width of 200.
    if (!m_page.CreateEx(WS_EX_CONTROLPARENT, nullptr, nullptr, WS_CHILD | WS_CLIPCHILDREN, rect->left, rect->top,
            rect->right - rect->left, rect->bottom - rect->top, parent, nullptr))
        return E_FAIL;
    // The fields must exist before the selection can be loaded into them.
    OnCreatePage();
    OnSelectionChanged();
    return S_OK;
}

HRESULT COlePropertyPage::Deactivate()
{
    if (m_page.m_hWnd)
        m_page.DestroyWindow();
    return S_OK;
}

HRESULT COlePropertyPage::GetPageInfo(PROPPAGEINFO* info)
{
    if (!info)
        return E_POINTER;
    *info = PROPPAGEINFO{};
    info->pszTitle = taskText(m_title);
    info->size = {TwipsToPixels(m_twips.cx, Axis::Horizontal), TwipsToPixels(m_twips.cy, Axis::Vertical)};
    return info->pszTitle ? S_OK : E_OUTOFMEMORY;
}

HRESULT COlePropertyPage::SetObjects(ULONG count, IUnknown** objects)
{
    if (count && !objects)
        return E_POINTER;
    m_objects.clear();
    for (ULONG index = 0; index < count; ++index) {
        // Objects without IDispatch are dropped, so the list can be shorter than count.
        if (auto dispatch = comQuery<IDispatch>(objects[index]))
            m_objects.push_back(dispatch);
    }
    // Before activation there are no fields to fill; Activate loads them later.
    if (m_page.m_hWnd)
        OnSelectionChanged();
    return S_OK;
}

HRESULT COlePropertyPage::Show(UINT cmdShow)
{
    if (!m_page.m_hWnd)
        return E_UNEXPECTED;
    m_page.ShowWindow(static_cast<int>(cmdShow));
    return S_OK;
}

HRESULT COlePropertyPage::Move(const RECT* rect)
{
    if (!rect)
        return E_POINTER;
    if (!m_page.m_hWnd)
        return E_UNEXPECTED;
    m_page.MoveWindow(rect);
    return S_OK;
}

HRESULT COlePropertyPage::IsPageDirty() { return m_changed ? S_OK : S_FALSE; }

HRESULT COlePropertyPage::Apply()
{
    if (!m_changed)
        return S_OK;
    HRESULT hr = OnApplyChanges();
    // After a failure the flag stays set, so the page still counts as dirty and can be applied
    // again.
    if (SUCCEEDED(hr))
        SetChanged(false);
    return hr;
}

void COlePropertyPage::SetChanged(bool changed)
{
    m_changed = changed;
    if (m_site)
        m_site->OnStatusChange(changed ? PROPPAGESTATUS_DIRTY : PROPPAGESTATUS_CLEAN);
}

LRESULT COlePropertyPage::PageSurface::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    // The derived page sees each message first; result counts only when the hook returns true.
    if (m_owner.OnPageMessage(message, wParam, lParam, result))
        return result;
    return CWnd::WindowProc(message, wParam, lParam);
}
