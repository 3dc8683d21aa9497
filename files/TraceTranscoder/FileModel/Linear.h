#pragma once
// The linear view of a trace; only the file-access library keeps it.

namespace transcoder {

struct TraceFileFunctions;

struct CLinear {
    double m_LinearWndWidth = 0.0;
    double m_LinearWndStep = 0.0;
    double m_LinearWndStart = 0.0;
    double m_LinearAttMin = 0.0;
    double m_LinearAttMax = 0.0;
    double m_LinearBoundary = 0.0;

    void Read(const TraceFileFunctions& library);
    void Write(const TraceFileFunctions& library) const;
};

} // namespace transcoder
