#pragma once
// The documentation texts of a fibre.

#include "files/TraceTranscoder/FileModel/TreeAccess.h"

#include <cstdint>
#include <string>

namespace transcoder {

struct TraceFileFunctions;

class CFiberInfo {
public:
    const std::string& FiberType() const { return m_FiberType; }
    const std::string& ColorId() const { return m_ColorId; }
    const std::string& FiberId() const { return m_FiberId; }
    const std::string& LocationA() const { return m_LocationA; }
    const std::string& LocationB() const { return m_LocationB; }
    const std::string& RibbonId() const { return m_RibbonId; }
    const std::string& CableId() const { return m_CableId; }
    const std::string& CableManufacturer() const { return m_CableManufacturer; }
    std::uint32_t ModifiedBits() const { return m_ModifiedBits; }

    void SetFiberType(std::string value);
    void SetColorId(std::string value);
    void SetFiberId(std::string value);
    void SetLocationA(std::string value);
    void SetLocationB(std::string value);
    void SetRibbonId(std::string value);
    void SetCableId(std::string value);
    void SetCableManufacturer(std::string value) { m_CableManufacturer = std::move(value); }
    void SetModified(bool flag) { m_ModifiedBits = flag ? 0xFFF : 0; }

    void Read(const CTreeAccess& tree, const std::string& path);
    void Write(const CTreeAccess& tree, const std::string& path) const;
    // Merges the current acquisition's texts into those held: a text already held is kept once.
    void Read(const TraceFileFunctions& library);
    void Write(const TraceFileFunctions& library) const;

private:
    std::string m_FiberType;
    std::string m_ColorId;
    std::string m_FiberId;
    std::string m_LocationA;
    std::string m_LocationB;
    std::string m_RibbonId;
    std::string m_CableId;
    std::string m_CableManufacturer;
    std::uint32_t m_ModifiedBits = 0;
};

// The held text with a new one merged in: an empty new text or one the held text contains
// changes nothing; an empty held text becomes the new one; otherwise "held - new".
std::string MergedText(const std::string& held, const std::string& added);

} // namespace transcoder
