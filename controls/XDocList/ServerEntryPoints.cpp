// The server entry points of XDocList and what it registers: the file list.

#include "controls/XDocList/CXDocList.h"
#include "platform/com/ClassFactory.h"
#include "platform/server/ServerExports.h"

namespace {

using namespace xdoclist;

const server::ClassEntry kClasses[] = {
    {CLSID_XDocList, "XDocListLib.XDocList", "", "XDocList", "Apartment", true, ClassFactory<CXDocList>::getClassObject},
};

const server::TypeLibEntry kTypeLib{LIBID_XDocListLib, 1, 1, "Rera File List Control 1.0"};

} // namespace

DUVE_SERVER_EXPORTS(kClasses, &kTypeLib, CXDocList::serverModule())
