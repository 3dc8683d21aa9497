#pragma once
// The on-screen keyboard in three layouts (QWERTY, alphabetical, AZERTY): edits a copy of a text
// field and writes it back on OK or Enter.

#include "ruro/Ruro/CAlphaNumEdit.h"
#include "ruro/Ruro/CResizeableDialog.h"
#include "ruro/Ruro/KeyButtons.h"

#include "platform/framework/CFont.h"

#include <memory>

class CKeyBoard : public CResizeableDialog {
public:
    static constexpr UINT kTemplateId = 650;
    static constexpr int kEntryId = 6013;
    static constexpr int kFirstLetterId = 6074;
    enum KEY_ACTION { KA_DOWN = 0, KA_UP = 1, KA_DOWNUP = 2 };
    enum KEY_QUERY { KQ_SHIFT = 0, KQ_CAPS = 1, KQ_CASE = 2 };

    explicit CKeyBoard(CWnd* target = nullptr);
    ~CKeyBoard() override;

    void SetKeyBoardType(UINT type) { m_nKeyboardType = type; }
    void ActivateKey(UINT which, BOOL enable);

    BOOL OnInitDialog() override;
    // Shrinks the keys' font until every key's text fits its button.
    virtual void SetMaximumFont();

    void Button09(UINT id);
    void ButtonAZ(UINT id);
    void ButtonPunctuation(UINT id);
    void ButtonTab();
    void ButtonSpace() { GenerateKeyboard(VK_SPACE, KA_DOWNUP); }
    void ButtonBS() { GenerateKeyboard(VK_BACK, KA_DOWNUP); }
    void ButtonIns() { GenerateKeyboard(VK_INSERT, KA_DOWNUP); }
    void ButtonDel() { GenerateKeyboard(VK_DELETE, KA_DOWNUP); }
    void OnLarrow2() { GenerateKeyboard(IsShifted(KQ_SHIFT, TRUE) ? VK_HOME : VK_LEFT, KA_DOWNUP); }
    void OnRarrow2() { GenerateKeyboard(IsShifted(KQ_SHIFT, TRUE) ? VK_END : VK_RIGHT, KA_DOWNUP); }
    void OnUarrow() { GenerateKeyboard(m_bShift ? VK_PRIOR : VK_UP, KA_DOWNUP); }
    void OnDarrow() { GenerateKeyboard(m_bShift ? VK_NEXT : VK_DOWN, KA_DOWNUP); }
    void ButtonShift();
    void ButtonCapsLock();
    void OnCtrl();
    void OnAlt();
    void ButtonEnter() { enterAction(); }
    void OnKeyboadEnter() { enterAction(); }
    void ButtonOk();
    void ButtonEsc() { OnCancel(); }
    LRESULT OnEditKeyDown(WPARAM key, LPARAM);
    LRESULT OnEditKeyUp(WPARAM key, LPARAM);
    void OnSysCommand(UINT command, LPARAM lParam);

    // The AZERTY letters in the QWERTY template's order of ids: A and Q, W and Z change places.
    static char azertyLetter(int qwertyId);
    CAlphaNumEdit& entry() { return m_entry; }
    BOOL IsShifted(KEY_QUERY query, BOOL consume);

    BOOL m_bShift = FALSE;
    BOOL m_bCapsLock = FALSE;
    BOOL m_bCtrl = FALSE;
    BOOL m_bAlt = FALSE;

protected:
    void AddChar(UINT character) { m_entry.SendMessage(WM_CHAR, character, 0); }
    void GenerateKeyboard(short virtualKey, KEY_ACTION action);
    void ResetFocus() { m_entry.SetFocus(); }
    void placeOnScreen();
    void showShiftedSigns();
    void makeEntryMultiLine();
    void InitAbcd();
    void InitAzerty();
    void setCheck(int id, BOOL on);
    void enterAction();
    void writeBack();

    CAlphaNumEdit m_entry;
    KeyButtons m_keys;
    std::unique_ptr<CFont> m_font;
    CString m_strText;
    CWnd* m_pTarget = nullptr;
    UINT m_nKeyboardType = 1;
    BOOL m_bCtrlEnabled = FALSE;
    BOOL m_bAltEnabled = FALSE;

    DECLARE_MESSAGE_MAP()
};
