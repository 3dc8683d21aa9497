#pragma once
// What the panels share: the stock properties, a caption and the click of their surface. Every
// put redraws the panel its own way, then tells the container.

#include "controls/common/ClickTracker.h"
#include "controls/common/StockProperties.h"
#include "platform/activex/PropertyOut.h"

#include <string>

template <class Base>
class PanelControl : public StockProperties<Base> {
public:
    HRESULT get_Caption(BSTR* pVal) override { return textOut(m_caption, pVal); }
    HRESULT put_Caption(BSTR newVal) override
    {
        m_caption.assign(newVal ? newVal : u"", SysStringLen(newVal));
        return changed("Caption");
    }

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
