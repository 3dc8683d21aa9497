// The server entry points of the shell's application registry.

#include "platform/com/ClassFactory.h"
#include "platform/server/ServerExports.h"
#include "platform/shell/CShellAppRegistry.h"

namespace {

// Values are given by position, so their order must follow the fields of ClassEntry.
const server::ClassEntry kClasses[] = {
    {CLSID_ShellAppRegistry, "LaunchTicket.ShellAppRegistry", "", "ShellAppRegistry Class", "Apartment", true,
        ClassFactory<CShellAppRegistry>::getClassObject},
};

const server::TypeLibEntry kTypeLib{LIBID_LaunchTicketLib, 1, 0, "LaunchTicket 1.0 Type Library"};

} // namespace

// Uses the module that CShellAppRegistry and its answer object also return, so all three share
// one.
DUVE_SERVER_EXPORTS(kClasses, &kTypeLib, CShellAppRegistry::serverModule())
