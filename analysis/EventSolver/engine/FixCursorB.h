#pragma once
// Re-places the end cursor of every physical event of an existing list (after edits, user
// insertions or a file read): joins reflections that belong together, then moves each cursor B
// to where the trace is back on the fibre's backscatter.

#include "analysis/EventSolver/engine/FiberCharacteristics.h"

#include <vector>

namespace DuveSignalProcessing {

class CTraceRecord;
class CEventListMng;
class CPhysicalEvent;

class CFixCursorB {
public:
    virtual ~CFixCursorB() = default;

    void SetLevels(const CTraceRecord& record);
    void FixCursors();

    CTraceRecord* m_Trace = nullptr;
    CEventListMng* m_Events = nullptr;
    const CPhysicalFiberSectionCharacteristicsList* m_FiberCharacteristics = nullptr;
    std::vector<float> m_Levels;

private:
    void Prepare();
    bool ShouldMerge(int a, int b, int j) const;
    void Join(int i, int j);
    void FixUserEvent(int i);
    void FixEndOfFiber(int i);
    void FixSplice(int i);
    void FixReflection(int i);
    double BackscatterNoise(int i) const;
    int SubCursorWindow() const;
    void StraightWindow(int a, int b, int& lo, int& hi) const;
    void SetCursorB(CPhysicalEvent& event, int x) const;
    float Level(int x) const;
    int Idx(double d) const;
    double Pos(int i) const;

    int m_Count = 0;
    double m_T = 0.0;
    double m_Pc = 0.0;   // calibrated pulse width in samples
    double m_Rate = 0.0; // dB per second of sample time
};

} // namespace DuveSignalProcessing
