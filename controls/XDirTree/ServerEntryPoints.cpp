// The server entry points of XDirTree and what it registers: the folder tree.

#include "controls/XDirTree/CReraFolderTree.h"
#include "platform/com/ClassFactory.h"
#include "platform/server/ServerExports.h"

namespace {

using namespace xdirtree;

const server::ClassEntry kClasses[] = {
    {CLSID_ReraFolderTree, "XDirTree.ReraFolderTree", "", "ReraFolderTree", "Apartment", true,
        ClassFactory<CReraFolderTree>::getClassObject},
};

const server::TypeLibEntry kTypeLib{LIBID_XDirTree, 1, 0, "Rera XDirTree"};

} // namespace

DUVE_SERVER_EXPORTS(kClasses, &kTypeLib, CReraFolderTree::serverModule())
