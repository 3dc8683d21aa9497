#include "tools/controls-gallery/GalleryDialog.h"

#include "platform/controls/DialogApi.h"
#include "platform/controls/ImageApi.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/CWinApp.h"
#include "platform/win/Capture.h"
#include "tools/controls-gallery/GalleryApp.h"
#include "tools/controls-gallery/GalleryResource.h"

#include <cstdio>
#include <vector>

namespace {

// The palette strip: a ramp from the trace's blue to the marker's red, one entry per column band.
constexpr int kRampEntries = 32;

// An 8-bit DIB whose colour table holds indexes into the DC's palette (DIB_PAL_COLORS).
struct RampDib {
    BITMAPINFOHEADER header;
    std::array<WORD, kRampEntries> indexes;
};

} // namespace

BEGIN_MESSAGE_MAP(CGalleryDialog, CDialog)
    ON_WM_PAINT()
    ON_MESSAGE(WM_TAKE_SCREENSHOT, OnTakeScreenshot)
    ON_BN_CLICKED(IDC_ACQUIRE, OnAcquire)
    ON_BN_CLICKED(IDC_SUMMARY, OnSummary)
END_MESSAGE_MAP()

CGalleryDialog::CGalleryDialog() : CDialog(IDD_GALLERY) { }

BOOL CGalleryDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    attachStandardControls();
    makePictures();
    fillStandardControls();
    makeCommonControls();
    // The caret stands before the first letter of the name, where its margin shows.
    GotoDlgCtrl(&m_name);
    m_name.SetSel(0, 0);
    PostMessage(WM_TAKE_SCREENSHOT);
    return FALSE;
}

CRect CGalleryDialog::dialogRect(int left, int top, int width, int height)
{
    CRect rect(left, top, left + width, top + height);
    MapDialogRect(m_hWnd, &rect);
    return rect;
}

void CGalleryDialog::attachStandardControls()
{
    for (std::size_t i = 0; i < m_systemIcons.size(); ++i)
        m_systemIcons[i].SubclassDlgItem(IDC_SYSTEM_ICON + static_cast<UINT>(i), this);
    m_acquireButton.SubclassDlgItem(IDC_ACQUIRE, this);
    m_averaging.SubclassDlgItem(IDC_AVERAGING, this);
    m_metres.SubclassDlgItem(IDC_METRES, this);
    m_name.SubclassDlgItem(IDC_NAME, this);
    m_remarks.SubclassDlgItem(IDC_REMARKS, this);
    m_wavelength.SubclassDlgItem(IDC_WAVELENGTH, this);
    m_fibres.SubclassDlgItem(IDC_FIBRES, this);
}

void CGalleryDialog::makePictures()
{
    static const LPCWSTR systemIcons[] = {IDI_APPLICATION, IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK};
    for (std::size_t i = 0; i < m_systemIcons.size(); ++i)
        m_systemIcons[i].SetIcon(::LoadIconW(nullptr, systemIcons[i]));
    if (m_acquire.LoadBitmap(IDB_ACQUIRE))
        m_acquireButton.SetBitmap(m_acquire);
    m_events.Create(IDB_EVENTS, 16, 0, RGB(255, 0, 255));

    std::vector<BYTE> storage(sizeof(LOGPALETTE) + kRampEntries * sizeof(PALETTEENTRY));
    auto* ramp = reinterpret_cast<LOGPALETTE*>(storage.data());
    ramp->palVersion = 0x300;
    ramp->palNumEntries = kRampEntries;
    for (int i = 0; i < kRampEntries; ++i) {
        ramp->palPalEntry[i] = {static_cast<BYTE>(220 * i / (kRampEntries - 1)), static_cast<BYTE>(90 - 90 * i / (kRampEntries - 1)),
            static_cast<BYTE>(200 - 200 * i / (kRampEntries - 1)), 0};
    }
    m_palette.CreatePalette(ramp);
}

void CGalleryDialog::fillStandardControls()
{
    m_name.SetWindowText("Fibre 12");
    m_averaging.SetCheck(BST_CHECKED);
    m_metres.SetCheck(BST_CHECKED);
    for (const char* text : {"1310 nm", "1550 nm", "1625 nm"})
        m_wavelength.AddString(text);
    m_wavelength.SetCurSel(1);
    for (int i = 1; i <= 12; ++i) {
        CString text;
        text.Format("Fibre %d", i);
        m_fibres.AddString(text);
    }
    m_fibres.SetCurSel(2);
    // More lines and a longer line than the field shows, so that both bars have something to do.
    m_remarks.SetWindowText("Remarks on the link, one line per splice closure:\r\n"
                            "Closure 1 at 8.1 km: re-spliced after the repair of March, loss now within the budget\r\n"
                            "Closure 2 at 13.9 km: connector cleaned\r\nClosure 3 at 21.0 km: fibre end\r\n"
                            "Closure 4: not reached\r\nClosure 5: not reached");
    m_remarks.LineScroll(1);
}

void CGalleryDialog::makeCommonControls()
{
    m_pulsesSpin.Create(WS_CHILD | WS_VISIBLE | UDS_ALIGNRIGHT | UDS_SETBUDDYINT | UDS_ARROWKEYS, CRect(0, 0, 0, 0), this,
        IDC_PULSES_SPIN);
    m_pulsesSpin.SetBuddy(GetDlgItem(IDC_PULSES));
    m_pulsesSpin.SetRange32(1, 9999);
    m_pulsesSpin.SetPos32(256);

    m_level.Create(WS_CHILD | WS_VISIBLE | TBS_AUTOTICKS, dialogRect(7, 168, 155, 16), this, IDC_LEVEL);
    m_level.SetRange(0, 20, TRUE);
    m_level.SetTicFreq(2);
    m_level.SetPos(14);
    m_progress.Create(WS_CHILD | WS_VISIBLE, dialogRect(7, 188, 155, 10), this, IDC_PROGRESS);
    m_progress.SetRange32(0, 100);
    m_progress.SetPos(60);

    auto pages = dialogRect(170, 7, 163, 104);
    m_pages.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, pages, this, IDC_PAGES);
    for (const char* title : {"Events", "Fibre", "Setup"})
        m_pages.InsertItem(m_pages.GetItemCount(), title);
    makeEventList(pages);
    makeLinkTree(dialogRect(170, 116, 110, 80));

    m_busy.Create(WS_CHILD | WS_VISIBLE | ACS_CENTER | ACS_TRANSPARENT, dialogRect(288, 130, 40, 30), this, IDC_BUSY);
    m_busy.Open(IDR_BUSY);
    makeToolTips();
}

// Tips for the buttons and the remarks; the dialog relays its mouse messages to them.
void CGalleryDialog::makeToolTips()
{
    m_tips.Create(this);
    m_tips.AddTool(&m_acquireButton, "Starts an acquisition");
    m_tips.AddTool(GetDlgItem(IDC_SUMMARY), "Shows the measurement's summary");
    m_tips.AddTool(&m_remarks, "Free text kept with the trace");
}

BOOL CGalleryDialog::PreTranslateMessage(MSG* msg)
{
    if (m_tips.m_hWnd && msg->message >= WM_MOUSEFIRST && msg->message <= WM_MOUSELAST)
        m_tips.RelayEvent(msg);
    return CDialog::PreTranslateMessage(msg);
}

void CGalleryDialog::makeEventList(const CRect& pages)
{
    CRect inside = pages;
    m_pages.AdjustRect(FALSE, &inside);
    m_eventList.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS, inside, this, IDC_EVENTS);
    m_eventList.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    m_eventList.SetImageList(&m_events, LVSIL_SMALL);
    m_eventList.InsertColumn(0, "Event", LVCFMT_LEFT, 86);
    m_eventList.InsertColumn(1, "Distance (km)", LVCFMT_RIGHT, 80);
    m_eventList.InsertColumn(2, "Loss (dB)", LVCFMT_RIGHT, 60);
    struct Row {
        const char* event;
        int image;
        const char* distance;
        const char* loss;
    };
    static const Row rows[] = {{"Splice", 2, "8.112", "0.18"}, {"Connector", 1, "13.905", "0.42"},
        {"Fault", 0, "21.004", "> 12"}, {"Fibre end", 1, "21.006", ""}};
    for (const Row& row : rows) {
        int item = m_eventList.InsertItem(m_eventList.GetItemCount(), row.event, row.image);
        m_eventList.SetItemText(item, 1, row.distance);
        m_eventList.SetItemText(item, 2, row.loss);
    }
    m_eventList.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
}

void CGalleryDialog::makeLinkTree(const CRect& area)
{
    m_links.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS,
        area, this, IDC_LINKS);
    m_links.SetImageList(&m_events, TVSIL_NORMAL);
    HTREEITEM site = m_links.InsertItem("Site A", 1, 1);
    HTREEITEM cable = m_links.InsertItem("Cable 3", 2, 2, site);
    for (int fibre = 1; fibre <= 3; ++fibre) {
        CString text;
        text.Format("Fibre %d", fibre);
        m_links.InsertItem(text, fibre == 3 ? 0 : 1, fibre == 3 ? 0 : 1, cable);
    }
    m_links.InsertItem("Site B", 1, 1);
    m_links.Expand(site, TVE_EXPAND);
    m_links.Expand(cable, TVE_EXPAND);
    m_links.SelectItem(m_links.GetChildItem(cable));
}

// The gallery has no instrument: the note line says what a tap would start.
void CGalleryDialog::OnAcquire()
{
    SetDlgItemText(IDC_NOTE, "Acquire: the gallery has no instrument to acquire with.");
}

// The summary of what the fields hold now.
void CGalleryDialog::OnSummary()
{
    CString name;
    m_name.GetWindowText(name);
    CString wavelength;
    if (m_wavelength.GetCurSel() >= 0)
        m_wavelength.GetLBText(m_wavelength.GetCurSel(), wavelength);
    CString pulses;
    GetDlgItemText(IDC_PULSES, pulses);
    CString summary;
    summary.Format("Summary: %s, %s, %s pulses, %s, in %s.", name.GetString(), wavelength.GetString(), pulses.GetString(), m_averaging.GetCheck() == BST_CHECKED ? "averaging" : "no averaging",
        m_metres.GetCheck() == BST_CHECKED ? "metres" : "feet");
    SetDlgItemText(IDC_NOTE, summary);
}

void CGalleryDialog::OnPaint()
{
    CPaintDC dc(this);
    paintPalette(dc);
}

void CGalleryDialog::paintPalette(CDC& dc)
{
    auto area = dialogRect(94, 126, 68, 38);
    RampDib dib{};
    dib.header.biSize = sizeof(BITMAPINFOHEADER);
    dib.header.biWidth = kRampEntries;
    dib.header.biHeight = 1;
    dib.header.biPlanes = 1;
    dib.header.biBitCount = 8;
    dib.header.biClrUsed = kRampEntries;
    std::array<BYTE, kRampEntries> pixels{};
    for (int i = 0; i < kRampEntries; ++i) {
        dib.indexes[static_cast<std::size_t>(i)] = static_cast<WORD>(i);
        pixels[static_cast<std::size_t>(i)] = static_cast<BYTE>(i);
    }
    auto* old = dc.SelectPalette(&m_palette, FALSE);
    dc.RealizePalette();
    ::StretchDIBits(dc.m_hDC, area.left, area.top, area.Width(), area.Height(), 0, 0, kRampEntries, 1, pixels.data(),
        reinterpret_cast<const BITMAPINFO*>(&dib), DIB_PAL_COLORS, SRCCOPY);
    dc.SelectPalette(old, FALSE);
}

LRESULT CGalleryDialog::OnTakeScreenshot(WPARAM, LPARAM)
{
    auto* app = static_cast<CGalleryApp*>(AfxGetApp());
    // Input goes through the queue first; the screenshot follows what it changed.
    if (!app->m_inputReplayed) {
        app->m_inputReplayed = true;
        app->m_input.replay(m_hWnd);
        PostMessage(WM_TAKE_SCREENSHOT);
        return 0;
    }
    if (app->m_screenshot.IsEmpty())
        return 0;
    bool written = captureWindowToPng(m_hWnd, app->m_screenshot.GetString());
    if (!written)
        std::fprintf(stderr, "controls-gallery: cannot write %s\n", app->m_screenshot.GetString());
    app->m_failed = !written;
    if (app->m_exitAfterScreenshot || !written)
        DestroyWindow();
    return 0;
}
