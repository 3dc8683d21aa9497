#pragma once
// One fibre of the older formats' model: its traces (one per wavelength or acquisition) and its
// documentation.

#include "files/TraceTranscoder/FileModel/FiberInfo.h"
#include "files/TraceTranscoder/FileModel/TraceData.h"

#include <memory>
#include <string>
#include <vector>

namespace transcoder {

class CFiberData {
public:
    std::vector<std::unique_ptr<CTraceData>> m_Traces;
    CFiberInfo m_FiberInfo;
    int m_CurrentTrace = -1;
    std::string m_Directory;
    std::string m_FileName;
    std::uint8_t m_Modified = 0;
    std::uint8_t m_Saved = 1;
    std::string m_SoftwareVersion;
    std::string m_FirstDirectory;
    std::string m_FirstFileName;

    // Makes index the current trace, replacing a trace held there with a new empty one.
    CTraceData& AddTrace(int index);
    CTraceData* Trace(int index) const;
    void SetDirectory(const std::string& directory);
    // Also the file name of every trace.
    void SetFileName(const std::string& name);
    int CountSavedTraces() const;
    // The zero-based number of the trace among the saved ones.
    int SavedTraceNumber(int index) const;
    void SetModified(bool flag);

    // Path of the FIBER key. 0, or the code of the first trace that failed.
    std::uint32_t Read(const CTreeAccess& tree, const std::string& path);
    void Write(const CTreeAccess& tree, const std::string& path);
    // Every acquisition of the held file (only the current one without multiple).
    void Read(const TraceFileFunctions& library, bool multiple, bool readSections);
    // firstAcquisition: the library's acquisition index of this fibre's first trace.
    void Write(const TraceFileFunctions& library, int firstAcquisition);
};

} // namespace transcoder
