/*
 * Hosts three child panes and switches between them: SetDocument brings up the curves and ShowText
 * the message lines, each hiding the other's pane. The graph pane reads its samples straight from
 * m_curves, which ties the order of the steps in SetDocument to the lifetime of that data. Option
 * bit 0 changes the layout in OnSize and the visibility of the information pane.
 */
#include "app/Duve/files/CWndPreviewDuve.h"

#include "platform/framework/CDC.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/CRect.h"

BEGIN_MESSAGE_MAP(CWndPreviewDuve, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

// Neither style contains the visible bit, so the panes stay hidden until SetDocument or ShowText
// shows them.
constexpr DWORD kChildWithBorder = 0x40800000;
constexpr DWORD kChild = 0x40000000;

} // namespace

BOOL CWndPreviewDuve::Create(const RECT& rect, CWnd* parent, UINT id, DWORD style)
{
    return CWnd::Create(nullptr, "Preview Window", style, rect, parent, id);
}

int CWndPreviewDuve::OnCreate(LPCREATESTRUCT create)
{
    if (CWnd::OnCreate(create) == -1)
        return -1;
    // A provisional place; OnSize gives the panes their real size.
    const CRect place(0, 0, 100, 100);
    m_graph.Create(nullptr, "Graph Preview DUVE", kChildWithBorder, place, this, kGraphId);
    m_text.Create(nullptr, "Text Preview DUVE", kChildWithBorder, place, this, kTextId);
    m_information.Create(nullptr, "Epanded Information DUVE", kChild, place, this, kInformationId);
    return 0;
}

void CWndPreviewDuve::OnSize(UINT, int cx, int cy)
{
    // A size message can arrive before OnCreate has made the panes.
    if (!m_graph.GetSafeHwnd())
        return;
    if (m_nOptions & kShowInformation) {
        // The width is split into twelfths, seven for the information and five for the curves. A
        // client area of 1200 by 800 puts the graph at 700, 100 with a size of 500 by 600. Graph
        // and text share one place because only one of them shows at a time.
        const int left = (cx / 12) * 7;
        for (CWnd* pane : {static_cast<CWnd*>(&m_graph), static_cast<CWnd*>(&m_text)})
            pane->MoveWindow(left, cy / 8, (cx / 12) * 5, (cy / 8) * 6);
        m_information.MoveWindow(0, 0, (cx / 12) * 7, cy);
        m_graph.Invalidate();
        return;
    }
    for (CWnd* pane : {static_cast<CWnd*>(&m_graph), static_cast<CWnd*>(&m_text)}) {
        // Each pane keeps its upper left corner, converted from screen to client coordinates, and
        // takes the window's full size.
        CRect rect;
        pane->GetWindowRect(&rect);
        ScreenToClient(&rect);
        pane->MoveWindow(rect.left, rect.top, cx, cy);
    }
}

void CWndPreviewDuve::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    if (!m_document)
        return;
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    HGDIOBJ oldFont = ::SelectObject(dc.GetSafeHdc(), GetFontHandle());
    // DT_NOPREFIX keeps an ampersand in a file name from being drawn as an underline.
    dc.DrawText(m_strFile, &client, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
    ::SelectObject(dc.GetSafeHdc(), oldFont);
    dc.SetBkMode(oldMode);
}

void CWndPreviewDuve::SetDocument(ITraceStore* document, const CString& fileText)
{
    m_document = document;
    m_strFile = fileText;
    if (!document) {
        for (int row = 0; row < CPreviewExpInfoDuve::kRows; ++row)
            m_information.SetRow(row, CString(), CString());
        if (m_graph.GetSafeHwnd()) {
            m_graph.ShowWindow(SW_HIDE);
            m_text.ShowWindow(SW_HIDE);
        }
        Invalidate();
        return;
    }
    // Without a window only the document and its text are remembered; no curves are built.
    if (!m_graph.GetSafeHwnd())
        return;
    // A document whose curves cannot all be drawn keeps no text of the file before.
    m_text.ShowWindow(SW_HIDE);
    m_graph.ResetCurves(1024);
    m_graph.ClearDistanceRange();
    m_information.Invalidate();
    // The engine reads the samples where they are: the old ones go only after their curves.
    m_curves = PreviewCurvesOf(document);
    // The graph gets pointers into m_curves and no copies, so m_curves must not change until the
    // next ResetCurves. All curves share the level range from 0 to levelMaximum.
    for (const auto& curve : m_curves.curves)
        m_graph.AddPreviewCurve(curve.samples.data(), static_cast<int>(curve.samples.size()), curve.start, curve.end,
            0.0f, static_cast<float>(m_curves.levelMaximum));
    m_information.ShowWindow((m_nOptions & kShowInformation) ? SW_SHOW : SW_HIDE);
    m_text.ShowWindow(SW_HIDE);
    m_graph.ShowWindow(SW_SHOW);
    m_graph.Invalidate();
    m_information.Invalidate();
}

void CWndPreviewDuve::ShowText(const std::vector<CString>& lines)
{
    // This comes first because it hides the text pane that is shown again below.
    SetDocument(nullptr, CString());
    // Each line of the pane is written, so a shorter message leaves nothing of the previous one;
    // lines beyond kLines are dropped.
    for (int line = 0; line < CPreviewTextDuve::kLines; ++line)
        m_text.SetLine(line, line < static_cast<int>(lines.size()) ? lines[static_cast<size_t>(line)] : CString());
    if (!m_text.GetSafeHwnd())
        return;
    m_text.ShowWindow(SW_SHOW);
    m_text.Invalidate();
}
