#pragma once
// The maker's key-event block of SOR files: the instrument's own event table and a record of
// module, job and acquisition values. Two writers made it with different trailers: the
// instrument (435 bytes, event records with local noise in revision 1.00) and the file-access
// library (431 bytes, plain event records). The block size tells them apart.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace transcoder {

struct MakerSubEventRecord {
    int type = 0;
    std::int32_t positionIndex = 0;
    std::int32_t peakIndex = 0;
    double reflectance = 0.0;
    std::string comment;
};

// After decoding, code holds the internal event type and flags the internal status bits.
struct MakerEventRecord {
    int code = 0;
    int flags = 0;
    int subCursorA = 0;
    int cursorA = 0;
    int reference = 0;
    int cursorB = 0;
    int subCursorB = 0;
    double loss = 0.0;
    double reflectance = 0.0;
    double curveLevel = 0.0;
    double localNoise = 0.0;
    std::string comment;
    std::vector<MakerSubEventRecord> subEvents;
};

enum class MakerTrailerLayout {
    Instrument,  // 435 bytes (+24 from revision 2.00)
    FileAccess,  // 431 bytes (+24 from revision 2.00)
};

struct MakerEventBlock {
    int revision = 100;
    MakerTrailerLayout layout = MakerTrailerLayout::Instrument;
    std::vector<MakerEventRecord> events;

    double softwareVersion = 0.0;
    int softwareLetter = 0;
    std::string moduleModelName;
    std::string moduleManufacturingDate;
    std::string analogPcbNumber;
    int moduleModelNumber = 0;
    char pcbRevision = 0;
    char hardwareRevision = 0;
    std::string userNameB;
    std::string jobIdentifier;
    std::string fiberType;
    std::string companyName;
    std::string maintenanceReason;
    std::string customerName;
    int acquisitionMode = 0;
    double expectedInjection = 0.0;
    double averagingTimeMinutes = 0.0;
    double saturationLevels[3] {};
    double firstReflectanceCorrection = 0.0;
    double thirdReflectanceCorrection = 0.0;
    double displayRange = 0.0;
    int stitchPositions[2] {};
    double injectionCorrection = 0.0;
    double spliceLossThreshold = 0.0;
    double reflectanceThreshold = 0.0;
    double endOfFiberThreshold = 0.0;
};

// Reads a block body of the given SOR revision; never reads past the body (missing values stay
// 0 or empty). Revision-1.00 instrument blocks are grouped into the internal form.
MakerEventBlock DecodeMakerEventBlock(std::span<const std::uint8_t> body, int revision);

void GroupMakerEvents(MakerEventBlock& block);
int InternalTypeFromBlockCode(int code);
int StatusFromBlockFlags(int flags, int code);

} // namespace transcoder
