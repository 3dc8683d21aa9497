#pragma once
// One trace of the older formats' model: its records, samples, binary block, event table with
// the span marks, and the analysis objects over them. It reads and writes itself in the older
// tree layout and through the file-access library.

#include "files/TraceTranscoder/FileModel/AcquisitionInfos.h"
#include "files/TraceTranscoder/FileModel/AcquisitionParameters.h"
#include "files/TraceTranscoder/FileModel/AcquisitionSettings.h"
#include "files/TraceTranscoder/FileModel/Analysis.h"
#include "files/TraceTranscoder/FileModel/Comment.h"
#include "files/TraceTranscoder/FileModel/GraphContext.h"
#include "files/TraceTranscoder/FileModel/Hardware.h"
#include "files/TraceTranscoder/FileModel/JobInfo.h"
#include "files/TraceTranscoder/FileModel/Linear.h"
#include "files/TraceTranscoder/FileModel/OTDREventList.h"
#include "files/TraceTranscoder/FileModel/TraceSettings.h"
#include "platform/com/Types.h"

#include <cstdint>
#include <string>
#include <vector>

namespace transcoder {

// m_Flags bits.
inline constexpr std::uint32_t kTraceFlagSpan = 0x02;
inline constexpr std::uint32_t kTraceFlagDate = 0x08;
inline constexpr std::uint32_t kTraceFlagAnalysisVersion = 0x10;
inline constexpr std::uint32_t kTraceFlagAcquisitionVersion = 0x20;
inline constexpr std::uint32_t kTraceFlagSamples = 0x40;

class CTraceData {
public:
    CTraceData();
    CTraceData(const CTraceData&) = delete;
    CTraceData& operator=(const CTraceData&) = delete;

    CJobInfo m_JobInfo;
    CComment m_Comment;
    CHardware m_Hardware;
    CGraphContext m_GraphContext;
    CLinear m_Linear;
    COTDREventList m_EventList;
    CAcquisitionInfos m_AcquisitionInfos;
    CAcquisitionSettings m_AcquisitionSettings;
    CTraceSettings m_TraceSettings;
    std::vector<std::uint16_t> m_Samples;
    std::string m_FileName;
    std::uint16_t m_SpanStartEvent = 0;
    std::uint16_t m_SpanEndEvent = 0;
    std::int32_t m_SpanStartPosition = 0;
    std::int32_t m_SpanEndPosition = 0;
    DATE m_AcquisitionTime = 0.0; // local time
    std::string m_AnalysisVersion;
    std::string m_AcquisitionSoftwareVersion;
    std::uint32_t m_Flags = 0;
    std::uint8_t m_Saved = 1;
    std::vector<std::uint8_t> m_BinaryBlock;

    std::uint32_t SampleCount() const { return static_cast<std::uint32_t>(m_Samples.size()); }
    const COTDRTrace& AcquisitionParameters() const { return m_AcquisitionParameters; }
    const CAnalysis& Analysis() const { return m_Analysis; }
    // Metres of a sample index: the record's offset and sampling period, the settings' helix
    // factor and group index.
    double Distance(double index) const;

    void BuildAcquisitionParameters();
    void ApplySettingsToAnalysis();
    void LocateSpanEvents();
    void SetModified(bool flag);

    bool MarkEvent(int index, std::uint32_t mark);
    bool SetSpanStart(int index);
    bool SetSpanEnd(int index);
    void ResetSpan();
    bool SetSpanStartAt(std::int32_t position);
    bool SetSpanEndAt(std::int32_t position);

    // Path of the TRACE key. 0, or the code of the first record that misses a value.
    std::uint32_t Read(const CTreeAccess& tree, const std::string& path);
    void Write(const CTreeAccess& tree, const std::string& path);
    void Read(const TraceFileFunctions& library, bool readSections);
    void Write(const TraceFileFunctions& library);

    // The span results the file-access library keeps: loss between the span marks (dB), and the
    // distances (m) of the two marked events.
    double SpanLoss() const;
    double SpanBegin() const;
    double SpanEnd() const;

private:
    const CBaseEvent* markedEvent(std::uint32_t mark) const;
    double spanReturnLoss() const;
    void readDate(const CTreeAccess& tree, const std::string& path);
    void writeDate(const CTreeAccess& tree, const std::string& path) const;

    CAnalysis m_Analysis;
    COTDRTrace m_AcquisitionParameters;
};

} // namespace transcoder
