#pragma once
// The exchange of a control's persistent properties (DoPropExchange) with a property bag, a
// stream or the defaults: each PX_ call names one property, its member and its default.
// A property missing from the bag takes its default; a stream holds the values in call order.

#include "platform/framework/CString.h"

#include "platform/activex/StdObjects.h"
#include "platform/com/Unknown.h"
#include "platform/com/Variant.h"

class CPropExchange {
public:
    virtual ~CPropExchange() = default;

    bool IsLoading() const { return m_loading; }
    // Loading: fills value from the store (or the default). Saving: writes value. The value's
    // type is the VARIANT type asked for.
    virtual bool ExchangeProp(LPCTSTR name, VARTYPE vt, VARIANT& value, const VARIANT& defaultValue) = 0;

protected:
    explicit CPropExchange(bool loading) : m_loading(loading) { }

private:
    bool m_loading;
};

bool PX_Long(CPropExchange* px, LPCTSTR name, LONG& value, LONG defaultValue = 0);
bool PX_Short(CPropExchange* px, LPCTSTR name, SHORT& value, SHORT defaultValue = 0);
bool PX_Bool(CPropExchange* px, LPCTSTR name, BOOL& value, BOOL defaultValue = FALSE);
bool PX_Double(CPropExchange* px, LPCTSTR name, double& value, double defaultValue = 0.0);
bool PX_Float(CPropExchange* px, LPCTSTR name, float& value, float defaultValue = 0.0f);
bool PX_String(CPropExchange* px, LPCTSTR name, CString& value, LPCTSTR defaultValue = "");
// A COLORREF, kept as a 32-bit integer.
bool PX_Color(CPropExchange* px, LPCTSTR name, DWORD& value, DWORD defaultValue = 0);
// A font object, kept as its description ("Name;size;weight;charset;italic;underline;strikeout");
// loading a missing or unreadable entry gives a copy of the default font.
bool PX_Font(CPropExchange* px, LPCTSTR name, ComPtr<IFontDisp>& font, IFontDisp* defaultFont);
// A picture object, kept as its image in PNG form (base64 text); the default is no picture.
bool PX_Picture(CPropExchange* px, LPCTSTR name, ComPtr<IPictureDisp>& picture);
