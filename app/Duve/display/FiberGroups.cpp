/*
 * Sorts a module's fibre codes into three groups and carries the result into the acquisition
 * settings container. FiberGroupsOf fills the flags from the profile, StoreFiberGroups writes them
 * as a count and a bit mask, and the last two functions read and change which container entry is
 * in use.
 */
#include "app/Duve/display/FiberGroups.h"

#include "app/SetupModel/CAcquisitionSettingsContainer.h"
#include "app/SetupModel/InstrumentProfile.h"

namespace {

bool singleMode(LONG code)
{
    return code == 0 || code == 5;
}

// A code outside 0 to 5 marks no group.
void markCode(FiberGroups& groups, LONG code)
{
    if (singleMode(code))
        groups.present[0] = true;
    else if (code >= 1 && code <= 4)
        groups.present[1] = true;
}

} // namespace

int FiberGroups::Count() const
{
    int count = 0;
    for (bool group : present)
        count += group ? 1 : 0;
    return count;
}

LONG FiberGroups::Mask() const
{
    LONG mask = 0;
    // Groups 0 and 2 present give 1 | 4 = 5.
    for (size_t group = 0; group < present.size(); ++group)
        mask |= present[group] ? 1L << group : 0L;
    return mask;
}

FiberGroups FiberGroupsOf(const InstrumentProfile& profile)
{
    FiberGroups groups;
    if (!profile.hasFiberCodes) {
        markCode(groups, profile.moduleFiberCode);
        return groups;
    }
    for (LONG code : profile.supportedFiberCodes)
        markCode(groups, code);
    for (const auto& wavelength : profile.wavelengths) {
        // Only the wavelengths reveal the third group; port 1 with a code from 1 to 4 does not
        // count.
        if (profile.hasOutputPorts && wavelength.outputPort == 1 && singleMode(wavelength.fiberCode))
            groups.present[2] = true;
    }
    return groups;
}

void StoreFiberGroups(CAcquisitionSettingsContainer& container, const FiberGroups& groups, bool advanced)
{
    container.m_familyCount = groups.Count();
    // The count is replaced, but the mask is merged into the bits already set.
    if (advanced)
        container.m_familyBits |= groups.Mask();
}

// The first entry stands for the default group.
LONG CurrentFiberGroup(CAcquisitionSettingsContainer& container)
{
    const LONG current = container.m_settingsInUse;
    if (current >= 1 && current < container.GetSettingsCount())
        return container.GetSettings(current)->GetFamily();
    return container.GetCurrentFamily();
}

void SelectFiberGroup(CAcquisitionSettingsContainer& container, LONG group)
{
    if (group == -1)
        return;
    // The default changes even when no entry matches. It also matters when entry 0 matches,
    // because CurrentFiberGroup then answers with the default group.
    container.SetCurrentFamily(group);
    for (LONG i = 0; i < container.GetSettingsCount(); ++i) {
        // The first entry of the group is taken; without one, the entry in use stays as it was.
        if (container.GetSettings(i)->GetFamily() == group) {
            container.m_settingsInUse = i;
            return;
        }
    }
}
