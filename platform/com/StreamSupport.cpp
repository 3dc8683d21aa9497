/*
 * Gives stream classes their common steps: working out a seek position, copying between streams in
 * chunks and duplicating a name. Nothing is kept between calls.
 */
#include "platform/com/StreamSupport.h"

#include "platform/com/TaskMemory.h"

#include <algorithm>
#include <limits>
#include <vector>

std::optional<ULONGLONG> seekTarget(ULONGLONG position, ULONGLONG size, LARGE_INTEGER move, DWORD origin)
{
    ULONGLONG base = 0;
    switch (origin) {
    case STREAM_SEEK_SET:
        base = 0;
        break;
    case STREAM_SEEK_CUR:
        base = position;
        break;
    case STREAM_SEEK_END:
        base = size;
        break;
    default:
        return std::nullopt;
    }
    // A base above the signed maximum would turn negative in the cast below.
    constexpr auto limit = static_cast<ULONGLONG>(std::numeric_limits<LONGLONG>::max());
    if (base > limit)
        return std::nullopt;
    LONGLONG target = 0;
    // From base 10, a move of -4 gives 6, while -11 gives -1 and is refused.
    if (__builtin_add_overflow(static_cast<LONGLONG>(base), move.QuadPart, &target) || target < 0)
        return std::nullopt;
    return static_cast<ULONGLONG>(target);
}

HRESULT copyStream(IStream* source, IStream* destination, ULARGE_INTEGER size, ULARGE_INTEGER* read, ULARGE_INTEGER* written)
{
    if (read)
        read->QuadPart = 0;
    if (written)
        written->QuadPart = 0;
    if (!destination)
        return STG_E_INVALIDPOINTER;
    constexpr ULONG kChunk = 64 * 1024;
    std::vector<BYTE> buffer(kChunk);
    ULONGLONG left = size.QuadPart;
    while (left > 0) {
        ULONG want = static_cast<ULONG>(std::min<ULONGLONG>(left, kChunk));
        ULONG got = 0;
        HRESULT hr = source->Read(buffer.data(), want, &got);
        if (FAILED(hr))
            return hr;
        if (read)
            read->QuadPart += got;
        // A source that ends before `size` bytes is no failure: the copy returns S_OK and `read`
        // tells how much there was.
        if (got == 0)
            break;
        ULONG put = 0;
        hr = destination->Write(buffer.data(), got, &put);
        // Added before the result is examined, so a failing write still reports the bytes it
        // accepted.
        if (written)
            written->QuadPart += put;
        if (FAILED(hr))
            return hr;
        if (put < got)
            return STG_E_MEDIUMFULL;
        left -= got;
        // A short read is taken as the end of the source, without another Read to confirm it.
        if (got < want)
            break;
    }
    return S_OK;
}

LPOLESTR statName(std::u16string_view name, DWORD flags)
{
    if (flags & STATFLAG_NONAME)
        return nullptr;
    // One more element for the terminating zero, which a string view need not have; CoTaskMemFree
    // releases the copy.
    auto* copy = static_cast<LPOLESTR>(CoTaskMemAlloc((name.size() + 1) * sizeof(OLECHAR)));
    if (!copy)
        return nullptr;
    std::copy(name.begin(), name.end(), copy);
    copy[name.size()] = 0;
    return copy;
}
