#pragma once
// A reflection of a reflective group as the older formats keep it, with its change mark.

#include "files/TraceTranscoder/FileModel/ReflectiveBaseEvent.h"
#include "files/TraceTranscoder/FileModel/TreeAccess.h"

#include <cstdint>
#include <string>

namespace transcoder {

struct TraceFileFunctions;

class CReflectiveDUVEEvent : public CReflectiveBaseEvent {
public:
    std::unique_ptr<CReflectiveBaseEvent> Clone() const override { return std::make_unique<CReflectiveDUVEEvent>(*this); }

    void SetPeakIndex(std::int32_t value) override;
    void SetReflectance(double value) override;

    bool IsModified() const { return m_ModifiedBits != 0; }
    void SetModified(bool flag) { m_ModifiedBits = flag ? 4095 : 0; }
    bool TestModified(std::uint32_t bits) const { return (m_ModifiedBits & bits) != 0; }

    // 0, or 61445 when a value is missing.
    std::uint32_t Read(const CTreeAccess& tree, const std::string& path);
    void Write(const CTreeAccess& tree, const std::string& path) const;
    void Read(const TraceFileFunctions& library);
    void Write(const TraceFileFunctions& library) const;

private:
    std::uint32_t m_ModifiedBits = 0;
};

// A reflectance of exactly 1000 in a file means none.
inline double ReflectanceFromFile(double value)
{
    return value == 1000.0 ? -1000.0 : value;
}

} // namespace transcoder
