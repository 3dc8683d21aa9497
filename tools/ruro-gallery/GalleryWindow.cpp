/*
 * Builds a top-level window that shows the controls in rows of fixed height, with a label on the
 * left and up to two fields beside it. create() makes the controls row by row, gives them one font
 * and then adds the picture panel on the right and the touch panel below. Two buttons open the
 * on-screen keyboard and the keypad modally on a field of the window, and closing the window ends
 * the message loop.
 */
#include "tools/ruro-gallery/GalleryWindow.h"

#include "ruro/Ruro/CKeyBoard.h"
#include "ruro/Ruro/CKeyPad.h"
#include "ruro/Ruro/UtilChildWindows.h"
#include "ruro/Ruro/UtilDrawing.h"

#include "platform/framework/CPaintDC.h"
#include "platform/framework/CStatic.h"

namespace {

constexpr UINT kKeyboardId = 400;
constexpr UINT kKeypadId = 401;
constexpr int kRowHeight = 34;
constexpr int kTop = 40;
constexpr int kLabelWidth = 150;
constexpr int kFieldWidth = 220;

// The text has to suit the settings beside it: "3,50" goes with the comma set and two decimals.
struct NumberSample {
    UINT format;
    const char* text;
    const char* label;
    bool comma;
    int decimals;
    int minInteger;
};

// create() walks m_numbers and reads this table by the same index, so the two must keep the same
// length, now six.
constexpr NumberSample kNumbers[] = {
    {CNumericEdit::Decimal, "12.50", "Decimal (2)", false, 2, 0},
    {CNumericEdit::Decimal, "3,50", "Decimal, comma", true, 2, 0},
    {CNumericEdit::Integer, "-007", "Integer (3 digits)", false, 0, 3},
    {CNumericEdit::Date, "2026/03/15", "Date YYYY/MM/DD", false, 0, 0},
    {CNumericEdit::Time, "12:35:00", "Time of day", false, 0, 0},
    {CNumericEdit::Timer, "0012:30:00", "Running time", false, 0, 0},
};

} // namespace

BEGIN_MESSAGE_MAP(GalleryWindow, CWnd)
    ON_WM_PAINT()
    ON_WM_DESTROY()
    ON_BN_CLICKED(kKeyboardId, OnKeyboard)
    ON_BN_CLICKED(kKeypadId, OnKeypad)
END_MESSAGE_MAP()

CRect GalleryWindow::fieldRect(int row, int column) const
{
    // Row 2, column 1 gives left 10 + 150 + 230 = 390 and top 40 + 68 = 108, so the field spans
    // 390 to 610 and ends before the picture panel at 640.
    int left = 10 + kLabelWidth + column * (kFieldWidth + 10);
    int top = kTop + row * kRowHeight;
    return CRect(left, top, left + kFieldWidth, top + 26);
}

void GalleryWindow::addLabel(const char* text, int row)
{
    auto label = std::make_unique<CStatic>();
    int top = kTop + row * kRowHeight + 4;
    label->Create(text, WS_CHILD | WS_VISIBLE, CRect(10, top, 10 + kLabelWidth - 6, top + 20), this);
    // The window owns the label object, which must outlive this call because the control on screen
    // belongs to it.
    m_labels.push_back(std::move(label));
}

bool GalleryWindow::create()
{
    if (!CreateEx(0, nullptr, "Ruro gallery", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, kWidth, kHeight, nullptr, nullptr))
        return false;
    m_font.CreateFont(-14, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Arial");
    int row = 0;
    addLabel("Text field", row);
    m_text.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, fieldRect(row, 0), this, 100);
    m_text.SetWindowText("Fibre 12, span A");
    m_readOnlyText.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_READONLY, fieldRect(row, 1), this, 101);
    m_readOnlyText.SetWindowText("read-only");
    for (std::size_t i = 0; i < m_numbers.size(); ++i) {
        const auto& sample = kNumbers[i];
        ++row;
        addLabel(sample.label, row);
        auto& field = m_numbers[i];
        // The format settings come before the text, so the sample is set on a field that already
        // has its format.
        field.SetFormat(sample.format);
        field.SetPeriodFormat(sample.comma ? CNumericEdit::kPeriodComma : CNumericEdit::kPeriodPoint);
        field.SetMaxDecimal(sample.decimals);
        field.SetMinInteger(sample.minInteger);
        field.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, fieldRect(row, 0), this,
            static_cast<UINT>(200 + i));
        field.SetWindowText(sample.text);
    }
    ++row;
    addLabel("Combo box", row);
    CRect comboRect = fieldRect(row, 0);
    // For a drop-down combo box the height given at creation includes the opened list, so the 26
    // of the row grow to 146.
    comboRect.bottom += 120;
    m_combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, comboRect, this, 300);
    for (const char* item : {"1310 nm", "1550 nm", "1625 nm"})
        m_combo.AddString(item);
    m_combo.SetCurSel(1);
    // The buttons use the free second column of rows 2 and 3; row 0 holds the read-only field
    // there and row 1 the text drawn in OnPaint.
    m_keyboard.Create("Keyboard...", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, fieldRect(2, 1), this, kKeyboardId);
    m_keypad.Create("Keypad...", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, fieldRect(3, 1), this, kKeypadId);
    // Runs after the last control of the rows and before the panels exist, so it leaves the
    // panels' fonts alone.
    util_SetFontToAllChild(this, &m_font);
    return m_pictures.create(this, CPoint(640, 0)) && m_touch.create(this, CPoint(0, 500));
}

void GalleryWindow::OnPaint()
{
    CPaintDC dc(this);
    // The former font is put back at the end, so that m_font is not left selected when the device
    // context goes.
    auto* previous = dc.SelectObject(&m_font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    dc.TextOut(10, 10, "Ruro controls");
    // The disabled look of a text, as a disabled control draws it.
    CRect disabled = fieldRect(1, 1);
    util_DrawDisableState(&dc, "disabled text", disabled, 1 | 4);
    dc.SelectObject(previous);
}

void GalleryWindow::OnKeyboard()
{
    // The flag stays set until the focus is back on the field, so that the focus change also
    // happens under it. DoModal returns only once the keyboard is closed, which lets the keyboard
    // live on the stack.
    m_text.m_bKeyboardOpen = TRUE;
    CKeyBoard keyboard(&m_text);
    keyboard.DoModal();
    m_text.SetFocus();
    m_text.m_bKeyboardOpen = FALSE;
}

void GalleryWindow::OnKeypad()
{
    auto& field = m_numbers[0];
    field.m_bKeyboardOpen = TRUE;
    CKeyPad keypad(&field);
    keypad.DoModal();
    field.SetFocus();
    field.m_bKeyboardOpen = FALSE;
}

void GalleryWindow::OnDestroy()
{
    // The default handling of the message comes first, then the quit message that ends the
    // program's loop.
    Default();
    ::PostQuitMessage(0);
}
