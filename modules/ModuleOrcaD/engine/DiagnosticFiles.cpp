/*
 * Finds the folder for diagnostic files, turns text into a file name part and writes the file; the
 * three steps share no state and joining folder and name is left to the caller.
 */
#include "modules/ModuleOrcaD/engine/DiagnosticFiles.h"

#include "platform/com/AtomicFile.h"
#include "platform/com/Bstr.h"
#include "platform/modulebus/ModuleBus.h"
#include "platform/server/ComApi.h"

#include <cctype>
#include <system_error>

namespace module_orcad {

std::filesystem::path DiagnosticsFolder()
{
    ComPtr<IPlatformDiagnostics> diagnostics;
    if (SUCCEEDED(CoCreateInstance(CLSID_PlatformServices, nullptr, 0x17,
            IPlatformDiagnostics::iid, diagnostics.putVoid()))) {
        Bstr folder;
        if (SUCCEEDED(diagnostics->DiagnosticsFolder(folder.put())) && folder.length() > 0)
            return folder.utf8();
    }
    // The error_code overload does not throw, so a missing temporary folder ends in the current
    // directory.
    std::error_code error;
    const auto temporary = std::filesystem::temp_directory_path(error);
    return error ? std::filesystem::path(".") : temporary;
}

std::string SafeFileNamePart(std::string_view text)
{
    constexpr std::size_t kLongest = 32;
    std::string safe;
    for (char c : text.substr(0, kLongest)) {
        // isalnum needs a non-negative value, and the 0x80 limit drops letters a locale may add:
        // "A/é" in UTF-8 gives "A___".
        const auto u = static_cast<unsigned char>(c);
        safe += (std::isalnum(u) && u < 0x80) || c == '-' || c == '_' ? c : '_';
    }
    return safe;
}

bool WriteDiagnosticFile(const std::filesystem::path& path, std::string_view text)
{
    return WriteFileAtomically(path, text) == 0;
}

} // namespace module_orcad
