/*
 * Shows the open documents as list rows, a row for the document followed by one for each trace of
 * its current fibre or each of its two directions, and acts on the selected row. FillList rebuilds
 * the list from the data manager, FillTraceRow works out a trace's cells, and UpdateControls then
 * derives the button states from the selection, the run state and the host's working mode. The
 * document, fibre and trace indexes stored on a row are the link back to the data, so they must be
 * renewed when documents change order. m_bFilling keeps selection notices quiet while rows are
 * written. The data manager's modified flag asks the next refill to select the current trace.
 * Larger jobs, such as saving or the pass/fail dialog, go to the host.
 */
#include "app/Duve/results/CResultMainPage.h"

#include "analysis/EventSolver/EventSolver.h"
#include "app/Duve/core/CBidirInfo.h"
#include "app/Duve/core/CDistanceUnit.h"
#include "app/Duve/core/CFiberInfo.h"
#include "app/Duve/core/CTraceStoreManager.h"
#include "app/Duve/core/DocumentName.h"
#include "app/SetupModel/CDataStorageDuve.h"
#include "platform/server/ObjectCalls.h"
#include "app/Duve/results/CDuveResultTable.h"
#include "app/Duve/results/CEventRowFormatter.h"
#include "app/Duve/results/CResultPageHost.h"
#include "app/Duve/results/EventTypeNames.h"
#include "app/Duve/results/ResultsResource.h"
#include "app/SetupModel/CSerializableSetupAcceptance.h"
#include "app/SetupModel/CSerializableSetupEventTable.h"
#include "app/SetupModel/CSrzSetupGeneral.h"
#include "app/SetupModel/CSrzSetupSwitch.h"
#include "platform/framework/CClientDC.h"
#include "platform/framework/CRect.h"
#include "platform/framework/DataExchange.h"

#include <algorithm>
#include <initializer_list>
#include <cmath>
#include <cstdio>

using object_calls::Query;

// Save As, and the ids from Report through Retest, use command ranges because a range handler
// receives the id, so OnDocumentCommand can pass it on to the host. An id placed between Report
// and Retest would be routed there as well.
BEGIN_MESSAGE_MAP(CResultMainPage, CXCustomPage)
    ON_WM_SIZE()
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_RESULT_LIST, OnListChanged)
    ON_BN_CLICKED(IDC_RESULT_MOVE_UP, OnMoveUp)
    ON_BN_CLICKED(IDC_RESULT_MOVE_DOWN, OnMoveDown)
    ON_BN_CLICKED(IDC_RESULT_REFERENCE, OnReference)
    ON_BN_CLICKED(IDC_RESULT_DETAILS, OnStatusDetails)
    ON_BN_CLICKED(IDC_RESULT_SET_CURRENT, OnSetCurrentTrace)
    ON_BN_CLICKED(IDC_RESULT_DIRECTION, OnDirectionDetails)
    ON_COMMAND_RANGE(IDC_RESULT_SAVE_AS, IDC_RESULT_SAVE_AS, OnDocumentCommand)
    ON_COMMAND_RANGE(IDC_RESULT_REPORT, IDC_RESULT_RETEST, OnDocumentCommand)
END_MESSAGE_MAP()

namespace {

using S = CSerializableSetupAcceptance;

const CString kMissing(kMissingValue);
// The text indexes that FillTraceRow passes to SetText are one lower than these header positions:
// text 0 is the file name under header 1, text 2 the average loss under header 3.
constexpr UINT kColumnHeaders[8] = {0, IDS_FILENAME, IDS_STATUS, IDS_AVERAGE_LOSS, IDS_SPAN_LOSS, IDS_AVERAGE_SPLICE,
    IDS_MAXIMUM_SPLICE, IDS_SPAN_LENGTH};
constexpr int kTraceIndent = 24;

// The format has to take its precision from "%.*f", with an optional "%s" after it for the unit.
// With 3 decimals, 0.2 and "km", "%.*f dB/%s" gives "0.200 dB/km"; a format without "%s" just
// leaves the unit argument unused.
CString FormatValue(const char* format, int decimals, double value, const char* unit = "")
{
    char text[96];
    std::snprintf(text, sizeof text, format, decimals, value, unit);
    return text;
}

// Zero counts as no value here, so a span loss or length of exactly 0 shows the missing mark. The
// splice cells use isfinite instead, because 0 is a real result there.
bool Available(double value)
{
    return !std::isnan(value) && value != 0.0;
}

// Returns the width in pixels in the window's own font. A fresh DC starts with the system font, so
// without selecting the list's font the measured width would not match the drawn text.
int NameWidth(CWnd& window, const CString& text)
{
    CClientDC dc(&window);
    HGDIOBJ old = ::SelectObject(dc.GetSafeHdc(), window.GetFontHandle());
    auto wide = text.toUtf16();
    // The old font goes back before the DC is released, as GDI expects, and the length passed is
    // in UTF-16 units, not in bytes.
    SIZE size{};
    ::GetTextExtentPoint32W(dc.GetSafeHdc(), wide.c_str(), static_cast<int>(wide.size()), &size);
    ::SelectObject(dc.GetSafeHdc(), old);
    return size.cx;
}

} // namespace

CResultMainPage::CResultMainPage(CWnd* parent) : CXCustomPage(kTemplate, parent) { }

void CResultMainPage::DoDataExchange(CDataExchange* dx)
{
    DDX_Control(dx, IDC_RESULT_LIST, m_list);
    DDX_Control(dx, IDC_RESULT_MOVE_UP, m_moveUp);
    DDX_Control(dx, IDC_RESULT_MOVE_DOWN, m_moveDown);
    DDX_Control(dx, IDC_RESULT_REFERENCE, m_reference);
    DDX_Control(dx, IDC_RESULT_DETAILS, m_details);
    DDX_Control(dx, IDC_RESULT_SAVE_AS, m_saveAs);
    DDX_Control(dx, IDC_RESULT_SET_CURRENT, m_setCurrent);
    DDX_Control(dx, IDC_RESULT_REPORT, m_report);
    DDX_Control(dx, IDC_RESULT_RETEST, m_retest);
    DDX_Control(dx, IDC_RESULT_DIRECTION, m_direction);
}

BOOL CResultMainPage::OnInitDialog()
{
    // The base call has to come first: it runs the data exchange that attaches m_list and the
    // buttons, and the lines below need those windows to exist.
    CXCustomPage::OnInitDialog();
    for (int column = 0; column < 8; ++column)
        m_list.InsertColumn(column, LoadResultString(kColumnHeaders[column]), LVCFMT_LEFT, 60);
    m_list.SetCallback(this);
    // One selected row at most, which SelectedRow and the button handlers rely on.
    m_list.ModifyStyle(0, LVS_SINGLESEL);
    UpdateControls();
    // The separators and the row markers are registered together with the buttons, so they travel
    // with the bottom edge too. MoveToRow can then read a marker's present place at whatever size
    // the page has.
    for (UINT id : {IDC_RESULT_REPORT, IDC_RESULT_SET_CURRENT, IDC_RESULT_SAVE_AS, IDC_RESULT_REFERENCE, IDC_RESULT_RETEST,
             IDC_RESULT_MOVE_DOWN, IDC_RESULT_MOVE_UP, IDC_RESULT_DETAILS, IDC_RESULT_DIRECTION, IDC_RESULT_SEPARATOR_1,
             IDC_RESULT_SEPARATOR_2, IDC_RESULT_SEPARATOR_3, IDC_RESULT_ROW_1, IDC_RESULT_ROW_2, IDC_RESULT_ROW_3,
             IDC_RESULT_ROW_4, IDC_RESULT_ROW_5})
        m_autoMove.Add(Control(id), CXAutoMoveList::KeepBottom);
    m_reference.SetWindowText(LoadResultString(IDS_SET_AS_REFERENCE));
    return TRUE;
}

void CResultMainPage::OnSize(UINT type, int cx, int cy)
{
    CXCustomPage::OnSize(type, cx, cy);
    // WM_SIZE can arrive while the dialog is being created, before the controls are bound.
    if (!m_list.GetSafeHwnd())
        return;
    // The bottom controls move first, since the list's height is measured from the separator's new
    // position.
    m_autoMove.Apply();
    CRect list, separator, page;
    m_list.GetWindowRect(&list);
    ScreenToClient(&list);
    GetDlgItem(IDC_RESULT_SEPARATOR_1)->GetWindowRect(&separator);
    ScreenToClient(&separator);
    GetClientRect(&page);
    // The list keeps equal margins left and right and ends 12 pixels above the separator. With
    // list.left 10, list.top 20, a page 800 wide and the separator at 400, it becomes 780 wide and
    // 368 high.
    m_list.MoveWindow(list.left, list.top, page.right - 2 * list.left, separator.top - 12 - list.top, TRUE);
    // Uses the name width from the last FillList, so resizing measures no names again.
    m_list.SetColumnWidths(m_nWidestName);
}

// The bound control's own object, so that a later update finds the same record.
CWnd* CResultMainPage::Control(UINT id)
{
    HWND window = GetDlgItem(id)->GetSafeHwnd();
    CWnd* bound = CWnd::FromHandlePermanent(window);
    // Controls without a member object, such as the separators and row markers, are not in the
    // permanent map and fall back to the GetDlgItem result.
    return bound ? bound : GetDlgItem(id);
}

int CResultMainPage::WorkingMode() const
{
    // Without a host the mode is 0, so neither the bidirectional (2) nor the template (3) special
    // cases apply.
    return m_pHost ? m_pHost->GetWorkingMode() : 0;
}

// Returns -1 when no row is selected; callers must test for that before asking the list for the
// row's indexes.
int CResultMainPage::SelectedRow() const
{
    return m_list.GetNextItem(-1, LVNI_SELECTED);
}

// Changes the button's vertical place and height to those of the marker and keeps its left edge
// and width, so two buttons can share a row.
void CResultMainPage::MoveToRow(CWnd& button, UINT rowMarker)
{
    CRect rect, marker;
    button.GetWindowRect(&rect);
    ScreenToClient(&rect);
    GetDlgItem(rowMarker)->GetWindowRect(&marker);
    ScreenToClient(&marker);
    button.MoveWindow(rect.left, marker.top, rect.Width(), marker.Height(), TRUE);
    // The auto-move list has to learn the new place, or the next resize would work from the
    // position it had recorded earlier.
    m_autoMove.Update(&button, -1);
}

void CResultMainPage::ApplyNormalLayout()
{
    for (CWnd* shown : std::initializer_list<CWnd*>{&m_moveUp, &m_moveDown, &m_reference})
        shown->ShowWindow(SW_SHOW);
    m_direction.ShowWindow(SW_HIDE);
    const CString name = m_pSwitch ? m_pSwitch->GetCurrentSwitchName() : CString();
    // Retest needs both an instrument and a chosen switch; an empty name or "None" in any letter
    // case counts as no switch.
    const bool retest = m_bInstrument && !name.IsEmpty() && name.CompareNoCase("None") != 0;
    m_retest.ShowWindow(retest ? SW_SHOW : SW_HIDE);
    GetDlgItem(IDC_RESULT_SEPARATOR_3)->ShowWindow(retest ? SW_SHOW : SW_HIDE);
    MoveToRow(m_details, IDC_RESULT_ROW_4);
    MoveToRow(m_saveAs, IDC_RESULT_ROW_5);
}

// With the move and reference buttons hidden, Details and Save As go up to rows 1 and 2 from the
// rows 4 and 5 they have in the normal layout.
void CResultMainPage::ApplyReducedLayout()
{
    for (CWnd* hidden : std::initializer_list<CWnd*>{&m_moveUp, &m_moveDown, &m_reference, &m_retest, &m_direction})
        hidden->ShowWindow(SW_HIDE);
    GetDlgItem(IDC_RESULT_SEPARATOR_3)->ShowWindow(SW_HIDE);
    MoveToRow(m_details, IDC_RESULT_ROW_1);
    MoveToRow(m_saveAs, IDC_RESULT_ROW_2);
}

void CResultMainPage::ApplyBidirectionalLayout()
{
    for (CWnd* hidden : std::initializer_list<CWnd*>{&m_moveUp, &m_moveDown, &m_reference, &m_retest, &m_setCurrent})
        hidden->ShowWindow(SW_HIDE);
    GetDlgItem(IDC_RESULT_SEPARATOR_3)->ShowWindow(SW_HIDE);
    m_list.SetColumnZeroWidth(0);
    m_list.SetColumnWidth(0, 0);
    m_details.SetWindowText(LoadResultString(IDS_BIDIR_DETAILS));
    CRect report;
    // Report's rectangle must be taken before Report is moved below, because the direction button
    // inherits that place.
    m_report.GetWindowRect(&report);
    ScreenToClient(&report);
    MoveToRow(m_details, IDC_RESULT_ROW_1);
    MoveToRow(m_report, IDC_RESULT_ROW_1);
    MoveToRow(m_saveAs, IDC_RESULT_ROW_2);
    m_direction.MoveWindow(&report, TRUE);
    m_autoMove.Update(&m_direction, -1);
}

void CResultMainPage::FillTraceRow(int row, ITrace* trace)
{
    // Stays 0 when the trace offers no acquisition settings, and the row is then named " 0 nm". A
    // wavelength of 1.55e-6 m gives " 1550 nm".
    double wavelength = 0.0;
    if (auto settings = Query<IAcquisitionSettings>(trace))
        throwIfFailed(settings->get_Wavelength(&wavelength), settings.get());
    char name[32];
    std::snprintf(name, sizeof name, " %.0f nm", wavelength * 1e9);
    m_list.SetText(row, 0, name);
    m_list.SetIndent(row, kTraceIndent);

    const int loss = m_pGeneral ? m_pGeneral->GetLossDecimals() : 3;
    const int distance = m_pGeneral ? m_pGeneral->GetDistanceDecimals() : 4;
    ComPtr<IEventCollection> table;
    throwIfFailed(trace->get_EventTable(table.put()), trace);
    // The formatter is used without a test, so SetFormatter must have been called before a trace
    // row is filled.
    auto* acceptance = m_pFormatter->GetAcceptanceSetup();
    int icon = 0;
    if (table) {
        CDuveResultTable verdict(acceptance, m_pFormatter, trace, m_pEventTable, m_pUnit, m_pGeneral);
        // A clean result counts as a pass only when fail or warning limits are active and some
        // test is switched on. UpdateControls enables Details on the same condition, so the two
        // should change together.
        const bool judged = (acceptance->Get(S::FailActive) || acceptance->Get(S::WarningActive))
            && !acceptance->NoTestActive();
        // Failures outrank warnings, and warnings outrank a pass: 1 failure with 4 warnings gives
        // icon 2, 4 warnings alone icon 3. Icon 0 means not judged and puts the missing mark in
        // the status cell.
        icon = verdict.GetFailCount(0) > 0 ? 2 : verdict.GetWarningCount(0) > 0 ? 3 : judged ? 1 : 0;
    }
    m_list.SetStatusIcon(row, icon);
    m_list.SetText(row, 1, icon ? "" : kMissing);

    using E = CSerializableSetupEventTable;
    auto measurements = object_calls::Create<ITraceMeasurements>(CLSID_TraceMeasurements);
    // Start and end losses are included only if the setup value is exactly 1; without an event
    // table setup both are left out.
    const bool start = m_pEventTable && m_pEventTable->Get(E::IncludeSpanStartLoss) == 1;
    const bool end = m_pEventTable && m_pEventTable->Get(E::IncludeSpanEndLoss) == 1;
    throwIfFailed(measurements->put_IncludeSpanStart(start ? VARIANT_TRUE : VARIANT_FALSE), measurements.get());
    throwIfFailed(measurements->put_IncludeSpanEnd(end ? VARIANT_TRUE : VARIANT_FALSE), measurements.get());
    throwIfFailed(measurements->put_Trace(trace), measurements.get());
    // Starting from NaN matters because the getters' results are not checked: a getter that fails
    // without writing its output leaves NaN, which the cells below turn into the missing mark.
    double spanLoss = NAN, spanLength = NAN, averageSplice = NAN, maximumSplice = NAN;
    // A trace never analysed has no span values: each cell then shows the missing mark.
    measurements->get_SpansLoss(&spanLoss);
    measurements->get_SpansLength(&spanLength);
    measurements->get_SpansAverageSpliceLoss(&averageSplice);
    measurements->get_SpansMaximumSpliceLoss(&maximumSplice);
    std::string unitText = "km";
    // Remains NaN without a distance unit. A NaN span loss or length also carries through the
    // division, so the cell shows the missing mark in these cases.
    double perDisplayUnit = NAN;
    if (m_pUnit) {
        m_pUnit->GetUnitText(unitText);
        const double perKm = spanLoss / (spanLength * 0.001);
        const double metre = m_pUnit->FromMeters(1.0);
        perDisplayUnit = unitText == "mi" ? perKm * 0.001 / metre : perKm / metre;
    }
    m_list.SetText(row, 2, Available(perDisplayUnit) ? FormatValue("%.*f dB/%s", loss, perDisplayUnit, unitText.c_str()) : kMissing);
    m_list.SetText(row, 3, Available(spanLoss) ? FormatValue("%.*f dB", loss, spanLoss) : kMissing);
    // A splice loss of 0 is shown as a value, "0.000 dB" with 3 decimals; only NaN and infinity
    // count as missing.
    m_list.SetText(row, 4, std::isfinite(averageSplice) ? FormatValue("%.*f dB", loss, averageSplice) : kMissing);
    m_list.SetText(row, 5, std::isfinite(maximumSplice) ? FormatValue("%.*f dB", loss, maximumSplice) : kMissing);
    std::string length = kMissingValue;
    if (Available(spanLength) && m_pUnit)
        m_pUnit->FormatDistance(spanLength, length, true, true, false, distance);
    m_list.SetText(row, 6, length.c_str());
}

// Rewrites existing rows in place, inserts those still needed and deletes what is left over. The
// selection is kept by row number, not by document, so a caller that reorders documents must
// select the right row again afterwards.
void CResultMainPage::FillList()
{
    // Selecting and rewriting rows raises item-changed notices; while this is set OnListChanged
    // ignores them, and UpdateControls runs once at the end.
    m_bFilling = 1;
    const int kept = SelectedRow();
    int next = 0;
    int selectRow = kept;
    // Hands out the next row, cleared if it existed already. With 5 rows in the list and 3 needed,
    // rows 0 to 2 are reused and rows 4 and 3 are deleted after the loop.
    auto useRow = [&]() {
        if (next < m_list.GetRowCount())
            m_list.ResetRow(next);
        else
            m_list.InsertRow(next);
        return next++;
    };
    // Measured afresh on each fill, so a long name that has been closed no longer widens the
    // column.
    m_nWidestName = 0;
    const int documents = m_pData ? m_pData->GetDataInfoCount() : 0;
    for (int d = 0; d < documents; ++d) {
        CTraceStoreInfo* document = m_pData->GetDataInfo(d);
        const int documentRow = useRow();
        m_list.SetDocumentIndex(documentRow, d);
        // An unsaved document shows the name its save takes, as the other lists show it.
        const auto format = m_pStorage ? static_cast<ESaveFormat>(m_pStorage->m_saveFormat) : TraceStoreFormat;
        CString name = document->m_strPath.IsEmpty() ? DocumentName(*document, m_pCables, format) : document->m_strPath;
        if (!name.IsEmpty())
            m_nWidestName = std::max(m_nWidestName, NameWidth(m_list, name));
        m_list.SetText(documentRow, 0, name);
        if (CFiberInfo* fiber = document->GetCurrentFiberInfo()) {
            if (fiber->IsSelected()) {
                m_list.SetMarkerIcon(documentRow, 2);
                m_list.SetTextColor(documentRow, RGB(255, 0, 0));
                m_list.SetBold(documentRow, 1);
            }
            int visible = 0;
            for (int t = 0; t < fiber->GetTraceCount(); ++t) {
                CTraceInfo* record = fiber->GetTraceInfo(t);
                const int row = useRow();
                m_list.SetDocumentIndex(row, d);
                m_list.SetFiberIndex(row, 0);
                m_list.SetTraceIndex(row, t);
                m_list.SetCheckState(row, record->IsVisible() ? 1 : 0);
                visible += record->IsVisible() ? 1 : 0;
                FillTraceRow(row, record->GetTrace());
                // The current trace gets marker 1 and bold text, while a reference document gets
                // marker 2 and red bold text on its own row.
                if (d == m_pData->GetCurrentIndex() && t == fiber->GetCurrentTraceIndex()) {
                    m_list.SetMarkerIcon(row, 1);
                    m_list.SetBold(row, 1);
                    if (m_pData->IsModified()) {
                        // The flag is used up here: it moves the selection to the current trace
                        // once, and later refills leave the user's selection alone.
                        m_pData->SetModified(false);
                        selectRow = row;
                    }
                }
            }
            const int traces = fiber->GetTraceCount();
            // The document's box sums up its traces: 0 for none visible, 1 for all, 2 for a
            // mixture. With 2 of 3 traces visible it is 2; a fibre without traces gives 0.
            m_list.SetCheckState(documentRow, visible == 0 ? 0 : visible == traces ? 1 : 2);
        } else if (CBidirInfo* pair = document->GetCurrentBidirInfo()) {
            m_list.SetHasCheckBox(documentRow, 0);
            CBidirTraceEntry* entry = pair->GetCurrentBidirTrace();
            const char* directions[2] = {" (A->B)", " (B->A)"};
            // Trace index 0 is A->B and 1 is B->A; UpdateControls and OnDirectionDetails rely on
            // this numbering. Both rows appear even if one direction has no trace, and neither
            // does when there is no current entry.
            for (int t = 0; t < 2 && entry; ++t) {
                const int row = useRow();
                m_list.SetHasCheckBox(row, 0);
                m_list.SetDocumentIndex(row, d);
                m_list.SetFiberIndex(row, 0);
                m_list.SetTraceIndex(row, t);
                CTraceInfo* record = t == 0 ? entry->traceAB.get() : entry->traceBA.get();
                if (record && record->GetTrace())
                    FillTraceRow(row, record->GetTrace());
                // Must follow FillTraceRow, which writes the wavelength into the same cell.
                m_list.SetText(row, 0, name + directions[t]);
            }
        }
    }
    while (m_list.GetRowCount() > next)
        m_list.DeleteRow(m_list.GetRowCount() - 1);
    if (m_list.GetRowCount() > 0) {
        // Falls back to the first row when nothing was selected or the list has become shorter
        // than the kept row.
        const int row = selectRow >= 0 && selectRow < m_list.GetRowCount() ? selectRow : 0;
        m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_list.EnsureVisible(row, FALSE);
    }
    m_list.SetColumnWidths(m_nWidestName);
    m_bFilling = 0;
    UpdateControls();
}

// Goes from general to particular: buttons are first enabled by the idle state, then narrowed by
// the selected row and the working mode. Later lines override earlier ones, so their order
// matters.
void CResultMainPage::UpdateControls()
{
    if (!m_pData || !m_list.GetSafeHwnd())
        return;
    m_list.EnableWindow(TRUE);
    const int row = SelectedRow();
    const int a = row >= 0 ? m_list.GetDocumentIndex(row) : -1;
    const int t = row >= 0 ? m_list.GetTraceIndex(row) : -1;
    const int count = m_pData->GetDataInfoCount();
    // State 1 is the only one that lets the user act; any other value disables the list and the
    // buttons while documents are present.
    const bool idle = m_bState == 1;
    if (count > 0) {
        auto* acceptance = m_pFormatter ? m_pFormatter->GetAcceptanceSetup() : nullptr;
        m_direction.SetWindowText(LoadResultString(t == 1 ? IDS_BA_DETAILS : IDS_AB_DETAILS));
        const bool details = acceptance && (acceptance->Get(S::FailActive) || acceptance->Get(S::WarningActive))
            && !acceptance->NoTestActive() && idle;
        m_details.EnableWindow(details);
        m_direction.EnableWindow(details && t >= 0);
        for (CWnd* control : std::initializer_list<CWnd*>{&m_reference, &m_saveAs, &m_list})
            control->EnableWindow(idle);
        m_retest.EnableWindow(idle && HasRetestableRow());
        CTraceStoreInfo* document = m_pData->GetDataInfo(a);
        const bool hasData = document && (document->GetFiberInfo(0) || document->GetBidirInfo(0));
        m_setCurrent.EnableWindow(hasData && t >= 0 && idle);
        m_report.EnableWindow(hasData && t >= 0 && idle);
        CFiberInfo* fiber = document ? document->GetFiberInfo(0) : nullptr;
        // Has to come after the loop above, which enables Save As for an idle page. In template
        // mode the reference fibre cannot be saved from here.
        if (WorkingMode() == 3 && fiber && fiber->IsSelected() && idle)
            m_saveAs.EnableWindow(FALSE);
        // The caption tells what a click will do, matching the toggle in OnReference. In the
        // bidirectional and template modes it is left as it was.
        if (a >= 0 && WorkingMode() != 2 && WorkingMode() != 3 && fiber)
            m_reference.SetWindowText(LoadResultString(fiber->IsSelected() ? IDS_REMOVE_REFERENCE : IDS_SET_AS_REFERENCE));
    } else {
        for (CWnd* control : std::initializer_list<CWnd*>{&m_details, &m_moveUp, &m_moveDown, &m_report, &m_direction,
                 &m_setCurrent, &m_reference, &m_saveAs, &m_retest})
            control->EnableWindow(FALSE);
    }
    // The ends of the list stop the move: with 3 documents, document 0 can go only down and
    // document 2 only up. Without a selection the index is -1 and both stay disabled.
    m_moveUp.EnableWindow(a > 0 && idle);
    m_moveDown.EnableWindow(a >= 0 && a < count - 1 && idle);
}

// A trace measured through the switch can be measured again on its channel.
bool CResultMainPage::HasRetestableRow() const
{
    // Document rows have a negative trace index and are passed over. The data manager must be set,
    // which UpdateControls checks before calling.
    for (int row = 0; row < m_list.GetRowCount(); ++row) {
        CTraceStoreInfo* document = m_list.GetTraceIndex(row) >= 0 ? m_pData->GetDataInfo(m_list.GetDocumentIndex(row)) : nullptr;
        CFiberInfo* fiber = document ? document->GetFiberInfo(std::max(0, m_list.GetFiberIndex(row))) : nullptr;
        if (fiber && fiber->m_nSwitchChannel >= 0)
            return true;
    }
    return false;
}

// Updates a single row instead of refilling the list, so the selection and the other trace rows
// stay as they are. It does nothing until the current trace holds data.
void CResultMainPage::UpdateCurrentTraceRow()
{
    CTraceStoreInfo* document = m_pData ? m_pData->GetCurrentDataInfo() : nullptr;
    CFiberInfo* fiber = document ? document->GetCurrentFiberInfo() : nullptr;
    CTraceInfo* record = fiber ? fiber->GetCurrentTraceInfo() : nullptr;
    if (!record || !record->GetTrace())
        return;
    // Set after the early return, so that leaving early cannot keep the notices switched off.
    m_bFilling = 1;
    const int a = m_pData->GetCurrentIndex();
    const int f = document->GetCurrentFiberIndex();
    const int c = fiber->GetCurrentTraceIndex();
    int found = -1;
    int lastOfDocument = -1;
    for (int row = 0; row < m_list.GetRowCount(); ++row) {
        if (m_list.GetDocumentIndex(row) != a)
            continue;
        lastOfDocument = row;
        // All three indexes must match; the last row seen of the document also shows that the
        // document is listed at all, without which no row is appended.
        if (m_list.GetFiberIndex(row) == f && m_list.GetTraceIndex(row) == c)
            found = row;
    }
    if (found >= 0) {
        FillTraceRow(found, record->GetTrace());
    } else if (lastOfDocument >= 0) {
        const int row = m_list.GetRowCount();
        m_list.InsertRow(row);
        m_list.SetDocumentIndex(row, a);
        m_list.SetFiberIndex(row, f);
        m_list.SetTraceIndex(row, c);
        m_list.SetCheckState(row, record->IsVisible() ? 1 : 0);
        m_list.SetMarkerIcon(row, 1);
        m_list.SetBold(row, 1);
        m_list.SetCheckState(lastOfDocument, 1);
        FillTraceRow(row, record->GetTrace());
    }
    if (m_pData->IsModified())
        m_pData->SetModified(false);
    m_bFilling = 0;
}

void CResultMainPage::SetState(BYTE state)
{
    // Takes effect at once, since the buttons' enabling depends on the state.
    m_bState = state;
    UpdateControls();
}

BOOL CResultMainPage::OnSetActive()
{
    if (m_pHost)
        m_pHost->ApplyUserRights();
    return TRUE;
}

void CResultMainPage::OnListChanged(NMHDR*, LRESULT* result)
{
    if (!m_bFilling)
        UpdateControls();
    if (result)
        *result = 0;
}

// A box on a trace row changes that trace, one on a document row changes all traces of the fibre.
// Bidirectional documents have no fibre and are left alone.
void CResultMainPage::OnCheckStateChanged(int row)
{
    if (!m_pData)
        return;
    CTraceStoreInfo* document = m_pData->GetDataInfo(m_list.GetDocumentIndex(row));
    CFiberInfo* fiber = document ? document->GetFiberInfo(0) : nullptr;
    if (!fiber)
        return;
    CTraceInfo* current = m_pData->GetCurrentTraceInfo();
    const int state = m_list.GetCheckState(row);
    const int trace = m_list.GetTraceIndex(row);
    for (int t = 0; t < fiber->GetTraceCount(); ++t) {
        CTraceInfo* record = fiber->GetTraceInfo(t);
        // The current trace cannot be hidden. With traces 0 to 2 and trace 1 current, clearing the
        // document's box hides 0 and 2 and leaves 1 visible.
        if ((trace >= 0 && t != trace) || (record == current && state == 0))
            continue;
        record->SetVisible(state != 0);
    }
    if (m_pHost)
        m_pHost->UpdateDataViews(0);
}

// Swaps the selected document with its neighbour, step -1 for up and +1 for down, and does nothing
// when the neighbour would lie outside the list.
void CResultMainPage::MoveDocument(int step)
{
    const int row = SelectedRow();
    const int a = row >= 0 ? m_list.GetDocumentIndex(row) : 0;
    const int b = a + step;
    if (!m_pData || b < 0 || b >= m_pData->GetDataInfoCount())
        return;
    const int fiber = row >= 0 ? m_list.GetFiberIndex(row) : -1;
    const int trace = row >= 0 ? m_list.GetTraceIndex(row) : -1;
    CTraceStoreInfo* moved = m_pData->GetDataInfo(a);
    m_pData->SetDataInfo(a, m_pData->GetDataInfo(b));
    m_pData->SetDataInfo(b, moved);
    // The current index follows its document. Moving document 1 up turns a current index of 1 into
    // 0 and of 0 into 1; the second test must be an else, or the first change would be undone.
    if (m_pData->GetCurrentIndex() == a)
        m_pData->SetCurrentIndex(b);
    else if (m_pData->GetCurrentIndex() == b)
        m_pData->SetCurrentIndex(a);
    FillList();
    // FillList kept the old row number, so the moved row is searched for by its indexes. An index
    // of -1 matches any row, which for a document row finds the document's first row, its own.
    for (int r = 0; r < m_list.GetRowCount(); ++r) {
        if (m_list.GetDocumentIndex(r) == b && (fiber == -1 || m_list.GetFiberIndex(r) == fiber)
            && (trace == -1 || m_list.GetTraceIndex(r) == trace)) {
            m_list.SetItemState(r, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            m_list.EnsureVisible(r, FALSE);
            break;
        }
    }
    UpdateControls();
}

void CResultMainPage::OnReference()
{
    const int row = SelectedRow();
    CTraceStoreInfo* document = m_pData ? m_pData->GetDataInfo(row >= 0 ? m_list.GetDocumentIndex(row) : -1) : nullptr;
    if (!document)
        return;
    CFiberInfo* fiber = document->GetCurrentFiberInfo();
    // Works as a toggle: a fibre that is already the reference is cleared, otherwise the
    // document's fibre 0 is selected.
    if (fiber && fiber->IsSelected())
        m_pData->ClearFiberSelection();
    else
        m_pData->SelectFiber(m_list.GetDocumentIndex(row), 0);
    if (m_pHost) {
        m_pHost->UpdateDataViews(3);
        m_pHost->UpdateDataViews(2);
    }
}

void CResultMainPage::OnStatusDetails()
{
    const int row = SelectedRow();
    // Without a selected row the first document is taken.
    CTraceStoreInfo* document = m_pData ? m_pData->GetDataInfo(row >= 0 ? m_list.GetDocumentIndex(row) : 0) : nullptr;
    if (!document || !m_pHost)
        return;
    auto* acceptance = m_pFormatter->GetAcceptanceSetup();
    if (CBidirInfo* pair = document->GetBidirInfo(0)) {
        CBidirTraceEntry* entry = pair->GetEntry(0);
        if (!entry || !entry->trace)
            return;
        // The table judges the entry's combined trace, while the A->B trace, or null if there is
        // none, is passed as the dialog's subject. The table is a local object, so the host may
        // use it only during the call.
        CDuveResultTable table(acceptance, m_pFormatter, entry->trace.get(), m_pEventTable, m_pUnit, m_pGeneral);
        m_pHost->ShowPassFailDialog(entry->traceAB ? entry->traceAB->GetTrace() : nullptr, table);
        return;
    }
    CFiberInfo* fiber = document->GetFiberInfo(0);
    if (!fiber)
        return;
    CDuveResultTable table(acceptance, m_pFormatter, fiber->GetFiber(), m_pEventTable, m_pUnit, m_pGeneral);
    m_pHost->ShowPassFailDialog(fiber->GetFiber(), table);
}

void CResultMainPage::OnDirectionDetails()
{
    const int row = SelectedRow();
    CTraceStoreInfo* document = m_pData ? m_pData->GetDataInfo(row >= 0 ? m_list.GetDocumentIndex(row) : 0) : nullptr;
    CBidirInfo* pair = document ? document->GetBidirInfo(0) : nullptr;
    CBidirTraceEntry* entry = pair ? pair->GetEntry(0) : nullptr;
    if (!entry || !m_pHost)
        return;
    // Index 1 selects B->A; any other value, including that of a document row, gives A->B.
    CTraceInfo* record = m_list.GetTraceIndex(row) == 1 ? entry->traceBA.get() : entry->traceAB.get();
    if (!record || !record->GetTrace())
        return;
    CDuveResultTable table(m_pFormatter->GetAcceptanceSetup(), m_pFormatter, record->GetTrace(), m_pEventTable, m_pUnit,
        m_pGeneral);
    m_pHost->ShowPassFailDialog(record->GetTrace(), table);
}

void CResultMainPage::OnSetCurrentTrace()
{
    const int row = SelectedRow();
    // Document rows carry no fibre index and cannot be made current, and bidirectional mode has no
    // current trace to choose.
    if (WorkingMode() == 2 || row < 0 || m_list.GetFiberIndex(row) < 0 || !m_pData)
        return;
    m_pData->SetCurrentIndex(m_list.GetDocumentIndex(row));
    CTraceStoreInfo* document = m_pData->GetCurrentDataInfo();
    document->SetCurrentFiber(m_list.GetFiberIndex(row));
    CFiberInfo* fiber = document->GetCurrentFiberInfo();
    if (!fiber)
        return;
    fiber->SetCurrentTrace(m_list.GetTraceIndex(row));
    // The current trace is made visible, in line with OnCheckStateChanged, which refuses to hide
    // it.
    if (CTraceInfo* record = fiber->GetCurrentTraceInfo())
        record->SetVisible(true);
    // Set before the host refreshes its views, so that a refill started by that refresh already
    // selects the new current row.
    m_pData->SetModified(true);
    if (m_pHost) {
        m_pHost->UpdateDataViews(0);
        m_pHost->ApplyUserRights();
    }
}

void CResultMainPage::OnDocumentCommand(UINT command)
{
    const int row = SelectedRow();
    if (!m_pHost)
        return;
    // Without a selection the command goes to document 0.
    m_pHost->RunDocumentCommand(command, row >= 0 ? m_list.GetDocumentIndex(row) : 0);
    // The row saved is the one shown next.
    if (command == IDC_RESULT_SAVE_AS)
        OnSetCurrentTrace();
}
