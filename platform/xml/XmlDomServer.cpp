// The XML document class as a server library, so that clients create documents through the
// registry as they would the system's own XML library.

#include "platform/com/ClassFactory.h"
#include "platform/server/ServerExports.h"
#include "platform/xml/CXmlDocument.h"

namespace {

const server::ClassEntry kClasses[] = {
    { CLSID_DOMDocument, "Msxml2.DOMDocument.3.0", "Msxml2.DOMDocument", "XML DOM Document 3.0", "Both", true,
        ClassFactory<CXmlDocument>::getClassObject },
};

const server::TypeLibEntry kTypeLib { LIBID_MSXML2, 3, 0, "MSXML 3.0 Type Library" };

} // namespace

// Documents count in the process's module: their code lives in platform_xml, which this library
// keeps loaded.
DUVE_SERVER_EXPORTS(kClasses, &kTypeLib, ServerModule::process())
