#include "files/TraceFileIO/ImplodeCodec.h"

#include <algorithm>
#include <cstring>

// StormLib installs no header for its pklib routines; these are their C signatures.
extern "C" {
unsigned int implode(unsigned int (*readBuffer)(char*, unsigned int*, void*),
    void (*writeBuffer)(char*, unsigned int*, void*), char* workBuffer, void* parameter, unsigned int* type,
    unsigned int* dictionarySize);
unsigned int explode(unsigned int (*readBuffer)(char*, unsigned int*, void*),
    void (*writeBuffer)(char*, unsigned int*, void*), char* workBuffer, void* parameter);
}

namespace {

constexpr unsigned int kBinary = 0;
constexpr unsigned int kDictionarySize = 4096;
// The work areas are the library's state records (36312 and 12596 bytes with 32-bit pointers);
// with 64-bit pointers they grow a little, so both get ample room.
constexpr std::size_t kWorkBufferSize = 65536;

// One call's streams: the input handed out piece by piece, the output kept up to its capacity.
struct PackerStreams {
    std::span<const std::uint8_t> input;
    std::size_t consumed = 0;
    std::vector<std::uint8_t>* output = nullptr;
    std::size_t capacity = 0;
    bool overflow = false;
};

unsigned int memorySource(char* buffer, unsigned int* size, void* parameter)
{
    auto& streams = *static_cast<PackerStreams*>(parameter);
    const auto count = std::min<std::size_t>(*size, streams.input.size() - streams.consumed);
    if (count > 0)
        std::memcpy(buffer, streams.input.data() + streams.consumed, count);
    streams.consumed += count;
    return static_cast<unsigned int>(count);
}

// Keeps what fits the capacity; once a write would pass it, nothing more is taken.
void boundedMemorySink(char* buffer, unsigned int* size, void* parameter)
{
    auto& streams = *static_cast<PackerStreams*>(parameter);
    if (streams.overflow)
        return;
    if (*size > streams.capacity - streams.output->size()) {
        streams.overflow = true;
        return;
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(buffer);
    streams.output->insert(streams.output->end(), bytes, bytes + *size);
}

} // namespace

bool ImplodeBytes(std::span<const std::uint8_t> input, std::vector<std::uint8_t>& output)
{
    output.clear();
    std::vector<char> work(kWorkBufferSize);
    PackerStreams streams { input, 0, &output, SIZE_MAX, false };
    unsigned int type = kBinary;
    unsigned int dictionary = kDictionarySize;
    return implode(memorySource, boundedMemorySink, work.data(), &streams, &type, &dictionary) == 0;
}

ExplodeResult ExplodeBytes(std::span<const std::uint8_t> input, std::size_t capacity)
{
    ExplodeResult result;
    std::vector<char> work(kWorkBufferSize);
    PackerStreams streams { input, 0, &result.bytes, capacity, false };
    const auto status = explode(memorySource, boundedMemorySink, work.data(), &streams);
    if (streams.overflow)
        result.status = ExplodeStatus::Overflow;
    else
        result.status = status == 0 ? ExplodeStatus::Complete : ExplodeStatus::Damaged;
    return result;
}
