#include "controls/XHostBox/CXContainer.h"

#include "platform/activex/RaiseError.h"
#include "platform/controls/DialogApi.h"
#include "platform/framework/CDC.h"
#include "platform/gdi/GdiApi.h"
#include "platform/server/ComApi.h"

namespace {

// The automation runtime's numbers: a user error 30000 and "object variable not set" (91).
constexpr HRESULT kAnotherControl = hresultOf(0x800A7530);
constexpr HRESULT kObjectNotSet = hresultOf(0x800A005B);
constexpr UINT kChildId = 1;

} // namespace

ServerModule& CXContainer::serverModule()
{
    static ServerModule module;
    return module;
}

HRESULT CXContainer::CreateControl(BSTR ProgID)
{
    if (m_child)
        return RaiseError(kAnotherControl, u"XContainer::CreateControl",
            u"Cannot create another control since another one was already created.");
    if (!m_window.m_hWnd)
        return E_UNEXPECTED;
    CLSID clsid;
    const std::u16string name(ProgID ? ProgID : u"", SysStringLen(ProgID));
    if (HRESULT hr = CLSIDFromProgID(name.c_str(), &clsid); FAILED(hr))
        return hr;
    auto site = ComObject<CControlSite>::make();
    if (!site)
        return E_OUTOFMEMORY;
    site->SetAmbientDisplayName("Monitor");
    CRect client;
    m_window.GetClientRect(&client);
    if (HRESULT hr = site->CreateControl(clsid, m_window.m_hWnd, client, kChildId, true); FAILED(hr))
        return hr;
    m_child = site.get();
    layout();
    return S_OK;
}

HRESULT CXContainer::RemoveControl()
{
    HWND child = childWindow();
    m_child = nullptr;
    if (child)
        ::DestroyWindow(child);
    return S_OK;
}

HRESULT CXContainer::get_HostedControl(IDispatch** pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = nullptr;
    if (!m_child)
        return RaiseError(kObjectNotSet, u"XContainer", u"Object variable or With block variable not set");
    if (IUnknown* control = m_child->GetControlUnknown())
        return control->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(pVal));
    return S_OK;
}

HRESULT CXContainer::ShowAbout()
{
    ::MessageBoxW(m_window.m_hWnd, u"XHostBox\nControl container", u"About", MB_OK);
    return S_OK;
}

void CXContainer::layout()
{
    HWND child = childWindow();
    if (!child)
        return;
    CRect client;
    m_window.GetClientRect(&client);
    ::MoveWindow(child, 0, 0, client.Width(), client.Height(), TRUE);
    ::ShowWindow(child, SW_SHOW);
}

void CXContainer::OnDraw(CDC* dc, const CRect& bounds)
{
    FillSolidRect(dc->GetSafeHdc(), &bounds, ::GetSysColor(COLOR_BTNFACE));
}

bool CXContainer::OnMessage(UINT message, WPARAM, LPARAM, LRESULT& result)
{
    result = 0;
    if (message == WM_SIZE)
        layout();
    if (message == WM_DESTROY)
        RemoveControl();
    return false;
}

std::vector<CLSID> CXContainer::PropertyPages() const { return {CLSID_prpProps}; }
