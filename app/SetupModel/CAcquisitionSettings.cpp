/*
 * Keeps the acquisition choices of one fibre family, one slot per wavelength, and stores them in a
 * settings file. LoadWithDefaults fills the slots from the file or, failing that, from the
 * instrument, and the destructor writes them back. Selections are indexes into each slot's lists,
 * with -1 for automatic. Most methods reach their slot through GetSlot, where -1 means the current
 * one, and a missing slot gives a neutral result instead of an error. The list of times belongs to
 * the caller and is not in the file, so SetTimes has to follow a load.
 */
#include "app/SetupModel/CAcquisitionSettings.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Tolerance for wavelengths and pulses: 1310e-9 and 1310.05e-9 count as the same value, 1310e-9
// and 1550e-9 do not.
constexpr double kSameValue = 1e-10;
constexpr double kSameRange = 0.1;
constexpr double kEpsilon = std::numeric_limits<double>::epsilon(); // 2^-52
// The bytes of a slot whose three lists are empty: wavelength 8, fibre code 4, three list counts
// of 4, the second wavelength 8 and four integers 16, 48 in all. It has to change with the fields
// in VisitFields.
constexpr std::size_t kLeastSlotBytes = 8 + 4 + 4 + 4 + 4 + 8 + 16;
constexpr LONG kFirstCustomRangeModel = 155;

bool singleModeCode(LONG code) { return code == 5 || code == 0; }

// Gives NaN for an index outside the list, -1 included. NaN compares unequal to everything, itself
// included, so callers must test for it with isnan.
double valueAt(const std::vector<double>& values, LONG index)
{
    return index >= 0 && index < static_cast<LONG>(values.size()) ? values[static_cast<std::size_t>(index)]
                                                                   : std::numeric_limits<double>::quiet_NaN();
}

} // namespace

// The range limits start crossed, the minimum above the maximum, so without limits from an
// instrument no value lies inside them and SelectRangeOrAdd adds nothing. The file is not read
// here.
CAcquisitionSettings::CAcquisitionSettings(CString path, LONG family, InstrumentRef instrument)
    : SettingsFile("File Header Acquisition Settings Rera", kMajorVersion), m_path(std::move(path)), m_family(family),
      m_rangeMinimum(kEpsilon), m_rangeMaximum(-kEpsilon), m_instrument(std::move(instrument))
{
    if (!m_instrument)
        return;
    if (const auto limits = m_instrument->RangeLimitsFor(family == Multimode ? 1 : 0)) {
        m_rangeMinimum = limits->first;
        m_rangeMaximum = limits->second;
    }
}

// Writes the state held at this moment; an empty path means that nothing is stored.
CAcquisitionSettings::~CAcquisitionSettings()
{
    if (!m_path.IsEmpty())
        Save(m_path);
}

// The order of these calls is the layout of the file, so moving, adding or removing one changes
// what older files mean. The slots' times pointer is left out because its list is not owned here.
void CAcquisitionSettings::VisitFields(FieldVisitor& fields)
{
    LONG slots = GetSlotCount();
    fields.count("slotCount", slots, kMostSlots, kLeastSlotBytes);
    fields.int32("currentSlot", m_currentSlot, 0);
    fields.entries("slots", m_slots, slots, [](FieldVisitor& v, Slot& slot) {
        v.real("wavelength", slot.wavelength, 0.0);
        v.int32("fiberCode", slot.fiberCode, 0);
        v.realList("ranges", slot.ranges, kMostValues);
        v.realList("pulses", slot.pulses, kMostValues);
        // At most one added range per slot, which SelectRangeOrAdd keeps to by replacing the
        // previous one.
        v.realList("addedRanges", slot.addedRanges, 1);
        // The layout holds the wavelength twice, and both places use the same member.
        v.real("wavelengthAgain", slot.wavelength, 0.0);
        v.int32("selectedRange", slot.selectedRange, -1);
        v.int32("selectedPulse", slot.selectedPulse, -1);
        v.int32("selectedTime", slot.selectedTime, -1);
        v.int32("enabled", slot.enabled, 0);
    });
    fields.int32("highResolution", m_highResolution, 0);
    fields.int32("applyToAll", m_applyToAll, 0);
    fields.int32("fiberCodeInUse", m_fiberCodeInUse, 0);
}

// TRUE means that the file was read, FALSE that the defaults were taken; either way the object can
// be used.
BOOL CAcquisitionSettings::LoadWithDefaults()
{
    if (LoadFileOrSetAside(m_path))
        return TRUE;
    SetDefaultsFromInstrument();
    return FALSE;
}

// Needs an instrument; the caller checks for it. Where the module has output ports, port 0 belongs
// to SingleMode and port 1 to SecondPort. Without ports SecondPort matches nothing.
bool CAcquisitionSettings::inFamily(const ModuleWavelength& wavelength) const
{
    const LONG code = m_instrument->FiberCodeOf(wavelength);
    const bool ports = m_instrument->hasOutputPorts;
    switch (m_family) {
    case SingleMode: return singleModeCode(code) && (!ports || wavelength.outputPort == 0);
    case Multimode: return code >= 1 && code <= 4;
    case SecondPort: return ports && singleModeCode(code) && wavelength.outputPort == 1;
    default: return false;
    }
}

void CAcquisitionSettings::SetDefaultsFromInstrument()
{
    m_highResolution = 0;
    m_applyToAll = 0;
    m_currentSlot = 0;
    // Without an instrument there is nothing to build slots from, so the present ones stay and
    // only the general choices are reset.
    if (!m_instrument)
        return;
    // Must be fetched before the clear, since the pointer is held only in the slots. With no slot
    // yet it stays null until SetTimes is called.
    const std::vector<LONG>* times = m_slots.empty() ? nullptr : m_slots.front().times;
    m_slots.clear();
    for (const auto& wavelength : m_instrument->wavelengths) {
        if (!inFamily(wavelength))
            continue;
        Slot slot;
        slot.wavelength = wavelength.wavelength;
        slot.fiberCode = m_instrument->FiberCodeOf(wavelength);
        slot.ranges = m_instrument->RangesFor(slot.fiberCode);
        slot.pulses = m_instrument->PulsesFor(slot.fiberCode);
        slot.times = times;
        m_slots.push_back(std::move(slot));
    }
    // Only the first wavelength starts enabled, which matches the current slot 0.
    if (!m_slots.empty())
        m_slots.front().enabled = 1;
    fixFiberCode();
}

// Narrower than inFamily for Multimode: codes 3 and 4 are accepted there but not here.
bool CAcquisitionSettings::codeFitsFamily(LONG code) const
{
    return m_family == Multimode ? (code == 1 || code == 2) : singleModeCode(code);
}

// Keeps the code in use if it is supported and fits the family, and otherwise takes the first
// supported one that fits. For Multimode with {0, 2} supported, a code of 0 becomes 2. If none
// fits, the old code stays.
void CAcquisitionSettings::fixFiberCode()
{
    if (!m_instrument)
        return;
    if (!m_instrument->hasFiberCodes) {
        m_fiberCodeInUse = m_instrument->moduleFiberCode;
        return;
    }
    const auto& supported = m_instrument->supportedFiberCodes;
    const bool kept = std::find(supported.begin(), supported.end(), m_fiberCodeInUse) != supported.end();
    if (kept && codeFitsFamily(m_fiberCodeInUse))
        return;
    const auto fitting = std::find_if(supported.begin(), supported.end(), [&](LONG c) { return codeFitsFamily(c); });
    if (fitting != supported.end())
        m_fiberCodeInUse = *fitting;
}

// Returns null for a slot that does not exist, also when -1 is asked for while no slot is current.
// The pointer leads into m_slots and must not be kept across a change of that vector.
CAcquisitionSettings::Slot* CAcquisitionSettings::GetSlot(LONG slot)
{
    if (slot == -1)
        slot = m_currentSlot;
    if (slot < 0 || slot >= GetSlotCount())
        return nullptr;
    return &m_slots[static_cast<std::size_t>(slot)];
}

double CAcquisitionSettings::GetWavelength(LONG slot)
{
    const auto* found = GetSlot(slot);
    return found ? found->wavelength : 0.0;
}

// Leaves no slot current when nothing matches, after which calls with slot -1 find nothing. If
// several slots match, the last one wins.
void CAcquisitionSettings::SelectWavelength(double wavelength)
{
    m_currentSlot = -1;
    for (LONG slot = 0; slot < GetSlotCount(); ++slot) {
        if (std::fabs(m_slots[static_cast<std::size_t>(slot)].wavelength - wavelength) <= kSameValue)
            m_currentSlot = slot;
    }
}

void CAcquisitionSettings::SetSlotEnabled(LONG slot, LONG enabled)
{
    if (auto* found = GetSlot(slot))
        found->enabled = enabled;
}

LONG CAcquisitionSettings::IsSlotEnabled(LONG slot)
{
    const auto* found = GetSlot(slot);
    return found ? found->enabled : 0;
}

// Returns a copy with the added range placed before the first larger one, so the list stays
// ascending if it was so: {5000, 20000} with 10000 added gives {5000, 10000, 20000}. Range indexes
// count in this merged list, not in the slot's own.
std::vector<double> CAcquisitionSettings::MergedRanges(LONG slot)
{
    const auto* found = GetSlot(slot);
    if (!found)
        return {};
    auto merged = found->ranges;
    if (!found->addedRanges.empty()) {
        const double added = found->addedRanges.front();
        // When no range is larger this is the end of the list, and the insert appends.
        const auto larger = std::find_if(merged.begin(), merged.end(), [added](double r) { return r > added; });
        merged.insert(larger, added);
    }
    return merged;
}

double CAcquisitionSettings::GetRangeValue(LONG slot, LONG index) { return valueAt(MergedRanges(slot), index); }

// An automatic selection (-1) reads as the first range. A missing slot or an index outside the
// list gives NaN.
double CAcquisitionSettings::GetRange(LONG slot)
{
    const LONG index = GetRangeIndex(slot);
    return GetRangeValue(slot, index == -1 ? 0 : index);
}

// The index is stored unchecked; one that is out of range shows up as NaN when the value is read.
void CAcquisitionSettings::SetRangeIndex(LONG slot, LONG index)
{
    if (auto* found = GetSlot(slot))
        found->selectedRange = index;
}

LONG CAcquisitionSettings::GetRangeIndex(LONG slot)
{
    const auto* found = GetSlot(slot);
    return found ? found->selectedRange : -1;
}

void CAcquisitionSettings::SelectRangeByValue(LONG slot, double value) { SelectRangeOrAdd(slot, value, true); }

void CAcquisitionSettings::SelectRangeOrAdd(LONG slot, double value, bool select)
{
    auto* found = GetSlot(slot);
    if (!found)
        return;
    const auto merged = MergedRanges(slot);
    for (std::size_t i = 0; i < merged.size(); ++i) {
        // Ranges within 0.1 count as the same, so 20000.05 finds 20000 and adds no near duplicate.
        if (std::fabs(merged[i] - value) <= kSameRange) {
            if (select)
                found->selectedRange = static_cast<LONG>(i);
            return;
        }
    }
    // Both limits are themselves excluded, by a margin of kEpsilon.
    const bool inside = value > m_rangeMinimum + kEpsilon && value < m_rangeMaximum - kEpsilon;
    // Only models numbered from 155 on take a range of their own. The assign replaces an earlier
    // added range, so there is never more than one.
    if (inside && m_instrument && m_instrument->modelNumber >= kFirstCustomRangeModel)
        found->addedRanges.assign(1, value);
}

LONG CAcquisitionSettings::GetPulseCount(LONG slot)
{
    const auto* found = GetSlot(slot);
    return found ? static_cast<LONG>(found->pulses.size()) : 0;
}

double CAcquisitionSettings::GetPulseValue(LONG slot, LONG index)
{
    const auto* found = GetSlot(slot);
    return found ? valueAt(found->pulses, index) : std::numeric_limits<double>::quiet_NaN();
}

double CAcquisitionSettings::GetPulse(LONG slot)
{
    const LONG index = GetPulseIndex(slot);
    return GetPulseValue(slot, index == -1 ? 0 : index);
}

void CAcquisitionSettings::SetPulseIndex(LONG slot, LONG index)
{
    if (auto* found = GetSlot(slot))
        found->selectedPulse = index;
}

LONG CAcquisitionSettings::GetPulseIndex(LONG slot)
{
    const auto* found = GetSlot(slot);
    return found ? found->selectedPulse : -1;
}

// A value that matches no pulse leaves the selection as it was.
void CAcquisitionSettings::SelectPulseByValue(LONG slot, double value)
{
    auto* found = GetSlot(slot);
    if (!found)
        return;
    for (std::size_t i = 0; i < found->pulses.size(); ++i) {
        if (std::fabs(found->pulses[i] - value) <= kSameValue)
            found->selectedPulse = static_cast<LONG>(i);
    }
}

LONG CAcquisitionSettings::GetTimeCount(LONG slot)
{
    const auto* found = GetSlot(slot);
    return found && found->times ? static_cast<LONG>(found->times->size()) : 0;
}

// Gives 0 when there is no time to tell. An automatic selection reads as the first entry: with
// {15, 30} the index -1 gives 15 and 1 gives 30.
LONG CAcquisitionSettings::GetTime(LONG slot)
{
    const auto* found = GetSlot(slot);
    if (!found || !found->times || found->times->empty())
        return 0;
    const LONG index = found->selectedTime == -1 ? 0 : found->selectedTime;
    // The index may come from the file or from a longer list set earlier, so it is checked against
    // the present list.
    if (index < 0 || index >= static_cast<LONG>(found->times->size()))
        return 0;
    return (*found->times)[static_cast<std::size_t>(index)];
}

void CAcquisitionSettings::SetTimeIndex(LONG slot, LONG index)
{
    if (auto* found = GetSlot(slot))
        found->selectedTime = index;
}

LONG CAcquisitionSettings::GetTimeIndex(LONG slot)
{
    const auto* found = GetSlot(slot);
    return found ? found->selectedTime : -1;
}

// Times are whole seconds and must match exactly; otherwise the selection stays.
void CAcquisitionSettings::SelectTimeByValue(LONG slot, LONG seconds)
{
    auto* found = GetSlot(slot);
    if (!found || !found->times)
        return;
    const auto& times = *found->times;
    const auto match = std::find(times.begin(), times.end(), seconds);
    if (match != times.end())
        found->selectedTime = static_cast<LONG>(match - times.begin());
}

// Only the pointer is stored, so the list must outlive its use by the slots. Slots rebuilt later
// by SetDefaultsFromInstrument take it over from the first slot.
void CAcquisitionSettings::SetTimes(const std::vector<LONG>* times)
{
    for (auto& slot : m_slots)
        slot.times = times;
}

void CAcquisitionSettings::ResetSelections(LONG slot, bool toAuto)
{
    auto* found = GetSlot(slot);
    if (!found)
        return;
    // Automatic is -1; 0 chooses the first entry of each list.
    const LONG index = toAuto ? -1 : 0;
    found->selectedRange = found->selectedPulse = found->selectedTime = index;
}

bool CAcquisitionSettings::HasWavelength(double wavelength) const
{
    // Much stricter than SelectWavelength: a difference of 1e-12 still selects a slot there but
    // does not count as present here.
    return std::any_of(m_slots.begin(), m_slots.end(),
        [wavelength](const Slot& slot) { return std::fabs(slot.wavelength - wavelength) <= kEpsilon; });
}
