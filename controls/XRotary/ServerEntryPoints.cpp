// The server entry points of XRotary and what it registers: the knob and its item classes; the
// collection comes from the knob, an item may be made by a host; and the knob's two property pages.

#include "controls/XRotary/Appearance.h"
#include "controls/XRotary/CKnobItem.h"
#include "controls/XRotary/CXSelKnob.h"
#include "controls/XRotary/Ticks.h"
#include "platform/com/ClassFactory.h"
#include "platform/server/ServerExports.h"

namespace {

using namespace xrotary;

const server::ClassEntry kClasses[] = {
    {CLSID_XSelKnob, "XRotary.XSelKnob", "", "XSelKnob", "Apartment", true, ClassFactory<CXSelKnob>::getClassObject},
    {CLSID_CKnobItem, "XRotary.CKnobItem", "", "CKnobItem", "Apartment", true, ClassFactory<CKnobItem>::getClassObject},
    {CLSID_colKnobItems, "XRotary.colKnobItems", "", "colKnobItems", "Apartment", true, nullptr},
    {CLSID_Appearance, "XRotary.Appearance", "", "Appearance", "Apartment", true, ClassFactory<Appearance>::getClassObject},
    {CLSID_Ticks, "XRotary.Ticks", "", "Ticks", "Apartment", true, ClassFactory<Ticks>::getClassObject},
};

const server::TypeLibEntry kTypeLib{LIBID_XRotary, 2, 2, "XRotary"};

} // namespace

DUVE_SERVER_EXPORTS(kClasses, &kTypeLib, RotaryObject::serverModule())
