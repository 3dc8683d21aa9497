#pragma once
// The fibre-type list of the acquisition pages: which items the module's fibre families offer,
// which one the settings' fibre code shows, and whether the list is shown at all.

#include "app/SetupModel/InstrumentProfile.h"

#include "platform/framework/CString.h"

#include <vector>

namespace fiber_types {

struct Choice {
    CString text;
    LONG family = 0;
    LONG fiberCode = 0;
};

// In list order, from the container's family bits (1 singlemode, 2 multimode, 4 filtered port).
std::vector<Choice> ChoicesFor(LONG familyBits);
// The item the settings' fibre code shows; -1 leaves the selection as it is.
int ItemFor(LONG fiberCode, LONG pageFamily, LONG familyCount);
// Modules before model 155 have no choice; a module that does not say its model is asked no more.
bool IsShown(const InstrumentRef& instrument, LONG familyCount, LONG fiberCode);

} // namespace fiber_types
