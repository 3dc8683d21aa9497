/*
 * Creates hosted controls and maps each control window to its site. A successful
 * CControlSite::CreateControl enters the site in the table, and the destruction of the window
 * takes it out again; between the two, the table's reference keeps the site alive after the
 * creating function has returned. Dialog templates reach the same path through a factory function,
 * and keys are offered to the sites found among a container's child windows.
 */
#include "platform/activex/CControlHost.h"

#include "platform/controls/DialogApi.h"
#include "platform/server/ComApi.h"
#include "platform/win/VirtualKeys.h"

namespace {

// The table exists once per thread, so a control window can be looked up only on the thread that
// created it.
std::unordered_map<HWND, ComPtr<CControlSite>>& sites()
{
    thread_local std::unordered_map<HWND, ComPtr<CControlSite>> table;
    return table;
}

// Null means that no control was made: the item's class name is empty or no known ProgID, or the
// creation failed.
HWND createDialogControl(HWND dialog, const DialogItemTemplate& item, const RECT& rect, HINSTANCE)
{
    CLSID clsid;
    if (item.windowClass.name.empty() || FAILED(CLSIDFromProgID(item.windowClass.name.c_str(), &clsid)))
        return nullptr;
    auto site = ComObject<CControlSite>::make();
    if (!site)
        return nullptr;
    if (FAILED(site->CreateControl(clsid, dialog, rect, item.id, (item.style & WS_VISIBLE) != 0)))
        return nullptr;
    return site->GetControlHwnd();
}

} // namespace

HWND CControlHost::CreateControl(LPCTSTR classIdOrProgId, CWnd* parent, const RECT& rect, UINT id, IPropertyBag* bag,
    IStream* stream, HRESULT* result)
{
    CLSID clsid;
    HRESULT hr = ClassIdOf(classIdOrProgId, clsid);
    if (FAILED(hr)) {
        if (result)
            *result = hr;
        return nullptr;
    }
    return CreateControl(clsid, parent, rect, id, bag, stream, result);
}

HWND CControlHost::CreateControl(REFCLSID clsid, CWnd* parent, const RECT& rect, UINT id, IPropertyBag* bag,
    IStream* stream, HRESULT* result)
{
    // This code stands when there is no parent or the parent has no window yet; the other outcomes
    // replace it.
    HRESULT hr = E_INVALIDARG;
    HWND window = nullptr;
    if (parent && parent->m_hWnd) {
        if (auto site = ComObject<CControlSite>::make()) {
            hr = site->CreateControl(clsid, parent->m_hWnd, rect, id, true, bag, stream);
            window = SUCCEEDED(hr) ? site->GetControlHwnd() : nullptr;
        } else {
            hr = E_OUTOFMEMORY;
        }
    }
    if (result)
        *result = hr;
    return window;
}

HRESULT CControlHost::ClassIdOf(LPCTSTR classIdOrProgId, CLSID& clsid)
{
    // Null and empty names are refused here, before the conversion, with the same code an unknown
    // ProgID gets.
    if (!classIdOrProgId || !*classIdOrProgId)
        return CO_E_CLASSSTRING;
    std::u16string name = CString(classIdOrProgId).toUtf16();
    return CLSIDFromProgID(name.c_str(), &clsid);
}

CControlSite* CControlHost::GetSite(HWND controlWindow)
{
    auto found = sites().find(controlWindow);
    return found == sites().end() ? nullptr : found->second.get();
}

IUnknown* CControlHost::GetControlUnknown(HWND controlWindow)
{
    CControlSite* site = GetSite(controlWindow);
    return site ? site->GetControlUnknown() : nullptr;
}

bool CControlHost::PreTranslateKey(HWND container, const MSG& msg)
{
    bool accessKey = msg.message == WM_SYSCHAR;
    bool buttonKey = msg.message == WM_KEYDOWN && (msg.wParam == VK_RETURN || msg.wParam == VK_ESCAPE);
    if (!container || (!accessKey && !buttonKey))
        return false;
    // Enter and Escape are passed on as the characters 13 and 27, the values OfferKey compares
    // with. An access key keeps the character from the message. Only direct children of the
    // container are asked, and the first one that takes the key ends the search.
    auto key = static_cast<char16_t>(buttonKey ? (msg.wParam == VK_RETURN ? 13 : 27) : msg.wParam);
    // Controls in the order of their windows among the container's children.
    for (HWND child = ::GetWindow(container, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        CControlSite* site = GetSite(child);
        if (site && site->OfferKey(key, accessKey))
            return true;
    }
    return false;
}

void CControlHost::add(HWND controlWindow, CControlSite* site) { sites()[controlWindow] = site; }

void CControlHost::remove(HWND controlWindow) { sites().erase(controlWindow); }

void AfxEnableControlContainer() { SetDialogControlFactory(&createDialogControl); }
