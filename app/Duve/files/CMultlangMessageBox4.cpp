/*
 * Extends the multilingual message box with a set of four buttons. The buttons are made on
 * creation or at OnInitDialog, whichever comes first, then labelled, placed and given the focus
 * there, and placed again whenever the box is resized. A press is recorded as a number in the base
 * box, and Answer turns that number into the caller's result once the box has closed. With another
 * button set each override just runs the base's handling.
 */
#include "app/Duve/files/CMultlangMessageBox4.h"

#include <array>

BEGIN_MESSAGE_MAP(CMultlangMessageBox4, CMultlangMessageBox)
    ON_WM_SIZE()
    ON_WM_CREATE()
    ON_COMMAND(1005, OnButton4)
END_MESSAGE_MAP()

CMultlangMessageBox4::~CMultlangMessageBox4()
{
    // The pointer is set only by createFourButtons, so boxes of other sets have nothing to destroy
    // here.
    if (m_button4)
        m_button4->DestroyWindow();
}

int CMultlangMessageBox4::AnswerOf(int recorded)
{
    // The fourth button records 7, which is not listed and so reads as IDCANCEL, as does any other
    // unlisted number.
    switch (recorded) {
    case 1:
    case 4: return IDYES;
    case 2: return kYesToAll;
    case 3: return IDNO;
    default: return IDCANCEL;
    }
}

int CMultlangMessageBox4::Answer() const
{
    return AnswerOf(m_pressed);
}

int CMultlangMessageBox4::OnCreate(LPCREATESTRUCT create)
{
    if (CMultlangMessageBox::OnCreate(create) == -1)
        return -1;
    if (fourButtons())
        createFourButtons();
    return 0;
}

// The base makes the buttons of its own sets; the four of this set are made here, where the
// window layer lets a dialog first act.
void CMultlangMessageBox4::createFourButtons()
{
    constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
    for (int i = 0; i < 3; ++i) {
        auto& made = m_buttons[static_cast<std::size_t>(i)];
        // OnCreate and OnInitDialog both come here; skipping what exists keeps the second call
        // from making a button twice.
        if (made)
            continue;
        made = std::make_unique<CButton>();
        // The 1 by 1 size is a placeholder until placeFourButtons runs.
        made->Create("", kStyle, CRect(1, 1, 1, 1), this, static_cast<UINT>(kFirstButtonId + i));
    }
    if (!m_button4) {
        m_button4 = std::make_unique<CButton>();
        m_button4->Create("", kStyle, CRect(1, 1, 1, 1), this, kFourthButtonId);
    }
}

BOOL CMultlangMessageBox4::OnInitDialog()
{
    CMultlangMessageBox::OnInitDialog();
    if (!fourButtons())
        return FALSE;
    createFourButtons();
    if (m_font)
        m_button4->SetFont(m_font);
    button(0)->SetWindowText(buttonText(620, "YES", "Yes"));
    // The library's table has no word for the fourth answer.
    button(1)->SetWindowText("Yes to all");
    button(2)->SetWindowText(buttonText(621, "NO", "No"));
    m_button4->SetWindowText(buttonText(601, "CANCEL", "Cancel"));
    CRect client;
    GetClientRect(&client);
    placeFourButtons(client.Height());
    if ((m_style & MB_DEFMASK) == MB_DEFBUTTON4)
        m_button4->SetFocus();
    else
        button(0)->SetFocus();
    // FALSE tells the dialog manager to leave the focus where it was just set.
    return FALSE;
}

void CMultlangMessageBox4::OnSize(UINT type, int width, int height)
{
    CMultlangMessageBox::OnSize(type, width, height);
    if (fourButtons())
        placeFourButtons(height);
}

// Four equal slots of 220 per mille of the box's width, 10 per mille apart, 35 per mille margins.
void CMultlangMessageBox4::placeFourButtons(int height)
{
    CRect outer;
    GetWindowRect(&outer);
    // A box 500 wide gives a unit of 0.5: the buttons are 110 wide and start at 17, 132, 247 and
    // 362, fractions being cut off.
    const float unit = static_cast<float>(outer.Width()) * 0.001F;
    constexpr std::array kLeft = { 35, 265, 495, 725 };
    const std::array<CWnd*, 4> buttons = { button(0), button(1), button(2), m_button4.get() };
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // A size message can arrive before the buttons have windows, so those are passed over.
        if (buttons[i] && buttons[i]->GetSafeHwnd())
            buttons[i]->MoveWindow(static_cast<int>(unit * static_cast<float>(kLeft[i])), height - 45,
                static_cast<int>(unit * 220.0F), 35, FALSE);
    }
}

void CMultlangMessageBox4::OnButton4()
{
    press(7);
}
