/*
 * Reads from the registry where the log viewer's program is and how long to wait, with defaults
 * for what is absent there.
 */
#include "services/BayScout/LogViewerSettings.h"

#include "platform/registry/RegistryHelpers.h"
#include "platform/server/Registration.h"
#include "services/BayScout/LogViewerProtocol.h"

#include <filesystem>

namespace bayscout {
namespace {

std::string programNextToLibrary()
{
    // The address of a function in this library identifies the module whose folder is wanted.
    const std::filesystem::path library = server::modulePathOf(reinterpret_cast<const void*>(&readLogViewerSettings));
    return (library.parent_path() / kLogViewerProgram).string();
}

} // namespace

LogViewerSettings readLogViewerSettings()
{
    LogViewerSettings settings;
    auto path = registry::readString(HKEY_LOCAL_MACHINE, kBayScoutKey, kLogViewerPathValue);
    // An empty value counts as missing.
    settings.path = path && !path->empty() ? *path : programNextToLibrary();
    if (auto wait = registry::readDword(HKEY_LOCAL_MACHINE, kBayScoutKey, kLogViewerWaitValue))
        settings.wait = std::chrono::milliseconds(*wait);
    return settings;
}

} // namespace bayscout
