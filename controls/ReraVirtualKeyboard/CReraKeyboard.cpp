#include "controls/ReraVirtualKeyboard/CReraKeyboard.h"

#include "controls/ReraVirtualKeyboard/LetterKeyboardDialog.h"
#include "controls/ReraVirtualKeyboard/NumericKeypadDialog.h"
#include "platform/activex/PropertyOut.h"
#include "platform/com/Bstr.h"
#include "platform/com/SafeArrayValue.h"
#include "platform/com/VariantValue.h"
#include "platform/win/ModalLoops.h"

namespace {

std::u16string textIn(BSTR value) { return value ? std::u16string(value, SysStringLen(value)) : std::u16string(); }

} // namespace

ServerModule& CReraKeyboard::serverModule()
{
    static ServerModule module;
    return module;
}

HRESULT CReraKeyboard::GetKbdList(VARIANT* pVal)
{
    if (!pVal)
        return E_POINTER;
    VariantInit(pVal);
    SAFEARRAYBOUND bound{4, 0};
    SAFEARRAY* list = SafeArrayCreate(VT_VARIANT, 1, &bound);
    if (!list)
        return E_OUTOFMEMORY;
    const char16_t* const names[] = {u"0-QWERTY", u"1-AZERTY", u"2-ABCDEF", u"3-123456"};
    for (LONG i = 0; i < 4; ++i) {
        Variant name(names[i]);
        SafeArrayPutElement(list, &i, name.get());
    }
    *pVal = Variant(list).detach();
    return S_OK;
}

HRESULT CReraKeyboard::get_PasswordChar(BSTR* pVal) { return textOut(m_passwordChar, pVal); }
HRESULT CReraKeyboard::put_PasswordChar(BSTR newVal)
{
    m_passwordChar = textIn(newVal).substr(0, 1);
    return S_OK;
}
HRESULT CReraKeyboard::get_Canceled(VARIANT_BOOL* pVal) { return flagOut(m_canceled, pVal); }

HRESULT CReraKeyboard::ShowKeyboard()
{
    if (m_layout < eKBD_QWERTY || m_layout > eKBD_NUMERIC)
        return E_INVALIDARG;
    const HWND owner = win::ownerForModal();
    if (m_layout == eKBD_NUMERIC) {
        NumericKeypadDialog dialog;
        dialog.setNumericValue(m_numericValue);
        dialog.setNumericType(static_cast<NumericType>(m_numericType));
        if (!m_caption.empty())
            dialog.setCaption(m_caption);
        m_canceled = false;
        dialog.showModal(owner);
        m_canceled = dialog.cancelClose();
        if (!m_canceled)
            m_numericValue = dialog.numericValue();
        return S_OK;
    }
    LetterKeyboardDialog dialog(static_cast<LetterLayout>(m_layout));
    dialog.setPasswordChar(m_passwordChar);
    dialog.setMultiline(m_multiline);
    dialog.setMaxLength(m_maxLength);
    dialog.setEnteredText(m_enteredText);
    if (!m_caption.empty())
        dialog.setCaption(m_caption);
    m_canceled = false;
    dialog.showModal(owner);
    m_canceled = dialog.cancelClose();
    if (!m_canceled)
        m_enteredText = dialog.enteredText();
    return S_OK;
}
