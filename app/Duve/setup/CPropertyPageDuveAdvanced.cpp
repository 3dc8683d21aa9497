#include "app/Duve/setup/CPropertyPageDuveAdvanced.h"

#include "app/Duve/controls/CXSelButton.h"
#include "app/Duve/core/CDistanceUnit.h"
#include "app/Duve/core/TextFormatting.h"
#include "app/Duve/setup/CAcquisitionPageHost.h"
#include "app/Duve/setup/CPropertyPageDuveAuto.h"
#include "app/Duve/setup/CSetupPage.h"
#include "app/Duve/setup/FiberTypeChoices.h"
#include "app/Duve/setup/SetupNames.h"
#include "app/Duve/setup/SetupResource.h"
#include "app/SetupModel/CAcquisitionSettingsContainer.h"
#include "platform/controls/ControlConstants.h"
#include "platform/controls/ControlTypes.h"
#include "platform/framework/CRect.h"
#include "platform/win/WinApi.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>

namespace {

constexpr WPARAM kAdvancedDisplay = 3;
constexpr UINT kRowClear = 1;
constexpr UINT kRowTicked = 2;
constexpr double kRangeTolerance = 1e-9;
constexpr int kSelectorIds[] = { IDC_DISTANCE_SELECTOR, IDC_PULSE_SELECTOR, IDC_TIME_SELECTOR };
// The knob and label radii the page gives its selectors, smaller than their own.
constexpr LONG kKnobRadius = 29;
constexpr LONG kLabelRadiusX = 56;
constexpr LONG kLabelRadiusY = 46;

CString advancedText(UINT id, const char* fallback)
{
    const CString text = CSetupPage::LoadText(id);
    return text.IsEmpty() ? CString(fallback) : text;
}

std::string oneDecimal(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

} // namespace

BEGIN_MESSAGE_MAP(CPropertyPageDuveAdvanced, CDuveCustomPage)
    ON_NOTIFY(0, IDC_DISTANCE_SELECTOR, OnDistanceChosen)
    ON_NOTIFY(0, IDC_PULSE_SELECTOR, OnPulseChosen)
    ON_NOTIFY(0, IDC_TIME_SELECTOR, OnTimeChosen)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_ADVANCED_WAVELENGTHS, OnListChanged)
    ON_BN_CLICKED(IDC_APPLY_TO_ALL, OnApplyToAll)
    ON_BN_CLICKED(IDC_HIGH_RESOLUTION, OnHighResolution)
    ON_CBN_SELCHANGE(IDC_ADVANCED_FIBER_TYPE, OnFiberType)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CPropertyPageDuveAdvanced::CPropertyPageDuveAdvanced(CWnd* parent, InstrumentRef instrument, LONG family,
    CAcquisitionSettingsContainer* container, CAcquisitionPageHost& host, const CString& settingsPath,
    AdvancedChoices::ValidPulses validPulses)
    : CDuveCustomPage(IDD_ACQUISITION_ADVANCED, parent), m_instrument(std::move(instrument)), m_family(family),
      m_pContainer(container), m_host(host), m_validPulses(std::move(validPulses))
{
    // The template places the selectors by class name; a second registration is refused harmlessly.
    CXSelButton::RegisterWndClass(::GetModuleHandleW(nullptr));
    if (!m_pContainer || !m_instrument)
        return;
    auto settings = std::make_unique<CAcquisitionSettings>(settingsPath, family, m_instrument);
    settings->LoadWithDefaults();
    settings->SetTimes(&m_pContainer->GetTimes());
    m_pContainer->AddSettings(std::move(settings));
}

CPropertyPageDuveAdvanced::~CPropertyPageDuveAdvanced() = default;

CString CPropertyPageDuveAdvanced::SettingsPath(const CString& configFolder, const CString& moduleId, LONG family)
{
    CString path;
    path.Format("%s%s_%s%d", configFolder.GetString(), setup_names::ModuleFilePart(moduleId).GetString(),
        "AcqSettings.cfg", static_cast<int>(family));
    return path;
}

std::vector<bool> CPropertyPageDuveAdvanced::TimesNotPassed(const std::vector<LONG>& times, LONG elapsedSeconds)
{
    std::vector<bool> open;
    for (std::size_t k = 0; k + 1 < times.size(); ++k)
        open.push_back(times[k] > elapsedSeconds);
    return open;
}

CAcquisitionSettings* CPropertyPageDuveAdvanced::GetSettings() const
{
    if (!m_pContainer || m_family == -1)
        return nullptr;
    for (LONG i = 0; i < m_pContainer->GetSettingsCount(); ++i) {
        CAcquisitionSettings* settings = m_pContainer->GetSettings(i);
        if (settings && settings->GetFamily() == m_family)
            return settings;
    }
    return nullptr;
}

CXSelButton* CPropertyPageDuveAdvanced::GetSelector(Selector which) const
{
    return dynamic_cast<CXSelButton*>(GetDlgItem(kSelectorIds[which]));
}

void CPropertyPageDuveAdvanced::enable(int id, bool on)
{
    if (CWnd* control = GetDlgItem(id))
        control->EnableWindow(on ? TRUE : FALSE);
}

// Without settings of its family the page has nothing to act on; with them, filling the page again
// keeps what a measurement or locked choices grey.
void CPropertyPageDuveAdvanced::enableControls(bool withSettings)
{
    const bool free = withSettings && !m_bControlsDisabled;
    const bool wavelengths = free && m_bAutoAllowed && m_bChoicesEnabled;
    enable(IDC_ADVANCED_WAVELENGTHS, wavelengths);
    enable(IDC_ADVANCED_FIBER_TYPE, wavelengths);
    for (const int id : kSelectorIds)
        enable(id, withSettings && m_bChoicesEnabled);
    enable(IDC_APPLY_TO_ALL, free);
    enable(IDC_HIGH_RESOLUTION, free && offersHighResolution());
}

AdvancedChoices CPropertyPageDuveAdvanced::choices(CAcquisitionSettings& settings) const
{
    return AdvancedChoices(settings, wavelengthCount(), m_host.GetAutoTimeIndex(), m_validPulses);
}

bool CPropertyPageDuveAdvanced::offersHighResolution() const
{
    return m_instrument && m_instrument->hasHighResolution;
}

LONG CPropertyPageDuveAdvanced::wavelengthCount() const
{
    CAcquisitionSettings* settings = GetSettings();
    return settings ? settings->GetSlotCount() : 0;
}

BOOL CPropertyPageDuveAdvanced::OnInitDialog()
{
    CDuveCustomPage::OnInitDialog();
    m_list.SubclassDlgItem(IDC_ADVANCED_WAVELENGTHS, this);
    m_fiberType.SubclassDlgItem(IDC_ADVANCED_FIBER_TYPE, this);
    const auto font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    for (int which = 0; which < SelectorCount; ++which) {
        CXSelButton* selector = GetSelector(static_cast<Selector>(which));
        if (!selector)
            continue;
        selector->SetLabelFont(font);
        CXSelButton::Layout layout{};
        selector->GetLayout(&layout);
        layout[CXSelButton::KnobRadius] = kKnobRadius;
        layout[CXSelButton::LabelRadiusX] = kLabelRadiusX;
        layout[CXSelButton::LabelRadiusY] = kLabelRadiusY;
        selector->SetLayout(&layout);
    }
    labelDistance();
    SetDlgItemText(IDC_TIME_LABEL, advancedText(IDS_TIME, "Time") + advancedText(IDS_SECONDS_SUFFIX, " (s)"));
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    m_list.InsertColumn(0, "", LVCFMT_LEFT, 1);
    const LONG bits = m_pContainer ? m_pContainer->m_familyBits : 0;
    for (const auto& choice : fiber_types::ChoicesFor(bits)) {
        const int item = m_fiberType.AddString(choice.text);
        m_fiberType.SetItemData(item, static_cast<DWORD_PTR>(choice.family << 8 | choice.fiberCode));
    }
    showFiberType();
    showApplyToAll();
    FillFromSettings();
    return TRUE;
}

// Kilofeet show under the program's own short word.
void CPropertyPageDuveAdvanced::labelDistance()
{
    std::string unit;
    m_host.GetDistanceUnit().GetUnitText(unit);
    CString shown(unit.c_str());
    if (shown == "kft")
        shown = advancedText(IDS_KILOFEET_SHORT, "kft");
    SetDlgItemText(IDC_DISTANCE_LABEL, advancedText(IDS_DISTANCE, "Distance") + " (" + shown + ")");
}

void CPropertyPageDuveAdvanced::FillFromSettings()
{
    CAcquisitionSettings* settings = GetSettings();
    enableControls(settings != nullptr);
    if (!settings)
        return;
    ::CheckDlgButton(m_hWnd, IDC_HIGH_RESOLUTION, settings->GetOptionFlag() ? BST_CHECKED : BST_UNCHECKED);
    fillSelectors(true);
    const LONG current = settings->GetCurrentSlot();
    // Applied to all wavelengths, every wavelength measures what the selectors show, even from a
    // file that kept them apart.
    if (settings->IsApplyToAll()) {
        const double range = settings->GetRange(current);
        for (LONG slot = 0; slot < wavelengthCount(); ++slot) {
            if (GetSelector(Distance)->GetSelection() != 0)
                settings->SelectRangeByValue(slot, range);
            if (GetSelector(Pulse)->GetSelection() != 0)
                settings->SetPulseIndex(slot, settings->GetPulseIndex(current));
            if (GetSelector(Time)->GetSelection() != 0)
                settings->SetTimeIndex(slot, settings->GetTimeIndex(current));
        }
    }
    showFiberType();
}

void CPropertyPageDuveAdvanced::setItems(Selector which, std::vector<std::string> texts, int position)
{
    CXSelButton* selector = GetSelector(which);
    if (!selector)
        return;
    m_texts[which] = std::move(texts);
    auto& items = m_items[which];
    items.assign(m_texts[which].size(), XSelButtonItem{});
    for (std::size_t i = 0; i < items.size(); ++i) {
        items[i].text = m_texts[which][i].c_str();
        items[i].enabled = i == 0 ? (m_bAutoAllowed ? 1 : 0) : 1;
    }
    selector->SetItems(items.data(), static_cast<int>(items.size()), position);
}

void CPropertyPageDuveAdvanced::fillSelectors(bool refresh)
{
    CAcquisitionSettings* settings = GetSettings();
    if (!settings)
        return;
    const LONG slot = settings->GetCurrentSlot();
    const std::string autoText = advancedText(IDS_SELECTOR_AUTO, "Auto").GetString();
    CDistanceUnit& unit = m_host.GetDistanceUnit();
    const bool scaled = unit.GetBaseUnitText() != "mi";
    const auto ranges = settings->MergedRanges(slot);
    const auto& module = m_instrument ? m_instrument->RangesFor(settings->GetFiberCodeInUse()) : std::vector<double>{};
    std::vector<std::string> distances{ autoText };
    for (const double range : ranges) {
        std::string text = oneDecimal(unit.FromMeters(range) * (scaled ? 0.001 : 1.0));
        if (text == "0.0")
            text = "0.1";
        const bool added = std::none_of(module.begin(), module.end(),
            [range](double own) { return std::abs(own - range) <= kRangeTolerance; });
        distances.push_back(added ? text + "*" : text);
    }
    std::vector<std::string> pulses{ autoText };
    for (LONG j = 0; j < settings->GetPulseCount(slot); ++j)
        pulses.push_back(FormatScaledValue(settings->GetPulseValue(slot, j) * 1e9, m_host.GetPulseWidthDisplay()));
    std::vector<std::string> times{ autoText };
    if (m_pContainer) {
        for (const LONG seconds : m_pContainer->GetTimes())
            times.push_back(std::to_string(seconds));
    }
    setItems(Time, std::move(times), settings->GetTimeIndex(slot) + 1);
    GetSelector(Time)->SetStartAngle(270);
    setItems(Distance, std::move(distances), settings->GetRangeIndex(slot) + 1);
    setItems(Pulse, std::move(pulses), settings->GetPulseIndex(slot) + 1);
    if (refresh)
        refreshValidity();
    tickRows(*settings);
    for (const int id : kSelectorIds)
        ::InvalidateRect(::GetDlgItem(m_hWnd, id), nullptr, FALSE);
    showTitle();
    if (slot < m_list.GetItemCount() && !(m_list.GetItemState(slot, LVIS_SELECTED) & LVIS_SELECTED)) {
        m_bSuppressList = true;
        m_list.SetItemState(slot, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_bSuppressList = false;
    }
    labelDistance();
}

void CPropertyPageDuveAdvanced::tickRows(CAcquisitionSettings& settings)
{
    m_bSuppressList = true;
    if (m_list.GetItemCount() == 0) {
        for (LONG slot = 0; slot < settings.GetSlotCount(); ++slot) {
            CString text;
            text.Format("%.0f nm", settings.GetWavelength(slot) * 1e9);
            m_list.InsertItem(static_cast<int>(slot), text);
        }
        CRect client;
        m_list.GetClientRect(&client);
        // A column as wide as the list would add a horizontal scroll bar.
        m_list.SetColumnWidth(0, client.Width() - 4);
    }
    for (LONG slot = 0; slot < wavelengthCount() && slot < m_list.GetItemCount(); ++slot)
        tick(static_cast<int>(slot), settings.IsSlotEnabled(slot) != 0);
    m_bSuppressList = false;
}

bool CPropertyPageDuveAdvanced::ticked(int row) const
{
    return m_list.GetItemState(row, LVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(kRowTicked);
}

void CPropertyPageDuveAdvanced::tick(int row, bool on)
{
    m_list.SetItemState(row, INDEXTOSTATEIMAGEMASK(on ? kRowTicked : kRowClear), LVIS_STATEIMAGEMASK);
}

bool CPropertyPageDuveAdvanced::anyTicked() const
{
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        if (ticked(row))
            return true;
    }
    return false;
}

void CPropertyPageDuveAdvanced::showTitle()
{
    CAcquisitionSettings* settings = GetSettings();
    if (!settings)
        return;
    const bool all = settings->IsApplyToAll();
    CString title = advancedText(IDS_SETTINGS_FOR_ALL, "Settings for All Wavelengths");
    if (!all)
        title.Format(advancedText(IDS_SETTINGS_FOR, "Settings for %.0f nm").GetString(),
            settings->GetWavelength(settings->GetCurrentSlot()) * 1e9);
    SetDlgItemText(IDC_SELECTOR_TITLE, title);
    ::CheckDlgButton(m_hWnd, IDC_APPLY_TO_ALL, all ? BST_CHECKED : BST_UNCHECKED);
}

// Template mode measures with the reference fibre's own settings: nothing is restricted.
void CPropertyPageDuveAdvanced::refreshValidity()
{
    CAcquisitionSettings* settings = GetSettings();
    if (!settings || m_host.IsTemplateMode())
        return;
    const LONG slot = settings->GetCurrentSlot();
    const bool onAuto = settings->GetRangeIndex(slot) == -1 || settings->GetPulseIndex(slot) == -1;
    GetSelector(Time)->SetSelection(settings->GetTimeIndex(slot) + 1);
    restrictRanges(*settings);
    const auto allowed = choices(*settings).RestrictPulses(!onAuto);
    CXSelButton* pulse = GetSelector(Pulse);
    for (std::size_t j = 0; j < allowed.size(); ++j)
        pulse->EnableItem(static_cast<int>(j + 1), allowed[j]);
    pulse->SetSelection(settings->GetPulseIndex(slot) + 1);
    if (!onAuto)
        return;
    // Auto while the module measures: every wavelength taking part is told, as for a change.
    if (m_host.IsAcquisitionRunning()) {
        for (LONG row = 0; row < wavelengthCount() && row < m_list.GetItemCount(); ++row) {
            if (ticked(static_cast<int>(row)))
                m_host.AcquisitionChanged(row, false);
        }
    }
    for (const Selector which : { Distance, Pulse, Time })
        GetSelector(which)->SetSelection(0);
}

// The module's limits for the wavelength and fibre code, or else its own ranges.
void CPropertyPageDuveAdvanced::restrictRanges(CAcquisitionSettings& settings)
{
    const LONG slot = settings.GetCurrentSlot();
    const auto ranges = settings.MergedRanges(slot);
    CXSelButton* distance = GetSelector(Distance);
    const auto limits = m_instrument ? m_instrument->RangeLimitsFor(settings.GetFiberCodeInUse()) : std::nullopt;
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        if (limits) {
            distance->EnableItem(static_cast<int>(i + 1),
                limits->first - kRangeTolerance <= ranges[i] && ranges[i] <= limits->second + kRangeTolerance);
        }
    }
    distance->SetSelection(settings.GetRangeIndex(slot) + 1);
}

// Every change is kept at once and told to the main window.
void CPropertyPageDuveAdvanced::chosen(CAcquisitionSettings& settings, bool timeOnly)
{
    refreshValidity();
    m_host.AcquisitionChanged(settings.GetCurrentSlot(), timeOnly);
    settings.SaveFile();
}

void CPropertyPageDuveAdvanced::OnDistanceChosen(NMHDR*, LRESULT* result)
{
    if (result)
        *result = 0;
    if (CAcquisitionSettings* settings = GetSettings()) {
        choices(*settings).ChooseRange(GetSelector(Distance)->GetSelection());
        fillSelectors(false);
        chosen(*settings, false);
    }
}

void CPropertyPageDuveAdvanced::OnPulseChosen(NMHDR*, LRESULT* result)
{
    if (result)
        *result = 0;
    if (CAcquisitionSettings* settings = GetSettings()) {
        choices(*settings).ChoosePulse(GetSelector(Pulse)->GetSelection());
        fillSelectors(false);
        chosen(*settings, false);
    }
}

void CPropertyPageDuveAdvanced::OnTimeChosen(NMHDR*, LRESULT* result)
{
    if (result)
        *result = 0;
    if (CAcquisitionSettings* settings = GetSettings()) {
        choices(*settings).ChooseTime(GetSelector(Time)->GetSelection());
        fillSelectors(false);
        chosen(*settings, true);
    }
}

// At least one wavelength always takes part; a row chosen becomes the selectors' wavelength.
void CPropertyPageDuveAdvanced::OnListChanged(NMHDR* header, LRESULT* result)
{
    if (result)
        *result = 0;
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
    CAcquisitionSettings* settings = GetSettings();
    if (!change || change->iItem < 0 || !(change->uChanged & LVIF_STATE) || !settings)
        return;
    const bool tickChanged = ((change->uNewState ^ change->uOldState) & LVIS_STATEIMAGEMASK) != 0;
    const bool becameSelected = (change->uNewState & LVIS_SELECTED) && !(change->uOldState & LVIS_SELECTED);
    if (!m_bSuppressList && tickChanged) {
        if (!anyTicked()) {
            m_bSuppressList = true;
            tick(change->iItem, true);
            m_bSuppressList = false;
        }
        settings->SetSlotEnabled(change->iItem, ticked(change->iItem) ? 1 : 0);
        settings->SaveFile();
        refreshValidity();
    }
    if (!becameSelected)
        return;
    if (!m_bSuppressList) {
        settings->SetCurrentSlot(change->iItem);
        showTitle();
    }
    fillSelectors(true);
}

void CPropertyPageDuveAdvanced::OnHighResolution()
{
    if (CAcquisitionSettings* settings = GetSettings()) {
        settings->SetOptionFlag(::IsDlgButtonChecked(m_hWnd, IDC_HIGH_RESOLUTION) == BST_CHECKED ? 1 : 0);
        settings->SaveFile();
        m_host.AcquisitionChanged(settings->GetCurrentSlot(), false);
    }
}

// Turned on, every wavelength takes what the selectors show.
void CPropertyPageDuveAdvanced::OnApplyToAll()
{
    CAcquisitionSettings* settings = GetSettings();
    if (!settings)
        return;
    const bool all = ::IsDlgButtonChecked(m_hWnd, IDC_APPLY_TO_ALL) == BST_CHECKED;
    settings->SetApplyToAll(all ? 1 : 0);
    settings->SaveFile();
    if (all) {
        const LONG current = settings->GetCurrentSlot();
        const int range = GetSelector(Distance)->GetSelection();
        const int pulse = GetSelector(Pulse)->GetSelection();
        const int time = GetSelector(Time)->GetSelection();
        const double rangeValue = range > 0 ? settings->GetRangeValue(current, range - 1) : 0.0;
        for (LONG slot = 0; slot < wavelengthCount(); ++slot) {
            if (range == 0)
                settings->SetRangeIndex(slot, -1);
            else
                settings->SelectRangeByValue(slot, rangeValue);
            settings->SetPulseIndex(slot, pulse - 1);
            settings->SetTimeIndex(slot, time - 1);
        }
    }
    showTitle();
    refreshValidity();
}

void CPropertyPageDuveAdvanced::OnFiberType()
{
    const int item = m_fiberType.GetCurSel();
    if (item < 0)
        return;
    const auto data = static_cast<LONG>(m_fiberType.GetItemData(item));
    if (CWnd* parent = GetParent())
        parent->PostMessage(WM_ACQUISITION_FIBER_TYPE, static_cast<WPARAM>(data >> 8), data & 0xFF);
    showApplyToAll();
}

void CPropertyPageDuveAdvanced::showFiberType()
{
    CAcquisitionSettings* settings = GetSettings();
    const LONG code = settings ? settings->GetFiberCodeInUse() : 0;
    const LONG familyCount = m_pContainer ? m_pContainer->m_familyCount : 0;
    const bool shown = fiber_types::IsShown(m_instrument, familyCount, code);
    m_fiberType.ShowWindow(shown ? SW_SHOW : SW_HIDE);
    const int item = fiber_types::ItemFor(code, m_family, familyCount);
    if (shown && item >= 0 && item < m_fiberType.GetCount())
        m_fiberType.SetCurSel(item);
}

// One wavelength has nothing to apply to the others.
void CPropertyPageDuveAdvanced::showApplyToAll()
{
    CAcquisitionSettings* settings = GetSettings();
    const bool several = settings && settings->GetSlotCount() >= 2;
    if (CWnd* box = GetDlgItem(IDC_APPLY_TO_ALL))
        box->ShowWindow(several ? SW_SHOW : SW_HIDE);
    if (settings && !several)
        settings->SetApplyToAll(0);
}

// During a measurement, the times the running acquisition has already passed cannot be chosen.
void CPropertyPageDuveAdvanced::SelectWavelength(int row)
{
    if (!m_hWnd)
        return;
    if (row >= 0 && row < m_list.GetItemCount() && !(m_list.GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED))
        m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    CXSelButton* time = GetSelector(Time);
    const LONG elapsed = m_host.GetElapsedSeconds();
    if (!time || !m_pContainer || elapsed < 0)
        return;
    const int remembered = time->GetSelection();
    const auto open = TimesNotPassed(m_pContainer->GetTimes(), elapsed);
    for (std::size_t k = 0; k < open.size() && k + 1 < m_items[Time].size(); ++k)
        time->EnableItem(static_cast<int>(k + 1), open[k]);
    if (time->GetSelection() != remembered)
        time->SetSelection(remembered);
}

void CPropertyPageDuveAdvanced::SetManualMode(bool on)
{
    m_bAutoAllowed = on;
    if (!m_hWnd)
        return;
    CAcquisitionSettings* settings = GetSettings();
    if (on && m_bChoicesEnabled && settings)
        GetSelector(Time)->SetSelection(settings->GetTimeIndex(settings->GetCurrentSlot()) + 1);
    for (const Selector which : { Distance, Pulse, Time }) {
        if (CXSelButton* selector = GetSelector(which))
            selector->EnableItem(0, on);
    }
    m_list.EnableWindow(on && m_bChoicesEnabled);
    m_fiberType.EnableWindow(on && m_bChoicesEnabled);
}

void CPropertyPageDuveAdvanced::EnableChoices(bool on)
{
    m_bChoicesEnabled = on;
    if (!m_hWnd)
        return;
    for (const int id : kSelectorIds)
        enable(id, on);
    if (!on)
        SetManualMode(false);
    fillSelectors(on);
}

void CPropertyPageDuveAdvanced::DisableControls()
{
    m_bControlsDisabled = true;
    if (!m_hWnd)
        return;
    for (const int id : { IDC_ADVANCED_WAVELENGTHS, IDC_ADVANCED_FIBER_TYPE, IDC_HIGH_RESOLUTION, IDC_APPLY_TO_ALL })
        enable(id, false);
}

void CPropertyPageDuveAdvanced::EnableControls(bool on)
{
    m_bControlsDisabled = false;
    if (!m_hWnd)
        return;
    if (on && m_bAutoAllowed)
        m_list.EnableWindow(TRUE);
    m_fiberType.EnableWindow(TRUE);
    enable(IDC_HIGH_RESOLUTION, offersHighResolution());
    enable(IDC_APPLY_TO_ALL, true);
    if (CXSelButton* time = GetSelector(Time)) {
        for (std::size_t i = 1; i < m_items[Time].size(); ++i)
            time->EnableItem(static_cast<int>(i), true);
    }
}

void CPropertyPageDuveAdvanced::MeasurementStarts()
{
    SetManualMode(false);
    DisableControls();
}

int CPropertyPageDuveAdvanced::SetManualSelection(bool on)
{
    SetManualMode(on);
    return 1;
}

void CPropertyPageDuveAdvanced::MeasurementEnds()
{
    SetManualMode(true);
    EnableControls(true);
}

int CPropertyPageDuveAdvanced::OnActivatePage()
{
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_ACQUISITION_DISPLAY_MODE, kAdvancedDisplay, 0);
    m_list.EnableWindow(m_bAutoAllowed);
    m_fiberType.EnableWindow(m_bAutoAllowed);
    showFiberType();
    if (m_host.FollowsSelectedEvent())
        ZoomOnSelection();
    return 1;
}

void CPropertyPageDuveAdvanced::ZoomOnSelection()
{
    m_host.ZoomOnSelectedEvent(GetGraphWnd());
}

// The selectors point into the tables: they go before the tables do.
void CPropertyPageDuveAdvanced::OnDestroy()
{
    for (const int id : kSelectorIds)
        ::DestroyWindow(::GetDlgItem(m_hWnd, id));
    CDuveCustomPage::OnDestroy();
}
