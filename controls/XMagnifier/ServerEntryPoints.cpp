// The server entry points of XMagnifier and what it registers: its one control.

#include "controls/XMagnifier/CZoomControl.h"
#include "platform/com/ClassFactory.h"
#include "platform/server/ServerExports.h"

namespace {

using xmagnifier::CZoomControl;

const server::ClassEntry kClasses[] = {
    {xmagnifier::CLSID_ZoomControl, "XMagnifier.ZoomControl", "", "ZoomControl", "Apartment", true,
        ClassFactory<CZoomControl>::getClassObject},
};

const server::TypeLibEntry kTypeLib{xmagnifier::LIBID_XMagnifier, 1, 2, "Rera Zoom Control 1.0"};

} // namespace

DUVE_SERVER_EXPORTS(kClasses, &kTypeLib, CZoomControl::serverModule())
