/*
 * Builds a child window with three groups of controls and paints the background and captions
 * around them. create() makes the window first, since the controls need it as parent, then the
 * font they share, then the controls, and last forces one full repaint. The sheet's pages come
 * from a dialog template put together in memory, so they need no resource. The screenshot test
 * samples pixels at fixed places, so moving a control means changing numbers there.
 */
#include "tools/ruro-gallery/TouchPanel.h"

#include "ruro/Ruro/UtilChildWindows.h"

#include "platform/framework/CPaintDC.h"

#include <cstring>

BEGIN_MESSAGE_MAP(TouchPanel, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

constexpr int kButtonTop = 30;

// A child page with one line of text, in the in-memory template layout (WORDs).
std::vector<WORD> pageTemplate(const char16_t* text)
{
    std::vector<WORD> words;
    // Low word first, the order a DWORD has in little-endian memory: WS_CHILD, 0x40000000, becomes
    // 0x0000 and then 0x4000.
    auto dword = [&](DWORD value) {
        words.push_back(static_cast<WORD>(value & 0xFFFF));
        words.push_back(static_cast<WORD>(value >> 16));
    };
    // DS_SETFONT is absent, so no font size and name are expected after the title.
    dword(WS_CHILD | DS_CONTROL);
    dword(0);
    words.push_back(1); // items
    for (short value : {0, 0, 160, 70})
        words.push_back(static_cast<WORD>(value));
    words.insert(words.end(), {0, 0, 0}); // menu, class, title
    // An item must start on a DWORD boundary. The header has 2+2+1+4+3 = 12 words, so nothing is
    // added now, but a title text could make the count odd.
    if (words.size() % 2)
        words.push_back(0);
    dword(WS_CHILD | WS_VISIBLE);
    dword(0);
    for (short value : {8, 8, 140, 12})
        words.push_back(static_cast<WORD>(value));
    words.push_back(900); // id
    // 0xFFFF says that a predefined class number follows instead of a class name.
    words.insert(words.end(), {0xFFFF, 0x0082}); // a static
    for (const char16_t* c = text; *c; ++c)
        words.push_back(*c);
    words.push_back(0);
    words.push_back(0); // no creation data
    return words;
}

} // namespace

bool TouchPanel::create(CWnd* parent, CPoint origin)
{
    if (!CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, origin.x, origin.y, kWidth, kHeight, parent->GetSafeHwnd(),
            nullptr))
        return false;
    // A negative height sets the height of the characters, without the internal leading.
    m_font.CreateFont(-14, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Arial");
    createButtons();
    createLists();
    createSheet();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    return true;
}

void TouchPanel::createButtons()
{
    const char* captions[] = {"Up", "Down", "Disabled", "Rounded"};
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        auto& button = m_buttons[i];
        // Lefts are 10, 140, 270 and 400: buttons 120 wide with a gap of 10.
        const int left = 10 + static_cast<int>(i) * 130;
        button.Create(captions[i], WS_VISIBLE, CRect(left, kButtonTop, left + 120, kButtonTop + 50), this,
            static_cast<UINT>(400 + i));
        button.SetFaceColors(kFaceUp, kFaceDown);
        button.SetFont(&m_font, FALSE);
    }
    m_buttons[1].SetState(TRUE, FALSE);
    m_buttons[2].EnableWindow(FALSE);
    m_buttons[3].ChangeStyle(CButtonGraph::kRoundLeft | CButtonGraph::kRoundRight);

    m_twoSets.AddString(1, "Set one", 0x12);
    m_twoSets.AddString(0, "Set two", 0x12);
    // Different faces for the two sets let the screenshot test tell by colour which one shows.
    m_twoSets.SetRgbFgColor1(kSetOneFace);
    m_twoSets.SetRgbFgColor2(kFaceUp);
    m_twoSets.Create(0, "", WS_VISIBLE, CRect(530, kButtonTop, 650, kButtonTop + 50), this, 410, 1, 0);
    m_twoSets.SetFont(&m_font, FALSE);
    // A toggle that was switched on: the first set shows, the button is up.
    m_twoSets.SetState(FALSE, FALSE);

    for (std::size_t i = 0; i < m_connectors.size(); ++i) {
        const int left = 680 + static_cast<int>(i) * 90;
        m_connectors[i].Create(0, "", WS_VISIBLE, CRect(left, 15, left + 80, 95), this, static_cast<UINT>(420 + i), 1, 0);
    }
    m_connectors[0].SetState(TRUE, FALSE);
    m_connectors[2].SetState(TRUE, FALSE);
    m_connectors[2].EnableWindow(FALSE);
}

void TouchPanel::createLists()
{
    m_bigList.Create(CRect(10, 130, 290, 380), this, 500);
    m_bigList.SetCaptionText("Fibres");
    m_bigList.SetFont(&m_font);
    for (const char* item : {"Fibre 1", "Fibre 2", "Fibre 3", "Fibre 4", "Fibre 5"})
        m_bigList.AddString(item);
    m_bigList.SetCurSel(2);

    m_grid.Create(this, CRect(310, 130, 760, 380), 3, 5, WS_VISIBLE, 501, 1, TRUE);
    m_grid.SetFont(&m_font);
    const char* headers[] = {"Event", "Distance", "Loss"};
    for (long col = 0; col < 3; ++col) {
        m_grid.SetCellAligment(col, 0, 1);
        m_grid.SetCellData(col, 0, headers[col]);
        m_grid.SetColLines(col, CGridListBox::kLineRight);
    }
    const char* cells[4][3] = {{"1", "0.000 km", "0.12 dB"}, {"2", "4.512 km", "0.35 dB"},
        {"3", "9.870 km", "0.08 dB"}, {"4", "25.001 km", "End"}};
    // Row 0 holds the headers, so the data sits one row lower in the grid than in the array: row 1
    // takes cells[0] and row 4 takes cells[3].
    for (long row = 1; row <= 4; ++row) {
        m_grid.SetRowLines(row, CGridListBox::kLineBottom);
        for (long col = 0; col < 3; ++col)
            m_grid.SetCellData(col, row, cells[row - 1][col]);
    }
    m_grid.SetAllHeaderButtonState(TRUE);
    m_grid.PushHeaderButton(1);
    m_grid.SelectRow(2);
}

void TouchPanel::createSheet()
{
    m_sheet.Create(WS_CHILD | WS_VISIBLE, CRect(780, 130, 1140, 380), this);
    m_sheet.GetTabControl()->SetFont(&m_font);
    // One template serves the three pages, so they hold the same text; as a member it outlives
    // this function.
    m_pageTemplate = pageTemplate(u"Acquisition settings");
    const char* titles[] = {"Setup", "Results", "Disabled"};
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        m_pages[i].CreateIndirect(reinterpret_cast<LPCDLGTEMPLATEW>(m_pageTemplate.data()), &m_sheet);
        m_sheet.AddPage(&m_pages[i], titles[i]);
    }
    // The last argument picks the line of the title: FALSE the first, in black, TRUE the second,
    // here 2 km in blue.
    m_sheet.SetPageTitleText(0, "Setup", FALSE);
    m_sheet.SetPageTitleText(0, "2 km", TRUE);
    m_sheet.SetPageTitleForgroundColor(0, RGB(0, 0, 200), TRUE);
    m_sheet.EnablePage(2, FALSE);
    m_sheet.ResizeTabs();
    m_sheet.SetActivePage(0);
}

void TouchPanel::OnPaint()
{
    // CPaintDC marks the window as painted; without it WM_PAINT would keep coming.
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    CFont* previous = dc.SelectObject(&m_font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    dc.TextOut(10, 6, "Buttons: up, down, disabled, rounded, two sets, connectors on, off, disabled");
    dc.TextOut(10, 108, "Big list, grid and custom sheet");
    // Puts the old font back before the device context is released, as m_font must not stay
    // selected in it.
    dc.SelectObject(previous);
}
