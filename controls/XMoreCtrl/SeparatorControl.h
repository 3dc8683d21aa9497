#pragma once
// What the separator and the separator frame share: the stock properties, the caption with its
// access key and the appearance, each change repainted at once, and their saving.

#include "controls/XMoreCtrl/SeparatorDrawing.h"
#include "controls/XMoreCtrl/XMoreCtrl.h"
#include "controls/common/StockPropExchange.h"
#include "controls/common/StockProperties.h"
#include "platform/activex/StoredProperty.h"

#include <string>

template <class Base>
class SeparatorControl : public StockProperties<Base> {
public:
    DUVE_STORED_PROPERTY(Base::DispatchInterface, Appearance, m_appearance, this->PropertyChanged("Appearance"), repaint())
    DUVE_STORED_PROPERTY(Base::DispatchInterface, Caption, m_caption, this->PropertyChanged("Caption"), repaint(), updateAccessKey())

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
