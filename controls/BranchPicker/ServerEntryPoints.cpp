// The server entry points of BranchPicker and what it registers: the tree-view selector.

#include "controls/BranchPicker/CTreeViewSelector.h"
#include "platform/com/ClassFactory.h"
#include "platform/server/ServerExports.h"

namespace {

using namespace branchpicker;

const server::ClassEntry kClasses[] = {
    {CLSID_TreeViewSelector, "BranchPicker.TreeViewSelector", "", "TreeViewSelector", "Apartment", true,
        ClassFactory<CTreeViewSelector>::getClassObject},
};

const server::TypeLibEntry kTypeLib{LIBID_BranchPicker, 4, 0, "Rera TreeView Selector 1.0"};

} // namespace

DUVE_SERVER_EXPORTS(kClasses, &kTypeLib, CTreeViewSelector::serverModule())
