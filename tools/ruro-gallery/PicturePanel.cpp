/*
 * Shows a set of controls and pictures at fixed places in a child panel. create() makes the fonts
 * first, because the controls are given them, then builds each group through a helper and prepares
 * the bitmaps. The controls paint themselves, while OnPaint fills the background and draws the
 * heading and the bitmaps straight onto the panel. The items, fonts and bitmaps are members, since
 * controls and painting go on using them after create() has returned.
 */
#include "tools/ruro-gallery/PicturePanel.h"

#include "platform/controls/ImageApi.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/CStatic.h"

BEGIN_MESSAGE_MAP(PicturePanel, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

// The count is passed as a plain 3 to SetIndicators, so another pane needs a change there too.
constexpr UINT kPaneIds[] = {701, 702, 703};

} // namespace

// Two objects of the same picture, so that each can have its own last palette colour.
PicturePanel::PicturePanel() : m_picture(kPictureId), m_recoloured(kPictureId) { }

PicturePanel::~PicturePanel() = default;

bool PicturePanel::create(CWnd* parent, CPoint origin)
{
    if (!CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, origin.x, origin.y, kWidth, kHeight, parent->GetSafeHwnd(),
            nullptr))
        return false;
    // A negative height asks for the height of the characters and not of the whole text cell.
    m_font.CreateFont(-13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Arial");
    m_smallFont.CreateFont(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Arial");
    createKnobs();
    createArrows();
    // With no module given, the icon is one of the system's predefined ones, so the panel needs no
    // resource of its own for it.
    m_icon = std::make_unique<CIconText>(::LoadIconW(nullptr, MAKEINTRESOURCEW(32516)), "Fibre info", 32);
    m_icon->Create(this, CRect(400, 110, 490, 200), 40, WS_VISIBLE);
    m_icon->SetFont(&m_smallFont);
    createStatics();
    m_slider.Create(WS_CHILD | WS_VISIBLE | TBS_HORZ, CRect(10, 250, 280, 280), this, 60);
    // The limits are set before the position, so that 640 is given to a slider already running
    // from 0 to 1000.
    m_slider.SetLimitMin(0);
    m_slider.SetLimitMax(1000);
    m_slider.SetRange(200u);
    m_slider.SetPosEx(640);
    // Magenta, the picture's last colour, becomes the button face or a light yellow.
    m_picture.ChangeLastPaletteEntry(::GetSysColor(COLOR_BTNFACE));
    m_recoloured.ChangeLastPaletteEntry(RGB(255, 255, 160));
    // One value per pixel, row by row, giving two magenta and two green pixels on the diagonals.
    // Magenta reads the same with red and blue swapped, so it matches the RGB(255, 0, 255) that
    // drawPictures names as transparent.
    const DWORD checker[] = {0x00FF00FF, 0x00008000, 0x00008000, 0x00FF00FF};
    m_transparent.CreateBitmap(2, 2, 1, 32, checker);
    createSelection();
    createStatusBar();
    return true;
}

void PicturePanel::createKnobs()
{
    const char* labels[] = {"1310", "1550", "1625", "SM"};
    for (std::size_t i = 0; i < 4; ++i) {
        m_items[i] = {labels[i], i == 3 ? 0 : 1, {}};
        m_disabledItems[i] = {labels[i], 1, {}};
    }
    m_knob.Create("", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(10, 30, 150, 170), this, 10);
    // The knob gets a pointer to the items. They are members of the panel, so the pointer stays
    // valid after this method ends.
    m_knob.SetItemData(m_items.data(), 4, 1);
    m_knob.SetFont(&m_smallFont);
    m_disabledKnob.Create("", WS_CHILD | WS_VISIBLE, CRect(160, 30, 300, 170), this, 11);
    m_disabledKnob.SetItemData(m_disabledItems.data(), 4, 2);
    m_disabledKnob.SetFont(&m_smallFont);
    m_disabledKnob.EnableWindow(FALSE);
}

void PicturePanel::createArrows()
{
    // Up, down, left, right; then a pressed up arrow and one without focus mark.
    const int directions[] = {0, 1, 2, 3, 0, 1};
    // Every arrow needs an entry in directions, and the lines after the loop need at least six
    // arrows.
    for (std::size_t i = 0; i < m_arrows.size(); ++i) {
        auto& arrow = m_arrows[i];
        const int column = static_cast<int>(i % 4);
        const int row = static_cast<int>(i / 4);
        // Four arrows to a row, 46 apart: arrow 5 is in column 1 of row 1, at 356, 76 to 396, 116.
        CRect rect(310 + column * 46, 30 + row * 46, 350 + column * 46, 70 + row * 46);
        arrow.ChangeBkColor(::GetSysColor(COLOR_BTNFACE));
        arrow.ChangeColorUp(RGB(0, 0, 160));
        arrow.ChangeColorDown(RGB(200, 0, 0));
        arrow.Create(directions[i], rect, this, static_cast<UINT>(20 + i), i == 5 ? 3 : 1);
    }
    m_arrows[4].SetState(TRUE);
    m_arrows[5].EnableRepeat(400, 50, 100);
}

void PicturePanel::createStatics()
{
    const char* texts[] = {"Top", "Centre", "Bottom", "Base"};
    for (std::size_t i = 0; i < m_statics.size(); ++i) {
        auto& label = m_statics[i];
        label.SetBackgroundColor(RGB(255, 240, 180));
        label.SetSystemColor(0);
        label.SetTextColor(RGB(0, 0, 140));
        // The alignments 1 to 4 follow the order of the texts, so the two must be changed
        // together.
        label.SetVerticalAlign(static_cast<UINT>(i + 1));
        label.SetBaseLineHeight(8);
        // The fourth label runs from 298 to 388 and so ends before the icon at 400.
        const int left = 10 + static_cast<int>(i) * 96;
        label.Create(texts[i], WS_CHILD | WS_VISIBLE | SS_CENTER, CRect(left, 190, left + 90, 240), this,
            static_cast<UINT>(50 + i));
        // A font smaller than the label shows where each placing puts the text.
        label.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_font.GetSafeHandle()), TRUE);
    }
}

void PicturePanel::createStatusBar()
{
    // The lists are filled before the bar takes its panes from m_lists.
    m_textList.AddItem(&m_ready);
    m_gaugeList.AddItem(&m_gauge);
    m_levelList.AddItem(&m_level);
    m_gauge.ChangePos(60);
    m_level.ChangeStyle(CStatusItemColorProgress::Rectangles | CStatusItemColorProgress::Percentage);
    m_level.ChangePos(80);
    m_bar.Create(this);
    m_bar.SetIndicators(kPaneIds, 3, m_lists, nullptr);
    // Moves the bar to the bottom 30 pixels of the panel, over its full width.
    m_bar.MoveWindow(0, kHeight - 30, kWidth, 30);
}

void PicturePanel::createSelection()
{
    m_selection.Create(CRect(10, 356, 490, 462), this, 70, 0, &m_smallFont);
    for (const char* trace : {"Trace 1", "Trace 2", "Trace 3", "Trace 4"})
        m_selection.AddString(0, trace);
    m_selection.SetCurSel(0, 1);
    // Sent and not posted, so the command has been handled before the font is set. The selection
    // is made first, so that the command finds an entry selected.
    m_selection.SendMessage(WM_COMMAND, CSelList::kAddId);
    m_selection.SetFont(&m_smallFont);
}

void PicturePanel::drawPictures(CDC* dc)
{
    m_picture.Draw(dc, CRect(10, 300, 42, 324));
    m_recoloured.Draw(dc, CRect(52, 300, 84, 324));
    // Twice the width and height of the first one, to show the picture enlarged.
    m_picture.Draw(dc, CRect(94, 300, 158, 348));
    m_picture.DrawDisabled(dc, CRect(168, 300, 200, 324));
    CRect backdrop(210, 300, 250, 340);
    dc->FillSolidRect(&backdrop, RGB(0, 120, 255));
    // The 2 by 2 bitmap is stretched to 32 by 32, so each pixel becomes a square of 16. The blue
    // backdrop shows through the magenta squares and as a margin of 4 around the whole.
    m_transparent.StretchTransparent(dc, CRect(214, 304, 246, 336), RGB(255, 0, 255));
}

void PicturePanel::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // The background has to be filled first, as it would cover the heading and the pictures.
    dc.FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    CFont* previous = dc.SelectObject(&m_font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    dc.TextOut(10, 8, "Knob, arrows, statics, slider, pictures, status bar");
    drawPictures(&dc);
    dc.SelectObject(previous);
}
