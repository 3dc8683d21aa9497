// The server entry points of MarkupStash and what it registers.

#include "files/MarkupStash/CMarkupStash.h"
#include "platform/com/ClassFactory.h"
#include "platform/server/ServerExports.h"

namespace {

// Each entry gives the versioned ProgID before the version-independent one. "Both" is the COM
// threading model that lets single- and multithreaded apartments create the object directly.
const server::ClassEntry kClasses[] = {
    { CLSID_MarkupStash, "Rera.MarkupStash.MarkupStash.1", "Rera.MarkupStash.MarkupStash", "Rera MarkupStash Class", "Both",
        true, ClassFactory<CMarkupStash>::getClassObject },
};

const server::TypeLibEntry kTypeLib { LIBID_MarkupStash, 1, 0, "Rera MarkupStash 1.0 Type Library" };

} // namespace

// Passes the address of kTypeLib, which works because both tables have static lifetime.
DUVE_SERVER_EXPORTS(kClasses, &kTypeLib, MarkupStashModule::serverModule())
