#pragma once
// The multilingual message box with a fourth answer for closing several documents at once: the
// button set 6 offers Yes, Yes to all, No and Cancel; every other set is the base box unchanged.

#include "ruro/Ruro/CMultlangMessageBox.h"

#include <memory>

class CMultlangMessageBox4 : public CMultlangMessageBox {
public:
    static constexpr UINT kYesYesToAllNoCancel = 6;
    static constexpr int kYesToAll = 10;
    static constexpr int kFourthButtonId = 1005;

    using CMultlangMessageBox::CMultlangMessageBox;
    ~CMultlangMessageBox4() override;

    // The answer of a box of the four-button set: IDYES, kYesToAll, IDNO or IDCANCEL (the box
    // itself always ends with IDOK).
    int Answer() const;
    static int AnswerOf(int recorded);

    BOOL OnInitDialog() override;
    int OnCreate(LPCREATESTRUCT create);
    void OnSize(UINT type, int width, int height);
    void OnButton4();

private:
    bool fourButtons() const { return !(m_options & kNoButtons) && buttonSet() == kYesYesToAllNoCancel; }
    void createFourButtons();
    void placeFourButtons(int height);

    std::unique_ptr<CButton> m_button4;

    DECLARE_MESSAGE_MAP()
};
