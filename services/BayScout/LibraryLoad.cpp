// What loading and unloading the library does, in this order: the signature registries, the
// marker, the error manager with its handlers, then the log writer; on unload the log viewer's
// closing notice, then the manager, then the marker and the registries.

#include "services/BayScout/CErrorManager.h"
#include "services/BayScout/FrameworkMarker.h"
#include "services/BayScout/LogWriter.h"

namespace ReraError {

const CFrameworkMarker& frameworkMarker()
{
    static const CFrameworkMarker marker;
    return marker;
}

namespace {

class LibraryLoad {
public:
    LibraryLoad()
    {
        signatureRegistry(kBaseSignature);
        frameworkMarker();
        CErrorManager::GetInstance();
        StartLogViewer();
    }
    ~LibraryLoad()
    {
        StopLogViewer();
        CErrorManager::DeleteInstance();
    }
    LibraryLoad(const LibraryLoad&) = delete;
    LibraryLoad& operator=(const LibraryLoad&) = delete;
};

const LibraryLoad g_libraryLoad;

} // namespace
} // namespace ReraError
