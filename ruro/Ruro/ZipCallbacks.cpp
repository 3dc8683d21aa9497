/*
 * Moves data between memory, a file and the compressor through a ZipStreamDescriptor. Compression
 * copies from memoryCursor until inputRemaining is zero and writes to the file; expansion reads
 * the file up to the end marker and appends to the memory block at memoryCursor. The cursor
 * advances in both directions, so it does not keep the start of the block. zip_MemScan stands
 * apart and searches a block of bytes.
 */
#include "ruro/Ruro/ZipCallbacks.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

ZipStreamDescriptor& streamOf(void* descriptor) { return *static_cast<ZipStreamDescriptor*>(descriptor); }

// Where the marker starts in the chunk, when it starts there; bytes past the chunk's end are
// compared with the look-ahead read after it.
long markerOffset(const char* chunk, std::size_t chunkLength, const std::vector<char>& lookAhead,
    const std::string_view marker)
{
    // A marker may straddle the chunk's end: with chunk "abcEN", look-ahead "D12" and marker "END"
    // the result is 3.
    for (std::size_t start = 0; start < chunkLength; ++start) {
        std::size_t matched = 0;
        for (; matched < marker.size(); ++matched) {
            std::size_t at = start + matched;
            char c = at < chunkLength ? chunk[at] : at - chunkLength < lookAhead.size() ? lookAhead[at - chunkLength] : '\0';
            if (at >= chunkLength + lookAhead.size() || c != marker[matched])
                break;
        }
        if (matched == marker.size())
            return static_cast<long>(start);
    }
    // The marker may also start right after the chunk; the whole chunk is then data.
    if (!marker.empty() && lookAhead.size() == marker.size() && std::string_view(lookAhead.data(), lookAhead.size()) == marker)
        return static_cast<long>(chunkLength);
    return -1;
}

} // namespace

UINT zip_ImplodeRead(char* buffer, UINT* size, void* descriptor)
{
    auto& stream = streamOf(descriptor);
    UINT n = std::min(*size, stream.inputRemaining);
    if (n != 0)
        std::memcpy(buffer, stream.memoryCursor, n);
    stream.memoryCursor += n;
    stream.inputRemaining -= n;
    return n;
}

void zip_ImplodeWrite(char* buffer, UINT* size, void* descriptor)
{
    auto& stream = streamOf(descriptor);
    auto written = stream.file ? std::fwrite(buffer, 1, *size, stream.file) : 0;
    stream.writeShortfall = static_cast<DWORD>(*size - written);
}

UINT zip_ExplodeRead(char* buffer, UINT* size, void* descriptor)
{
    auto& stream = streamOf(descriptor);
    std::string_view marker = stream.endMarker ? stream.endMarker : "";
    // The call after the marker was found delivers nothing, which signals the end of the input.
    // chunkStart stands at the marker, so adding its length leaves the file at the byte behind it.
    if (stream.markerReached) {
        stream.markerReached = false;
        stream.chunkStart += static_cast<long>(marker.size());
        std::fseek(stream.file, stream.chunkStart, SEEK_SET);
        return 0;
    }
    stream.chunkStart = std::ftell(stream.file);
    auto n = std::fread(buffer, 1, *size, stream.file);
    std::vector<char> lookAhead;
    if (n == *size && !marker.empty()) {
        lookAhead.resize(marker.size());
        lookAhead.resize(std::fread(lookAhead.data(), 1, marker.size(), stream.file));
        // The look-ahead bytes are given back, since the next call must read them again as its own
        // chunk.
        std::fseek(stream.file, stream.chunkStart + static_cast<long>(n), SEEK_SET);
    }
    long found = marker.empty() ? -1 : markerOffset(buffer, n, lookAhead, marker);
    UINT delivered = static_cast<UINT>(n);
    if (found >= 0) {
        stream.markerReached = true;
        delivered = static_cast<UINT>(found);
    }
    stream.chunkStart += static_cast<long>(delivered);
    return delivered;
}

void zip_ExplodeWrite(char* buffer, UINT* size, void* descriptor)
{
    auto& stream = streamOf(descriptor);
    if (stream.outputCapacity == 0)
        return;
    stream.outputTotal += *size;
    if (stream.outputTotal > stream.outputCapacity) {
        // Zero refuses all later writes, and nothing of the block that did not fit is copied.
        // Filling the capacity exactly is allowed.
        stream.outputCapacity = 0;
        return;
    }
    std::memcpy(stream.memoryCursor, buffer, *size);
    stream.memoryCursor += *size;
}

int zip_MemScan(const BYTE* data, UINT dataLength, const BYTE* pattern, UINT patternLength)
{
    if (!data || !pattern || dataLength == 0 || patternLength == 0 || patternLength > dataLength)
        return -1;
    auto found = std::search(data, data + dataLength, pattern, pattern + patternLength);
    // std::search returns the end of the data when there is no match.
    return found == data + dataLength ? -1 : static_cast<int>(found - data);
}
