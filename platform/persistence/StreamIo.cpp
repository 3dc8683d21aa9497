/*
 * Moves typed values between a COM stream and memory, turning failed calls and short transfers
 * into raised errors. The typed, string and header calls all end in the raw read or write, which
 * advance the stream's position, so fields must be read in the order they were written. Counts
 * taken from a stream are checked against the bytes left before memory is sized by them. A
 * per-thread counter limits how deeply loads may nest.
 */
#include "platform/persistence/StreamIo.h"

#include "platform/persistence/Raise.h"

#include <algorithm>

namespace persistence {
namespace {

// Large blocks are read piecewise, so that memory grows only with bytes that really arrive.
constexpr ULONG kReadChunk = 64 * 1024;

// Counts the guards alive on this thread, so loads on other threads don't use up its depth; a
// guard must end on the thread that made it.
thread_local int t_nestingDepth = 0;

} // namespace

void StreamReader::read(void* data, ULONG size)
{
    ULONG done = 0;
    HRESULT hr = m_stream->Read(data, size, &done);
    throwIfFailed(hr, m_stream, IID_IStream);
    // A stream may report success and still deliver fewer bytes, so the count is compared as well.
    if (done != size)
        raise(m_rules, m_rules.truncatedStream);
}

DWORD StreamReader::readHeader(REFCLSID clsid)
{
    if (read<GUID>() != clsid)
        raise(m_rules, m_rules.invalidStreamFormat);
    return read<DWORD>();
}

Bstr StreamReader::readString()
{
    const auto count = read<DWORD>();
    if (count == 0)
        return {};
    // Save never writes a count shorter than the terminator or an odd one.
    if (count < 2 || count % 2 != 0)
        raise(m_rules, E_FAIL);
    // The count includes the two-byte terminator, which SysAllocStringByteLen adds itself: 6 means
    // four bytes of text. A count of 2 gives an empty, non-null string, while 0 gave null above.
    const std::vector<BYTE> bytes = readBytes(count);
    BSTR text = SysAllocStringByteLen(reinterpret_cast<const char*>(bytes.data()), count - 2);
    if (!text)
        raise(m_rules, E_OUTOFMEMORY);
    return Bstr::attach(text);
}

std::vector<BYTE> StreamReader::readBytes(ULONG count)
{
    requireAvailable(count);
    std::vector<BYTE> bytes;
    while (bytes.size() < count) {
        // For 150000 bytes the chunks are 65536, 65536 and 18928.
        const ULONG chunk = std::min<ULONG>(kReadChunk, count - static_cast<ULONG>(bytes.size()));
        const size_t at = bytes.size();
        bytes.resize(at + chunk);
        read(bytes.data() + at, chunk);
    }
    return bytes;
}

void StreamReader::requireAvailable(ULONGLONG bytes)
{
    if (auto left = remaining(); left && *left < bytes)
        raise(m_rules, E_FAIL);
}

DWORD StreamReader::readCount(ULONG entryBytes)
{
    const auto count = read<DWORD>();
    if (count > m_rules.maximumListCount)
        raise(m_rules, E_FAIL);
    // Widened before multiplying: 0x10000000 entries of 16 bytes would wrap to 0 in 32 bits and
    // pass the check.
    requireAvailable(ULONGLONG{count} * entryBytes);
    return count;
}

std::optional<ULONGLONG> StreamReader::remaining() const
{
    STATSTG stat{};
    if (FAILED(m_stream->Stat(&stat, STATFLAG_NONAME)))
        return std::nullopt;
    ULARGE_INTEGER position{};
    LARGE_INTEGER zero{};
    // Moving by zero from the current place reports the position without changing it.
    if (FAILED(m_stream->Seek(zero, STREAM_SEEK_CUR, &position)))
        return std::nullopt;
    // A position past the end would make the unsigned subtraction wrap to a huge remainder.
    if (stat.cbSize.QuadPart < position.QuadPart)
        return 0;
    return stat.cbSize.QuadPart - position.QuadPart;
}

void StreamWriter::write(const void* data, ULONG size)
{
    ULONG done = 0;
    HRESULT hr = m_stream->Write(data, size, &done);
    throwIfFailed(hr, m_stream, IID_IStream);
    if (done != size)
        raise(m_rules, STG_E_MEDIUMFULL);
}

void StreamWriter::writeHeader(REFCLSID clsid, DWORD version)
{
    write(clsid);
    write(version);
}

void StreamWriter::writeString(BSTR text)
{
    if (!text) {
        write(DWORD{0});
        return;
    }
    const UINT bytes = SysStringByteLen(text);
    write(static_cast<DWORD>(bytes + 2));
    write(text, bytes);
    write(OLECHAR{0});
}

NestingGuard::NestingGuard(const ServerRules& rules)
{
    // Checked before counting: a constructor that throws gets no destructor call, so the counter
    // must still be unchanged. With a maximum of 2, the third nested guard is refused.
    if (t_nestingDepth >= rules.maximumNesting)
        raise(rules, E_FAIL);
    ++t_nestingDepth;
}

NestingGuard::~NestingGuard()
{
    --t_nestingDepth;
}

} // namespace persistence
