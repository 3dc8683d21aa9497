// The server entry points of XYqNavBar and what it registers: its one control and its property page.

#include "controls/XYqNavBar/CXCtrlNavigator.h"
#include "controls/XYqNavBar/GeneralXCtrlNav.h"
#include "platform/com/ClassFactory.h"
#include "platform/server/ServerExports.h"

namespace {

using xyqnavbar::CXCtrlNavigator;
using xyqnavbar::GeneralXCtrlNav;

const server::ClassEntry kClasses[] = {
    {xyqnavbar::CLSID_XCtrlNavigator, "XYqNavBar.XCtrlNavigator", "", "XCtrlNavigator", "Apartment", true,
        ClassFactory<CXCtrlNavigator>::getClassObject},
    {xyqnavbar::CLSID_GeneralXCtrlNav, "XYqNavBar.GeneralXCtrlNav", "", "GeneralXCtrlNav", "Apartment", false,
        ClassFactory<GeneralXCtrlNav>::getClassObject},
};

const server::TypeLibEntry kTypeLib{xyqnavbar::LIBID_XYqNavBar, 1, 0, "Rera YQ Navigation Bar"};

} // namespace

DUVE_SERVER_EXPORTS(kClasses, &kTypeLib, CXCtrlNavigator::serverModule())
