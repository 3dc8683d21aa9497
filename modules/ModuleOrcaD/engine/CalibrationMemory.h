#pragma once
// The calibration image between the module's calibration memory and the engine's model: a
// 31-byte header (magic, header version, data length, CRC-32 of the first 27 bytes), the object
// tree and the CRC-32 of the tree, moved through the memory's FIFOs in blocks of 1024 bytes.

#include "modules/ModuleOrcaD/CCalibration.h"
#include "modules/ModuleOrcaD/CIdentification.h"
#include "modules/ModuleOrcaD/engine/CByteStream.h"
#include "modules/ModuleOrcaD/engine/CEepromVersionTable.h"
#include "modules/ModuleOrcaD/engine/CRegisterBus.h"

namespace module_orcad {

inline constexpr ULONG kCalibrationHeaderSize = 31;
// The longest object tree that fits the image buffer with its header and data CRC.
inline constexpr ULONG kLongestCalibrationData = CByteStream::kImageCapacity - kCalibrationHeaderSize - 4;

struct CCalibrationHeader {
    char Magic[22]{};
    BYTE HeaderVersion = 2;
    ULONG DataLength = 0;
    ULONG HeaderCrc = 0;

    // Raises 0xC004701E for a wrong header CRC, header version 1 or a data length the image
    // cannot hold; stores the header version at index 20 of the table.
    void Parse(CByteStream& stream, CEepromVersionTable& asRead);
    void Write(CByteStream& stream);
};

void ReadCalibrationImage(CRegisterBus& bus, CEepromVersionTable& asRead, CCalibration& calibration);
// Writes the model in the latest versions, the as-read versions (version 0) or a predefined
// table (1 to 7, else 0xC0047030), then rewrites the module-information record from it and
// parses it into identification. The record is built, and refused, before the memory is touched.
void WriteCalibrationImage(CRegisterBus& bus, const CEepromVersionTable& asRead, CCalibration& calibration,
    bool useLatest, int version, CIdentification& identification);

// 512 times 00 00 00 00 FF FF FF FF.
void FillEepromTestPattern(CByteStream& stream);
void WriteEepromTestPattern(CRegisterBus& bus);
bool VerifyEepromTestPattern(CRegisterBus& bus);

// The 127-byte record as the platform keeps it, parsed into the engine's identification.
void ReadIdentificationRecord(CRegisterBus& bus, CIdentification& identification);

} // namespace module_orcad
