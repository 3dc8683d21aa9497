// The server entry points of XPathField and what it registers: the file-name field.

#include "controls/XPathField/CXFileName.h"
#include "platform/com/ClassFactory.h"
#include "platform/server/ServerExports.h"

namespace {

using namespace xpathfield;

const server::ClassEntry kClasses[] = {
    {CLSID_XFileName, "XPathField.XFileName", "", "XFileName", "Apartment", true, ClassFactory<CXFileName>::getClassObject},
};

const server::TypeLibEntry kTypeLib{LIBID_XPathField, 1, 0, "XPathField"};

} // namespace

DUVE_SERVER_EXPORTS(kClasses, &kTypeLib, CXFileName::serverModule())
