// The server entry points of HiveFile and what it registers.

#include "files/HiveFile/RegistryFile.h"
#include "files/HiveFile/RegistryPropertyBag.h"
#include "platform/com/ClassFactory.h"
#include "platform/server/ServerExports.h"

namespace {

// Describes the two creatable classes and the type library in tables that the export macro takes
// together with the module's object counter. Each class entry pairs a CLSID and its ProgIDs with
// the factory function that creates the class.
const server::ClassEntry kClasses[] = {
    { CLSID_RegistryFile, "RERA.HiveFile.RegistryFile.1", "RERA.HiveFile.RegistryFile", "Rera RegistryFile Class", "Both",
        true, ClassFactory<CRegistryFile>::getClassObject },
    { CLSID_RegistryPropertyBag, "Rera.HiveFile.RegistryPropertyBag.1", "Rera.HiveFile.RegistryPropertyBag",
        "Rera RegistryPropertyBag Class", "Both", false, ClassFactory<CRegistryPropertyBag>::getClassObject },
};

// Version 1.0 is given here as numbers and again in the title, so the two have to change together.
const server::TypeLibEntry kTypeLib { LIBID_HiveFile, 1, 0, "Rera HiveFile 1.0 Type Library" };

} // namespace

DUVE_SERVER_EXPORTS(kClasses, &kTypeLib, HiveFileModule::serverModule())
