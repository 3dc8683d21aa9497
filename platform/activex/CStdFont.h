#pragma once
// The standard font object: a description (face, size in points, weight, style, character set)
// that controls hand out as their Font property and draw with.

#include "platform/activex/ControlErrors.h"
#include "platform/activex/StdObjects.h"
#include "platform/com/ObjectRoot.h"
#include "platform/dispatch/DispatchImpl.h"

#include <string>

class CStdFont : public ObjectRoot, public DispatchImpl<IFontDisp> {
public:
    using Interfaces = InterfaceList<IFontDisp, Entry<IDispatch, IFontDisp>>;

    HRESULT get_Name(BSTR* pVal) override;
    HRESULT put_Name(BSTR newVal) override;
    HRESULT get_Size(double* pVal) override;
    HRESULT put_Size(double newVal) override;
    HRESULT get_Bold(VARIANT_BOOL* pVal) override;
    HRESULT put_Bold(VARIANT_BOOL newVal) override;
    HRESULT get_Italic(VARIANT_BOOL* pVal) override;
    HRESULT put_Italic(VARIANT_BOOL newVal) override;
    HRESULT get_Underline(VARIANT_BOOL* pVal) override;
    HRESULT put_Underline(VARIANT_BOOL newVal) override;
    HRESULT get_Strikethrough(VARIANT_BOOL* pVal) override;
    HRESULT put_Strikethrough(VARIANT_BOOL newVal) override;
    HRESULT get_Weight(SHORT* pVal) override;
    HRESULT put_Weight(SHORT newVal) override;
    HRESULT get_Charset(SHORT* pVal) override;
    HRESULT put_Charset(SHORT newVal) override;

    std::u16string m_name = u"MS Sans Serif";
    double m_size = 8.25;
    SHORT m_weight = 400;
    SHORT m_charset = 0;
    bool m_italic = false;
    bool m_underline = false;
    bool m_strikethrough = false;
};
