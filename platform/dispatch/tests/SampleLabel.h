#pragma once
// A plain custom-interface object, handed to the sample as an interface-typed argument.

#include "platform/com/ComObject.h"
#include "platform/dispatch/tests/SampleBase.h"

class SampleLabel : public ObjectRoot, public ILabel {
public:
    using Interfaces = InterfaceList<ILabel>;

    HRESULT get_Text(BSTR* pVal) override
    {
        if (!pVal)
            return E_POINTER;
        *pVal = m_text.copy();
        return S_OK;
    }
    HRESULT put_Text(BSTR newVal) override
    {
        m_text = Bstr(std::u16string_view(newVal ? newVal : u"", SysStringLen(newVal)));
        return S_OK;
    }

private:
    Bstr m_text;
};
