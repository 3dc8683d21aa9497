#include "MakerBlockBuilder.h"

#include <bit>
#include <cstring>

namespace transcoder_test {
namespace {

void putFloat(LittleEndianBytes& bytes, float value)
{
    bytes.put(std::bit_cast<std::uint32_t>(value), 4);
}

void putDouble(LittleEndianBytes& bytes, double value)
{
    bytes.put(std::bit_cast<std::uint64_t>(value), 8);
}

void putEvent(LittleEndianBytes& bytes, const MakerEventSpec& event, bool instrument, int revision)
{
    bytes.put(static_cast<std::uint16_t>(event.code), 2).put(static_cast<std::uint16_t>(event.flags), 2);
    bytes.put(static_cast<std::uint16_t>(event.cursorA), 2).put(static_cast<std::uint16_t>(event.cursorA), 2);
    bytes.put(static_cast<std::uint16_t>(event.reference), 2).put(static_cast<std::uint16_t>(event.cursorB), 2);
    bytes.put(static_cast<std::uint16_t>(event.cursorB), 2).put(0, 2);
    putFloat(bytes, 0.25f);
    putFloat(bytes, 0.0f);
    putFloat(bytes, event.reflectance);
    bytes.chars("note", 2001);
    putFloat(bytes, 17.5f);
    bytes.chars("", 40).put(0, 2);
    if (instrument && revision < 200) {
        bytes.chars("", 80);
        putDouble(bytes, 1000.0);
        bytes.chars("", 70);
    }
}

} // namespace

LittleEndianBytes makerBlockBody(const std::vector<MakerEventSpec>& events, const MakerTrailerSpec& trailer,
    bool instrument, int revision)
{
    LittleEndianBytes bytes;
    bytes.put(events.size(), 2);
    for (const auto& event : events)
        putEvent(bytes, event, instrument, revision);
    LittleEndianBytes tail;
    putFloat(tail, trailer.softwareVersion);
    tail.put(static_cast<std::uint16_t>(trailer.letter), 2).chars("", 13).chars("", 8);
    tail.chars(trailer.modelName, 50).chars("March 3, 2004", 20).chars("PCB-9", 20);
    tail.put(static_cast<std::uint8_t>(trailer.modelNumber), 1).chars("C", 1).chars("D", 1);
    tail.chars("Bob", 25).chars("J42", 10).chars("", 15).chars("G652", 15).chars("Co", 25).chars("Repair", 25);
    tail.chars("Cust", 25).chars("", 90).chars("", 4).put(0, 1);
    putFloat(tail, 12.0f);
    putFloat(tail, 0.5f);
    putFloat(tail, 40.0f);
    while (tail.data().size() < 399)
        tail.put(0, 1);
    putFloat(tail, 33.0f);
    tail.chars("", 12).put(100, 2);
    putFloat(tail, 41.0f);
    putFloat(tail, 42.0f);
    if (instrument) {
        tail.chars("", 4).put(static_cast<std::uint16_t>(trailer.secondStitch), 2);
        putFloat(tail, trailer.injectionCorrection);
    } else {
        tail.put(static_cast<std::uint16_t>(trailer.secondStitch), 2);
        putFloat(tail, 0.0f);
    }
    if (revision >= 200) {
        for (double threshold : trailer.thresholds)
            putDouble(tail, threshold);
    }
    bytes.raw(tail.data());
    return bytes;
}

} // namespace transcoder_test
