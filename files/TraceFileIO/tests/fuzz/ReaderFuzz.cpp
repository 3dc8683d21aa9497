// Feeds damaged files to one reader of the file-access library (chosen when the target is
// built) and writes what it read back out in the library's own formats.

#include "files/TraceFileIO/FileTypeDetection.h"
#include "files/TraceFileIO/LaserPrecisionFile.h"
#include "files/TraceFileIO/OldSorFile.h"
#include "files/TraceFileIO/OlderTrace.h"
#include "files/TraceFileIO/Qvt250File.h"
#include "files/TraceFileIO/Qvt270File.h"
#include "files/TraceFileIO/TektronixFile.h"

#include <cstdint>
#include <span>
#include <vector>

namespace {

// Each format gets its own buffer, which is dropped after the save. What SaveByFormat answers is
// not looked at, so a save that reports failure does not keep the next format from being tried.
void writeBack(TraceFileData& trace)
{
    TraceSelection selection;
    const TraceAccess access(&trace, selection);
    for (std::int32_t format : { 0, 3, 5, 6, 7 }) {
        std::vector<std::uint8_t> file;
        SaveByFormat(access, format, 0, file);
    }
}

void readOne(std::span<const std::uint8_t> file)
{
    TraceFileData trace;
    TraceSelection selection;
    const TraceAccess access(&trace, selection);
#if defined(FUZZ_QVT270)
    // The header comes first because its version picks the reader: 9 goes to ReadQvt270Old, 10 to
    // ReadQvt270. Without a readable header nothing is written back.
    Qvt270Header header;
    if (!ReadQvt270Header(file, header))
        return;
    const bool read = header.version < 10 ? ReadQvt270Old(file, header, trace) == 0 : ReadQvt270(file, header, trace) == 0;
#elif defined(FUZZ_QVT250)
    access.initialiseNewTrace();
    const bool read = LoadQvt250(file, access) == 0;
#elif defined(FUZZ_OLD_SOR)
    access.initialiseNewTrace();
    // Both answers are dropped, so Load also runs on files that these two checks turn down.
    OldSorFile::IsSorFile(file);
    OldSorFile::HasMakerKeyEventBlock(file);
    const bool read = OldSorFile::Load(file, access);
#elif defined(FUZZ_TEKTRONIX) || defined(FUZZ_LASER_PRECISION)
    OlderTrace older;
#if defined(FUZZ_TEKTRONIX)
    TektronixFile reader;
    const bool read = reader.IsTektronixFile(file) && reader.ReadTektronixTrace(file, older.Record) == 0;
#else
    LaserPrecisionFile reader;
    // Recognition alone sets this flag, so whatever the reader leaves in the record is converted
    // and written back.
    const bool read = reader.IsLaserPrecisionFile(file);
    if (read)
        reader.ReadLaserPrecisionTrace(file, 0, older.Record);
#endif
    if (read)
        ConvertOlderTrace(older, trace);
#else
    const auto detected = DetectFileType(file, 1);
    const bool read = LoadByGroup(file, detected, {}, trace).result == 0;
#endif
    if (read)
        writeBack(trace);
}

} // namespace

// The span only borrows the fuzzer's bytes for the length of this call, and readOne builds its
// trace anew each time.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    readOne({ data, size });
    return 0;
}
