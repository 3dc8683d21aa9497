#pragma once
// GN Nettest trace files built from their published layout: a "<T5>" tag, the notes and the
// trace record, each imploded with the PKWARE library (Debian's StormLib).

#include <cstdint>
#include <string>
#include <vector>

namespace transcoder_test {

struct GnNote {
    int level;
    std::string text;
};

struct GnEventRecord {
    int type;
    int cursorA;
    int cursorB;
    int rawLoss;        // 1/340 dB, 0x7FFF none
    int rawReflectance; // -0.01 dB
    bool statusMark = false;
    bool endMark = false;
};

struct GnTrace {
    std::uint32_t seconds = 1150538471;
    int samplingCode = 0; // 7.9998 (x 10 ns)
    int samplingMode = 0;
    int rangeCode = 3;    // 16 km: 2048 samples at this sampling
    int groupIndex = 14677;
    int wavelength = 1300;
    int pulse = 100;
    std::uint32_t averages = 6656;
    int spliceLoss = 5;    // 0.01 dB
    int reflectance = 650; // -0.1 dB
    int endOfFiber = 30;   // 0.1 dB
    int backscatter = 790; // -0.1 dB
    float injection = 340.0f * 30.0f;
    int firstSample = 0;
    std::vector<GnEventRecord> events;
    // Sample i (1/340 dB) for every index up to the end index.
    std::vector<std::uint16_t> samples;
};

// The decompressed trace record.
std::vector<std::uint8_t> gnTraceRecord(const GnTrace& trace);
std::vector<std::uint8_t> gnNotes(const std::vector<GnNote>& notes);
std::vector<std::uint8_t> implodeBytes(const std::vector<std::uint8_t>& bytes);
// The file: tag, offset of the second stream, the two imploded streams.
std::vector<std::uint8_t> gnFile(const std::vector<std::uint8_t>& notesStream, const std::vector<std::uint8_t>& recordStream);
std::vector<std::uint8_t> gnFile(const GnTrace& trace, const std::vector<GnNote>& notes);

// A trace of 2048 samples falling 0.002 dB per sample from 30 dB, with a launch at 0, a splice
// at 500 and the end at 1500.
GnTrace typicalGnTrace();

} // namespace transcoder_test
