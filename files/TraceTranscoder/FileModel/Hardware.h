/*
 * Keeps seventeen module values and a mask with room for one bit each, and moves them between two
 * kinds of storage: a key tree at a given path, and the file-access library's table of functions.
 * Values come in through the setters or either Read overload and go out through the accessors or
 * either Write. Both Writes are const, so saving leaves the values and the mask as they were. A
 * new record has empty texts, zero numbers and no bit set.
 */
#pragma once
// The module that made a trace: identity texts, model number, revisions, injection level and
// correction (dB), fibre mode, and the reflectance corrections and saturation levels per gain.

#include "files/TraceTranscoder/FileModel/TreeAccess.h"

#include <cstdint>
#include <string>

namespace transcoder {

// A declaration is enough here because the table is only passed by reference; code that calls
// through it needs the full definition.
struct TraceFileFunctions;

class CHardware {
public:
    // The text accessors return references into this record, so a caller that keeps one sees later
    // changes and must not outlive the record.
    const std::string& ModelName() const { return m_ModelName; }
    const std::string& ModelType() const { return m_ModelType; }
    const std::string& SerialNumber() const { return m_SerialNumber; }
    const std::string& ManufacturingDate() const { return m_ManufacturingDate; }
    const std::string& AnalogPcbNumber() const { return m_AnalogPcbNumber; }
    std::int32_t ModelNumber() const { return m_ModelNumber; }
    std::uint8_t PcbRevision() const { return m_PcbRevision; }
    std::uint8_t HardwareRevision() const { return m_HardwareRevision; }
    double ExpectedInjection() const { return m_ExpectedInjection; }
    double InjectionCorrection() const { return m_InjectionCorrection; }
    std::int32_t FiberMode() const { return m_FiberMode; }
    double ReflectCorrLow() const { return m_ReflectCorrLow; }
    double ReflectCorrNormal() const { return m_ReflectCorrNormal; }
    double ReflectCorrHigh() const { return m_ReflectCorrHigh; }
    double SatLevelLow() const { return m_SatLevelLow; }
    double SatLevelNormal() const { return m_SatLevelNormal; }
    double SatLevelHigh() const { return m_SatLevelHigh; }
    std::uint32_t ModifiedBits() const { return m_ModifiedBits; }

    void SetModelName(std::string value);
    void SetModelType(std::string value);
    void SetSerialNumber(std::string value);
    void SetManufacturingDate(std::string value);
    void SetAnalogPcbNumber(std::string value);
    void SetModelNumber(std::int32_t value);
    void SetPcbRevision(std::uint8_t value);
    void SetHardwareRevision(std::uint8_t value);
    void SetExpectedInjection(double value);
    void SetInjectionCorrection(double value);
    void SetFiberMode(std::int32_t value);
    void SetReflectCorrLow(double value);
    void SetReflectCorrNormal(double value);
    void SetReflectCorrHigh(double value);
    void SetSatLevelLow(double value);
    void SetSatLevelNormal(double value);
    void SetSatLevelHigh(double value);
    // 0x1FFFF is seventeen one-bits, as many as there are value fields below. An eighteenth field
    // with its own bit needs a wider mask here.
    void SetModified(bool flag) { m_ModifiedBits = flag ? 0x1FFFF : 0; }

    // This overload returns a code and the library overload returns nothing, so only a read from a
    // tree can report failure to its caller.
    std::uint32_t Read(const CTreeAccess& tree, const std::string& path);
    void Write(const CTreeAccess& tree, const std::string& path) const;
    void Read(const TraceFileFunctions& library);
    void Write(const TraceFileFunctions& library) const;

private:
    std::string m_ModelName;
    std::string m_ModelType;
    std::string m_SerialNumber;
    std::string m_ManufacturingDate;
    std::string m_AnalogPcbNumber;
    std::int32_t m_ModelNumber = 0;
    std::uint8_t m_PcbRevision = 0;
    std::uint8_t m_HardwareRevision = 0;
    double m_ExpectedInjection = 0.0;
    double m_InjectionCorrection = 0.0;
    std::int32_t m_FiberMode = 0;
    double m_ReflectCorrLow = 0.0;
    double m_ReflectCorrNormal = 0.0;
    double m_ReflectCorrHigh = 0.0;
    double m_SatLevelLow = 0.0;
    double m_SatLevelNormal = 0.0;
    double m_SatLevelHigh = 0.0;
    // Seventeen bits do not fit a 16-bit integer, hence the 32-bit type.
    std::uint32_t m_ModifiedBits = 0;
};

} // namespace transcoder
