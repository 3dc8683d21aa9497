/*
 * Unpacks a chunk in one forward pass: size field, code map, then slots. A bounds-checked cursor
 * hands out the input, so a truncated chunk ends in a problem text instead of a read past its end.
 * Each slot yields a 16-byte lane that is spread over every second byte of its 32-byte group.
 * Output written before a failure stays in room, though the result reports 0 bytes.
 */
#include "files/HiveFile/DeltaChunk.h"

#include "platform/com/LittleEndian.h"

#include <array>

namespace {

constexpr std::size_t kGroupSize = 32;
constexpr std::size_t kLaneSize = 16;

class ChunkCursor {
public:
    explicit ChunkCursor(std::span<const std::uint8_t> chunk) : m_chunk(chunk) { }

    bool take(std::size_t count, std::span<const std::uint8_t>& bytes)
    {
        // The position never exceeds the size, so this subtraction cannot wrap, whereas position +
        // count could overflow.
        if (m_chunk.size() - m_position < count)
            return false;
        bytes = m_chunk.subspan(m_position, count);
        m_position += count;
        return true;
    }

private:
    std::span<const std::uint8_t> m_chunk;
    std::size_t m_position = 0;
};

bool codeBit(std::span<const std::uint8_t> map, std::size_t bit)
{
    // Bits count from the lowest of each byte: bit 10 is bit 2 of map[1].
    return (map[bit / 8] >> (bit % 8)) & 1;
}

// One lane of 16 bytes from its slot's code bits and data.
bool unpackLane(ChunkCursor& cursor, bool first, bool second, std::array<std::uint8_t, kLaneSize>& lane)
{
    std::span<const std::uint8_t> bytes;
    if (!first) {
        if (!cursor.take(1, bytes))
            return false;
        lane.fill(bytes[0]);
        return true;
    }
    if (!second) {
        if (!cursor.take(kLaneSize, bytes))
            return false;
        std::copy(bytes.begin(), bytes.end(), lane.begin());
        return true;
    }
    if (!cursor.take(5, bytes))
        return false;
    auto value = bytes[0];
    for (std::size_t k = 0; k < kLaneSize; ++k) {
        // The decrement applies before the byte is stored. With base 10 and a first packed byte of
        // 0x1B, the decrements are 3, 2, 1, 0 and the lane starts 7, 5, 4, 4.
        const auto decrement = (bytes[1 + k / 4] >> (2 * (k % 4))) & 3;
        // The cast keeps the arithmetic modulo 256, so 1 minus 3 gives 254.
        value = static_cast<std::uint8_t>(value - decrement);
        lane[k] = value;
    }
    return true;
}

} // namespace

DeltaChunkResult unpackDeltaChunk(std::span<const std::uint8_t> chunk, std::span<std::uint8_t> room)
{
    ChunkCursor cursor(chunk);
    std::span<const std::uint8_t> sizeBytes;
    if (!cursor.take(3, sizeBytes))
        return { 0, "the packed chunk is shorter than its size field" };
    const std::size_t size = readU24(sizeBytes);
    if (size > room.size())
        return { 0, "the packed chunk unpacks past the end of the body" };
    std::span<const std::uint8_t> map;
    // This covers the two bits of every slot read below: size 64 means 3 groups, 6 slots and 12
    // bits, within 2 bytes.
    if (!cursor.take(size / 64 + 1, map))
        return { 0, "the packed chunk's code map runs past its stored bytes" };

    // One group more than the size needs when it is a multiple of 32: files carry it, so it is read.
    const std::size_t groups = size / kGroupSize + 1;
    std::array<std::uint8_t, kLaneSize> lane {};
    for (std::size_t slot = 0; slot < 2 * groups; ++slot) {
        if (!unpackLane(cursor, codeBit(map, 2 * slot), codeBit(map, 2 * slot + 1), lane))
            return { 0, "the packed chunk's slot data runs past its stored bytes" };
        // Even slots fill even offsets and odd slots odd ones: slot 3 starts at 33 and fills 33,
        // 35 and so on to 63.
        const std::size_t start = (slot / 2) * kGroupSize + slot % 2;
        for (std::size_t k = 0; k < kLaneSize; ++k) {
            const std::size_t position = start + 2 * k;
            // The last group usually reaches past the size; its surplus bytes are decoded to
            // advance the cursor but not stored.
            if (position < size)
                room[position] = lane[k];
        }
    }
    return { size, nullptr };
}
