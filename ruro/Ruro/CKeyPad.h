#pragma once
// The numeric keypad: edits a copy of a numeric field, with the field's validation, and writes it
// back when Enter accepts it.

#include "ruro/Ruro/CNumericEdit.h"
#include "ruro/Ruro/CResizeableDialog.h"
#include "ruro/Ruro/KeyButtons.h"

#include "platform/framework/CDialog.h"
#include "platform/framework/CFont.h"

#include <memory>

class CKeyPad : public CResizeableDialog {
public:
    static constexpr UINT kTemplateId = 6234;
    static constexpr int kEntryId = 6013;

    explicit CKeyPad(CWnd* target = nullptr);
    ~CKeyPad() override;

    BOOL OnInitDialog() override;
    virtual void SetMaximumFont();
    LRESULT OnEnterPressed(WPARAM, LPARAM);

    void Button09(UINT id) { AddChar(static_cast<char>('0' + id - 6300)); }
    void ButtonPoint() { AddChar('.'); }
    void Button2Point() { AddChar(':'); }
    void ButtonDiv() { AddChar('/'); }
    void ButtonSign();
    void ButtonBS() { AddChar('\b'); }
    void OnLarrow();
    void OnRarrow();
    void ButtonEnter() { enterAction(); }
    void OnKeyPadEnter() { enterAction(); }
    void ButtonEsc() { EndDialog(0); }
    void OnSysCommand(UINT command, LPARAM lParam);
    LRESULT OnDisplayChange(WPARAM, LPARAM);

    CNumericEdit& entry() { return m_entry; }
    // The font for a screen of that width: height, width and weight.
    static LOGFONTW fontFor(int screenWidth);

protected:
    void AddChar(char character);
    void ResetFocus() { m_entry.SetFocus(); }
    void enterAction();
    void disable(int id);
    void placeOnScreen();

    CNumericEdit m_entry;
    KeyButtons m_keys;
    CString m_text;
    CWnd* m_pTarget = nullptr;
    std::unique_ptr<CFont> m_font;

    DECLARE_MESSAGE_MAP()
};
