#include "GnFileBuilder.h"

#include <algorithm>
#include <bit>
#include <cstring>

extern "C" unsigned int implode(unsigned int (*readBuffer)(char*, unsigned int*, void*),
    void (*writeBuffer)(char*, unsigned int*, void*), char* workBuffer, void* parameter, unsigned int* type,
    unsigned int* dictionarySize);

namespace transcoder_test {
namespace {

struct Streams {
    const std::vector<std::uint8_t>* input;
    std::size_t consumed = 0;
    std::vector<std::uint8_t> output;
};

unsigned int readInput(char* buffer, unsigned int* size, void* parameter)
{
    auto& streams = *static_cast<Streams*>(parameter);
    const auto count = std::min<std::size_t>(*size, streams.input->size() - streams.consumed);
    if (count > 0)
        std::memcpy(buffer, streams.input->data() + streams.consumed, count);
    streams.consumed += count;
    return static_cast<unsigned int>(count);
}

void writeOutput(char* buffer, unsigned int* size, void* parameter)
{
    auto& streams = *static_cast<Streams*>(parameter);
    streams.output.insert(streams.output.end(), buffer, buffer + *size);
}

void put16(std::vector<std::uint8_t>& bytes, std::size_t at, int value)
{
    bytes[at] = static_cast<std::uint8_t>(value);
    bytes[at + 1] = static_cast<std::uint8_t>(static_cast<unsigned>(value) >> 8);
}

void put32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value)
{
    put16(bytes, at, static_cast<int>(value & 0xFFFF));
    put16(bytes, at + 2, static_cast<int>(value >> 16));
}

} // namespace

std::vector<std::uint8_t> implodeBytes(const std::vector<std::uint8_t>& bytes)
{
    Streams streams { &bytes, 0, {} };
    std::vector<char> work(65536);
    unsigned int type = 0;
    unsigned int dictionary = 4096;
    implode(readInput, writeOutput, work.data(), &streams, &type, &dictionary);
    return streams.output;
}

std::vector<std::uint8_t> gnTraceRecord(const GnTrace& trace)
{
    std::vector<std::uint8_t> record(0x1C80 + 2 * trace.samples.size(), 0);
    put32(record, 0x02, trace.seconds);
    record[0x06] = static_cast<std::uint8_t>(trace.samplingCode);
    record[0x08] = static_cast<std::uint8_t>(trace.samplingMode);
    put16(record, 0x0A, trace.rangeCode);
    put16(record, 0x0C, trace.groupIndex);
    put16(record, 0x0E, trace.wavelength);
    put16(record, 0x18, trace.pulse);
    put32(record, 0x2C, trace.averages);
    put16(record, 0xCA, trace.spliceLoss);
    put16(record, 0xCC, trace.reflectance);
    put16(record, 0xCE, trace.endOfFiber);
    put16(record, 0xD0, trace.backscatter);
    put16(record, 0xFC, static_cast<int>(trace.events.size()));
    put32(record, 0x112, std::bit_cast<std::uint32_t>(trace.injection));
    for (std::size_t k = 0; k < trace.events.size(); ++k) {
        const auto& event = trace.events[k];
        const std::size_t at = 0x11A + 110 * k;
        put16(record, at, event.type);
        put16(record, at + 4, event.cursorA);
        put16(record, at + 8, event.cursorB);
        put16(record, at + 10, event.rawLoss);
        put16(record, at + 12, event.rawReflectance);
        record[at + 16] = event.statusMark ? 0x01 : 0x00;
        record[at + 17] = event.endMark ? 0x02 : 0x00;
    }
    put16(record, 0x1C7E, trace.firstSample);
    for (std::size_t i = 0; i < trace.samples.size(); ++i)
        put16(record, 0x1C80 + 2 * i, trace.samples[i]);
    return record;
}

std::vector<std::uint8_t> gnNotes(const std::vector<GnNote>& notes)
{
    std::vector<std::uint8_t> bytes;
    for (const auto& note : notes) {
        std::uint8_t record[54] {};
        record[0] = static_cast<std::uint8_t>(note.level);
        record[2] = static_cast<std::uint8_t>(note.text.size());
        std::memcpy(record + 4, note.text.data(), std::min<std::size_t>(note.text.size(), 50));
        bytes.insert(bytes.end(), record, record + sizeof record);
    }
    return bytes;
}

std::vector<std::uint8_t> gnFile(const std::vector<std::uint8_t>& notesStream, const std::vector<std::uint8_t>& recordStream)
{
    std::vector<std::uint8_t> file { '<', 'T', '5', '>', 0, 0, 0, 0 };
    put16(file, 4, static_cast<int>(8 + notesStream.size() - 14));
    file.insert(file.end(), notesStream.begin(), notesStream.end());
    file.insert(file.end(), recordStream.begin(), recordStream.end());
    return file;
}

std::vector<std::uint8_t> gnFile(const GnTrace& trace, const std::vector<GnNote>& notes)
{
    return gnFile(implodeBytes(gnNotes(notes)), implodeBytes(gnTraceRecord(trace)));
}

GnTrace typicalGnTrace()
{
    GnTrace trace;
    for (int i = 0; i < 2048; ++i)
        trace.samples.push_back(static_cast<std::uint16_t>(i < 1500 ? (30.0 - 0.002 * i) * 340 : 100));
    trace.events = {
        { 1, 0, 10, 0x7FFF, 4500 },
        { 2, 500, 520, 34, 0 },
        { 1, 1500, 1520, 0, 1400, false, true },
    };
    return trace;
}

} // namespace transcoder_test
