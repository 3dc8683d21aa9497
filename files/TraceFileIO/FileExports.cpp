// The file_ exports: slots, options, loading, saving and copying acquisitions between slots.

#include "files/TraceFileIO/CTraceFileIOApp.h"
#include "files/TraceFileIO/FileImage.h"
#include "files/TraceFileIO/FileTypeDetection.h"
#include "files/TraceFileIO/ReadProblem.h"
#include "files/TraceFileIO/SystemErrors.h"
#include "files/TraceFileIO/TraceFileHelpers.h"
#include "files/TraceFileIO/TraceFileIO.h"
#include "platform/com/WindowsError.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kLongestFileName = 80;

LibraryOptions& options()
{
    return LibraryOptions::instance();
}

// Only the name and the extension are counted, not the directory; a sum of exactly 80 still
// passes.
bool nameTooLong(const char* path)
{
    const auto parts = SplitPath(path);
    return parts.name.size() + parts.extension.size() > kLongestFileName;
}

// Reads the file and detects its type: 0, or the error of opening or reading it.
std::uint32_t examine(const char* path, std::vector<std::uint8_t>& bytes, std::time_t& modified, DetectedType& detected)
{
    if (!path)
        return WindowsErrorOf(ENOENT);
    if (nameTooLong(path))
        return TFIO_ERROR_NAME_TOO_LONG;
    if (auto error = ReadFileImage(path, bytes, modified))
        return error;
    // An unrecognised file is no error at this point: the result stays 0 and the caller must look
    // at the detected type.
    detected = DetectFileType(bytes, options().groupFilter.load());
    return 0;
}

// Puts the suffix before the last point: trace.sor with _1310 becomes trace_1310.sor. A path
// without a point gets it at the end.
std::string withSuffix(const std::string& path, const std::string& suffix)
{
    const auto point = path.rfind('.');
    if (point == std::string::npos)
        return path + suffix;
    return path.substr(0, point) + suffix + path.substr(point);
}

std::string wavelengthSuffix(const AcquisitionEntry& entry)
{
    char text[32];
    std::snprintf(text, sizeof text, "_%.0f", static_cast<double>(entry.header.Wavelength));
    return text;
}

// Lists the files one save produces, with the plain path always last, so the list is never empty.
// A type 6 trace with several acquisitions gets one name per acquisition in formats 3, 7 and 8, or
// one per pair in format 6 when there are more than two. A type 7 trace gets _AB and _BA names in
// formats 3 and 5 to 8.
std::vector<std::string> outputNames(const TraceFileData* trace, const std::string& path, std::int32_t format)
{
    std::vector<std::string> names;
    if (trace && trace->header && trace->acquisitions.size() > 1) {
        const auto& list = trace->acquisitions;
        const auto type = trace->header->FileType;
        if (type == 6 && (format == 3 || format == 7 || format == 8)) {
            for (const auto& entry : list)
                names.push_back(withSuffix(path, wavelengthSuffix(*entry)));
        } else if (type == 6 && format == 6 && list.size() > 2) {
            // Three acquisitions at 1310, 1550 and 1625 give the suffixes _13101550 and _1625:
            // substr(1) drops the second underscore, and the last of an odd number stands alone.
            for (std::size_t a = 0; a < list.size(); a += 2) {
                auto suffix = wavelengthSuffix(*list[a]);
                if (a + 1 < list.size())
                    suffix += wavelengthSuffix(*list[a + 1]).substr(1);
                names.push_back(withSuffix(path, suffix));
            }
        }
    }
    if (trace && trace->header && trace->header->FileType == 7 && (format == 3 || (format >= 5 && format <= 8))) {
        names.push_back(withSuffix(path, "_AB"));
        names.push_back(withSuffix(path, "_BA"));
    }
    names.push_back(path);
    return names;
}

std::uint32_t saveFiles(const std::string& path, std::int32_t format, bool overwrite)
{
    auto& library = CTraceFileIOApp::current();
    auto* slot = library.slot();
    auto access = library.access();
    const auto names = outputNames(access.trace(), path, format);
    for (std::size_t i = 0; i < names.size(); ++i) {
        // SaveByFormat works from the selection, so with several names it moves along with the
        // list. With a single name the client's selection is left as it is.
        if (names.size() > 1)
            access.selectAcquisition(static_cast<std::int32_t>(i));
        if (!overwrite && FileExists(names[i]))
            return TFIO_ERROR_FILE_EXISTS;
        std::vector<std::uint8_t> file;
        if (auto error = SaveByFormat(access, format, static_cast<std::int32_t>(i), file))
            return error;
        if (auto error = WriteFileImage(names[i], file, overwrite))
            return error;
        // Only format 0 counts as saving the trace itself; after the others the slot keeps its
        // modified and old-version flags.
        if (format == 0 && slot) {
            slot->modified = 0;
            slot->oldVersion = 0;
        }
    }
    return 0;
}

// An entry owns its sub-events through pointers, so each is copied into a new one and the two
// events share nothing. The bound keeps a SubEventCount larger than the table from reading past
// its end, and empty places stay empty.
std::unique_ptr<EventEntry> copyEvent(const EventEntry& source)
{
    auto copy = std::make_unique<EventEntry>();
    copy->record = source.record;
    const auto count = std::min<std::size_t>(source.record.SubEventCount, kSubEventPlaces);
    for (std::size_t s = 0; s < count; ++s) {
        if (source.subEvents[s])
            copy->subEvents[s] = std::make_unique<SubEventRecord>(*source.subEvents[s]);
    }
    return copy;
}

} // namespace

TFIO_API std::int32_t file_SetCurrentIndex(std::int32_t slot)
{
    return CTraceFileIOApp::current().selectSlot(slot);
}

TFIO_API std::int32_t file_GetCurrentIndex(void)
{
    return CTraceFileIOApp::current().currentSlot();
}

TFIO_API std::int32_t file_FindNextAvailableIndex(void)
{
    return CTraceFileIOApp::current().findFreeSlot();
}

TFIO_API std::int32_t file_ClearMemoryOfIndex(std::int32_t slot)
{
    auto& library = CTraceFileIOApp::current();
    // An index outside the slots is not refused: it goes on as selectSlot(-1), and that result is
    // returned.
    if (!isSlotIndex(slot))
        return library.selectSlot(-1);
    library.clearSlot(slot);
    return library.currentSlot();
}

TFIO_API std::int32_t file_SwapIndex(std::int32_t slotA, std::int32_t slotB)
{
    auto& library = CTraceFileIOApp::current();
    if (!isSlotIndex(slotA) || !isSlotIndex(slotB))
        return -1;
    library.swapSlots(slotA, slotB);
    return library.currentSlot();
}

TFIO_API std::int32_t file_GetFileGroup(void)
{
    auto* slot = CTraceFileIOApp::current().slot();
    return slot && slot->state == 1 ? 1 : 0;
}

TFIO_API std::int32_t file_IsModify(void)
{
    auto* slot = CTraceFileIOApp::current().slot();
    return slot ? slot->modified : 0;
}

TFIO_API void file_SetIsModifyState(std::int32_t flag)
{
    if (auto* slot = CTraceFileIOApp::current().slot())
        slot->modified = flag;
}

TFIO_API std::int32_t file_IsOldFileVersion(void)
{
    auto* slot = CTraceFileIOApp::current().slot();
    return slot ? slot->oldVersion : 0;
}

TFIO_API void file_SetIsOldFileVersion(std::int32_t flag)
{
    if (auto* slot = CTraceFileIOApp::current().slot())
        slot->oldVersion = flag;
}

// The address belongs to the slot's own string and holds only until the name changes, for example
// by file_SetName. Without a slot it is an empty text, never null.
TFIO_API const char* file_GetName(void)
{
    auto* slot = CTraceFileIOApp::current().slot();
    return slot ? slot->name.c_str() : "";
}

TFIO_API const char* file_GetPath(void)
{
    auto* slot = CTraceFileIOApp::current().slot();
    return slot ? slot->path.c_str() : "";
}

TFIO_API void file_SetName(const char* text)
{
    if (auto* slot = CTraceFileIOApp::current().slot())
        slot->name = text ? text : "";
}

TFIO_API void file_SetPath(const char* text)
{
    if (auto* slot = CTraceFileIOApp::current().slot())
        slot->path = text ? text : "";
}

// Returns the index of the current slot, the same as file_GetCurrentIndex, and does nothing else.
TFIO_API std::int32_t file_TraceAllValue(void)
{
    return CTraceFileIOApp::current().currentSlot();
}

// DetectFileType tests only bit 0 of this value: with 2, for example, no format is tried, with 1
// or 3 all of them can be.
TFIO_API void file_SetGroupFilter(std::uint32_t bits)
{
    options().groupFilter = bits;
}

TFIO_API std::uint32_t file_GetGroupFilter(void)
{
    return options().groupFilter;
}

TFIO_API std::uint8_t file_SetIsAllowToLoadBidirFile(std::uint8_t flag)
{
    options().allowBidirFiles = flag;
    return flag;
}

TFIO_API std::uint8_t file_IsAllowToLoadBidirFile(void)
{
    return options().allowBidirFiles;
}

TFIO_API std::int32_t file_SetIsAllowToLoadOldAndCompetitorFile(std::int32_t flag)
{
    options().allowOldAndCompetitorFiles = flag;
    return flag;
}

TFIO_API std::int32_t file_IsAllowToLoadOldAndCompetitorFile(void)
{
    return options().allowOldAndCompetitorFiles;
}

// Examines a file without touching the slots. The outputs are written even when opening or reading
// failed, so the result must be checked before they are used. Each of the three may be null.
TFIO_API std::uint32_t file_GetGroupTypeOrigin(const char* path, std::int32_t* isKnown, std::uint32_t* type,
    std::uint32_t* group)
{
    std::vector<std::uint8_t> bytes;
    std::time_t modified = 0;
    DetectedType detected;
    const auto result = examine(path, bytes, modified, detected);
    if (isKnown)
        *isKnown = detected.type >= 1 && detected.type <= 99 ? 1 : 0;
    if (type)
        *type = detected.type;
    if (group)
        *group = detected.group;
    return SetResult(result);
}

// The file is read into a trace of its own and handed to the slot once it loaded whole; the
// slot is emptied first, as a failed load leaves it.
TFIO_API std::uint32_t file_Load(const char* path, std::uint32_t* group)
{
    // Cleared before anything can fail, so that file_GetLastReadProblem does not report a problem
    // left by an earlier load.
    ClearReadProblem();
    std::vector<std::uint8_t> bytes;
    std::time_t modified = 0;
    DetectedType detected;
    // A file that cannot be opened or read returns here, before createTrace touches the current
    // slot.
    if (auto error = examine(path, bytes, modified, detected))
        return SetResult(error);
    if (group)
        *group = detected.group;
    auto& library = CTraceFileIOApp::current();
    const bool known = detected.type >= 1 && detected.type <= 99;
    auto* trace = library.createTrace(known ? 1 : 0);
    if (!trace)
        return SetResult(TFIO_ERROR_UNKNOWN_FILE);
    LoadOptions loadOptions { options().allowBidirFiles != 0, options().allowOldAndCompetitorFiles != 0, modified };
    const auto outcome = LoadByGroup(bytes, detected, loadOptions, *trace);
    auto* slot = library.slot();
    // TFIO_ERROR_KEEP_TRACE is reported to the client like an error, but the trace stays loaded.
    // Any other error empties the slot again.
    if (outcome.result != 0 && outcome.result != TFIO_ERROR_KEEP_TRACE) {
        library.clearSlot(library.currentSlot());
        return SetResult(outcome.result);
    }
    slot->modified = outcome.modified ? 1 : 0;
    slot->oldVersion = detected.oldVersion.value_or(false) ? 1 : 0;
    return SetResult(outcome.result);
}

// Returns the full length of the text even when less was copied, so a client can ask with null
// first and then bring that length plus one. A size of 8 for a text of 20 characters copies 7 and
// still returns 20.
TFIO_API std::int32_t file_GetLastReadProblem(char* text, std::int32_t size)
{
    const auto& problem = ReadProblem();
    if (text && size > 0)
        std::snprintf(text, static_cast<std::size_t>(size), "%s", problem.c_str());
    return static_cast<std::int32_t>(problem.size());
}

TFIO_API std::uint32_t file_Save(const char* path, std::int32_t format, std::uint8_t overwrite)
{
    if (!path)
        return SetResult(WindowsErrorOf(ENOENT));
    if (!CTraceFileIOApp::current().access().trace())
        return SetResult(TFIO_ERROR_UNKNOWN_FILE);
    return SetResult(saveFiles(path, format, overwrite != 0));
}

TFIO_API std::int32_t file_AddAcquisitionInFile(std::int32_t destination, std::int32_t position, std::int32_t source,
    std::int32_t sourceAcquisition)
{
    auto& library = CTraceFileIOApp::current();
    if (!library.access().trace())
        return 0;
    auto* from = library.slotAt(source);
    auto* to = library.slotAt(destination);
    // Selected before the checks, and needed because the access below works on the current slot; a
    // copy refused by those checks therefore also leaves the destination selected.
    library.selectSlot(destination);
    if (!from || !to || from->state != 1 || to->state != 1 || !from->trace || !to->trace)
        return 0;
    const auto& sourceList = from->trace->acquisitions;
    // The position may equal the number of acquisitions, which appends; with two present, 0 to 2
    // are accepted.
    if (sourceAcquisition < 0 || static_cast<std::size_t>(sourceAcquisition) >= sourceList.size() || position < 0
        || static_cast<std::size_t>(position) > to->trace->acquisitions.size())
        return 0;
    // The list holds pointers, so this refers to the entry itself and not to its place in the
    // list, which can move when source and destination are the same slot.
    const auto& original = *sourceList[static_cast<std::size_t>(sourceAcquisition)];
    const auto access = library.access();
    // Has to leave the new acquisition selected, since the next line fetches it as the current
    // one.
    access.addAcquisition(position);
    auto& copy = *access.acquisition();
    copy.info = original.info;
    copy.header = original.header;
    copy.header.PulseSegmentCount = 1; // only the first segment is copied
    if (!original.segments.empty()) {
        auto& segment = *copy.segments.front();
        segment.info = original.segments.front()->info;
        segment.samples = StoredSamples(*original.segments.front());
        segment.hasSamples = true;
    }
    const auto events = std::min<std::size_t>(original.header.EventCount, kEventPlaces);
    for (std::size_t e = 0; e < events; ++e) {
        if (original.events[e])
            copy.events[e] = copyEvent(*original.events[e]);
    }
    return 1;
}
