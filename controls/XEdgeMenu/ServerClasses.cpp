// The side menu, its tab item and collection classes, which clients may create, and its two
// property pages.

#include "controls/XEdgeMenu/ServerClasses.h"

#include "controls/XEdgeMenu/CAppSideMenu.h"
#include "controls/XEdgeMenu/CTab.h"
#include "controls/XEdgeMenu/CTabs.h"
#include "controls/XEdgeMenu/GeneralPage.h"
#include "controls/XEdgeMenu/TabsPage.h"
#include "platform/com/ClassFactory.h"

namespace xedgemenu {

namespace {

// Each row ties a class id and its ProgID to the factory that creates the class. Apartment is
// COM's single-threaded model: an object is called on the thread of the apartment it was created
// in. A new creatable class needs a row here.
const server::ClassEntry kClasses[] = {
    {CLSID_AppSideMenu, "XEdgeMenu.AppSideMenu", "", "AppSideMenu", "Apartment", true,
        ClassFactory<CAppSideMenu>::getClassObject},
    {CLSID_CTab, "XEdgeMenu.CTab", "", "CTab", "Apartment", true, ClassFactory<CTab>::getClassObject},
    {CLSID_CTabs, "XEdgeMenu.CTabs", "", "CTabs", "Apartment", true, ClassFactory<CTabs>::getClassObject},
    {CLSID_General, "XEdgeMenu.General", "", "General", "Apartment", true, ClassFactory<CGeneralPage>::getClassObject},
    {CLSID_Tabs, "XEdgeMenu.Tabs", "", "Tabs", "Apartment", true, ClassFactory<CTabsPage>::getClassObject},
};

const server::TypeLibEntry kTypeLib {LIBID_XEdgeMenu, 2, 3, "RERA XEdgeMenu 1.0"};

} // namespace

// The span refers to the static table, so it stays valid while the server is loaded.
std::span<const server::ClassEntry> serverClasses()
{
    return kClasses;
}

// Points to static data, which the caller must not free.
const server::TypeLibEntry* serverTypeLib()
{
    return &kTypeLib;
}

} // namespace xedgemenu
