/*
 * Moves SOR files between disk and the parameter objects held in m_objects. Load reads the file
 * into memory, parses it into block records, turns these into objects and adopts them, then
 * reports contradictions in the data as S_FALSE with an error object. Save runs the other way:
 * objects to blocks, blocks to one image, image to disk in a transacted write. Helpers fail by
 * throwing ComError, and both methods turn a SorError into one that names the file. Both set
 * m_revision to SorRevision1 once their arguments pass, and to the real revision only at the end.
 */
#include "files/SorCodec/SorCodecData.h"

#include "files/SorCodec/SorBlockCodec.h"
#include "files/SorCodec/SorError.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/FileStream.h"
#include "platform/com/MessageTable.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace {

// Raises the code with a description; the method frame adds the source and interface.
[[noreturn]] void raise(HRESULT code, const std::string& description)
{
    throw ComError(code, makeErrorInfo(GUID_NULL, {}, utf8ToUtf16(description)));
}

[[noreturn]] void raiseFileError(HRESULT code, const char* what, BSTR fileName)
{
    raise(code, std::string(what) + " '" + toUtf8(fileName) + "': " + systemErrorText(code));
}

// What a file read whole says against itself: a checksum that does not match its data, point
// counts that contradict each other (the scale factors' counts are the ones read). Empty when
// nothing does.
std::string doubtsAbout(const CSorFile& file)
{
    std::vector<std::string> doubts;
    // A file without a checksum block raises no doubt here.
    if (file.checksum && !file.checksumMatches()) {
        char text[96];
        std::snprintf(text, sizeof text, "the stored checksum 0x%04X does not match the file's data (0x%04X)",
            static_cast<unsigned>(file.checksum->Checksum), static_cast<unsigned>(file.computedChecksum.value_or(0)));
        doubts.emplace_back(text);
    }
    if (file.DataPoints) {
        const auto held = file.DataPoints->NumberOfDataPoints();
        // The stated count is widened to 64 bits for the comparison, so a negative one simply
        // never matches.
        if (file.DataPoints->StoredNumberOfDataPoints != held) {
            doubts.push_back("the data points block states " + std::to_string(file.DataPoints->StoredNumberOfDataPoints)
                + " points but its scale factors hold " + std::to_string(held));
        }
        if (file.FixedParameters) {
            std::int64_t stated = 0;
            // The sum runs over the entries actually read, not over TotalNumberOfPulseWidthsUsed:
            // entries of 16000 and 8000 points state 24000, which the data points block must hold
            // too.
            for (const auto& pulse : file.FixedParameters->PulseWidthInfoCollection)
                stated += pulse.NumberOfDataPoints;
            if (stated != held) {
                doubts.push_back("the fixed parameters state " + std::to_string(stated)
                    + " points but the data points block holds " + std::to_string(held));
            }
        }
    }
    std::string said;
    // Several doubts are joined with "; ", and Load puts the file name before them and the full
    // stop after.
    for (const auto& doubt : doubts)
        said += (said.empty() ? "" : "; ") + doubt;
    return said;
}

void requireFileName(BSTR fileName)
{
    // SysStringLen gives 0 for a null BSTR as well as for an empty one, so both are refused here.
    if (SysStringLen(fileName) == 0)
        raise(E_INVALIDARG, "No file name was given.");
}

// A file's bytes, left unset until the read fills them.
struct FileBytes {
    std::unique_ptr<std::uint8_t[]> data;
    std::size_t size = 0;

    std::span<const std::uint8_t> span() const { return { data.get(), size }; }
};

FileBytes readFileBytes(BSTR fileName)
{
    ComPtr<IStream> stream;
    HRESULT hr = SHCreateStreamOnFileEx(fileName, STGM_READ | STGM_SHARE_DENY_WRITE, 0, FALSE, nullptr, stream.put());
    if (FAILED(hr))
        raiseFileError(hr, "Cannot open", fileName);
    STATSTG stat {};
    hr = stream->Stat(&stat, STATFLAG_NONAME);
    if (FAILED(hr))
        raiseFileError(hr, "Cannot read", fileName);
    // Checked before the cast and the allocation: sizes up to 2147483647 fit the ULONG that Read
    // takes, so nothing is cut off below.
    if (stat.cbSize.QuadPart > std::numeric_limits<std::int32_t>::max())
        raise(kInvalidSorFile, toUtf8(fileName) + ": the file is too large for a SOR file");
    const auto size = static_cast<std::size_t>(stat.cbSize.QuadPart);
    // The array is not zeroed and size starts at 0, so span() covers no byte that the read has not
    // filled.
    FileBytes bytes { std::make_unique_for_overwrite<std::uint8_t[]>(size), 0 };
    ULONG read = 0;
    hr = stream->Read(bytes.data.get(), static_cast<ULONG>(size), &read);
    if (FAILED(hr))
        raiseFileError(hr, "Cannot read", fileName);
    // A read may succeed with fewer bytes than asked for. The size is then what arrived, and the
    // parser sees a shorter file rather than unset memory.
    bytes.size = std::min<std::size_t>(read, size);
    return bytes;
}

// The image goes to a working copy that replaces the file only once it is whole.
void writeFileBytes(BSTR fileName, const std::vector<std::uint8_t>& image)
{
    ComPtr<IStream> stream;
    HRESULT hr = SHCreateStreamOnFileEx(fileName, STGM_WRITE | STGM_CREATE | STGM_TRANSACTED, 0, TRUE, nullptr,
        stream.put());
    if (FAILED(hr))
        raiseFileError(hr, "Cannot create", fileName);
    ULONG written = 0;
    hr = stream->Write(image.data(), static_cast<ULONG>(image.size()), &written);
    // Write can report success after storing only part of the image; making that a failure keeps
    // the Commit below from putting a cut file in place.
    if (SUCCEEDED(hr) && written != image.size())
        hr = STG_E_MEDIUMFULL;
    if (SUCCEEDED(hr))
        hr = stream->Commit(0);
    if (FAILED(hr))
        raiseFileError(hr, "Cannot write", fileName);
}

template <class I>
void replaceIfLoaded(ComPtr<I>& held, ComPtr<I>& loaded)
{
    // A null pointer means that the file brought no such object, so the held one keeps its place.
    // Otherwise the reference is moved over and the old object released.
    if (loaded)
        held = std::move(loaded);
}

} // namespace

HRESULT CSorCodecData::Load(BSTR FileName, LONG alwaysReadBellcore)
{
    return frame([&] {
        requireFileName(FileName);
        // After a failed load the version therefore reads 100, even when the objects still held
        // came from a file of another revision.
        m_revision = SorRevision1;
        const auto bytes = readFileBytes(FileName);
        // Only the low 16 bits of the flag count, as they did for the original's callers.
        const bool readStandardBlocks = (alwaysReadBellcore & 0xFFFF) != 0;
        CSorFile file;
        try {
            file = ParseSorFile(bytes.span(), readStandardBlocks);
        } catch (const SorError& error) {
            raise(kInvalidSorFile, toUtf8(FileName) + ": " + error.what());
        }
        // Parsing and filling must both finish before adopt starts, so an exception in either
        // leaves m_objects as it was.
        adopt(FillObjects(file));
        m_revision = file.revision;
        // The file is read all the same; the caller learns that its data may be damaged.
        const auto problems = doubtsAbout(file);
        if (problems.empty())
            return S_OK;
        // S_FALSE is a success code and no exception is thrown on this path, so the error object
        // has to be set here directly.
        SetErrorInfo(0, makeErrorInfo(IID_ISorCodecData, {}, utf8ToUtf16(toUtf8(FileName) + ": " + problems + ".")));
        return S_FALSE;
    });
}

HRESULT CSorCodecData::Save(BSTR FileName, SHORT newVal)
{
    return frame([&] {
        requireFileName(FileName);
        // Must come before the cast to unsigned: -1 would turn into 65535 and pass for a revision
        // 2 layout.
        if (newVal < 0)
            raise(E_INVALIDARG, "The SOR revision " + std::to_string(newVal) + " cannot be written.");
        m_revision = SorRevision1;
        const auto revision = static_cast<std::uint16_t>(newVal);
        std::vector<std::uint8_t> image;
        try {
            // The whole image is built before the file is opened, so objects that the layout
            // cannot hold fail without touching the disk.
            image = SerialiseSorFile(BuildBlocks(m_objects), revision);
        } catch (const SorError& error) {
            raise(E_INVALIDARG, "Cannot save '" + toUtf8(FileName) + "': " + error.what());
        }
        writeFileBytes(FileName, image);
        // Reached only when the file was committed.
        m_revision = revision;
    });
}

// Works kind by kind: after loading a file with link parameters and then one without, the first
// file's link object is still in m_objects, and Save passes it to BuildBlocks with the rest. A new
// kind of object needs its own line here, or Load would drop it.
void CSorCodecData::adopt(SorParameterObjects loaded)
{
    replaceIfLoaded(m_objects.GeneralParameters, loaded.GeneralParameters);
    replaceIfLoaded(m_objects.SuppliersParameters, loaded.SuppliersParameters);
    replaceIfLoaded(m_objects.FixedParameters, loaded.FixedParameters);
    replaceIfLoaded(m_objects.KeyEvents, loaded.KeyEvents);
    replaceIfLoaded(m_objects.LinkParameters, loaded.LinkParameters);
    replaceIfLoaded(m_objects.DataPoints, loaded.DataPoints);
    replaceIfLoaded(m_objects.SpecialProprietary, loaded.SpecialProprietary);
}
