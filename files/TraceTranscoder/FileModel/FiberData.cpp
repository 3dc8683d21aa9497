/*
 * Keeps a fibre's traces in a vector whose slots may be empty, and moves them with the
 * documentation texts between memory, a tree file and the trace library. Both readers fill slots
 * from 0 up, reuse a trace already held, and on success leave trace 0 current, or -1 when there is
 * none. The writers number the traces afresh as they go, so gaps in the vector leave none in the
 * file.
 */
#include "files/TraceTranscoder/FileModel/FiberData.h"

#include "files/TraceTranscoder/FileModel/FileCodes.h"
#include "files/TraceTranscoder/FileModel/Marked.h"
#include "files/TraceTranscoder/FileModel/TraceSettings.h"
#include "files/TraceTranscoder/TraceFileLibrary.h"

namespace transcoder {

// A negative index appends: with three traces it becomes 3. An index past the end grows the vector
// and leaves the slots between null, which is why the loops here test each pointer.
CTraceData& CFiberData::AddTrace(int index)
{
    if (index < 0)
        index = static_cast<int>(m_Traces.size());
    if (static_cast<std::size_t>(index) >= m_Traces.size())
        m_Traces.resize(static_cast<std::size_t>(index) + 1);
    m_Traces[static_cast<std::size_t>(index)] = std::make_unique<CTraceData>();
    m_CurrentTrace = index;
    return *m_Traces[static_cast<std::size_t>(index)];
}

CTraceData* CFiberData::Trace(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_Traces.size())
        return nullptr;
    return m_Traces[static_cast<std::size_t>(index)].get();
}

// The first non-empty directory stays in m_FirstDirectory; later calls change only m_Directory.
void CFiberData::SetDirectory(const std::string& directory)
{
    m_Directory = directory;
    if (m_FirstDirectory.empty())
        m_FirstDirectory = directory;
}

void CFiberData::SetFileName(const std::string& name)
{
    m_FileName = name;
    if (m_FirstFileName.empty())
        m_FirstFileName = name;
    for (auto& trace : m_Traces)
        if (trace)
            trace->m_FileName = name;
}

int CFiberData::CountSavedTraces() const
{
    int count = 0;
    for (const auto& trace : m_Traces)
        count += trace && trace->m_Saved ? 1 : 0;
    return count;
}

// Counts the saved traces before index, not the one at index itself: with slots saved, unsaved,
// saved, index 2 gives 1. An index past the end counts them all.
int CFiberData::SavedTraceNumber(int index) const
{
    int number = 0;
    for (int i = 0; i < index && i < static_cast<int>(m_Traces.size()); ++i)
        number += m_Traces[static_cast<std::size_t>(i)] && m_Traces[static_cast<std::size_t>(i)]->m_Saved ? 1 : 0;
    return number;
}

void CFiberData::SetModified(bool flag)
{
    m_Modified = flag ? 1 : 0;
    m_FiberInfo.SetModified(flag);
    for (auto& trace : m_Traces)
        if (trace)
            trace->SetModified(flag);
}

std::uint32_t CFiberData::Read(const CTreeAccess& tree, const std::string& path)
{
    m_FiberInfo.Read(tree, CTreeAccess::Child(path, "DOCUMENTATION"));
    const auto traces = CTreeAccess::Child(path, "TRACES");
    // -1 stands for a missing count, which refuses the tree, while a count of 0 is accepted as a
    // fibre without traces.
    const auto quantity = tree.ReadLong(traces, "QUANTITY", -1);
    if (quantity == -1)
        return kFileInvalidData;
    // Every trace the file names; the first one that fails ends the read.
    for (LONG i = 0; i < quantity; ++i) {
        auto* trace = Trace(static_cast<int>(i));
        if (!trace)
            trace = &AddTrace(static_cast<int>(i));
        if (const auto code = trace->Read(tree, CTreeAccess::Numbered(traces, "TRACE", static_cast<int>(i) + 1)))
            return code;
        trace->m_FileName = m_FileName;
    }
    m_CurrentTrace = m_Traces.empty() ? -1 : 0;
    return 0;
}

void CFiberData::Write(const CTreeAccess& tree, const std::string& path)
{
    m_FiberInfo.Write(tree, CTreeAccess::Child(path, "DOCUMENTATION"));
    const auto traces = CTreeAccess::Child(path, "TRACES");
    tree.WriteLong(traces, "QUANTITY", CountSavedTraces());
    // Numbers run over saved traces alone, so they stay in step with QUANTITY: saved, unsaved,
    // saved becomes 1 and 2, and the tree reader, which asks for 1 up to QUANTITY, finds both.
    int number = 0;
    for (auto& trace : m_Traces) {
        if (!trace || !trace->m_Saved)
            continue;
        trace->m_FileName = m_FileName;
        trace->Write(tree, CTreeAccess::Numbered(traces, "TRACE", ++number));
    }
}

void CFiberData::Read(const TraceFileFunctions& l, bool multiple, bool readSections)
{
    const int count = multiple ? l.data_GetNbOfAcquisition() : 1;
    for (int i = 0; i < count; ++i) {
        // The index must be set before the texts and the trace are read, as both come from the
        // library's current acquisition.
        if (multiple)
            l.data_SetAcqIndex(i);
        m_FiberInfo.Read(l);
        auto* trace = Trace(i);
        if (!trace)
            trace = &AddTrace(i);
        trace->Read(l, readSections);
        trace->m_FileName = m_FileName;
    }
    m_CurrentTrace = m_Traces.empty() ? -1 : 0;
}

void CFiberData::Write(const TraceFileFunctions& l, int firstAcquisition)
{
    int acquisition = firstAcquisition;
    for (auto& trace : m_Traces) {
        if (!trace)
            continue;
        l.data_SetAcqIndex(acquisition);
        if (acquisition > 0)
            l.data_AddAcquisition(acquisition);
        trace->Write(l);
        // The span totals the trace holds are kept; they are measured only for a trace without them.
        const auto& settings = trace->m_TraceSettings;
        const double loss = settings.SpansLoss();
        const double length = settings.SpansLength();
        l.data_SetTotalLoss(LibraryFloat(storedTotal(loss) ? loss : trace->SpanLoss()));
        l.data_SetTotalLength(LibraryFloat(storedTotal(length) ? length : trace->SpanEnd() - trace->SpanBegin()));
        l.data_SetPosEventBegin(LibraryFloat(trace->SpanBegin()));
        l.data_SetPosEventEnd(LibraryFloat(trace->SpanEnd()));
        m_FiberInfo.Write(l);
        // Moves on only for a slot that holds a trace: starting at 2, the slots trace, null, trace
        // go to acquisitions 2 and 3.
        ++acquisition;
    }
}

} // namespace transcoder
