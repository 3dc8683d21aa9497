#pragma once
// The engine's identification record of a module. The slot byte holds the number of slots in its
// low four bits and the connector position in its high four; the power byte holds the codes of
// the power the embedded software needs at 3.3 V (high four bits) and at 5 V (low four). The
// laser table lists up to four lasers by wavelength code, power level, fibre letter and connector.

#include "platform/com/Types.h"

#include <array>
#include <string>

namespace module_orcad {

struct CLaserIdentification {
    ULONG WavelengthCode = 0;
    ULONG PowerLevel = 0;
    ULONG FiberLetter = 0;
    ULONG ConnectorType = 0;

    bool operator==(const CLaserIdentification&) const = default;
};

struct CIdentification {
    SHORT ModuleId = 0;
    SHORT Version = 0;
    std::string SerialNumber;
    std::array<BYTE, 8> Reserved{};
    LONG BoxType = 2;
    SHORT ModelNumber = 0;
    BYTE HardwareVersion = 0;
    BYTE Slots = 0;
    BYTE Power = 0;
    LONG DevelopmentPhase = 0;
    BYTE RecordFlag = 1;
    BYTE LaserCount = 0;
    BYTE VflPresent = 0;
    std::array<CLaserIdentification, 4> Lasers{};
    std::string ModelName;
    USHORT NonStandardProductNumber = 0;
    LONG DuveFamily = 0;

    const char* GetSerialNumber() const { return SerialNumber.c_str(); }
};

} // namespace module_orcad
