#pragma once
// What the panels share: the stock properties, a caption and the click of their surface. Every
// put redraws the panel its own way, then tells the container.

#include "controls/common/ClickTracker.h"
#include "controls/common/StockProperties.h"
#include "platform/activex/StoredProperty.h"

#include <string>

template <class Base>
class PanelControl : public StockProperties<Base> {
public:
    DUVE_STORED_PROPERTY(Base::DispatchInterface, Caption, m_caption, changed("Caption"))

protected:
    virtual HRESULT Redraw() = 0;
    HRESULT changed(LPCTSTR name)
    {
        HRESULT hr = Redraw();
        this->PropertyChanged(name);
        return hr;
    }
    HRESULT StockPropertyChanged(StockProperty property) override { return changed(StockPropertyName(property)); }

    std::u16string m_caption;
    ClickTracker m_click;
};
