#pragma once
// The members both profile controls share: the profiles, the name of the profile being applied,
// the design-time save request, the parent form's controls, the 500 x 500 twip face and the
// property-bag form. The control itself says what applying a profile means.

#include "controls/XPresetSheet/CProfile.h"
#include "controls/XPresetSheet/ProfileHolder.h"
#include "controls/XPresetSheet/XPresetSheetModule.h"
#include "platform/activex/COleControl.h"
#include "platform/activex/ParentControls.h"
#include "platform/activex/PropertyOut.h"
#include "platform/activex/ScaleUnits.h"
#include "platform/framework/CDC.h"
#include "platform/gdi/GdiApi.h"

#include <string_view>

namespace xpresetsheet {

// The name that, asked of Profile at design time, only makes the control save its profiles.
inline constexpr std::u16string_view kDesignTimeSave = u"ProperyChanged-DesignTime";

template <class Derived, class I, class Events>
class CProfileControl : public COleControl<Derived, I, Events>, public XPresetSheetObject {
public:
    HRESULT get_Profile(BSTR sProfile, _CProfile** pVal) override
    {
        if (!pVal)
            return E_POINTER;
        *pVal = nullptr;
        resolve();
        const std::u16string_view name(sProfile ? sProfile : u"", SysStringLen(sProfile));
        if (name == kDesignTimeSave && !this->AmbientUserMode()) {
            this->PropertyChanged("ProfileCount");
            return S_OK;
        }
        VARIANT key;
        VariantInit(&key);
        key.vt = VT_BSTR;
        key.bstrVal = sProfile;
        ComPtr<IDispatch> profile;
        if (HRESULT hr = m_holder.Profiles()->get_Item(key, profile.put()); FAILED(hr))
            return hr;
        return profile->QueryInterface(IID__CProfile, reinterpret_cast<void**>(pVal));
    }
    HRESULT get_Profiles(_Profiles** pVal) override
    {
        if (!pVal)
            return E_POINTER;
        resolve();
        *pVal = m_holder.Profiles();
        (*pVal)->AddRef();
        return S_OK;
    }
    HRESULT get_IsApplying(VARIANT_BOOL* pVal) override { return flagOut(!m_holder.ApplyingName().empty(), pVal); }
    HRESULT get_ProfileNameApplying(BSTR* pVal) override { return textOut(m_holder.ApplyingName(), pVal); }
    HRESULT get_Inited(VARIANT_BOOL* pVal) override
    {
        resolve();
        return flagOut(true, pVal);
    }
    HRESULT put_Inited(VARIANT_BOOL) override
    {
        resolve();
        return S_OK;
    }
    HRESULT get_ParentControlsEx(IDispatch** pVal) override
    {
        if (!pVal)
            return E_POINTER;
        return parent_controls::Collect(container(), this->m_window.m_hWnd).copyTo(pVal);
    }

    void DoPropExchange(CPropExchange* px) override
    {
        if (!px->IsLoading()) {
            m_holder.Write(px, container(), this->m_window.m_hWnd);
            return;
        }
        m_holder.Read(px);
        this->PropertyChanged("ProfileCount");
    }
    void OnDraw(CDC* dc, const CRect& bounds) override
    {
        HDC hdc = dc->GetSafeHdc();
        FillSolidRect(hdc, &bounds, ::GetSysColor(COLOR_BTNFACE));
        // A sheet with a list on it, 32 x 32 pixels.
        const RECT sheet{bounds.left + 4, bounds.top + 1, bounds.left + 28, bounds.top + 31};
        FillSolidRect(hdc, &sheet, RGB(255, 255, 255));
        Draw3dRect(hdc, &sheet, RGB(0, 0, 0), RGB(0, 0, 0));
        for (int line = 0; line < 5; ++line) {
            const RECT row{sheet.left + 4, sheet.top + 5 + line * 5, sheet.right - 4, sheet.top + 7 + line * 5};
            FillSolidRect(hdc, &row, RGB(0, 0, 128));
        }
    }
    bool OnMessage(UINT message, WPARAM, LPARAM, LRESULT& result) override
    {
        result = 0;
        if (message != WM_SIZE || !this->m_window.m_hWnd)
            return false;
        // The face keeps 500 x 500 twips whatever the container asks.
        const int width = TwipsToPixels(500, Axis::Horizontal);
        const int height = TwipsToPixels(500, Axis::Vertical);
        CRect client;
        this->m_window.GetClientRect(&client);
        if (client.Width() != width || client.Height() != height)
            this->m_window.SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        return false;
    }
    void OnCreateControlWindow() override
    {
        CRect client;
        this->m_window.GetClientRect(&client);
        this->m_window.SendMessage(WM_SIZE, 0, MAKELPARAM(client.Width(), client.Height()));
    }
    std::vector<CLSID> PropertyPages() const override { return {CLSID_XCtrlsProfilesPP}; }

protected:
    void resolve() { m_holder.Resolve(container(), this->m_window.m_hWnd); }
    HWND container() const
    {
        ComPtr<IControlSite> site;
        HWND window = nullptr;
        if (SUCCEEDED(const_cast<CProfileControl*>(this)->GetSite(site.put())) && site)
            site->GetContainerWindow(&window);
        return window;
    }
    // Runs the apply between the two events: the applying name is set only while members are
    // set, and any failure clears it and reaches the caller.
    template <class Apply>
    HRESULT runApply(const std::u16string& profile, Apply&& apply)
    {
        resolve();
        m_holder.SetApplyingName(profile);
        const HRESULT hr = apply();
        m_holder.SetApplyingName({});
        return hr;
    }

    ProfileHolder m_holder;
};

} // namespace xpresetsheet
