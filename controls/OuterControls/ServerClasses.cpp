// The stand-ins under the ProgIDs their hosts create them by: the command button, the ribbon
// button, the tab strip, the common dialog, the list view, the image list, the system-information
// control, the titled panel and the tree view.

#include "controls/OuterControls/ServerClasses.h"

#include "controls/OuterControls/CCommonDialog.h"
#include "controls/OuterControls/CImageListControl.h"
#include "controls/OuterControls/CListView.h"
#include "controls/OuterControls/CSSCommand.h"
#include "controls/OuterControls/CSSRibbon.h"
#include "controls/OuterControls/CSSTab.h"
#include "controls/OuterControls/CSysInfo.h"
#include "controls/OuterControls/CTreeView.h"
#include "controls/OuterControls/CiPanelX.h"
#include "platform/com/ClassFactory.h"

namespace outercontrols {

namespace {

const server::ClassEntry kClasses[] = {
    {CLSID_SSCommand, "Threed.SSCommand", "", "SSCommand", "Apartment", true, ClassFactory<CSSCommand>::getClassObject},
    {CLSID_SSRibbon, "Threed.SSRibbon", "", "SSRibbon", "Apartment", true, ClassFactory<CSSRibbon>::getClassObject},
    {CLSID_SSTab, "TabDlg.SSTab", "", "SSTab", "Apartment", true, ClassFactory<CSSTab>::getClassObject},
    {CLSID_CommonDialog, "MSComDlg.CommonDialog", "", "CommonDialog", "Apartment", true,
        ClassFactory<CCommonDialog>::getClassObject},
    {CLSID_ListView, "MSComctlLib.ListViewCtrl", "", "ListView", "Apartment", true,
        ClassFactory<CListView>::getClassObject},
    {CLSID_ImageList, "MSComctlLib.ImageListCtrl", "", "ImageList", "Apartment", true,
        ClassFactory<CImageListControl>::getClassObject},
    {CLSID_iPanelX, "iProfessional.iPanelX", "", "iPanelX", "Apartment", true, ClassFactory<CiPanelX>::getClassObject},
    {CLSID_SysInfo, "SysInfoLib.SysInfo", "", "SysInfo", "Apartment", true, ClassFactory<CSysInfo>::getClassObject},
    {CLSID_TreeView, "MSComctlLib.TreeCtrl", "", "TreeView", "Apartment", true,
        ClassFactory<CTreeView>::getClassObject},
};

const server::TypeLibEntry kTypeLib {LIBID_OuterControls, 1, 0, "OuterControls"};

} // namespace

std::span<const server::ClassEntry> serverClasses()
{
    return kClasses;
}

const server::TypeLibEntry* serverTypeLib()
{
    return &kTypeLib;
}

} // namespace outercontrols
