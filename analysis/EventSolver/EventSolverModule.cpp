/*
 * Holds what the server's classes share: the module object, the texts behind the status codes, the
 * translation of engine results into those codes, and the version stamp. An engine result goes
 * through RaiseEngineResult, which lets 0 pass and raises anything else under the code
 * TranslateEngineResult picks, with the description taken from messageTable. GetSoftwareStamp
 * finds the library from an address inside it and reads the version from its file. The module
 * object and the table are built on first use and then shared by all callers.
 */
#include "analysis/EventSolver/EventSolverModule.h"

#include "analysis/EventSolver/engine/EngineCodes.h"
#include "platform/com/Bstr.h"
#include "platform/resources/ResourceApi.h"
#include "platform/win/WinApi.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

namespace event_solver {

// The function-local static is built on the first call, with thread-safe initialisation, so code
// that runs during static initialisation elsewhere can call this without depending on the order of
// source files.
ServerModule& serverModule()
{
    static ServerModule module;
    return module;
}

// Each text ends with %0 so that a formatted description carries no line break.
const MessageTable& messageTable()
{
    // The inserts in a text must match the arguments given to RaiseError in number and type. The
    // text of 0xC0040402 takes an int through %1!d!, and that of 0xC0040413 takes a string through
    // %1!s!. Each code has its top bit set, so FAILED() holds for it.
    static const MessageTable table{
        {0xC0040400, "No trace has been given.%0"},
        {0xC0040401, "No event table has been given to manage.%0"},
        {0xC0040402, "Unknown error received from analysis.  Code: %1!d!.%0"},
        {0xC0040403, "This event cannot be inserted at this location.%0"},
        {0xC0040404, "This event cannot be deleted.%0"},
        {0xC0040405, "There is not enough events in the list.%0"},
        {0xC0040406, "No reference trace has been given.%0"},
        {0xC0040407, "No current trace has been given.%0"},
        {0xC0040408, "No trace A->B has been given.%0"},
        {0xC0040409, "No trace B->A has been given.%0"},
        {0xC004040A, "The traces do not have the same range.%0"},
        {0xC004040B, "The traces have incompatible pulse width.%0"},
        {0xC004040C, "The traces do not have the same wavelength.%0"},
        {0xC004040D, "The traces do not have the acquisition offset.%0"},
        {0xC004040E, "The trace A->B contain too few events.%0"},
        {0xC004040F, "The trace B->A contain too few events.%0"},
        {0xC0040410, "Invalid cursor positions.%0"},
        {0xC0040411, "Unable to find both spans in the event table of the trace.  Both spans must be set to perform "
                     "this operation.%0"},
        {0xC0040412, "The span start position can't be after the span end position.%0"},
        {0xC0040413, "Unable to insert span at the position %1!s!.%0"},
        {0xC0040414, "No bidirectional reference fiber has been given.%0"},
        {0xC0040415, "No bidirectional current fiber has been given.%0"},
        {0xC0040416, "No bidirectional trace has been given.%0"},
        {0xC0040417, "At least one of the traces is not a mono-mode type fiber (A or B).%0"},
        {0xC0040418, "Reference trace must be analysed to perform this operation.%0"},
        {0xC0040419, "Invalid argument 1, must be the reference trace or the reference bidir trace.%0"},
        {0xC004041A, "Invalid argument 2, must be the reference physical event or reference bidir physical event.%0"},
        {0xC004041B, "Invalid argument 3, must be the current trace or the current bidir trace.%0"},
        {0xC004041C, "Invalid argument 4, must be the current physical event or current bidir physical event.%0"},
        {0xC004041D, "Incompatible arguments, argument 2 is incompatible with argument 1. If you use reference trace, "
                     "use reference physical event and not reference bidir physical event.%0"},
        {0xC004041E, "Incompatible arguments, argument 2 is incompatible with argument 1. If you use reference bidir "
                     "trace, use reference bidir physical event and not reference physical event.%0"},
        {0xC004041F, "Incompatible arguments, argument 4 is incompatible with argument 3. If you use current trace, use "
                     "current physical event and not current bidir physical event.%0"},
        {0xC0040420, "Incompatible arguments, argument 4 is incompatible with argument 3. If you use current bidir "
                     "trace, use current bidir physical event and not current current physical event.%0"},
        {0xC0040421, "Invalid argument, argument 2 and/or 4 must valid physical event( != NULL).%0"},
        {0xC0040422, "The Event position to insert is farther than the trace length.%0"},
        {0xC0040423, "Can not use singlemode trace with multimode trace for this operation.%0"},
        {0xC0041000, "No trace has been given.%0"},
        {0xC0041001, "Not enough dynamic range.%0"},
        {0xC0041002, "Unable to find the end of fiber.%0"},
        {0xC0041003, "Events has been detected in the launch cable.%0"},
        {0xC0041004, "The launch cable is too short.%0"},
        {0xC0041005, "The fiber level has moved.%0"},
        {0xC0041006, "The reflectance in the launch cable is too strong.%0"},
        {0xC0041007, "The fiber level is too low.%0"},
        {0xC0047000, "The expected injection value in the trace is invalid.%0"},
        {0xC0047001, "The injection level value in the trace is invalid.%0"},
        {0xC0047002, "The RMS noise value in the trace is invalid.%0"},
        {0xC0047003, "The display range value in the trace is invalid.%0"},
        {0xC0047004, "The range start value in the trace is invalid.%0"},
        {0xC0047005, "The range end value in the trace is invalid.%0"},
        {0xC0047006, "The DeltaT value in the trace is invalid.%0"},
        {0xC0047007, "The saturation level value in the trace is invalid.%0"},
        {0xC0047008, "The base clock period value in one of the acquisition data is invalid.%0"},
        {0xC0047009, "The pulse width value in one of the acquisition data is invalid.%0"},
        {0xC004700A, "The pulse rise time value in one of the acquisition data is invalid.%0"},
        {0xC004700B, "The pulse fall time value in one of the acquisition data is invalid.%0"},
        {0xC004700C, "The bandwidth value in one of the acquisition data is invalid.%0"},
        {0xC004700D, "The wavelength value in one of the acquisition data is invalid.%0"},
        {0xC004700E, "The number of averages in one of the acquisition data is invalid.%0"},
        {0xC004700F, "The used portion start value in one of the acquisition data is invalid.%0"},
        {0xC0047010, "The used portion end value in one of the acquisition data is invalid.%0"},
        {0xC0047011, "The fresnel correction value in one of the acquisition data is invalid.%0"},
        {0xC0047012, "The number of phases in one of the acquisition data is invalid.%0"},
        {0xC0047013, "The number of added sample decimation in one of the acquisition data is invalid.%0"},
        {0xC0047014, "The pulse sampling delay value in one of the acquisition data is invalid.%0"},
        {0xC0047015, "The high bandwidth filter value in one of the acquisition data is invalid.%0"},
        {0xC0047016, "The low bandwidth filter value in one of the acquisition data is invalid.%0"},
        {0xC0047017, "The speckle noise value in one of the acquisition data is invalid.%0"},
    };
    return table;
}

// Must not be called for success: 0 has no case of its own here and would come back as an error.
// RaiseEngineResult filters it out first.
HRESULT TranslateEngineResult(int engineResult)
{
    using namespace DuveSignalProcessing;
    // A result with any of bits 16 to 28 set is taken as a complete status code and returned
    // unchanged: 0xC0041002 leaves 0x00040000 under the mask. 0xF103 leaves 0 and goes on to the
    // switch. So does 0x80004005, because its facility is 0. A small negative result such as -1
    // has all these bits set and is passed through as it is. The cast keeps the test on unsigned
    // bits.
    if (static_cast<std::uint32_t>(engineResult) & 0x1FFF0000u)
        return static_cast<HRESULT>(engineResult);
    // These are the engine's short codes, each mapped to a server code that has its own text in
    // the table.
    switch (engineResult) {
    case kCannotInsertEvent:
        return hresultOf(0xC0040403);
    case kCannotDeleteEvent:
        return hresultOf(0xC0040404);
    case kNotEnoughEvents:
        return hresultOf(0xC0040405);
    case 0xF103:
        return hresultOf(0xC004040A);
    case 0xF104:
        return hresultOf(0xC004040B);
    case 0xF105:
        return hresultOf(0xC004040C);
    case 0xF107:
        return hresultOf(0xC004040D);
    case 0xF201:
        return hresultOf(0xC004040E);
    case 0xF202:
        return hresultOf(0xC004040F);
    // A short code without a case still raises an error; its number survives because
    // RaiseEngineResult passes it on as an insert.
    default:
        return E_UNKNOWN_ANALYSIS_ERROR;
    }
}

void RaiseEngineResult(int engineResult)
{
    // The raw result goes along as an insert for every code, but only the text of
    // E_UNKNOWN_ANALYSIS_ERROR prints it. An unmapped result of 7 would read "Code: 7.".
    if (engineResult != 0)
        RaiseError(TranslateEngineResult(engineResult), engineResult);
}

namespace {

// Must be called directly after the failing call, since any system call in between may overwrite
// the last error. Error 2, for example, is raised as 0x80070002.
[[noreturn]] void RaiseLastError()
{
    throwError(&messageTable(), HRESULT_FROM_WIN32(GetLastError()));
}

// Any address inside this library finds its module.
const int kModuleAnchor = 0;

} // namespace

std::u16string GetSoftwareStamp()
{
    HMODULE module = nullptr;
    // With the FROM_ADDRESS flag the name parameter is read as an address and not as a string,
    // hence the cast. Passing a null name instead would find the host program, not this library.
    const auto* address = reinterpret_cast<LPCWSTR>(&kModuleAnchor);
    // UNCHANGED_REFCOUNT leaves the module's load count alone, so no FreeLibrary is owed on any
    // path out of this function.
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
            address, &module))
        RaiseLastError();
    char16_t path[260] = {};
    if (GetModuleFileNameW(module, path, 260) == 0)
        RaiseLastError();
    DWORD handle = 0;
    // A size of 0 is raised as the system error. The empty stamp is returned only further down,
    // when the data was read but holds no usable root block.
    const DWORD size = GetFileVersionInfoSizeW(path, &handle);
    if (size == 0)
        RaiseLastError();
    std::vector<BYTE> block(size);
    if (!GetFileVersionInfoW(path, handle, size, block.data()))
        RaiseLastError();
    // The query returns a pointer into block and allocates nothing, so there is nothing to free,
    // but block must outlive every use of value.
    LPVOID value = nullptr;
    UINT length = 0;
    // The backslash asks for the root block, which holds the fixed version numbers. The length
    // test keeps the copy below from reading past a block that is too short.
    if (!VerQueryValueW(block.data(), u"\\", &value, &length) || length < sizeof(VS_FIXEDFILEINFO))
        return {};
    VS_FIXEDFILEINFO fixed;
    // Copying out of the byte buffer avoids relying on its alignment for the structure.
    std::memcpy(&fixed, value, sizeof fixed);
    const std::filesystem::path file{std::u16string(path)};
    // The longest text is a space, four numbers of up to five digits and three dots, 24 characters
    // plus the terminator, so 64 is enough.
    char text[64];
    std::snprintf(text, sizeof text, " %u.%u.%u.%u", unsigned(fixed.dwFileVersionMS >> 16),
        unsigned(fixed.dwFileVersionMS & 0xFFFF), unsigned(fixed.dwFileVersionLS >> 16),
        unsigned(fixed.dwFileVersionLS & 0xFFFF));
    // Stem plus extension is the file name without its directory; the space that starts text
    // separates it from the version.
    return file.stem().u16string() + file.extension().u16string() + utf8ToUtf16(text);
}

} // namespace event_solver
