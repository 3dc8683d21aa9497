/*
 * Brings one trace together: its settings, samples, event table and marked span, read and written
 * as a key tree or through the file-access library. Both readers load settings and samples first,
 * hand them to m_Analysis, rebuild the events, and last find the span from the marks in the
 * events' notes. m_Analysis works on the same event list through a pointer, so an event it inserts
 * can be looked up here. The span exists both as marks on events and as cached indexes and
 * positions.
 */
#include "files/TraceTranscoder/FileModel/TraceData.h"

#include "files/TraceTranscoder/FileModel/FileCodes.h"
#include "files/TraceTranscoder/FileModel/Marked.h"
#include "files/TraceTranscoder/FileModel/TraceMeasurements.h"
#include "files/TraceTranscoder/TraceFileLibrary.h"
#include "platform/com/LittleEndian.h"
#include "platform/com/Variant.h"

#include <algorithm>

namespace transcoder {

namespace {

// Module models whose traces carry no return loss of the span in the file-access formats.
bool withoutSpanReturnLoss(std::int32_t model)
{
    // Only the low byte counts, so 0x117 is taken as 23 and falls in the first range.
    const int m = model & 0xFF;
    return m <= 23 || (m >= 31 && m <= 36) || (m >= 45 && m <= 54) || (m >= 104 && m <= 106) || (m >= 109 && m <= 111)
        || m == 136;
}

DATE dateOf(LONG year, LONG month, LONG day, LONG hour, LONG minute, LONG second)
{
    SYSTEMTIME time {};
    // Limiting each part before the cast stops a LONG from wrapping in a WORD; an hour of 99
    // becomes 23. The limits alone do not ensure a real date, and one that cannot be converted
    // gives 0.0.
    time.wYear = static_cast<WORD>(std::clamp<LONG>(year, 0, 9999));
    time.wMonth = static_cast<WORD>(std::clamp<LONG>(month, 0, 12));
    time.wDay = static_cast<WORD>(std::clamp<LONG>(day, 0, 31));
    time.wHour = static_cast<WORD>(std::clamp<LONG>(hour, 0, 23));
    time.wMinute = static_cast<WORD>(std::clamp<LONG>(minute, 0, 59));
    time.wSecond = static_cast<WORD>(std::clamp<LONG>(second, 0, 59));
    DATE date = 0.0;
    return SystemTimeToVariantTime(&time, &date) ? date : 0.0;
}

SYSTEMTIME fieldsOf(DATE date)
{
    SYSTEMTIME time {};
    // On failure the fields are those of 30 December 1899, day zero of a DATE. The third member of
    // SYSTEMTIME is the day of the week, so the 0 before the 30 is not the day.
    if (!VariantTimeToSystemTime(date, &time))
        time = SYSTEMTIME { 1899, 12, 0, 30, 0, 0, 0, 0 };
    return time;
}

} // namespace

CTraceData::CTraceData()
{
    // The analysis points at this object's own list, so the two share one table.
    m_Analysis.AttachEventList(&m_EventList);
}

double CTraceData::Distance(double index) const
{
    return SampleDistance(index, m_AcquisitionParameters.Offset(), m_TraceSettings.HelixFactor(),
        m_AcquisitionParameters.SamplingPeriod(), m_TraceSettings.GroupIndex());
}

// Gathers values spread over hardware, settings and acquisition information into the one set the
// analysis takes. It must run after the samples are loaded, since it takes SampleCount(), and
// again after a source changes, since nothing here refreshes the set by itself.
void CTraceData::BuildAcquisitionParameters()
{
    auto& p = m_AcquisitionParameters;
    p.SetModelNumber(m_Hardware.ModelNumber());
    p.SetDistanceRange(m_AcquisitionSettings.DistanceRange());
    p.SetPulseWidth(m_AcquisitionSettings.PulseWidth());
    p.SetWavelength(m_AcquisitionSettings.Wavelength());
    p.SetExpectedInjection(m_Hardware.ExpectedInjection());
    p.SetInjectionCorrection(m_Hardware.InjectionCorrection());
    p.SetSampleCount(SampleCount());
    p.SetSamplingPeriod(m_AcquisitionInfos.DeltaT());
    p.SetAverages(m_AcquisitionInfos.NbOfAverages());
    p.SetAcquisitionTime(m_AcquisitionSettings.AcqTime());
    p.SetOffset(m_AcquisitionSettings.AcqOffset());
    p.SetFiberMode(m_Hardware.FiberMode());
    p.SetStitchLowNormal(m_AcquisitionInfos.StitchPosLN());
    p.SetStitchNormalHigh(m_AcquisitionInfos.StitchPosNH());
    p.SetNoiseLevels(m_AcquisitionInfos.LowGainNoiseRms(), m_AcquisitionInfos.NormalGainNoiseRms(),
        m_AcquisitionInfos.HighGainNoiseRms());
    p.SetReflectanceCorrections(m_Hardware.ReflectCorrLow(), m_Hardware.ReflectCorrNormal(), m_Hardware.ReflectCorrHigh());
    p.SetSaturationLevels(m_Hardware.SatLevelLow(), m_Hardware.SatLevelNormal(), m_Hardware.SatLevelHigh());
    m_Analysis.SetParameters(p);
}

void CTraceData::ApplySettingsToAnalysis()
{
    const double helix = m_TraceSettings.HelixFactor();
    // A factor outside 0 .. 10, or NaN, leaves the analysis with the one it has, and an equal one
    // is not set again. The group index below follows the same rule for 1.3 .. 1.7: 1.468 is
    // taken, 0 is not.
    if (helix >= 0.0 && helix <= 10.0 && helix != m_Analysis.HelixFactor())
        m_Analysis.SetHelixFactor(helix);
    const double groupIndex = m_TraceSettings.GroupIndex();
    if (groupIndex >= 1.3 && groupIndex <= 1.7 && groupIndex != m_Analysis.GroupIndex())
        m_Analysis.SetGroupIndex(groupIndex);
    m_Analysis.SetBackscatter(m_TraceSettings.Backscatter());
    if (!m_Samples.empty())
        m_Analysis.SetSamples(m_Samples);
    m_Analysis.AttachEventList(&m_EventList);
}

void CTraceData::LocateSpanEvents()
{
    // If a mark appears twice the later item wins; if it is absent the earlier index and position
    // stay.
    for (int i = 0; i < m_EventList.Count(); ++i) {
        const auto* item = m_EventList.GetAt(i);
        if (item->Mark() == kSpanStartMark) {
            m_SpanStartEvent = static_cast<std::uint16_t>(i);
            m_SpanStartPosition = item->GetCursorA();
        } else if (item->Mark() == kSpanEndMark) {
            m_SpanEndEvent = static_cast<std::uint16_t>(i);
            m_SpanEndPosition = item->GetCursorA();
        }
    }
}

// Sets or clears the trace's own seven bits and passes the flag on to the parts below; m_Linear is
// not among them.
void CTraceData::SetModified(bool flag)
{
    m_Flags = flag ? 0x7F : 0;
    m_EventList.SetModified(flag);
    m_JobInfo.SetModified(flag);
    m_Comment.SetModified(flag);
    m_Hardware.SetModified(flag);
    m_GraphContext.SetModified(flag);
    m_AcquisitionInfos.SetModified(flag);
    m_TraceSettings.SetModified(flag);
    m_AcquisitionSettings.SetModified(flag);
}

// Gives the mark to one item and takes it from any other that has it, so at most one item holds
// it. A note keeps a single mark: giving the end mark to the start event replaces its start mark.
bool CTraceData::MarkEvent(int index, std::uint32_t mark)
{
    auto* item = m_EventList.GetAt(index);
    if (!item)
        return false;
    for (int i = 0; i < m_EventList.Count(); ++i) {
        auto* other = m_EventList.GetAt(i);
        if (other != item && other->Mark() == mark)
            other->Note().mark = 0;
    }
    item->Note().mark = mark;
    return true;
}

bool CTraceData::SetSpanStart(int index)
{
    // Looked up before the mark moves, because an old start that was added for the span is removed
    // once another event takes over.
    auto* previous = m_EventList.GetAt(m_SpanStartEvent);
    // The start must lie before the end event, so while the end index is 0 no start is accepted.
    // Testing this before MarkEvent keeps a refusal from moving the mark.
    if (index >= m_SpanEndEvent || !MarkEvent(index, kSpanStartMark))
        return false;
    auto* marked = m_EventList.GetAt(index);
    if (previous && previous != marked && (previous->GetStatus() & kStatusAddedForSpan)) {
        m_EventList.Remove(previous);
        index = m_EventList.IndexOf(marked);
    }
    m_SpanStartEvent = static_cast<std::uint16_t>(index);
    m_SpanStartPosition = marked->GetCursorA();
    return true;
}

bool CTraceData::SetSpanEnd(int index)
{
    auto* previous = m_EventList.GetAt(m_SpanEndEvent);
    if (index <= m_SpanStartEvent || !MarkEvent(index, kSpanEndMark))
        return false;
    auto* marked = m_EventList.GetAt(index);
    // Removing an event between two sections takes out two items, so the index is looked up again:
    // with start 1, an added end at 3 and a new end at 5, the new end moves to 3.
    if (previous && previous != marked && (previous->GetStatus() & kStatusAddedForSpan)) {
        m_EventList.Remove(previous);
        index = m_EventList.IndexOf(marked);
    }
    m_SpanEndEvent = static_cast<std::uint16_t>(index);
    m_SpanEndPosition = marked->GetCursorA();
    return true;
}

void CTraceData::ResetSpan()
{
    for (int i = 0; i < m_EventList.Count(); ++i)
        if (auto* item = m_EventList.GetAt(i); item->GetNote())
            item->Note().mark = 0;
    m_SpanStartEvent = m_SpanEndEvent = 0;
    m_SpanStartPosition = m_SpanEndPosition = 0;
    int end = -1;
    int start = -1;
    for (int i = 0; i < m_EventList.Count(); ++i) {
        const auto* item = m_EventList.GetAt(i);
        if (end < 0 && ((item->GetStatus() & kStatusEndOfFiber) || item->GetType() == 6 || item->GetType() == 9))
            end = i;
        if (start < 0 && item->IsEvent())
            start = i;
    }
    // A table without events falls back to its last item; an empty one gives -1 and so no mark.
    if (start < 0)
        start = m_EventList.Count() - 1;
    if (end >= 0 && MarkEvent(end, kSpanEndMark)) {
        m_SpanEndEvent = static_cast<std::uint16_t>(end);
        m_SpanEndPosition = m_EventList.GetAt(end)->GetCursorA();
    }
    // An item holds one mark, so when start and end are the same item the end mark stays, and the
    // start index and position remain 0.
    if (start >= 0 && start != end && MarkEvent(start, kSpanStartMark)) {
        m_SpanStartEvent = static_cast<std::uint16_t>(start);
        m_SpanStartPosition = m_EventList.GetAt(start)->GetCursorA();
    }
}

bool CTraceData::SetSpanStartAt(std::int32_t position)
{
    CBaseEvent* event = nullptr;
    bool created = false;
    // InsertEventAt hands back the event to use and tells whether it was created; on a non-zero
    // code the span is left alone.
    if (CTraceMeasurements(m_Analysis).InsertEventAt(position, event, created) != 0)
        return false;
    const int index = m_EventList.IndexOf(event);
    if (created && index < m_SpanEndEvent)
        m_SpanEndEvent = static_cast<std::uint16_t>(m_SpanEndEvent + 2);
    m_Flags |= kTraceFlagSpan;
    return SetSpanStart(index);
}

bool CTraceData::SetSpanEndAt(std::int32_t position)
{
    CBaseEvent* event = nullptr;
    bool created = false;
    if (CTraceMeasurements(m_Analysis).InsertEventAt(position, event, created) != 0)
        return false;
    const int index = m_EventList.IndexOf(event);
    if (created && index < m_SpanStartEvent)
        m_SpanStartEvent = static_cast<std::uint16_t>(m_SpanStartEvent + 2);
    m_Flags |= kTraceFlagSpan;
    return SetSpanEnd(index);
}

void CTraceData::readDate(const CTreeAccess& tree, const std::string& path)
{
    m_AcquisitionTime = dateOf(tree.ReadLong(path, "YEAR", 0), tree.ReadLong(path, "MONTH", 0),
        tree.ReadLong(path, "DAY", 0), tree.ReadLong(path, "HOUR", 0), tree.ReadLong(path, "MINUTE", 0),
        tree.ReadLong(path, "SECOND", 0));
}

void CTraceData::writeDate(const CTreeAccess& tree, const std::string& path) const
{
    const auto time = fieldsOf(m_AcquisitionTime);
    tree.WriteLong(path, "YEAR", time.wYear);
    tree.WriteLong(path, "MONTH", time.wMonth);
    tree.WriteLong(path, "DAY", time.wDay);
    tree.WriteLong(path, "HOUR", time.wHour);
    tree.WriteLong(path, "MINUTE", time.wMinute);
    tree.WriteLong(path, "SECOND", time.wSecond);
}

std::uint32_t CTraceData::Read(const CTreeAccess& tree, const std::string& path)
{
    using T = CTreeAccess;
    const auto acquisition = T::Child(path, "ACQUISITION");
    // A code from any of these first three parts ends the read, with the later parts untouched.
    if (const auto code = m_Hardware.Read(tree, T::Child(path, "HARDWARE")))
        return code;
    if (const auto code = m_AcquisitionSettings.Read(tree, T::Numbered(T::Child(acquisition, "SETTINGS"), "SETTING", 1)))
        return code;
    if (const auto code = m_AcquisitionInfos.Read(tree, T::Numbered(T::Child(acquisition, "INFORMATIONS"), "INFORMATION", 1)))
        return code;
    readDate(tree, path);
    const auto documentation = T::Child(path, "DOCUMENTATION");
    m_JobInfo.Read(tree, documentation);
    m_Comment.Read(tree, documentation);
    m_GraphContext.Read(tree, T::Child(path, "CONTEXT"));
    // Takes the wavelength and fibre mode, so acquisition settings and hardware must be read
    // before it.
    m_TraceSettings.Read(tree, T::Child(path, "TRACE_SETTINGS"), m_AcquisitionSettings.Wavelength(), m_Hardware.FiberMode());
    std::uint32_t result = 0;
    const auto quantity = tree.ReadLong(path, "SAMPLE QUANTITY", -1);
    if (quantity == -1) {
        // A missing quantity fails the trace, but the binary block below is still read.
        result = kFileInvalidData;
    } else {
        // Only the whole samples that the array holds, and no more than the quantity says.
        const auto bytes = tree.ReadBytes(path, "SAMPLES");
        // A quantity of 10 with 7 bytes gives 3 samples. The cast turns a negative quantity into a
        // very large one, which leaves the byte count to decide.
        const auto count = std::min<std::size_t>(static_cast<std::uint32_t>(quantity), bytes.size() / 2);
        m_Samples.resize(count);
        for (std::size_t i = 0; i < count; ++i)
            m_Samples[i] = readU16(bytes, 2 * i);
        // The order matters: the parameters count the samples, sections are measured on them as
        // events are added, and marks can be found only once the list is filled. A failing event
        // table leaves the list empty without failing the trace.
        BuildAcquisitionParameters();
        ApplySettingsToAnalysis();
        m_EventList.Read(tree, T::Child(path, "FAULTS"));
        LocateSpanEvents();
    }
    if (tree.ReadLong(path, "BINARY BLOCK QUANTITY", -1) != -1)
        m_BinaryBlock = tree.ReadBytes(path, "BINARY BLOCK");
    return result;
}

void CTraceData::Write(const CTreeAccess& tree, const std::string& path)
{
    using T = CTreeAccess;
    writeDate(tree, path);
    const auto documentation = T::Child(path, "DOCUMENTATION");
    m_JobInfo.Write(tree, documentation);
    m_Comment.Write(tree, documentation);
    m_Hardware.Write(tree, T::Child(path, "HARDWARE"));
    m_GraphContext.Write(tree, T::Child(path, "CONTEXT"));
    m_TraceSettings.Write(tree, T::Child(path, "TRACE_SETTINGS"));
    const auto settings = T::Child(T::Child(path, "ACQUISITION"), "SETTINGS");
    // Read takes entry 1 alone, so one entry is written; the same holds for INFORMATIONS.
    tree.WriteLong(settings, "QUANTITY", 1);
    m_AcquisitionSettings.Write(tree, T::Numbered(settings, "SETTING", 1));
    const auto informations = T::Child(T::Child(path, "ACQUISITION"), "INFORMATIONS");
    tree.WriteLong(informations, "QUANTITY", 1);
    m_AcquisitionInfos.Write(tree, T::Numbered(informations, "INFORMATION", 1));
    tree.WriteLong(path, "SAMPLE QUANTITY", static_cast<LONG>(m_Samples.size()));
    std::vector<std::uint8_t> bytes(m_Samples.size() * 2);
    for (std::size_t i = 0; i < m_Samples.size(); ++i) {
        // Low byte first, as readU16 expects: 0x1234 goes out as 34 12.
        bytes[2 * i] = static_cast<std::uint8_t>(m_Samples[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<std::uint8_t>(m_Samples[i] >> 8);
    }
    tree.WriteBytes(path, "SAMPLES", bytes);
    tree.WriteLong(path, "BINARY BLOCK QUANTITY", static_cast<LONG>(m_BinaryBlock.size()));
    tree.WriteBytes(path, "BINARY BLOCK", m_BinaryBlock);
    // Clears a status flag in the held events, so this method cannot be const.
    m_EventList.Write(tree, T::Child(path, "FAULTS"));
}

void CTraceData::Read(const TraceFileFunctions& l, bool readSections)
{
    m_AcquisitionTime = dateOf(l.data_GetDateItemOfAcquisition(1), l.data_GetDateItemOfAcquisition(2),
        l.data_GetDateItemOfAcquisition(3), l.data_GetTimeItemOfAcquisition(4), l.data_GetTimeItemOfAcquisition(5),
        l.data_GetTimeItemOfAcquisition(6));
    m_JobInfo.Read(l);
    m_Comment.Read(l);
    m_Hardware.Read(l);
    m_GraphContext.Read(l);
    m_Linear.Read(l);
    m_AcquisitionInfos.Read(l);
    m_TraceSettings.Read(l);
    m_AcquisitionSettings.Read(l);
    // The samples are copied out of the library's buffer; a null pointer gives a trace without
    // samples.
    const std::uint16_t* samples = l.data_GetSamplesPTR();
    if (samples)
        m_Samples.assign(samples, samples + l.data_GetNumberOfSamples());
    else
        m_Samples.clear();
    BuildAcquisitionParameters();
    ApplySettingsToAnalysis();
    m_EventList.Read(l, readSections);
    LocateSpanEvents();
}

void CTraceData::Write(const TraceFileFunctions& l)
{
    const auto time = fieldsOf(m_AcquisitionTime);
    l.data_SetDateAndTimeOfAcquisition(time.wYear, static_cast<std::uint8_t>(time.wMonth),
        static_cast<std::uint8_t>(time.wDay), static_cast<std::uint8_t>(time.wHour),
        static_cast<std::uint8_t>(time.wMinute), static_cast<std::uint8_t>(time.wSecond));
    m_JobInfo.Write(l);
    m_Comment.Write(l);
    m_Hardware.Write(l);
    m_GraphContext.Write(l);
    m_Linear.Write(l);
    m_AcquisitionInfos.Write(l);
    m_TraceSettings.Write(l);
    m_AcquisitionSettings.Write(l);
    m_EventList.Write(l);
    // The library keeps at most 65535 samples an acquisition.
    const auto count = static_cast<std::uint16_t>(std::min<std::size_t>(m_Samples.size(), 0xFFFF));
    // Null means there is nowhere to copy to, and the samples are skipped. A trace of 70000
    // samples gives its first 65535.
    if (auto* samples = l.data_SetSamplesSize(count))
        std::copy_n(m_Samples.begin(), count, samples);
    // The return loss the trace holds is kept; one is measured only for a trace without it.
    const double kept = m_TraceSettings.TotalOrl();
    l.data_SetOrlTotalInSpan(LibraryFloat(storedTotal(kept) ? kept : spanReturnLoss()));
}

const CBaseEvent* CTraceData::markedEvent(std::uint32_t mark) const
{
    for (int i = 0; i < m_EventList.Count(); ++i)
        if (m_EventList.GetAt(i)->Mark() == mark)
            return m_EventList.GetAt(i);
    return nullptr;
}

double CTraceData::spanReturnLoss() const
{
    const auto* start = markedEvent(kSpanStartMark);
    if (withoutSpanReturnLoss(m_Hardware.ModelNumber()) || !start)
        return 0.0;
    const auto* end = markedEvent(kSpanEndMark);
    // Cursor B takes in the end event itself; without an end mark the cached position serves.
    const std::int64_t to = end ? end->GetCursorB() : m_SpanEndPosition;
    if (start->GetType() == kLaunchType)
        return CTraceMeasurements(m_Analysis).ReturnLossUpTo(to, 0.0);
    return m_Analysis.ReturnLoss(m_SpanStartPosition, to, 0.0);
}

// Adds event losses from the start mark on; the loss of the item with the end mark counts unless
// that item ends the fibre. Without an end mark the sum runs to the fibre end or the last item.
// Losses of 0.3, 0.2 and 1000 give 0.5, since 1000 lies outside the accepted range.
double CTraceData::SpanLoss() const
{
    const auto* start = markedEvent(kSpanStartMark);
    if (!start)
        return 0.0;
    double loss = 0.0;
    for (int i = m_EventList.IndexOf(start); i < m_EventList.Count(); ++i) {
        const auto* item = m_EventList.GetAt(i);
        // The link stops at its end: the end's loss is the drop into the noise after it.
        if (item->GetStatus() & kStatusEndOfFiber)
            break;
        const int t = item->GetType();
        // A launch event that carries a loss (another maker's first connector) is the span's.
        const bool counted = t == 1 || t == 2 || t == 3 || t == 4 || t == 5 || t == 7 || t == 10 || t == kLaunchType;
        if (counted && item->GetLoss() > -1000.0 && item->GetLoss() < 1000.0)
            loss += item->GetLoss();
        if (item->Mark() == kSpanEndMark)
            break;
    }
    return loss;
}

double CTraceData::SpanBegin() const
{
    // 0.0 also stands for a missing mark, so it does not by itself show that a span starts at
    // zero.
    const auto* start = markedEvent(kSpanStartMark);
    return start ? Distance(start->GetCursorA()) : 0.0;
}

double CTraceData::SpanEnd() const
{
    const auto* end = markedEvent(kSpanEndMark);
    return end ? Distance(end->GetCursorA()) : 0.0;
}

} // namespace transcoder
