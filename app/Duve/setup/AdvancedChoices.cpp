/*
 * Turns selector positions into range, pulse and time indices in the shared acquisition settings,
 * for the current slot or, with apply-to-all, for the slots the page acts on. An index of -1
 * stands for Auto. The three selections leave Auto together: choosing one gives the others a
 * concrete entry if they have none, and position 0 resets the slot. Across slots, ranges and
 * pulses are matched by value, and the m_validPulses callback decides which pulses fit a
 * wavelength and range.
 */
#include "app/Duve/setup/AdvancedChoices.h"

#include <algorithm>
#include <cmath>

namespace {

// In seconds: widths up to a nanosecond apart count as the same pulse, which absorbs
// floating-point differences between lists.
constexpr double kSamePulse = 1e-9;

// An empty list holds nothing, and NaN matches nothing because its comparison is false.
bool holds(const std::vector<double>& values, double value)
{
    return std::any_of(values.begin(), values.end(), [value](double each) { return std::fabs(each - value) <= kSamePulse; });
}

} // namespace

// The count is capped at the number of slots so that affectedSlots cannot run past the settings.
// The settings are held by reference and must outlive this object.
AdvancedChoices::AdvancedChoices(CAcquisitionSettings& settings, LONG wavelengthCount, LONG autoTimeIndex,
    ValidPulses validPulses)
    : m_settings(settings), m_wavelengthCount(std::min(wavelengthCount, settings.GetSlotCount())),
      m_autoTimeIndex(autoTimeIndex), m_validPulses(std::move(validPulses))
{
}

std::vector<LONG> AdvancedChoices::affectedSlots() const
{
    if (!m_settings.IsApplyToAll())
        return { m_settings.GetCurrentSlot() };
    std::vector<LONG> slots;
    for (LONG slot = 0; slot < m_wavelengthCount; ++slot)
        slots.push_back(slot);
    return slots;
}

bool AdvancedChoices::isValid(LONG slot, double pulse, double range) const
{
    return holds(m_validPulses(m_settings.GetWavelength(slot), range), pulse);
}

void AdvancedChoices::toAuto(LONG slot) { m_settings.ResetSelections(slot, true); }

// Replaces only a time still on Auto; a time already chosen stays.
void AdvancedChoices::takeAutoTime(LONG slot)
{
    if (m_settings.GetTimeIndex(slot) == -1)
        m_settings.SetTimeIndex(slot, m_autoTimeIndex);
}

// 0 is both the first range and the answer when no range fits or the slot does not exist, so
// callers cannot tell these apart.
LONG AdvancedChoices::firstRangeFor(LONG slot, double pulse) const
{
    const auto* found = m_settings.GetSlot(slot);
    const LONG own = found ? static_cast<LONG>(found->ranges.size()) : 0;
    for (LONG range = 0; range < own; ++range) {
        if (isValid(slot, pulse, m_settings.GetRangeValue(slot, range)))
            return range;
    }
    return 0;
}

// Reads the slot's selected range, so the range must be set before this is called.
LONG AdvancedChoices::firstValidPulse(LONG slot) const
{
    const auto valid = m_validPulses(m_settings.GetWavelength(slot), m_settings.GetRange(slot));
    for (LONG pulse = 0; pulse < m_settings.GetPulseCount(slot); ++pulse) {
        if (holds(valid, m_settings.GetPulseValue(slot, pulse)))
            return pulse;
    }
    return 0;
}

void AdvancedChoices::ChooseRange(LONG position)
{
    const LONG current = m_settings.GetCurrentSlot();
    // Read before the loop, which changes the current slot's pulse as well; read inside, the
    // answer would differ for the slots that follow.
    const bool currentPulseOnAuto = m_settings.GetPulseIndex(current) == -1;
    const double range = position > 0 ? m_settings.GetRangeValue(current, position - 1) : 0;
    for (const LONG slot : affectedSlots()) {
        if (position == 0) {
            toAuto(slot);
            continue;
        }
        if (m_settings.IsApplyToAll())
            m_settings.SelectRangeByValue(slot, range);
        else
            m_settings.SetRangeIndex(slot, position - 1);
        // Comes after the range is set, since both calls judge the pulse against the slot's new
        // range. With the current pulse on Auto, every affected slot takes its first valid pulse,
        // even if its own would still fit.
        if (currentPulseOnAuto || !isValid(slot, m_settings.GetPulse(slot), m_settings.GetRange(slot)))
            m_settings.SetPulseIndex(slot, firstValidPulse(slot));
        takeAutoTime(slot);
    }
}

// The pulse is taken by value from the current wavelength's own list: a wavelength of another
// fibre code may list its pulses differently, and an index into the module's list would pick
// another pulse there.
void AdvancedChoices::ChoosePulse(LONG position)
{
    const double pulse = position > 0 ? m_settings.GetPulseValue(m_settings.GetCurrentSlot(), position - 1) : 0;
    for (const LONG slot : affectedSlots()) {
        if (position == 0 || std::isnan(pulse)) {
            toAuto(slot);
            continue;
        }
        // The range comes first because the validity checks below depend on it.
        if (m_settings.IsRangeUnselected(slot))
            m_settings.SetRangeIndex(slot, firstRangeFor(slot, pulse));
        takeAutoTime(slot);
        if (!m_settings.IsApplyToAll()) {
            m_settings.SetPulseIndex(slot, position - 1);
            continue;
        }
        const double range = m_settings.GetRange(slot);
        // Noted before the pulse is touched: a slot that cannot take the chosen pulse keeps its
        // own if that is still valid, and otherwise falls back to its first entry.
        const bool kept = m_settings.GetPulseIndex(slot) != -1 && isValid(slot, m_settings.GetPulse(slot), range);
        if (isValid(slot, pulse, range))
            m_settings.SelectPulseByValue(slot, pulse);
        else if (!kept)
            m_settings.SetPulseIndex(slot, 0);
    }
}

// The time goes to each affected slot by index, position 2 as index 1. A range or pulse still on
// Auto moves to its first entry.
void AdvancedChoices::ChooseTime(LONG position)
{
    for (const LONG slot : affectedSlots()) {
        if (position == 0) {
            toAuto(slot);
            continue;
        }
        m_settings.SetTimeIndex(slot, position - 1);
        if (m_settings.GetRangeIndex(slot) == -1)
            m_settings.SetRangeIndex(slot, 0);
        if (m_settings.GetPulseIndex(slot) == -1)
            m_settings.SetPulseIndex(slot, 0);
    }
}

// With apply-to-all, the pulses every wavelength accepts at the current range.
std::vector<double> AdvancedChoices::allowedPulses(double range) const
{
    const LONG current = m_settings.GetCurrentSlot();
    if (!m_settings.IsApplyToAll())
        return m_validPulses(m_settings.GetWavelength(current), range);
    std::vector<double> allowed;
    for (LONG slot = 0; slot < m_settings.GetSlotCount(); ++slot) {
        const auto valid = m_validPulses(m_settings.GetWavelength(slot), range);
        // The first slot seeds the list and later slots only remove from it: {10, 30, 100} ns and
        // then {30, 100} ns leave {30, 100}. The order stays that of slot 0.
        if (slot == 0) {
            allowed = valid;
            continue;
        }
        std::erase_if(allowed, [&valid](double pulse) { return !holds(valid, pulse); });
    }
    return allowed;
}

std::vector<bool> AdvancedChoices::RestrictPulses(bool restrict)
{
    const LONG current = m_settings.GetCurrentSlot();
    // A negative count is raised to 0 first, as the cast to an unsigned size would turn it into a
    // huge one.
    std::vector<bool> enabled(static_cast<std::size_t>(std::max<LONG>(m_settings.GetPulseCount(current), 0)), true);
    if (!restrict)
        return enabled;
    const auto allowed = allowedPulses(m_settings.GetRange(current));
    for (std::size_t pulse = 0; pulse < enabled.size(); ++pulse)
        enabled[pulse] = holds(allowed, m_settings.GetPulseValue(current, static_cast<LONG>(pulse)));
    // With nothing allowed, all positions are disabled but the selection stays, as there is no
    // first pulse to switch to.
    if (!allowed.empty() && !holds(allowed, m_settings.GetPulse(current))) {
        for (LONG slot = 0; slot < m_settings.GetSlotCount(); ++slot)
            m_settings.SelectPulseByValue(slot, allowed.front());
    }
    return enabled;
}
