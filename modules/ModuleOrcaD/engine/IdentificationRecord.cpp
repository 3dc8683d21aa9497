/*
 * Converts module identification to and from its fixed byte record and fills it from the
 * calibration. Writer and reader go through the fields in the same order and count offsets from
 * the stream position at entry, so a change to one needs the same change in the other. Small
 * helpers pack watts, wavelengths and fibre codes into the codes the record stores; the wavelength
 * table also decides the order in which lasers are listed.
 */
#include "modules/ModuleOrcaD/engine/IdentificationRecord.h"

#include "modules/ModuleOrcaD/ModuleOrcaDModule.h"

#include <array>
#include <cmath>
#include <cstring>
#include <utility>

namespace module_orcad {

namespace {

constexpr ULONG kModelNameOffset = 47;
constexpr ULONG kModelNameLength = 50;
constexpr ULONG kTailOffset = 125;

// Kept in ascending wavelength, because BuildIdentificationFromCalibration walks it to order the
// lasers. Neighbours are at least 7 nm apart, so a laser matches no more than one entry.
constexpr std::array<std::pair<int, BYTE>, 25> kWavelengthCodes{{
    {850, 1}, {1250, 7}, {1260, 25}, {1270, 8}, {1290, 9}, {1300, 2}, {1310, 3}, {1330, 10}, {1350, 11},
    {1370, 12}, {1383, 13}, {1390, 14}, {1410, 15}, {1430, 16}, {1450, 17}, {1470, 18}, {1490, 6}, {1510, 19},
    {1530, 20}, {1550, 4}, {1570, 21}, {1590, 22}, {1610, 23}, {1625, 5}, {1650, 24},
}};

// The offset counts from the record's start, not the stream's: a record starting at 100 is padded
// up to 147 for offset 47. Nothing is written if the position is already there.
void writeZerosUntil(CByteStream& stream, ULONG start, ULONG offset)
{
    while (stream.Position() < start + offset)
        stream.WriteUInt8(0);
}

void skipUntil(CByteStream& stream, ULONG start, ULONG offset)
{
    while (stream.Position() < start + offset)
        stream.ReadUInt8();
}

} // namespace

void WriteIdentification(CByteStream& stream, const CIdentification& identification)
{
    const ULONG start = stream.Position();
    stream.WriteUInt16(static_cast<USHORT>(identification.ModuleId));
    stream.WriteUInt16(static_cast<USHORT>(identification.Version));
    // Zero-filled, so a shorter number is padded; one of 10 characters fills the field and has no
    // terminator.
    char serial[10]{};
    std::memcpy(serial, identification.SerialNumber.data(), std::min<std::size_t>(identification.SerialNumber.size(), 10));
    stream.Write(serial, 10);
    stream.WriteUInt8(identification.RecordFlag);
    stream.WriteUInt8(static_cast<BYTE>(identification.BoxType));
    const auto model = static_cast<USHORT>(identification.ModelNumber);
    // High byte first, unlike the 16-bit writes above: 155 is stored as 0, 155.
    stream.WriteUInt8(static_cast<BYTE>(model >> 8));
    stream.WriteUInt8(static_cast<BYTE>(model));
    stream.WriteUInt8(identification.HardwareVersion);
    stream.WriteUInt8(identification.Slots);
    stream.WriteUInt8(identification.Power);
    stream.WriteUInt8(static_cast<BYTE>(identification.DevelopmentPhase));
    stream.WriteUInt8(identification.LaserCount);
    stream.WriteUInt8(identification.VflPresent);
    for (const CLaserIdentification& laser : identification.Lasers) {
        stream.WriteUInt8(static_cast<BYTE>(laser.WavelengthCode));
        stream.WriteUInt8(static_cast<BYTE>(laser.PowerLevel));
        stream.WriteUInt8(static_cast<BYTE>(laser.FiberLetter));
        stream.WriteUInt8(static_cast<BYTE>(laser.ConnectorType));
    }
    stream.WriteUInt8(static_cast<BYTE>(identification.DuveFamily));
    // The fields so far take 41 bytes with four lasers, so six zeros follow before the name. More
    // laser entries or new fields must still end by offset 47, or the name would shift.
    writeZerosUntil(stream, start, kModelNameOffset);
    char name[kModelNameLength]{};
    std::memcpy(name, identification.ModelName.data(), std::min<std::size_t>(identification.ModelName.size(), kModelNameLength));
    stream.Write(name, kModelNameLength);
    writeZerosUntil(stream, start, kTailOffset);
    stream.WriteUInt8(static_cast<BYTE>(identification.NonStandardProductNumber >> 8));
    stream.WriteUInt8(static_cast<BYTE>(identification.NonStandardProductNumber));
}

void ReadIdentification(CByteStream& stream, CIdentification& identification)
{
    const ULONG start = stream.Position();
    identification.ModuleId = static_cast<SHORT>(stream.ReadUInt16());
    identification.Version = static_cast<SHORT>(stream.ReadUInt16());
    // One byte more than the field, so that a full 10-character number still ends in a zero when
    // it is assigned as a C string.
    char serial[11]{};
    stream.Read(serial, 10);
    identification.SerialNumber = serial;
    // The record flag is read only to move past its byte; the member keeps its value.
    stream.ReadUInt8();
    identification.BoxType = stream.ReadUInt8();
    // Read in a statement of its own because C++ does not fix which operand of | is evaluated
    // first; two reads in one expression could swap the bytes.
    const BYTE high = stream.ReadUInt8();
    identification.ModelNumber = static_cast<SHORT>(high << 8 | stream.ReadUInt8());
    identification.HardwareVersion = stream.ReadUInt8();
    identification.Slots = stream.ReadUInt8();
    identification.Power = stream.ReadUInt8();
    identification.DevelopmentPhase = stream.ReadUInt8();
    identification.LaserCount = stream.ReadUInt8();
    identification.VflPresent = stream.ReadUInt8();
    for (CLaserIdentification& laser : identification.Lasers) {
        laser.WavelengthCode = stream.ReadUInt8();
        laser.PowerLevel = stream.ReadUInt8();
        laser.FiberLetter = stream.ReadUInt8();
        laser.ConnectorType = stream.ReadUInt8();
    }
    identification.DuveFamily = stream.ReadUInt8();
    // Passes over the padding and the model name in one go, which is why the name is not restored.
    skipUntil(stream, start, kTailOffset);
    const BYTE tailHigh = stream.ReadUInt8();
    identification.NonStandardProductNumber = static_cast<USHORT>(tailHigh << 8 | stream.ReadUInt8());
}

void SetSerialNumber(CIdentification& identification, const char* text)
{
    // Constructing a std::string from a null pointer is undefined, so null is tested first.
    identification.SerialNumber = text ? std::string(text).substr(0, 10) : std::string();
}

void SetModelName(CIdentification& identification, const char* text)
{
    identification.ModelName = text ? std::string(text).substr(0, kModelNameLength) : std::string();
}

BYTE PowerCodeOfWatts(double watts)
{
    if (watts < 0.2)
        return 0;
    if (watts < 1.2)
        return 1;
    if (watts < 2.0)
        return 2;
    // From 2 W on, the code is the whole number of watts, cut off rather than rounded: 2.7 gives 2
    // and 5.9 gives 5. Four bits hold at most 15.
    return static_cast<BYTE>(static_cast<long long>(watts) & 0x0F);
}

// Codes 0 to 2 return a value just under the upper limit of their range, so PowerCodeOfWatts maps
// it back to the same code: 1.199 gives 1 again.
double WattsOfPowerCode(BYTE code)
{
    switch (code) {
    case 0: return 0.199;
    case 1: return 1.199;
    case 2: return 1.999;
    default: return code;
    }
}

void SetPower3VoltCode(CIdentification& identification, double watts)
{
    // Replaces the high four bits and keeps the 5 V code: 0x12 with 5 W becomes 0x52. The shift
    // binds tighter than the |.
    identification.Power = static_cast<BYTE>((identification.Power & 0x0F) | PowerCodeOfWatts(watts) << 4);
}

void SetPower5VoltCode(CIdentification& identification, double watts)
{
    identification.Power = static_cast<BYTE>((identification.Power & 0xF0) | PowerCodeOfWatts(watts));
}

BYTE WavelengthCodeOf(int nanometres)
{
    for (const auto& [wavelength, code] : kWavelengthCodes) {
        if (wavelength == nanometres)
            return code;
    }
    return 0;
}

ULONG FiberLetterOf(BYTE fiberCode)
{
    // Codes 0 to 4 become 2 to 6, that is B to F, and code 5 becomes 1 for A. Higher codes pass
    // through unchanged.
    if (fiberCode <= 4)
        return fiberCode + 2u;
    return fiberCode == 5 ? 1u : fiberCode;
}

// Expects a fresh identification: the record flag and the laser entries beyond the count are not
// touched. If it throws for too many lasers, the fields set before that stay changed.
void BuildIdentificationFromCalibration(const CCalibration& calibration, CIdentification& identification)
{
    identification.ModuleId = 0x4C00;
    identification.Version = 256;
    SetSerialNumber(identification, calibration.GetProductSerialNumber());
    identification.ModelNumber = kFamilyModelNumber;
    identification.BoxType = calibration.BoxType;
    identification.DevelopmentPhase = calibration.DevelopmentPhase;
    // Stores the character code of the first character, so a version starting with "A" gives 65;
    // an empty version gives 0.
    identification.HardwareVersion = static_cast<BYTE>(calibration.UpdatedProductVersion.empty()
            ? 0 : static_cast<unsigned char>(calibration.UpdatedProductVersion.front()));
    identification.Slots = 1;
    identification.Power = 0;
    identification.VflPresent = calibration.TxSection.Vfl ? 1 : 0;

    BYTE count = 0;
    const auto& pulsors = calibration.TxSection.Pulsors;
    // The table is the outer loop, so lasers come out by wavelength whatever their pulsor order,
    // and lasers of equal wavelength keep that order.
    for (const auto& [nanometres, code] : kWavelengthCodes) {
        for (BYTE i = 0; i < pulsors.count(); ++i) {
            const CLaser* laser = pulsors.at(i)->Laser.get();
            // Metres against nanometres with a tolerance below 1 nm: 1310.4 nm matches 1310, 1312
            // nm matches nothing. A laser without a match is left out and not counted.
            if (!laser || std::abs(laser->NominalWavelength - nanometres * 1e-9) >= 1e-9)
                continue;
            // Checked before the write, so a laser too many never lands behind the array.
            if (count == identification.Lasers.size())
                ThrowError(E_INVALIDARG);
            identification.Lasers[count++] = {code, static_cast<ULONG>(laser->PowerLevel),
                FiberLetterOf(laser->FiberCode), static_cast<ULONG>(laser->ConnectorType)};
        }
    }
    identification.LaserCount = count;
    SetModelName(identification, calibration.GetModelName());
    identification.NonStandardProductNumber = calibration.NonStandardProductNumber;
    identification.DuveFamily = calibration.DuveFamily;
}

} // namespace module_orcad
