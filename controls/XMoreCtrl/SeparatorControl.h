#pragma once
// What the separator and the separator frame share: the stock properties, the caption with its
// access key and the appearance, each change repainted at once, and their saving.

#include "controls/XMoreCtrl/SeparatorDrawing.h"
#include "controls/XMoreCtrl/XMoreCtrl.h"
#include "controls/common/StockPropExchange.h"
#include "controls/common/StockProperties.h"
#include "platform/activex/PropertyOut.h"

#include <string>

template <class Base>
class SeparatorControl : public StockProperties<Base> {
public:
    HRESULT get_Appearance(EAppearance* pVal) override
    {
        return valueOut(static_cast<EAppearance>(m_appearance), pVal);
    }
    HRESULT put_Appearance(EAppearance newVal) override
    {
        m_appearance = newVal;
        this->PropertyChanged("Appearance");
        repaint();
        return S_OK;
    }
    HRESULT get_Caption(BSTR* pVal) override { return textOut(m_caption, pVal); }
    HRESULT put_Caption(BSTR newVal) override
    {
        m_caption.assign(newVal ? newVal : u"", SysStringLen(newVal));
        this->PropertyChanged("Caption");
        repaint();
        updateAccessKey();
        return S_OK;
    }

    HRESULT InitNew() override
    {
        HRESULT hr = Base::InitNew();
        updateAccessKey();
        return hr;
    }

protected:
    SeparatorControl() { this->m_surface.m_scaleMode = ScaleMode::Pixels; }

    HRESULT StockPropertyChanged(StockProperty property) override
    {
        this->PropertyChanged(StockPropertyName(property));
        repaint();
        return S_OK;
    }
    void repaint()
    {
        this->InvalidateControl();
        if (this->m_window.m_hWnd)
            this->m_window.UpdateWindow();
    }
    void updateAccessKey()
    {
        if (auto key = SeparatorAccessKey(m_caption))
            this->SetAccessKeys(*key);
    }
    // Appearance, Caption (by default the name the container gave) and Font, in the order both
    // store them.
    void exchangeLook(CPropExchange* px)
    {
        const CString name(this->AmbientDisplayName());
        CString caption = px->IsLoading() ? name : CString(m_caption);
        PX_Long(px, "Appearance", m_appearance, App_3D);
        PX_String(px, "Caption", caption, name);
        PX_Font(px, this->m_surface, this->AmbientFontObject().get());
        if (px->IsLoading())
            m_caption = caption.toUtf16();
    }

    std::u16string m_caption;
    LONG m_appearance = App_3D;
};
