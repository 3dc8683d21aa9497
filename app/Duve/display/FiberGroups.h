#pragma once
// The fibre groups of the module, each with acquisition pages of its own: 0 the single-mode codes
// (0 and 5), 1 the codes 1 to 4, 2 a second output port carrying a single-mode code.

#include "platform/com/Types.h"

#include <array>

class CAcquisitionSettingsContainer;
struct InstrumentProfile;

struct FiberGroups {
    std::array<bool, 3> present{};

    int Count() const;
    // Bits 1, 2 and 4 for groups 0, 1 and 2.
    LONG Mask() const;
};

// From the supported codes when the module lists them, else from the module's own code.
FiberGroups FiberGroupsOf(const InstrumentProfile& profile);
// The container's group count (and for the advanced pages its group mask) from the groups.
void StoreFiberGroups(CAcquisitionSettingsContainer& container, const FiberGroups& groups, bool advanced);
// The group of the container's current entry; the default group when no entry is current.
LONG CurrentFiberGroup(CAcquisitionSettingsContainer& container);
// The container's entry of the group becomes current and the group its default.
void SelectFiberGroup(CAcquisitionSettingsContainer& container, LONG group);
