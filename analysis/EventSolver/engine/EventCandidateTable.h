#pragma once
// The detection records of one analysis run, one per physical event, in ascending order of
// cursor A. Adding a record applies the merge and overlap rules against its neighbours.

#include <vector>

namespace DuveSignalProcessing {

class CTraceLayerForAnalysis;

struct CEventCandidate {
    int peak = 0;
    int type = 3; // EEventType
    bool isSub = false;
    bool hasSubs = false;
    int subCount = 0;
    int cursorA = 0;
    int subCursorA = 0;
    int cursorB = 0;
    int subCursorB = 0;
    double loss = 0.0;        // dB
    double height = 0.0;      // dB; 0 = not yet measured
    double reflectance = 0.0; // dB
    int tolerance = 0;        // samples
    int lag = 0;
    double threshold = 0.0;   // dB
    double aboveNoise = 0.0;  // dB
    int beyondEnd = 0;
    int gainMode = 1;
    int status = 0; // EEventStatus

    bool IsReflective() const { return type == 3; }
    bool IsSplice() const { return type == 1 || type == 2; }
};

class CEventCandidateTable {
public:
    static constexpr int kCapacity = 2000;

    explicit CEventCandidateTable(const CTraceLayerForAnalysis* layer = nullptr);
    virtual ~CEventCandidateTable() = default;

    void SetLayer(const CTraceLayerForAnalysis* layer) { m_Layer = layer; }
    int Count() const { return static_cast<int>(m_Records.size()); }
    CEventCandidate& operator[](int i) { return m_Records[static_cast<std::size_t>(i)]; }
    const CEventCandidate& operator[](int i) const { return m_Records[static_cast<std::size_t>(i)]; }

    bool Add(CEventCandidate record);
    void AddSubRecord(int start, int end, double height, int parent);
    int FindInsertIndex(int index) const;
    const CEventCandidate* RecordAfter(int index) const;
    const CEventCandidate* RecordBefore(int index) const;
    void Remove(int i);
    // Places a record at i as it is, without checks (used when a parent is split).
    void InsertAt(int i, const CEventCandidate& record);
    void SetSubCursors(int i, int last);
    void PruneSubRecords();

private:
    // Whether r may be inserted next to e; a refusal may widen e.
    static bool Accept(CEventCandidate& r, CEventCandidate& e);
    int HighestLevelIndex(int start, int end) const;

    const CTraceLayerForAnalysis* m_Layer = nullptr;
    std::vector<CEventCandidate> m_Records;
};

} // namespace DuveSignalProcessing
