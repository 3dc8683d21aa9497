#pragma once
// Zoom, offsets and the four markers (sample indexes, -1 when not placed) of a trace's graph.

#include "files/TraceTranscoder/FileModel/TreeAccess.h"

#include <cstdint>

namespace transcoder {

struct TraceFileFunctions;

class CGraphContext {
public:
    CGraphContext() = default;
    // A copy turns a zoom of 0 (or not a number) into 1 and marks every field.
    CGraphContext(const CGraphContext& other);
    CGraphContext& operator=(const CGraphContext& other);

    std::int32_t MarkerA() const { return m_MarkerA; }
    std::int32_t MarkerB() const { return m_MarkerB; }
    std::int32_t MarkerSubB() const { return m_MarkerSubB; }
    std::int32_t MarkerSubA() const { return m_MarkerSubA; }
    double HorizontalZoom() const { return m_HorizontalZoom; }
    double VerticalZoom() const { return m_VerticalZoom; }
    double HorizontalOffset() const { return m_HorizontalOffset; }
    double VerticalOffset() const { return m_VerticalOffset; }
    std::uint8_t ModifiedBits() const { return m_ModifiedBits; }

    void SetMarkerA(std::int32_t value);
    void SetMarkerB(std::int32_t value);
    void SetMarkerSubB(std::int32_t value);
    void SetMarkerSubA(std::int32_t value);
    // A zoom of 0 is ignored.
    void SetHorizontalZoom(double value);
    void SetVerticalZoom(double value);
    void SetHorizontalOffset(double value);
    void SetVerticalOffset(double value);
    void SetModified(bool flag) { m_ModifiedBits = flag ? 255 : 0; }

    std::uint32_t Read(const CTreeAccess& tree, const std::string& path);
    void Write(const CTreeAccess& tree, const std::string& path) const;
    void Read(const TraceFileFunctions& library);
    void Write(const TraceFileFunctions& library) const;

private:
    std::int32_t m_MarkerA = -1;
    std::int32_t m_MarkerB = -1;
    std::int32_t m_MarkerSubB = -1;
    std::int32_t m_MarkerSubA = -1;
    double m_HorizontalZoom = 1.0;
    double m_VerticalZoom = 1.0;
    double m_HorizontalOffset = 0.0;
    double m_VerticalOffset = 0.0;
    std::uint8_t m_ModifiedBits = 0;
};

} // namespace transcoder
