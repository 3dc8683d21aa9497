#include "app/Duve/setup/CDlgCustomAcq.h"

#include "app/Duve/core/CDistanceUnit.h"
#include "app/Duve/setup/CDlgEditRange.h"
#include "app/Duve/setup/CDlgEditTime.h"
#include "app/Duve/setup/CustomAcquisitionLists.h"
#include "app/Duve/setup/SetupResource.h"
#include "platform/framework/CFont.h"
#include "platform/framework/CRect.h"
#include "ruro/Ruro/CMultlangMessageBox.h"

#include <cmath>
#include <string>

using namespace custom_acquisition;

BEGIN_MESSAGE_MAP(CDlgCustomAcq, CDialog)
    ON_BN_CLICKED(IDC_CUSTOM_RANGE_EDIT, OnEditRange)
    ON_BN_CLICKED(IDC_CUSTOM_RANGE_DEFAULT, OnDefaultRanges)
    ON_BN_CLICKED(IDC_CUSTOM_TIME_EDIT, OnEditTime)
    ON_BN_CLICKED(IDC_CUSTOM_TIME_DEFAULT, OnDefaultTimes)
    ON_CBN_SELCHANGE(IDC_CUSTOM_FIBER_TYPE, OnFiberType)
END_MESSAGE_MAP()

CDlgCustomAcq::CDlgCustomAcq(CWnd* parent, const CDistanceUnit* unit) : CDialog(IDD_CUSTOM_ACQUISITION, parent), m_pUnit(unit)
{
}

void CDlgCustomAcq::SetAvailableRanges(const std::vector<double>& ranges, int fiberType)
{
    m_aAvailableRanges[fiberType] = ranges;
}

void CDlgCustomAcq::SetSelectedRanges(const std::vector<double>& ranges, bool rangeEditAllowed, int fiberType, int fiberCode)
{
    m_aRanges[fiberType] = ranges;
    m_bRangeEditAllowed = rangeEditAllowed ? 1 : 0;
    if (fiberCode == 2)
        m_bFiltered = true;
}

void CDlgCustomAcq::GetSelectedRanges(std::vector<double>& ranges, int fiberType) const
{
    ranges = m_aRanges[fiberType];
}

void CDlgCustomAcq::SetRangeLimits(double minimum, double maximum, int fiberType)
{
    m_dMinRange[fiberType] = minimum;
    m_dMaxRange[fiberType] = maximum;
}

BOOL CDlgCustomAcq::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_fiberTypes.Attach(::GetDlgItem(m_hWnd, IDC_CUSTOM_FIBER_TYPE));
    m_ranges.Attach(::GetDlgItem(m_hWnd, IDC_CUSTOM_RANGES));
    m_times.Attach(::GetDlgItem(m_hWnd, IDC_CUSTOM_TIMES));
    GetDlgItem(IDC_CUSTOM_RANGE_EDIT)->EnableWindow(m_bRangeEditAllowed);
    GetDlgItem(IDC_CUSTOM_RANGE_DEFAULT)->EnableWindow(m_bRangeEditAllowed);
    for (CListCtrl* list : {&m_ranges, &m_times}) {
        CRect client;
        list->GetClientRect(&client);
        list->InsertColumn(0, "", LVCFMT_LEFT, client.Width() - 2);
        list->SetExtendedStyle(LVS_EX_FULLROWSELECT);
    }
    FillRanges(m_aRanges[0].empty() ? 0.0 : m_aRanges[0].front());
    std::string unit;
    if (m_pUnit)
        m_pUnit->GetUnitText(unit);
    CString header;
    header.LoadString(IDS_DISTANCE);
    SetDlgItemText(IDC_CUSTOM_RANGE_HEADER, header + " (" + CString(unit.c_str()) + ")");
    FillTimes(m_aTimes.empty() ? 0.0 : m_aTimes.front());
    if (m_aRanges[0].empty() || m_aRanges[1].empty()) {
        m_fiberTypes.ShowWindow(SW_HIDE);
        return TRUE;
    }
    CString text;
    text.LoadString(IDS_CUSTOM_SINGLE_MODE);
    m_fiberTypes.AddString(text);
    text.LoadString(m_bFiltered ? IDS_CUSTOM_SINGLE_MODE_FILTERED : IDS_CUSTOM_MULTIMODE);
    m_fiberTypes.AddString(text);
    m_fiberTypes.SetCurSel(0);
    return TRUE;
}

void CDlgCustomAcq::Select(CXListCtrl& list, int index)
{
    if (index >= 0 && index < list.GetItemCount())
        list.SetCurSel(index);
}

// The list in ascending order, the stored list kept in that order.
void CDlgCustomAcq::FillRanges(double toSelect)
{
    auto& ranges = m_aRanges[m_nFiberType];
    ranges = Sorted(ranges);
    m_ranges.DeleteAllItems();
    for (size_t i = 0; i < ranges.size(); ++i)
        m_ranges.InsertItem(static_cast<int>(i), CString(RangeText(ranges[i], *m_pUnit).c_str()));
    Select(m_ranges, IndexToSelect(ranges, toSelect));
}

void CDlgCustomAcq::FillTimes(double toSelect)
{
    m_aTimes = Sorted(m_aTimes);
    m_times.DeleteAllItems();
    for (size_t i = 0; i < m_aTimes.size(); ++i) {
        CString text;
        text.Format("%d", static_cast<int>(m_aTimes[i]));
        m_times.InsertItem(static_cast<int>(i), text);
    }
    Select(m_times, IndexToSelect(m_aTimes, toSelect));
}

void CDlgCustomAcq::OnEditRange()
{
    const int selected = m_ranges.GetCurSel();
    if (selected < 0)
        return;
    auto& ranges = m_aRanges[m_nFiberType];
    CDlgEditRange editor(this);
    editor.m_dValue = m_pUnit->MetersToDisplay(static_cast<float>(ranges[static_cast<size_t>(selected)]));
    editor.m_dMinimum = EditMinimum(m_dMinRange[m_nFiberType], *m_pUnit);
    editor.m_dMaximum = EditMaximum(m_dMaxRange[m_nFiberType], *m_pUnit);
    std::string unit;
    m_pUnit->GetUnitText(unit);
    editor.m_strUnit = unit.c_str();
    if (editor.DoModal() != IDOK)
        return;
    CString text;
    text.Format("%.1f", editor.m_dValue);
    for (int i = 0; i < m_ranges.GetItemCount(); ++i) {
        if (m_ranges.GetItemText(i, 0) != text)
            continue;
        if (i != selected) {
            CString warning;
            CString caption;
            warning.LoadString(IDS_CUSTOM_RANGE_EXISTS);
            caption.LoadString(IDS_CUSTOM_WARNING);
            // In the dialog's own font, borrowed, not owned.
            CFont font;
            font.Attach(reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT)));
            CMultlangMessageBox box(warning.GetString(), caption.GetString(), MB_OK | MB_ICONWARNING, 0, &font, nullptr);
            box.DoModal(this);
            font.Detach();
        }
        return;
    }
    ranges[static_cast<size_t>(selected)] = m_pUnit->DisplayToMeters(editor.m_dValue);
    FillRanges(ranges[static_cast<size_t>(selected)]);
}

void CDlgCustomAcq::OnDefaultRanges()
{
    m_aRanges[m_nFiberType] = m_aAvailableRanges[m_nFiberType];
    FillRanges(m_aRanges[m_nFiberType].empty() ? 0.0 : Sorted(m_aRanges[m_nFiberType]).front());
}

void CDlgCustomAcq::OnEditTime()
{
    const int selected = m_times.GetCurSel();
    if (selected < 0)
        return;
    CDlgEditTime editor(this);
    editor.m_nValue = static_cast<int>(m_aTimes[static_cast<size_t>(selected)]);
    if (editor.DoModal() != IDOK)
        return;
    // Equal times are accepted.
    m_aTimes[static_cast<size_t>(selected)] = editor.m_nValue;
    FillTimes(editor.m_nValue);
}

void CDlgCustomAcq::OnDefaultTimes()
{
    m_aTimes = m_aAvailableTimes;
    FillTimes(m_aTimes.empty() ? 0.0 : Sorted(m_aTimes).front());
}

void CDlgCustomAcq::OnFiberType()
{
    const int selected = m_ranges.GetCurSel();
    const auto& before = m_aRanges[m_nFiberType];
    const double previous = selected >= 0 && selected < static_cast<int>(before.size()) ? before[static_cast<size_t>(selected)] : -1.0;
    m_nFiberType = m_fiberTypes.GetCurSel() == 1 ? 1 : 0;
    FillRanges(previous);
}
