/*
 * Shows one table row per wavelength and carries tick changes back to the settings slot with the
 * same index. Rows come from the container's settings, or from the host's reference traces in
 * Template mode, and are rebuilt whole each time rather than patched. The settings are looked up
 * again for each action, so the handlers cope with a family that has none. While the code itself
 * changes rows, a flag keeps the list's notifications from being taken for user input. Display
 * mode and fibre type changes are handed to the parent window as messages.
 */
#include "app/Duve/setup/CPropertyPageDuveAuto.h"

#include "app/Duve/core/CDistanceUnit.h"
#include "app/Duve/core/TextFormatting.h"
#include "app/Duve/setup/CAcquisitionPageHost.h"
#include "app/Duve/setup/CSetupPage.h"
#include "app/Duve/setup/FiberTypeChoices.h"
#include "app/Duve/setup/SetupResource.h"
#include "app/SetupModel/CAcquisitionSettingsContainer.h"
#include "platform/controls/ControlConstants.h"
#include "platform/controls/ControlTypes.h"

#include <cmath>
#include <string>

namespace {

constexpr WPARAM kTemplateDisplay = 3;
constexpr WPARAM kAutoDisplay = 17;
constexpr double kColumnShare = 0.23;
// State image indexes are one-based in a list view with check boxes: 1 is the empty box, 2 the
// ticked one, and 0 would show no box.
constexpr UINT kUnticked = 1;
constexpr UINT kTicked = 2;
const CString kNotFound = "---";

// Takes metres: 1.55e-6 gives "1550 nm".
CString nanometres(double wavelength)
{
    CString text;
    text.Format("%.0f nm", wavelength * 1e9);
    return text;
}

CString seconds(LONG value)
{
    CString text;
    text.Format("%i s", static_cast<int>(value));
    return text;
}

CString header(UINT id, const char* fallback)
{
    const CString text = CSetupPage::LoadText(id);
    return text.IsEmpty() ? CString(fallback) : text;
}

} // namespace

BEGIN_MESSAGE_MAP(CPropertyPageDuveAuto, CDuveCustomPage)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_AUTO_WAVELENGTHS, OnListChanged)
    ON_BN_CLICKED(IDC_RESET_SETTINGS, OnReset)
    ON_CBN_SELCHANGE(IDC_AUTO_FIBER_TYPE, OnFiberType)
END_MESSAGE_MAP()

CPropertyPageDuveAuto::CPropertyPageDuveAuto(CWnd* parent, InstrumentRef instrument, LONG family,
    CAcquisitionSettingsContainer* container, CAcquisitionPageHost& host)
    : CDuveCustomPage(IDD_ACQUISITION_AUTO, parent), m_instrument(std::move(instrument)), m_family(family),
      m_pContainer(container), m_host(host)
{
}

// Rounding goes into column 0, so the four widths add up to exactly the list's width: 410 gives 94
// for each equal column (94.3 rounded) and 410 - 282 = 128 for the first.
std::array<int, 4> CPropertyPageDuveAuto::ColumnWidths(int listWidth)
{
    const int column = static_cast<int>(std::lround(listWidth * kColumnShare));
    return { listWidth - 3 * column, column, column, column };
}

CAcquisitionSettings* CPropertyPageDuveAuto::GetSettings() const
{
    // A family of -1 matches no settings, even if an entry in the container carries that value.
    if (!m_pContainer || m_family == -1)
        return nullptr;
    for (LONG i = 0; i < m_pContainer->GetSettingsCount(); ++i) {
        CAcquisitionSettings* settings = m_pContainer->GetSettings(i);
        if (settings && settings->GetFamily() == m_family)
            return settings;
    }
    return nullptr;
}

BOOL CPropertyPageDuveAuto::OnInitDialog()
{
    CDuveCustomPage::OnInitDialog();
    // The controls must be attached before anything below can use them, and the check box style is
    // set before the first row goes in.
    m_list.SubclassDlgItem(IDC_AUTO_WAVELENGTHS, this);
    m_fiberType.SubclassDlgItem(IDC_AUTO_FIBER_TYPE, this);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    CRect client;
    m_list.GetClientRect(&client);
    const auto widths = ColumnWidths(client.Width());
    const UINT titles[] = { IDS_WAVELENGTH, IDS_DISTANCE, IDS_PULSE, IDS_TIME };
    const char* fallbacks[] = { "Wavelength", "Distance", "Pulse", "Time" };
    for (int column = 0; column < 4; ++column)
        m_list.InsertColumn(column, header(titles[column], fallbacks[column]), LVCFMT_LEFT, widths[column]);
    const LONG bits = m_pContainer ? m_pContainer->m_familyBits : 0;
    for (const auto& choice : fiber_types::ChoicesFor(bits)) {
        const int item = m_fiberType.AddString(choice.text);
        // Family and fibre code share one number, which OnFiberType takes apart again, so the code
        // must fit in 8 bits: family 2 with code 9 is stored as 521. The index returned by
        // AddString keeps the data with its own text.
        m_fiberType.SetItemData(item, static_cast<DWORD_PTR>(choice.family << 8 | choice.fiberCode));
    }
    showFiberType();
    FillWavelengths();
    return TRUE;
}

WPARAM CPropertyPageDuveAuto::displayMode() const { return m_host.IsTemplateMode() ? kTemplateDisplay : kAutoDisplay; }

bool CPropertyPageDuveAuto::instrumentFree() const { return !m_host.IsMeasuring() && !m_host.IsBusy(); }

bool CPropertyPageDuveAuto::currentSlotChosen() const
{
    // The slot's existence is tested before its range is asked for. False also when the family has
    // no settings, which keeps Reset grey.
    CAcquisitionSettings* settings = GetSettings();
    return settings && settings->GetSlot(settings->GetCurrentSlot())
        && !settings->IsRangeUnselected(settings->GetCurrentSlot());
}

void CPropertyPageDuveAuto::FillWavelengths()
{
    // Inserting rows and setting their ticks makes the list send change notifications at once.
    // Without the flag OnListChanged would write half-built rows back into the slots.
    m_bFilling = true;
    m_list.DeleteAllItems();
    if (m_host.IsTemplateMode())
        addReferenceRows();
    else if (CAcquisitionSettings* settings = GetSettings())
        addSettingsRows(*settings);
    m_bFilling = false;
    showFiberType();
    // Without settings of its family the page has nothing to act on.
    const bool settings = GetSettings() != nullptr;
    m_list.EnableWindow(settings && instrumentFree() && !m_host.IsTemplateMode());
    m_fiberType.EnableWindow(settings);
    if (!settings)
        GetDlgItem(IDC_RESET_SETTINGS)->EnableWindow(FALSE);
}

void CPropertyPageDuveAuto::addReferenceRows()
{
    // The settings only filter here: a trace at a wavelength they lack gets no row. Row numbers
    // therefore need not match slot numbers, and the list is locked in this mode.
    CAcquisitionSettings* settings = GetSettings();
    if (!settings)
        return;
    CDistanceUnit& unit = m_host.GetDistanceUnit();
    for (const auto& trace : m_host.GetReferenceTraces()) {
        if (!settings->HasWavelength(trace.wavelength))
            continue;
        std::string range;
        unit.FormatDistance(trace.range, range, true, true, false, 4);
        const std::string pulse = FormatScaledValue(trace.pulse * 1e9, m_host.GetPulseWidthDisplay());
        addRow(trace.wavelength, range.c_str(), pulse.c_str(), seconds(trace.duration), true);
    }
}

void CPropertyPageDuveAuto::addSettingsRows(CAcquisitionSettings& settings)
{
    CDistanceUnit& unit = m_host.GetDistanceUnit();
    // The container is not null here, because GetSettings found these settings in it.
    const auto& times = m_pContainer->GetTimes();
    const LONG timeIndex = m_host.GetAutoTimeIndex();
    // Every slot gets a row, also one on Auto, so that row n is slot n. OnListChanged relies on
    // this when it passes a row number as the slot.
    for (LONG slot = 0; slot < settings.GetSlotCount(); ++slot) {
        const bool ticked = settings.IsSlotEnabled(slot) != 0;
        // One index on Auto is enough to blank all three values: a slot with a range and a pulse
        // but time index -1 still shows "---" three times. Its tick is kept.
        const bool onAuto = settings.GetRangeIndex(slot) == -1 || settings.GetPulseIndex(slot) == -1
            || settings.GetTimeIndex(slot) == -1;
        // A time index outside the shared list shows as not found rather than read past it.
        if (onAuto || timeIndex < 0 || timeIndex >= static_cast<LONG>(times.size())) {
            addRow(settings.GetWavelength(slot), kNotFound, kNotFound, kNotFound, ticked);
            continue;
        }
        std::string range;
        unit.FormatDistance(settings.GetRange(slot), range, true, true, false, 4);
        const std::string pulse = FormatScaledValue(settings.GetPulse(slot) * 1e9, m_host.GetPulseWidthDisplay());
        // The time shown is the host's automatic time, the same for each row with values, and not
        // the slot's own time index.
        addRow(settings.GetWavelength(slot), range.c_str(), pulse.c_str(), seconds(times[timeIndex]), ticked);
    }
}

void CPropertyPageDuveAuto::addRow(double wavelength, const CString& range, const CString& pulse, const CString& time,
    bool ticked)
{
    const int row = m_list.InsertItem(m_list.GetItemCount(), nanometres(wavelength));
    m_list.SetItemText(row, 1, range);
    m_list.SetItemText(row, 2, pulse);
    m_list.SetItemText(row, 3, time);
    // The mask limits the change to the check box, leaving the row's selection and focus alone.
    m_list.SetItemState(row, INDEXTOSTATEIMAGEMASK(ticked ? kTicked : kUnticked), LVIS_STATEIMAGEMASK);
}

bool CPropertyPageDuveAuto::anyTicked() const
{
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        if (m_list.GetItemState(row, LVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(kTicked))
            return true;
    }
    return false;
}

// At least one wavelength always takes part.
void CPropertyPageDuveAuto::OnListChanged(NMHDR* header, LRESULT* result)
{
    if (result)
        *result = 0;
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
    // Selecting or focusing a row also arrives here. Only a change in the state image bits counts:
    // unticking goes from 0x2000 to 0x1000, which differ within the mask, while a selection change
    // leaves nothing after masking.
    if (m_bFilling || !change || change->iItem < 0 || !(change->uChanged & LVIF_STATE)
        || ((change->uNewState ^ change->uOldState) & LVIS_STATEIMAGEMASK) == 0)
        return;
    // The list has already changed the row when this notification comes, so the count includes the
    // new state. Putting the last tick back sends another notification, which the flag stops.
    if (!anyTicked()) {
        m_bFilling = true;
        m_list.SetItemState(change->iItem, INDEXTOSTATEIMAGEMASK(kTicked), LVIS_STATEIMAGEMASK);
        m_bFilling = false;
    }
    if (CAcquisitionSettings* settings = GetSettings()) {
        // Read from the list again instead of from the notification: after a refused untick the
        // row is ticked and the slot must stay enabled.
        const bool ticked = m_list.GetItemState(change->iItem, LVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(kTicked);
        settings->SetSlotEnabled(change->iItem, ticked ? 1 : 0);
    }
    if (CWnd* reset = GetDlgItem(IDC_RESET_SETTINGS))
        reset->EnableWindow(currentSlotChosen());
}

void CPropertyPageDuveAuto::ResetSelections()
{
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_ACQUISITION_DISPLAY_MODE, displayMode(), 0);
    // The slots are reset before the table is filled below, since the rows are read from them.
    if (CAcquisitionSettings* settings = GetSettings()) {
        for (LONG slot = 0; slot < settings->GetSlotCount(); ++slot)
            settings->ResetSelections(slot, true);
    }
    m_list.EnableWindow(GetSettings() != nullptr);
    GetDlgItem(IDC_RESET_SETTINGS)->EnableWindow(FALSE);
    FillWavelengths();
}

void CPropertyPageDuveAuto::EnableControls(bool list, bool reset)
{
    const bool settings = GetSettings() != nullptr;
    m_list.EnableWindow(list && settings);
    m_fiberType.EnableWindow(list && settings);
    // Only Reset also needs a free instrument here; for the list and the fibre type the caller's
    // flag and existing settings decide.
    GetDlgItem(IDC_RESET_SETTINGS)->EnableWindow(reset && settings && instrumentFree());
}

void CPropertyPageDuveAuto::SlotChosen(bool rangeUnselected)
{
    // The state given to Reset survives the refill, which touches that button only to disable it
    // when there are no settings.
    EnableControls(false, rangeUnselected);
    FillWavelengths();
}

void CPropertyPageDuveAuto::ApplyChoice()
{
    if (m_host.IsTemplateMode()) {
        GetDlgItem(IDC_RESET_SETTINGS)->ShowWindow(SW_HIDE);
        m_fiberType.ShowWindow(SW_HIDE);
        m_list.EnableWindow(FALSE);
        return;
    }
    GetDlgItem(IDC_RESET_SETTINGS)->ShowWindow(SW_SHOW);
    // The fibre type is not simply shown again: whether it appears depends on the instrument, the
    // family count and the fibre code.
    showFiberType();
}

int CPropertyPageDuveAuto::OnActivatePage()
{
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_ACQUISITION_DISPLAY_MODE, displayMode(), 0);
    GetDlgItem(IDC_RESET_SETTINGS)->EnableWindow(currentSlotChosen() && instrumentFree());
    showFiberType();
    if (m_host.FollowsSelectedEvent())
        ZoomOnSelection();
    return 1;
}

void CPropertyPageDuveAuto::ZoomOnSelection()
{
    m_host.ZoomOnSelectedEvent(GetGraphWnd());
}

void CPropertyPageDuveAuto::showFiberType()
{
    CAcquisitionSettings* settings = GetSettings();
    const LONG code = settings ? settings->GetFiberCodeInUse() : 0;
    const LONG familyCount = m_pContainer ? m_pContainer->m_familyCount : 0;
    const bool shown = fiber_types::IsShown(m_instrument, familyCount, code);
    m_fiberType.ShowWindow(shown ? SW_SHOW : SW_HIDE);
    const int item = fiber_types::ItemFor(code, m_family, familyCount);
    // An item outside the box's entries leaves the current selection as it was.
    if (shown && item >= 0 && item < m_fiberType.GetCount())
        m_fiberType.SetCurSel(item);
}

void CPropertyPageDuveAuto::OnFiberType()
{
    // Negative when nothing is selected.
    const int item = m_fiberType.GetCurSel();
    if (item < 0)
        return;
    const auto data = static_cast<LONG>(m_fiberType.GetItemData(item));
    if (CWnd* parent = GetParent())
        parent->PostMessage(WM_ACQUISITION_FIBER_TYPE, static_cast<WPARAM>(data >> 8), data & 0xFF);
}
