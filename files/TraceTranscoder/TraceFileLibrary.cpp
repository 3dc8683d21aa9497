/*
 * Opens the file-access library once and hands out a table of typed pointers to its functions. The
 * two macro lists of the header drive the binding, so a name added there is declared and bound
 * without a change here. The outcome of the first call is kept for the process, a failure
 * included: later calls raise the same error without another attempt.
 */
#include "files/TraceTranscoder/TraceFileLibrary.h"

#include "files/TraceTranscoder/TranscoderErrors.h"

#include <dlfcn.h>

#include <filesystem>
#include <type_traits>

namespace transcoder {
namespace {

// The folder of the module holding this function: the converter's own.
std::filesystem::path ownFolder()
{
    Dl_info info {};
    if (::dladdr(reinterpret_cast<void*>(&ownFolder), &info) == 0 || !info.dli_fname)
        return {};
    return std::filesystem::path(info.dli_fname).parent_path();
}

struct LoadedLibrary {
    TraceFileFunctions functions;
    bool loaded = false;
};

LoadedLibrary loadLibrary()
{
    LoadedLibrary library;
    const auto path = ownFolder() / kTraceFileLibraryName;
    // Kept for the life of the process, as the converter's module keeps it.
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return library;
    bool complete = true;
    // `complete` stays false after the first name that is not found; the remaining names are still
    // bound.
    const auto bind = [&](auto& function, const char* name) {
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(::dlsym(handle, name));
        complete = complete && function;
    };
#define TRANSCODER_TFIO_BIND_VALUE(Name)                                                                 \
    bind(library.functions.data_Get##Name, "data_Get" #Name);                                            \
    bind(library.functions.data_Set##Name, "data_Set" #Name);
    TRANSCODER_TFIO_VALUES(TRANSCODER_TFIO_BIND_VALUE)
#undef TRANSCODER_TFIO_BIND_VALUE
#define TRANSCODER_TFIO_BIND(name) bind(library.functions.name, #name);
    TRANSCODER_TFIO_FUNCTIONS(TRANSCODER_TFIO_BIND)
#undef TRANSCODER_TFIO_BIND
    if (!complete)
        return library;
    // These calls go through the bound pointers, so they must come after the completeness check:
    // with a name missing, one of them could be null.
    library.functions.file_SetGroupFilter(1);
    library.functions.file_SetIsAllowToLoadBidirFile(1);
    library.functions.file_SetIsAllowToLoadOldAndCompetitorFile(1);
    library.loaded = true;
    return library;
}

} // namespace

const TraceFileFunctions& TraceFileLibrary()
{
    // The language runs this initialisation once, even when several threads make the first call
    // together.
    static const LoadedLibrary library = loadLibrary();
    if (!library.loaded)
        raiseTranscoderError(E_CANNOT_LOAD_LIBRARY, std::string(kTraceFileLibraryName));
    return library.functions;
}

} // namespace transcoder
