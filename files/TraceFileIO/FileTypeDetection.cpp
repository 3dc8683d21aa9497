/*
 * Recognises a trace file by its bytes, loads it into a TraceFileData and builds the bytes of a
 * save. DetectFileType tries its tests in a fixed order and gives a type and a group; LoadByGroup
 * picks the reader by that result, so detection has to come first. Two foreign formats pass
 * through an OlderTrace that is then converted. SaveByFormat chooses the writer by the format
 * number. Running out of memory while loading or saving becomes an error code.
 */
#include "files/TraceFileIO/FileTypeDetection.h"

#include "files/TraceFileIO/LaserPrecisionFile.h"
#include "files/TraceFileIO/OldSorFile.h"
#include "files/TraceFileIO/OlderTrace.h"
#include "files/TraceFileIO/Qvt250File.h"
#include "files/TraceFileIO/Qvt270File.h"
#include "files/TraceFileIO/TektronixFile.h"
#include "files/TraceFileIO/TextField.h"
#include "files/TraceFileIO/TraceFileIO.h"

#include <algorithm>
#include <new>

namespace {

bool startsWithTextHeader(std::span<const std::uint8_t> file)
{
    const auto text = Qvt270TextHeader();
    return file.size() >= text.size() && std::equal(text.begin(), text.end(), file.begin());
}

std::optional<DetectedType> detectNative(std::span<const std::uint8_t> file)
{
    if (!startsWithTextHeader(file))
        return std::nullopt;
    DetectedType detected;
    Qvt270Header header;
    if (!ReadQvt270Header(file, header))
        return detected; // a native file too short for its header record: nothing else is tried
    detected.oldVersion = header.version < kQvt270Version;
    detected.type = MappedQvt270Type(header.fileType);
    // Below version 10 a stored type of 0 is taken as 6, whatever MappedQvt270Type returned for
    // it.
    if (header.version < 10 && header.fileType == 0)
        detected.type = 6;
    detected.group = TFIO_GROUP_QVT270;
    return detected;
}

// The code can be 0: loads that succeed and leave the trace unmodified return through here as
// well.
LoadOutcome failed(std::uint32_t code)
{
    return { code, false };
}

LoadOutcome loadForeign(std::span<const std::uint8_t> file, std::uint32_t group, const LoadOptions& options,
    TraceFileData& trace)
{
    OlderTrace older;
    if (group == TFIO_GROUP_LASER_PRECISION) {
        LaserPrecisionFile reader;
        if (!reader.IsLaserPrecisionFile(file))
            return failed(TFIO_ERROR_READ_FAULT);
        reader.ReadLaserPrecisionTrace(file, options.fileTime, older.Record);
    } else {
        TektronixFile reader;
        if (!reader.IsTektronixFile(file) || reader.ReadTektronixTrace(file, older.Record) != 0)
            return failed(TFIO_ERROR_READ_FAULT);
    }
    older.FileType = 6;
    ConvertOlderTrace(older, trace);
    auto& info = trace.acquisitions.front()->info;
    info.SpliceLossThreshold = info.ReflectanceThreshold = info.EndOfFiberThreshold = 0;
    // The trace counts as modified from the start, and file_Load passes this on to the slot.
    return { 0, true };
}

std::uint32_t modelCheck(const TraceFileData& trace, const LoadOptions& options)
{
    if (options.allowOldAndCompetitorFiles || trace.acquisitions.empty())
        return 0;
    // Model 74 is refused and 75 passes, unless old and competitor files are allowed. The number
    // comes from the loaded trace, so the check can only follow the reading.
    return trace.acquisitions.front()->info.ModelNumber < 75 ? TFIO_ERROR_VERSION_NOT_SUPPORTED : 0;
}

LoadOutcome loadNative(std::span<const std::uint8_t> file, const LoadOptions& options, TraceFileData& trace)
{
    Qvt270Header header;
    if (!startsWithTextHeader(file) || !ReadQvt270Header(file, header))
        return failed(TFIO_ERROR_UNKNOWN_FILE);
    // Versions from 2 up to kQvt270Version are read, except 8.
    if (header.version < 2 || header.version > kQvt270Version || header.version == 8)
        return failed(TFIO_ERROR_VERSION_NOT_SUPPORTED);
    if (MappedQvt270Type(header.fileType) == 7 && !options.allowBidirFiles)
        return failed(TFIO_ERROR_UNKNOWN_FILE);
    // Versions below 10 have their own reader. From either one, 1 means that memory ran out and
    // any other value but 0 is a read fault.
    const auto result = header.version < 10 ? ReadQvt270Old(file, header, trace) : ReadQvt270(file, header, trace);
    if (result == 1)
        return failed(TFIO_ERROR_NOT_ENOUGH_MEMORY);
    if (result != 0)
        return failed(TFIO_ERROR_READ_FAULT);
    return failed(modelCheck(trace, options));
}

} // namespace

DetectedType DetectFileType(std::span<const std::uint8_t> file, std::uint32_t groupFilter)
{
    // With bit 0 clear nothing is tried, not even the native format.
    if (!(groupFilter & 1))
        return {};
    if (auto native = detectNative(file))
        return *native;
    if (IsQvt250File(file))
        return { 6, TFIO_GROUP_QVT250, std::nullopt };
    if (OldSorFile::IsSorFile(file)) {
        if (OldSorFile::HasMakerKeyEventBlock(file))
            return { 6, TFIO_GROUP_SOR_MAKER_EVENTS, std::nullopt };
        return { 6, OldSorFile::IsRevision200OrLater(file) ? TFIO_GROUP_SOR_200 : TFIO_GROUP_SOR_100, std::nullopt };
    }
    if (TektronixFile().IsTektronixFile(file))
        return { 6, TFIO_GROUP_TEKTRONIX, std::nullopt };
    if (LaserPrecisionFile().IsLaserPrecisionFile(file))
        return { 6, TFIO_GROUP_LASER_PRECISION, std::nullopt };
    return {};
}

LoadOutcome LoadByGroup(std::span<const std::uint8_t> file, const DetectedType& detected, const LoadOptions& options,
    TraceFileData& trace)
{
    if (detected.type == 0)
        return failed(TFIO_ERROR_UNKNOWN_FILE);
    try {
        // The readers get a selection of their own, so moving through the trace while loading
        // leaves the client's selection alone.
        TraceSelection selection;
        const TraceAccess access(&trace, selection);
        switch (detected.group) {
        case TFIO_GROUP_LASER_PRECISION:
        case TFIO_GROUP_TEKTRONIX:
            return loadForeign(file, detected.group, options, trace);
        case TFIO_GROUP_SOR_MAKER_EVENTS:
        case TFIO_GROUP_SOR_OTHERS:
        case TFIO_GROUP_SOR_100:
        case TFIO_GROUP_SOR_200:
            access.initialiseNewTrace();
            if (!OldSorFile::Load(file, access))
                return failed(TFIO_ERROR_READ_FAULT);
            // Unless old and competitor files are allowed, a SOR file must name a model. The name
            // is looked up in the trace, so the file is loaded before it can be refused.
            if (!options.allowOldAndCompetitorFiles && FieldText(trace.acquisitions.front()->info.ModelName).empty())
                return failed(TFIO_ERROR_UNKNOWN_FILE);
            return failed(0);
        case TFIO_GROUP_QVT250:
            access.initialiseNewTrace();
            if (LoadQvt250(file, access) != 0)
                return failed(TFIO_ERROR_READ_FAULT);
            return failed(modelCheck(trace, options));
        default:
            return loadNative(file, options, trace);
        }
    } catch (const std::bad_alloc&) {
        return failed(TFIO_ERROR_NOT_ENOUGH_MEMORY);
    }
}

std::uint32_t SaveByFormat(const TraceAccess& trace, std::int32_t format, std::int32_t index, std::vector<std::uint8_t>& file)
{
    if (!trace.trace())
        return TFIO_ERROR_UNKNOWN_FILE;
    try {
        switch (format) {
        case 3:
            file = OldSorFile::Save(trace, OldSorFile::Variant::Revision200);
            // An empty result is the sign of a failed save, as Save returns the bytes and no error
            // code.
            return file.empty() ? TFIO_ERROR_DISK_FULL : 0;
        case 5:
            return SaveQvt250(trace, file);
        case 6:
            return WriteQvt270Pair(*trace.trace(), index, trace.selection().acquisition, file);
        case 7:
        case 8:
            file = OldSorFile::Save(trace, OldSorFile::Variant::OlderRevision);
            return file.empty() ? TFIO_ERROR_DISK_FULL : 0;
        default:
            // Every number not listed above lands here, 0 and 4 among them; only 4 passes false.
            return WriteQvt270(*trace.trace(), format != 4, file);
        }
    } catch (const std::bad_alloc&) {
        return TFIO_ERROR_NOT_ENOUGH_MEMORY;
    }
}
