#pragma once
// The caller's side of the on-screen keyboards: the options of one entry, ShowKeyboard, which runs
// a fresh modal dialog of the chosen layout, and the result. Options keep their values between
// entries.

#include "controls/ReraVirtualKeyboard/ReraVirtualKeyboard.h"
#include "platform/com/ObjectRoot.h"
#include "platform/com/ServerModule.h"
#include "platform/dispatch/DispatchImpl.h"
#include "platform/activex/StoredProperty.h"

#include <string>

class CReraKeyboard : public ObjectRoot, public DispatchImpl<_CReraKeyboard> {
public:
    static constexpr const CLSID& kClassId = CLSID_CReraKeyboard;
    using Interfaces = InterfaceList<_CReraKeyboard, Entry<IDispatch, _CReraKeyboard>>;
    static ServerModule& serverModule();

    HRESULT GetKbdList(VARIANT* pVal) override;
    DUVE_STORED_PROPERTY(_CReraKeyboard, KbdLayout, m_layout)
    // E_INVALIDARG for a layout outside 0 to 3: nothing is shown and nothing changes.
    HRESULT ShowKeyboard() override;
    DUVE_STORED_PROPERTY(_CReraKeyboard, MaxLength, m_maxLength)
    DUVE_STORED_PROPERTY(_CReraKeyboard, Multiline, m_multiline)
    DUVE_STORED_PROPERTY(_CReraKeyboard, EnteredText, m_enteredText)
    HRESULT get_PasswordChar(BSTR* pVal) override;
    HRESULT put_PasswordChar(BSTR newVal) override;
    DUVE_STORED_PROPERTY(_CReraKeyboard, NumericValue, m_numericValue)
    DUVE_STORED_PROPERTY(_CReraKeyboard, NumericType, m_numericType)
    DUVE_STORED_PROPERTY(_CReraKeyboard, WinCaption, m_caption)
    HRESULT get_Canceled(VARIANT_BOOL* pVal) override;

private:
    eKBD_LAYOUT m_layout = eKBD_QWERTY;
    std::u16string m_enteredText;
    bool m_multiline = false;
    LONG m_maxLength = 0;
    std::u16string m_passwordChar;
    double m_numericValue = 0;
    eKBD_NUMTYPE m_numericType = eKBD_DOUBLE;
    std::u16string m_caption;
    bool m_canceled = false;
};
