// The server entry points of XPresetSheet and what it registers: the two profile controls, the
// profile class and the property page both controls name.

#include "controls/XPresetSheet/XCtrlsProfiles.h"
#include "controls/XPresetSheet/XCtrlsProfilesPP.h"
#include "controls/XPresetSheet/XSetCtrlsEnabled.h"
#include "platform/com/ClassFactory.h"
#include "platform/server/ServerExports.h"

namespace {

using namespace xpresetsheet;

const server::ClassEntry kClasses[] = {
    {CLSID_XCtrlsProfiles, "XPresetSheet.XCtrlsProfiles", "", "XCtrlsProfiles", "Apartment", true,
        ClassFactory<XCtrlsProfiles>::getClassObject},
    {CLSID_XSetCtrlsEnabled, "XPresetSheet.XSetCtrlsEnabled", "", "XSetCtrlsEnabled", "Apartment", true,
        ClassFactory<XSetCtrlsEnabled>::getClassObject},
    {CLSID_CProfile, "XPresetSheet.CProfile", "", "CProfile", "Apartment", true, ClassFactory<CProfile>::getClassObject},
    {CLSID_XCtrlsProfilesPP, "XPresetSheet.XCtrlsProfilesPP", "", "XCtrlsProfilesPP", "Apartment", false,
        ClassFactory<XCtrlsProfilesPP>::getClassObject},
};

const server::TypeLibEntry kTypeLib{LIBID_XPresetSheet, 1, 0, "XPresetSheet"};

} // namespace

DUVE_SERVER_EXPORTS(kClasses, &kTypeLib, XPresetSheetObject::serverModule())
