// The server entry points of Rera3DCtrl and what it registers: its controls.

#include "controls/Rera3DCtrl/CHorzHeader.h"
#include "controls/Rera3DCtrl/CPushButton.h"
#include "controls/Rera3DCtrl/CReraPanel.h"
#include "controls/Rera3DCtrl/CSeparatorLine.h"
#include "controls/Rera3DCtrl/CToggleButton.h"
#include "controls/Rera3DCtrl/CUpDownList.h"
#include "platform/com/ClassFactory.h"
#include "platform/server/ServerExports.h"

namespace {

// Each row ties a class id to its ProgID, its \"Apartment\" threading model and the function that
// hands out its class object. A row's template argument must be the class that implements the id
// beside it, since nothing here checks the pair. A new control needs a row of its own to be served
// and registered with the others.
const server::ClassEntry kClasses[] = {
    {rera3d::CLSID_PushButton, "Rera3DCtrlprj.PushButton", "", "PushButton", "Apartment", true,
        ClassFactory<CPushButton>::getClassObject},
    {rera3d::CLSID_ReraPanel, "Rera3DCtrlprj.ReraPanel", "", "ReraPanel", "Apartment", true,
        ClassFactory<CReraPanel>::getClassObject},
    {rera3d::CLSID_ToggleButton, "Rera3DCtrlprj.ToggleButton", "", "ToggleButton", "Apartment", true,
        ClassFactory<CToggleButton>::getClassObject},
    {rera3d::CLSID_HorzHeader, "Rera3DCtrlprj.HorzHeader", "", "HorzHeader", "Apartment", true,
        ClassFactory<CHorzHeader>::getClassObject},
    {rera3d::CLSID_SeparatorLine, "Rera3DCtrlprj.SeparatorLine", "", "SeparatorLine", "Apartment", true,
        ClassFactory<CSeparatorLine>::getClassObject},
    {rera3d::CLSID_UpDownList, "Rera3DCtrlprj.UpDownList", "", "UpDownList", "Apartment", true,
        ClassFactory<CUpDownList>::getClassObject},
};

const server::TypeLibEntry kTypeLib{rera3d::LIBID_Rera3DCtrlprj, 10, 3, "Rera 3D Controls"};

} // namespace

// The exports get the same module object that the controls reach through Rera3DObject, so both
// sides work on one counter.
DUVE_SERVER_EXPORTS(kClasses, &kTypeLib, Rera3DObject::serverModule())
