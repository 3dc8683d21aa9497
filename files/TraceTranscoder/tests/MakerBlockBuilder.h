#pragma once
// Bodies of the maker's key-event block, byte by byte from its two published layouts.

#include "files/SorCodec/tests/IndependentSorWriter.h"

#include <string>

namespace transcoder_test {

struct MakerEventSpec {
    int code;
    int flags;
    int cursorA;
    int reference;
    int cursorB;
    float reflectance = -1000.0f;
};

struct MakerTrailerSpec {
    float softwareVersion = 3.2f;
    int letter = 1;
    std::string modelName = "ORCA-8000";
    int modelNumber = 200;
    int secondStitch = 0;
    float injectionCorrection = 0.5f;
    double thresholds[3] = { 0.07, -60.0, 4.0 };
};

// instrument: the 435-byte trailer and revision-1.00 event records with local noise;
// otherwise the file-access library's 431-byte trailer and plain records.
LittleEndianBytes makerBlockBody(const std::vector<MakerEventSpec>& events, const MakerTrailerSpec& trailer,
    bool instrument, int revision);

} // namespace transcoder_test
