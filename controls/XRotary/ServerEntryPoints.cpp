// The server entry points of XRotary and what it registers: the knob and its item classes; the
// collection comes from the knob, an item may be made by a host.

#include "controls/XRotary/CKnobItem.h"
#include "controls/XRotary/CXSelKnob.h"
#include "platform/com/ClassFactory.h"
#include "platform/server/ServerExports.h"

namespace {

using namespace xrotary;

const server::ClassEntry kClasses[] = {
    {CLSID_XSelKnob, "XRotary.XSelKnob", "", "XSelKnob", "Apartment", true, ClassFactory<CXSelKnob>::getClassObject},
    {CLSID_CKnobItem, "XRotary.CKnobItem", "", "CKnobItem", "Apartment", true, ClassFactory<CKnobItem>::getClassObject},
    {CLSID_colKnobItems, "XRotary.colKnobItems", "", "colKnobItems", "Apartment", true, nullptr},
};

const server::TypeLibEntry kTypeLib{LIBID_XRotary, 2, 2, "XRotary"};

} // namespace

DUVE_SERVER_EXPORTS(kClasses, &kTypeLib, RotaryObject::serverModule())
