// The acquisition page's "Customize Settings...": the container's range lists (one per fibre
// family) and its acquisition times edited in the custom acquisition dialog, then shown again.

#include "app/Duve/setup/CDlgCustomAcq.h"
#include "app/Duve/setup/CPropertySheetSetup.h"
#include "app/Duve/setup/CSetupAcquisition.h"
#include "app/Duve/setup/SetupResource.h"
#include "app/SetupModel/CAcquisitionSettingsContainer.h"

#include <algorithm>
#include <cstdio>

namespace {

// The times the dialog offers to go back to (s).
const std::vector<double> kOfferedTimes = {15, 30, 45, 60, 90, 120, 180};
// Range editing came with the modules after this model.
constexpr LONG kLastModelWithFixedRanges = 154;

// The dialog edits two fibre families at most.
constexpr LONG kMostFamilies = 2;

// Multimode gives 1 and every other family 0, the code by which the profile's range lookups are
// asked.
LONG familyCode(LONG family) { return family == CAcquisitionSettings::Multimode ? 1 : 0; }

// Both loops over the families use this bound, so list i of the container is always type i of the
// dialog. With three lists only the first two are shown and written back, and the third keeps its
// ranges.
LONG familiesOf(CAcquisitionSettingsContainer& container)
{
    return std::min(container.GetSettingsCount(), kMostFamilies);
}

} // namespace

void CSetupAcquisition::OnCustomizeSettings()
{
    if (!m_pContainer || !m_profile)
        return;
    // Only OK leads to takeCustomLists, where the container's ranges and times are replaced.
    CDlgCustomAcq dialog(this, &m_pSheet->GetDistanceUnit());
    fillCustomDialog(dialog);
    if (dialog.DoModal() == IDOK)
        takeCustomLists(dialog);
}

void CSetupAcquisition::fillCustomDialog(CDlgCustomAcq& dialog)
{
    // The comparison is strict: model 154 still has fixed ranges, 155 can edit them.
    const bool editable = m_profile->modelNumber > kLastModelWithFixedRanges;
    for (LONG i = 0; i < familiesOf(*m_pContainer); ++i) {
        CAcquisitionSettings* settings = m_pContainer->GetSettings(i);
        // A negative current slot falls back to slot 0, so that the dialog has ranges to start
        // from.
        const LONG slot = settings->GetCurrentSlot() < 0 ? 0 : settings->GetCurrentSlot();
        const auto* current = settings->GetSlot(slot);
        const int type = static_cast<int>(i);
        dialog.SetSelectedRanges(current ? current->ranges : std::vector<double>{}, editable, type,
            static_cast<int>(settings->GetFamily()));
        const auto limits = m_profile->RangeLimitsFor(familyCode(settings->GetFamily()));
        dialog.SetRangeLimits(limits ? limits->first : 0.0, limits ? limits->second : 0.0, type);
        // Without fibre codes the profile has a single range list, which goes to type 0; a second
        // family is then given no available ranges.
        if (m_profile->hasFiberCodes)
            dialog.SetAvailableRanges(m_profile->RangesFor(familyCode(settings->GetFamily())), type);
        else if (i == 0)
            dialog.SetAvailableRanges(m_profile->ranges, 0);
    }
    std::vector<double> times;
    for (const LONG seconds : m_pContainer->GetTimes())
        times.push_back(static_cast<double>(seconds));
    dialog.SetSelectedTimes(times);
    dialog.SetAvailableTimes(kOfferedTimes);
}

void CSetupAcquisition::takeCustomLists(const CDlgCustomAcq& dialog)
{
    for (LONG i = 0; i < familiesOf(*m_pContainer); ++i) {
        std::vector<double> ranges;
        dialog.GetSelectedRanges(ranges, static_cast<int>(i));
        CAcquisitionSettings* settings = m_pContainer->GetSettings(i);
        // The dialog was filled from one slot, but its ranges go into every slot of the family, so
        // slots that differed before are alike after OK.
        for (LONG slot = 0; slot < settings->GetSlotCount(); ++slot)
            settings->GetSlot(slot)->ranges = ranges;
    }
    // The selected time must be read before SetTimes, as the combo's index fits only the old list.
    // No selection (CB_ERR, negative) or an index past the end gives 0, which makes refillTimes
    // choose the first entry.
    const auto selected = SendDlgItemMessage(IDC_AUTO_TIME, CB_GETCURSEL);
    const auto& before = m_pContainer->GetTimes();
    const LONG previous = selected >= 0 && static_cast<std::size_t>(selected) < before.size()
        ? before[static_cast<std::size_t>(selected)] : 0;
    std::vector<double> edited;
    dialog.GetSelectedTimes(edited);
    std::vector<LONG> times;
    // The cast drops fractions: 22.5 becomes 22.
    for (const double seconds : edited)
        times.push_back(static_cast<LONG>(seconds));
    m_pContainer->SetTimes(times);
    refillTimes(previous);
}

void CSetupAcquisition::refillTimes(LONG previous)
{
    combo(IDC_AUTO_TIME).ResetContent();
    int chosen = 0;
    const auto& times = m_pContainer->GetTimes();
    for (std::size_t i = 0; i < times.size(); ++i) {
        char number[16];
        std::snprintf(number, sizeof number, "%ld", static_cast<long>(times[i]));
        combo(IDC_AUTO_TIME).AddString(number);
        // The last match wins, which relies on ascending times. With 15, 30, 60 and a previous
        // time of 45, index 1 (30) is chosen; with a previous time of 10 nothing matches and index
        // 0 stays.
        if (times[i] <= previous)
            chosen = static_cast<int>(i);
    }
    SendDlgItemMessage(IDC_AUTO_TIME, CB_SETCURSEL, static_cast<WPARAM>(chosen));
}
