// The colour tab and its strip.

#include "controls/ReraTabCtrl/ServerClasses.h"

#include "controls/ReraTabCtrl/CColorTab.h"
#include "controls/ReraTabCtrl/CVertTabFrame.h"
#include "platform/com/ClassFactory.h"

namespace reratabctrl {

namespace {

// Pairs each class id and ProgID with the function that hands out its class factory. Apartment
// threading keeps calls to an object on the thread that created it, which the controls' unlocked
// members depend on.
const server::ClassEntry kClasses[] = {
    {CLSID_VertTabFrame, "ReraTabCtrl.VertTabFrame", "", "VertTabFrame", "Apartment", true,
        ClassFactory<CVertTabFrame>::getClassObject},
    {CLSID_ColorTab, "ReraTabCtrl.ColorTab", "", "ColorTab", "Apartment", true,
        ClassFactory<CColorTab>::getClassObject},
};

const server::TypeLibEntry kTypeLib {LIBID_ReraTabCtrl, 1, 2, "ReraTabCtrl"};

} // namespace

std::span<const server::ClassEntry> serverClasses()
{
    // A view of the static table, not a copy.
    return kClasses;
}

const server::TypeLibEntry* serverTypeLib()
{
    return &kTypeLib;
}

} // namespace reratabctrl
