#pragma once
// The gallery's window: each Ruro control in its usual states, in a labelled row of its own.

#include "ruro/Ruro/CComboSoft.h"
#include "ruro/Ruro/CValidateAlphaNumEdit.h"
#include "ruro/Ruro/CValidateNumericEdit.h"
#include "tools/ruro-gallery/PicturePanel.h"
#include "tools/ruro-gallery/TouchPanel.h"

#include "platform/framework/CButton.h"
#include "platform/framework/CFont.h"
#include "platform/framework/MessageMap.h"

#include <array>
#include <memory>
#include <vector>

class GalleryWindow : public CWnd {
public:
    static constexpr int kWidth = 1150;
    static constexpr int kHeight = 500 + TouchPanel::kHeight;

    bool create();
    void OnPaint();
    void OnDestroy();
    // The on-screen keyboard on the text field and the keypad on the first number, as the
    // programs open them for a touched field.
    void OnKeyboard();
    void OnKeypad();

    DECLARE_MESSAGE_MAP()

private:
    void addLabel(const char* text, int row);
    CRect fieldRect(int row, int column) const;

    CFont m_font;
    std::vector<std::unique_ptr<CWnd>> m_labels;
    CValidateAlphaNumEdit m_text;
    CAlphaNumEdit m_readOnlyText;
    std::array<CValidateNumericEdit, 6> m_numbers;
    CAlphaNumCombo m_combo;
    CButton m_keyboard;
    CButton m_keypad;
    PicturePanel m_pictures;
    TouchPanel m_touch;
};
