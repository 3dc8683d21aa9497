/*
 * Keeps a bidirectional pair in step with the two traces it points at, and moves it to and from
 * two kinds of storage: a keyed tree and the library's acquisitions. The merged table is computed,
 * not loaded: both Read overloads set the tolerance and the date and then call Analyse, which
 * rebuilds the analysis from the traces' current parameters, samples and events. Of the events
 * stored in the tree only the notes are taken over, matched by position once the table has been
 * computed. The fibres are borrowed and must outlive their use here.
 */
#include "files/TraceTranscoder/FileModel/BidirData.h"

#include "files/TraceTranscoder/FileModel/FileCodes.h"
#include "files/TraceTranscoder/FileModel/Marked.h"
#include "files/TraceTranscoder/SorUnits.h"
#include "files/TraceTranscoder/TraceFileLibrary.h"
#include "platform/com/Variant.h"

#include <algorithm>
#include <ctime>

namespace transcoder {

namespace {

DATE localNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm fields {};
    localtime_r(&now, &fields);
    // The zero in third place is the day of the week, which SYSTEMTIME holds between month and
    // day. tm_year counts from 1900 and tm_mon from 0, hence the two shifts.
    SYSTEMTIME time { static_cast<WORD>(fields.tm_year + 1900), static_cast<WORD>(fields.tm_mon + 1), 0,
        static_cast<WORD>(fields.tm_mday), static_cast<WORD>(fields.tm_hour), static_cast<WORD>(fields.tm_min),
        static_cast<WORD>(fields.tm_sec), 0 };
    DATE date = 0.0;
    SystemTimeToVariantTime(&time, &date);
    return date;
}

DATE dateOf(LONG year, LONG month, LONG day, LONG hour, LONG minute, LONG second)
{
    // Clamping comes before the cast because a WORD would wrap: -1 would turn into 65535, whereas
    // here it becomes 0, and an hour of 30 becomes 23. A combination that the conversion rejects
    // gives 0.0.
    SYSTEMTIME time { static_cast<WORD>(std::clamp<LONG>(year, 0, 9999)), static_cast<WORD>(std::clamp<LONG>(month, 0, 12)), 0,
        static_cast<WORD>(std::clamp<LONG>(day, 0, 31)), static_cast<WORD>(std::clamp<LONG>(hour, 0, 23)),
        static_cast<WORD>(std::clamp<LONG>(minute, 0, 59)), static_cast<WORD>(std::clamp<LONG>(second, 0, 59)), 0 };
    DATE date = 0.0;
    return SystemTimeToVariantTime(&time, &date) ? date : 0.0;
}

} // namespace

// The analysis and the merged table exist from construction on, so the other methods use both
// without a null check.
CBidirData::CBidirData()
    : m_Analysis(std::make_unique<CBidirectionnalAnalysis>())
    , m_EventList(std::make_unique<CBidirEventList>())
    , m_AcquisitionTime(localNow())
{
}

std::uint32_t CBidirData::defaultTolerance() const
{
    const auto* ab = TraceAB();
    const auto* ba = TraceBA();
    if (!ab || !ba)
        return 0;
    // The wider of the two pulses sets the tolerance. A negative window is raised to 0 first,
    // since the unsigned cast would make it huge.
    const double pulse = std::max(ab->AcquisitionParameters().PulseWidth(), ba->AcquisitionParameters().PulseWidth());
    return static_cast<std::uint32_t>(std::max(0, PulseWindow(pulse, ba->AcquisitionParameters().SamplingPeriod(), 20)));
}

// Replaces the analysis with a fresh one fed from both traces; if a trace is missing, the old one
// stays. The analysis is given plain pointers to the traces' event tables and to m_EventList, so
// these must stay in place while it is used.
void CBidirData::RebuildAnalysis()
{
    auto* ab = TraceAB();
    auto* ba = TraceBA();
    if (!ab || !ba)
        return;
    m_Analysis = std::make_unique<CBidirectionnalAnalysis>();
    m_Analysis->SetParametersAB(ab->AcquisitionParameters());
    m_Analysis->SetParametersBA(ba->AcquisitionParameters());
    // Samples follow the parameters because setSamples cuts them to the sample count of the
    // parameters already stored.
    m_Analysis->SetSamplesAB(ab->m_Samples);
    m_Analysis->SetSamplesBA(ba->m_Samples);
    m_Analysis->SetEventsAB(&ab->m_EventList, std::make_unique<COTDRListMng>());
    m_Analysis->SetEventsBA(&ba->m_EventList, std::make_unique<COTDRListMng>());
    m_Analysis->SetBidirEventList(m_EventList.get());
    m_Analysis->SetSpans(ab->m_SpanStartEvent, ab->m_SpanEndEvent, ba->m_SpanStartEvent, ba->m_SpanEndEvent);
    // 0 stands for a tolerance not yet chosen, so a 0 read from storage is replaced by the default
    // as well.
    if (m_Tolerance == 0)
        m_Tolerance = defaultTolerance();
    m_Analysis->SetTolerance(m_Tolerance);
}

std::uint32_t CBidirData::Analyse()
{
    RebuildAnalysis();
    // Without both traces nothing is computed and the merged table keeps its earlier contents.
    if (!TraceAB() || !TraceBA())
        return kFileGeneralFailure;
    return m_Analysis->ComputeBidirEvents();
}

void CBidirData::SetModified(bool flag)
{
    m_Modified = flag ? 1 : 0;
    m_EventList->SetModified(flag);
    if (m_FiberAB)
        m_FiberAB->SetModified(flag);
    if (m_FiberBA)
        m_FiberBA->SetModified(flag);
}

std::uint32_t CBidirData::Read(const CTreeAccess& tree, const std::string& path,
    const std::vector<std::unique_ptr<CFiberData>>& fibres)
{
    const auto fiberAB = tree.ReadLong(path, "FIBER INDEX AB", -1);
    const auto traceAB = tree.ReadLong(path, "TRACE INDEX AB", -1);
    const auto fiberBA = tree.ReadLong(path, "FIBER INDEX BA", -1);
    const auto traceBA = tree.ReadLong(path, "TRACE INDEX BA", -1);
    // -1 is the default for an absent key, so one missing index rejects the pair. The members are
    // assigned only after the index checks have passed, so a rejected pair stays as it was.
    if (fiberAB == -1 || traceAB == -1 || fiberBA == -1 || traceBA == -1)
        return kFileInvalidData;
    // An index beyond the fibres read, or beyond a fibre's traces, is invalid data (the pair is
    // skipped), not a failure of the reader.
    const auto count = static_cast<LONG>(fibres.size());
    if (fiberAB < 0 || fiberAB >= count || fiberBA < 0 || fiberBA >= count)
        return kFileInvalidData;
    const auto holds = [&](LONG fiber, LONG trace) {
        return trace >= 0 && static_cast<std::size_t>(trace) < fibres[static_cast<std::size_t>(fiber)]->m_Traces.size();
    };
    if (!holds(fiberAB, traceAB) || !holds(fiberBA, traceBA))
        return kFileInvalidData;
    m_FiberAB = fibres[static_cast<std::size_t>(fiberAB)].get();
    m_FiberBA = fibres[static_cast<std::size_t>(fiberBA)].get();
    m_TraceIndexAB = traceAB;
    m_TraceIndexBA = traceBA;
    RebuildAnalysis();
    m_Tolerance = static_cast<std::uint32_t>(tree.ReadLong(path, "TOLERANCE", static_cast<LONG>(defaultTolerance())));
    m_Analysis->SetTolerance(m_Tolerance);
    m_AcquisitionTime = dateOf(tree.ReadLong(path, "YEAR", 0), tree.ReadLong(path, "MONTH", 0), tree.ReadLong(path, "DAY", 0),
        tree.ReadLong(path, "HOUR", 0), tree.ReadLong(path, "MINUTE", 0), tree.ReadLong(path, "SECOND", 0));
    // This must come before readNotes, which looks for its events in the table computed here. A
    // refusal by the analysis does not fail the read.
    Analyse();
    readNotes(tree, CTreeAccess::Child(path, "BIDIR FAULTS"));
    return 0;
}

// Goes through the stored events in file order and puts the text of each note on the computed
// event it matches.
void CBidirData::readNotes(const CTreeAccess& tree, const std::string& path)
{
    const auto quantity = tree.ReadLong(path, "QUANTITY", 0);
    const auto* ab = TraceAB();
    CBaseEvent* last = nullptr;
    for (LONG k = 1; k <= quantity; ++k) {
        COTDRBidirEvent read;
        if (read.Read(tree, CTreeAccess::Numbered(path, "BIDIR FAULT", k)) != 0) {
            // A missing key ends the file's events; a damaged one is skipped.
            if (tree.ReadLong(CTreeAccess::Numbered(path, "BIDIR FAULT", k), "TYPE", 0) == 0)
                break;
            continue;
        }
        // Trace AB supplies the pulse for the matching window, so without it no note is placed.
        if (!read.GetNote() || !read.GetNote()->text || !ab)
            continue;
        CBaseEvent* matched = nullptr;
        const auto tolerance = static_cast<std::int32_t>(m_Tolerance);
        if (CBidirectionnalAnalysis::FindMatchingEvent(m_EventList.get(), &ab->AcquisitionParameters(), last, &read,
                matched, tolerance, tolerance)
            != 0)
            continue;
        matched->Note().text = read.GetNote()->text;
        // The next search starts after `last`. Only events move it forward; a matched section
        // leaves it where it is.
        if (!matched->IsSection())
            last = matched;
    }
}

void CBidirData::Write(const CTreeAccess& tree, const std::string& path, int fiberAB, int fiberBA)
{
    tree.WriteLong(path, "FIBER INDEX AB", fiberAB);
    tree.WriteLong(path, "FIBER INDEX BA", fiberBA);
    // The pair holds pointers to its fibres, not their places in the cable, so the caller passes
    // the fibre indexes, while the trace numbers come from the fibres themselves.
    tree.WriteLong(path, "TRACE INDEX AB", m_FiberAB ? m_FiberAB->SavedTraceNumber(m_TraceIndexAB) : 0);
    tree.WriteLong(path, "TRACE INDEX BA", m_FiberBA ? m_FiberBA->SavedTraceNumber(m_TraceIndexBA) : 0);
    tree.WriteLong(path, "TOLERANCE", static_cast<LONG>(m_Tolerance));
    SYSTEMTIME time {};
    VariantTimeToSystemTime(m_AcquisitionTime, &time);
    tree.WriteLong(path, "YEAR", time.wYear);
    tree.WriteLong(path, "MONTH", time.wMonth);
    tree.WriteLong(path, "DAY", time.wDay);
    tree.WriteLong(path, "HOUR", time.wHour);
    tree.WriteLong(path, "MINUTE", time.wMinute);
    tree.WriteLong(path, "SECOND", time.wSecond);
    m_EventList->Write(tree, CTreeAccess::Child(path, "BIDIR FAULTS"));
}

// The fibres and trace indexes must be set beforehand; nothing here takes them from the library.
void CBidirData::Read(const TraceFileFunctions& l)
{
    RebuildAnalysis();
    if (const auto* ab = TraceAB()) {
        const double spacing = ab->Distance(1) - ab->Distance(0);
        // The library's value over 100 is a distance, turned into samples and rounded by the added
        // 0.5: 500 at a spacing of 2.5 gives 5 / 2.5 + 0.5 = 2.5, truncated to 2 samples.
        const double tolerance = spacing > 0.0 ? (l.data_GetAlignBidirEventTolerance() / 100) / spacing + 0.5 : 0.0;
        m_Tolerance = static_cast<std::uint32_t>(std::max<std::int64_t>(0, truncateToInt64(tolerance)));
        m_Analysis->SetTolerance(m_Tolerance);
    }
    // Items 1 to 6 are asked for in the order year, month, day, hour, minute, second.
    m_AcquisitionTime = dateOf(l.data_GetDateItemOfAcquisition(1), l.data_GetDateItemOfAcquisition(2),
        l.data_GetDateItemOfAcquisition(3), l.data_GetTimeItemOfAcquisition(4), l.data_GetTimeItemOfAcquisition(5),
        l.data_GetTimeItemOfAcquisition(6));
    Analyse();
}

void CBidirData::Write(const TraceFileFunctions& l)
{
    CFiberData* fibres[] = { m_FiberAB, m_FiberBA };
    CTraceData* traces[] = { TraceAB(), TraceBA() };
    for (int i = 0; i < 2; ++i) {
        // The setters below take no index, so the acquisition has to be selected first: 0 for AB,
        // 1 for BA. The merged table is not written, as Read computes it again.
        l.data_SetAcqIndex(i);
        if (i == 1)
            l.data_AddAcquisition(i);
        l.data_SetFileType(7);
        if (fibres[i])
            fibres[i]->m_FiberInfo.Write(l);
        if (!traces[i])
            continue;
        traces[i]->Write(l);
        l.data_SetTotalLoss(LibraryFloat(traces[i]->SpanLoss()));
        l.data_SetTotalLength(LibraryFloat(traces[i]->SpanEnd() - traces[i]->SpanBegin()));
        l.data_SetPosEventBegin(LibraryFloat(traces[i]->SpanBegin()));
        l.data_SetPosEventEnd(LibraryFloat(traces[i]->SpanEnd()));
    }
}

} // namespace transcoder
