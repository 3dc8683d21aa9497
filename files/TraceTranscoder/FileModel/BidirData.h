#pragma once
// A bidirectional pair of the older formats' model: a trace measured from each end of one fibre
// (held by two fibres of the same cable), the analysis that merges them, and the merged table.

#include "files/TraceTranscoder/FileModel/BidirEventList.h"
#include "files/TraceTranscoder/FileModel/BidirectionnalAnalysis.h"
#include "files/TraceTranscoder/FileModel/FiberData.h"

#include <memory>
#include <string>
#include <vector>

namespace transcoder {

class CBidirData {
public:
    CBidirData();

    int m_Saved = 1;
    int m_TraceIndexAB = -1;
    int m_TraceIndexBA = -1;
    CFiberData* m_FiberAB = nullptr;
    CFiberData* m_FiberBA = nullptr;
    std::unique_ptr<CBidirectionnalAnalysis> m_Analysis;
    std::unique_ptr<CBidirEventList> m_EventList;
    std::string m_Directory;
    std::string m_FileName;
    std::string m_SoftwareVersion;
    DATE m_AcquisitionTime = 0.0; // local time
    int m_Modified = 0;
    std::uint32_t m_Tolerance = 0; // samples

    CTraceData* TraceAB() const { return m_FiberAB ? m_FiberAB->Trace(m_TraceIndexAB) : nullptr; }
    CTraceData* TraceBA() const { return m_FiberBA ? m_FiberBA->Trace(m_TraceIndexBA) : nullptr; }

    void RebuildAnalysis();
    // 0, or the bidirectional analysis's code.
    std::uint32_t Analyse();
    void SetModified(bool flag);

    // Path of the BIDIR key; fibres: the cable's, which the fibre indexes of the file select.
    std::uint32_t Read(const CTreeAccess& tree, const std::string& path,
        const std::vector<std::unique_ptr<CFiberData>>& fibres);
    void Write(const CTreeAccess& tree, const std::string& path, int fiberAB, int fiberBA);
    // The library's current pair; the two traces are already read.
    void Read(const TraceFileFunctions& library);
    void Write(const TraceFileFunctions& library);

private:
    std::uint32_t defaultTolerance() const;
    void readNotes(const CTreeAccess& tree, const std::string& path);
};

} // namespace transcoder
