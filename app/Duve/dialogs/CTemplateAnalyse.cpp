/*
 * Compares current traces with a reference and keeps the reference up to date. LoadReference must
 * succeed first: it checks the document and keeps its first fibre, in which the later steps look
 * up matching traces. Analyse then validates a document, runs the template analysis trace by trace
 * and copies the reference's fibre and job data into what matched. CheckNewEvents counts the
 * events marked as new, AddEventToReference moves one of them into the reference and saves it, and
 * UpdateAnalysedFiles repeats the analysis on the files that IsTemplateFile has recorded.
 */
#include "app/Duve/core/FileNames.h"
#include "app/Duve/dialogs/CTemplateAnalyse.h"

#include "app/Duve/core/CTraceStoreManager.h"
#include "platform/server/ObjectCalls.h"
#include "app/Duve/core/ObjectCopy.h"
#include "app/Duve/core/ProgramStrings.h"
#include "app/Duve/dialogs/CDialogEnterComment.h"
#include "app/Duve/dialogs/CDialogWave.h"
#include "app/Duve/dialogs/DialogsResource.h"
#include "app/Duve/files/GraphicContext.h"
#include "app/SetupModel/SetupPath.h"
#include "platform/com/Bstr.h"
#include "platform/framework/CWinApp.h"

#include <cstdio>
#include <string>

namespace {

// Event status bit that marks an event as new. It is cleared before a trace is analysed, counted
// by CheckNewEvents, and cleared again once the event is in the reference.
constexpr LONG kNewWhileTemplating = 256;
// A trace with a shorter duration is refused like a real-time one, even if its real-time flag is
// off.
constexpr LONG kMinimumDuration = 5;
// Bit to look for in the mask that CheckPermission grants; other bits may be set beside it.
constexpr LONG kTemplateManagement = 2048;

// Visits the traces fibre by fibre, passing both indices. A visitor's false ends the current fibre
// but not the walk, so the next fibre is still visited: a visitor that wants a single trace or
// fibre has to test for that itself. Missing collections count as empty, and a failed call ends
// the walk with an exception.
template <class Visit>
void forEachTrace(ITraceStore* document, Visit visit)
{
    ComPtr<IFiberCollection> fibers;
    throwIfFailed(document->get_Fibers(fibers.put()), document);
    LONG fiberCount = 0;
    if (fibers)
        throwIfFailed(fibers->get_Count(&fiberCount), fibers.get());
    for (LONG f = 0; f < fiberCount; ++f) {
        ComPtr<IFiber> fiber;
        throwIfFailed(fibers->get_Item(f, fiber.put()), fibers.get());
        ComPtr<ITraceCollection> traces;
        throwIfFailed(fiber->get_Traces(traces.put()), fiber.get());
        LONG count = 0;
        if (traces)
            throwIfFailed(traces->get_Count(&count), traces.get());
        for (LONG t = 0; t < count; ++t) {
            ComPtr<ITrace> trace;
            throwIfFailed(traces->get_Item(t, trace.put()), traces.get());
            // false: the fibre's other traces are skipped.
            if (!visit(f, t, trace.get()))
                break;
        }
    }
}

// Takes a list of the events first, so callers can change them without holding an index into the
// table. The table must not be null.
std::vector<ComPtr<IEvent>> eventsOf(IEventCollection* table)
{
    std::vector<ComPtr<IEvent>> events;
    LONG count = 0;
    throwIfFailed(table->get_Count(&count), table);
    for (LONG i = 0; i < count; ++i) {
        ComPtr<IEvent> event;
        throwIfFailed(table->get_Item(i, event.put()), table);
        events.push_back(event);
    }
    return events;
}

void clearNewWhileTemplating(IEventCollection* table)
{
    for (const auto& event : eventsOf(table)) {
        auto physical = object_calls::Query<IPhysicalEvent>(event.get());
        // Events that do not offer IPhysicalEvent have no status to clear and are passed over.
        if (!physical)
            continue;
        LONG status = 0;
        throwIfFailed(physical->get_Status(&status), physical.get());
        if (status & kNewWhileTemplating)
            throwIfFailed(physical->put_Status(status & ~kNewWhileTemplating), physical.get());
    }
}

// Returns the position of the chosen line, or -1 when the dialog is left without OK.
int chooseInList(const std::vector<CString>& lines)
{
    CDialogWave dialog(AfxGetMainWnd());
    for (const CString& line : lines)
        dialog.AddItem(line);
    return dialog.DoModal() == IDOK ? dialog.GetSelection() : -1;
}

CString enterComment()
{
    CDialogEnterComment dialog(AfxGetMainWnd());
    dialog.DoModal();
    return dialog.GetComment();
}

// Where the folder ends: saved paths are ours ("/") or the instrument's ("\\").
std::size_t nameStart(const std::string& path)
{
    // Both separators are searched at once, so the last one of either kind counts. A path without
    // a separator gives 0: all of it is the name.
    const auto slash = path.find_last_of("\\/");
    return slash == std::string::npos ? 0 : slash + 1;
}

} // namespace

// The document chooser and the comment prompt start as the real dialogs above. The other callbacks
// are not set here, and the code tests them before it calls them.
CTemplateAnalyse::CTemplateAnalyse(CTraceStoreManager* dataManager, Module module)
    : m_pDataManager(dataManager), m_module(std::move(module)), m_chooseDocument(chooseInList),
      m_enterComment(enterComment)
{
}

CTemplateAnalyse::~CTemplateAnalyse() = default;

// Without a message callback the text is dropped, so the analysis can also run with no user
// interface.
void CTemplateAnalyse::show(const CString& text, const CString& caption)
{
    if (m_message)
        m_message(text, caption);
}

// Raises the error flag even for a code that has no text in the table. IsTemplateFile reads that
// flag and records no file until Analyse clears it. The return value is 0 in every case and does
// not tell whether a text was shown.
int CTemplateAnalyse::ReportError(int code)
{
    m_bErrorReported = true;
    struct Text {
        int code;
        UINT id;
        const char* english;
    };
    static const Text texts[] = {
        {ReferenceRealTime, IDS_TEMPLATE_REFERENCE_REAL_TIME, "Reference trace must never be acquired in Real-Time mode."},
        {CurrentRealTime, IDS_TEMPLATE_CURRENT_REAL_TIME, "The current trace must not be acquired in Real-Time mode."},
        {NotPermitted, IDS_TEMPLATE_FAMILY, "The current trace DUVE card family is not supported by the template analysis."},
        {NoModuleWavelength, IDS_TEMPLATE_MODULE_WAVELENGTH,
            "The reference trace wavelength must match the module wavelength(s). Please select your reference file "
            "accordingly."},
        {NoWavelengthMatch, IDS_TEMPLATE_NO_MATCH, "No wavelength matches"},
        {ReferenceNotSaved, IDS_TEMPLATE_NOT_SAVED, "Reference trace must be saved before starting Template mode."},
        {ReferenceNotAnalysed, IDS_TEMPLATE_NOT_ANALYSED, "Reference trace must be analysed before starting Template mode."},
        {PulseMismatch, IDS_TEMPLATE_PULSES, "Reference and current trace pulses must be the same."},
    };
    for (const Text& text : texts) {
        if (text.code == code)
            show(CString(ProgramString(text.id, text.english)));
    }
    return 0;
}

// Checks acquisition mode, permission and, for a reference, the event tables, in that order, and
// returns the first kind of failure. Callers use the result as a condition, so Accepted has to be
// zero.
int CTemplateAnalyse::ValidateDocument(ITraceStore* document, bool current)
{
    int result = Accepted;
    forEachTrace(document, [&](LONG, LONG, ITrace* trace) {
        auto settings = object_calls::Require<IAcquisitionSettings>(trace);
        VARIANT_BOOL realTime = VARIANT_FALSE;
        LONG duration = 0;
        throwIfFailed(settings->get_RealTime(&realTime), settings.get());
        throwIfFailed(settings->get_Duration(&duration), settings.get());
        // One unsuitable trace rejects the whole document. The walk goes on with the next fibre,
        // but nothing sets the result back to Accepted.
        if (realTime != VARIANT_FALSE || duration < kMinimumDuration) {
            result = current ? CurrentRealTime : ReferenceRealTime;
            return false;
        }
        return true;
    });
    if (result != Accepted)
        return result;

    // Each document is judged with the format it came from, not with the reference's.
    ESaveFormat format = TraceStoreFormat;
    // A document that the manager does not list, such as one that UpdateAnalysedFiles has just
    // loaded, keeps TraceStoreFormat.
    for (int i = 0; m_pDataManager && i < m_pDataManager->GetDataInfoCount(); ++i) {
        if (m_pDataManager->GetDataInfo(i)->GetDocument() == document)
            format = static_cast<ESaveFormat>(m_pDataManager->GetDataInfo(i)->m_nFormat);
    }
    // The permission is judged on the very first trace alone. The visitor runs once for each fibre
    // that has traces, so without the test for an empty pointer a later fibre would replace it.
    ComPtr<ITrace> first;
    forEachTrace(document, [&](LONG, LONG, ITrace* trace) {
        if (!first)
            first = trace;
        return false;
    });
    auto permission = object_calls::Create<IDuveTracePermission>(CLSID_DuveTracePermission);
    EDuveTracePermission granted = ENothing;
    auto dispatch = object_calls::Require<IDispatch>(first.get());
    throwIfFailed(permission->CheckPermission(dispatch.get(), format, &granted), permission.get());
    if ((granted & kTemplateManagement) == 0)
        return NotPermitted;

    // Only a reference must already have its event tables. AnalyseTrace can create a missing one
    // for a current trace.
    if (!current) {
        forEachTrace(document, [&](LONG, LONG, ITrace* trace) {
            ComPtr<IEventCollection> table;
            throwIfFailed(trace->get_EventTable(table.put()), trace);
            if (!table)
                result = ReferenceNotAnalysed;
            return true;
        });
    }
    return result;
}

// Accepts a document when the module has a source for at least one of its wavelengths and the
// pulses at those wavelengths are within reach. The module's pulse list must be sorted from short
// to long, because its two ends give the limits.
int CTemplateAnalyse::CheckModulePulses(ITraceStore* document)
{
    if (m_module.pulses.empty())
        return NoModuleWavelength;
    // The factors turn seconds into nanoseconds and widen the range four times at both ends.
    // Module pulses from 10 ns to 1000 ns give 1e-8 * 2.5e8 = 2.5 and 1e-6 * 4e9 = 4000, so 2.5 to
    // 4000 ns is accepted.
    const double shortest = m_module.pulses.front() * 2.5e8;
    const double longest = m_module.pulses.back() * 4e9;
    int result = NoModuleWavelength;
    bool mismatch = false;
    forEachTrace(document, [&](LONG, LONG, ITrace* trace) {
        auto settings = object_calls::Require<IAcquisitionSettings>(trace);
        double wavelength = 0.0, pulse = 0.0;
        throwIfFailed(settings->get_Wavelength(&wavelength), settings.get());
        // A trace at a wavelength the module lacks is ignored, and its pulse is not checked. If
        // this holds for all traces, the result stays NoModuleWavelength.
        if (!m_module.hasSource || !m_module.hasSource(wavelength))
            return true;
        throwIfFailed(settings->get_Pulse(&pulse), settings.get());
        const double ns = pulse * 1e9;
        result = Accepted;
        // A later trace that fits must not hide an earlier one that does not.
        if (ns < shortest || ns > longest)
            mismatch = true;
        return true;
    });
    return result == Accepted && mismatch ? PulseMismatch : result;
}

// Records the trace's part in the template run: kind 1 is the reference, 2 a trace analysed with
// success, 3 one whose analysis failed. Kinds 2 and 3 also store the name of the reference file.
// An earlier template comment is emptied in each case.
void CTemplateAnalyse::SetTemplateInformation(ITrace* trace, int kind)
{
    auto information = object_calls::Require<ITemplateInformation>(trace);
    ITemplateInformation* info = information.get();
    throwIfFailed(info->put_RemovedUnmatchedEvents(VARIANT_FALSE), info);
    // This is the condition under which AnalyseTrace lets the analysis remove unmatched events.
    // The two must stay the same, or the trace would record something that was not done to it.
    if (!m_bReferenceUpdate && m_nKeepNewEvents == 0)
        throwIfFailed(info->put_RemovedUnmatchedEvents(VARIANT_TRUE), info);
    throwIfFailed(info->put_UsedAsReference(kind == 1 ? VARIANT_TRUE : VARIANT_FALSE), info);
    if (kind != 1)
        throwIfFailed(info->put_ReferenceFileName(Bstr::fromUtf8(file_names::FileName(m_strReferencePath.str()))), info);
    throwIfFailed(info->put_TemplateSuccess(kind == 3 ? VARIANT_FALSE : VARIANT_TRUE), info);
    throwIfFailed(info->put_TemplateComment(Bstr(u"")), info);
}

// Checks everything before it marks the traces as reference and takes over the format and the
// fibre, so a refused document leaves the previous reference in use. The caller sets
// m_strReferencePath beforehand. The result is Accepted or the code that ReportError can show.
int CTemplateAnalyse::LoadReference(ITraceStore* document, ESaveFormat format)
{
    if (const int code = ValidateDocument(document, false))
        return code;
    if (m_bCheckModule) {
        if (const int code = CheckModulePulses(document))
            return code;
    }
    // The path is needed later: analysed traces record its file name, and SaveReference writes to
    // it.
    if (m_strReferencePath.IsEmpty())
        return ReferenceNotSaved;
    int result = Accepted;
    forEachTrace(document, [&](LONG, LONG, ITrace* trace) {
        ComPtr<IEventCollection> table;
        throwIfFailed(trace->get_EventTable(table.put()), trace);
        LONG count = 0;
        ComPtr<IPhysicalEvent> start, end;
        if (table) {
            throwIfFailed(table->get_Count(&count), table.get());
            throwIfFailed(table->get_SpanStartEvent(start.put()), table.get());
            throwIfFailed(table->get_SpanEndEvent(end.put()), table.get());
        }
        // Stricter than ValidateDocument, which asks only for a table: here it needs at least
        // three events and both ends of the span. A table with just two events is refused.
        if (!table || count <= 2 || !start || !end) {
            result = ReferenceNotAnalysed;
            return false;
        }
        // Marks left from an earlier run must go, since events in the reference are no longer new.
        clearNewWhileTemplating(table.get());
        return true;
    });
    if (result != Accepted)
        return result;
    // A second walk, so that no trace is marked as reference before all of them have passed.
    forEachTrace(document, [&](LONG, LONG, ITrace* trace) {
        SetTemplateInformation(trace, 1);
        return true;
    });
    // The file stays as the user left it: only "Add to Ref." writes the reference back.
    m_eReferenceFormat = format;
    ComPtr<IFiberCollection> fibers;
    throwIfFailed(document->get_Fibers(fibers.put()), document);
    ComPtr<IFiber> fiber;
    if (fibers)
        throwIfFailed(fibers->get_Item(0, fiber.put()), fibers.get());
    // Only the first fibre serves as reference. The traces of every fibre in a current document
    // are matched against it.
    m_pReferenceFiber = fiber;
    return Accepted;
}

// Reports the events marked as new on the first fibre, trace by trace. A trace without any still
// adds a 0, which keeps wavelengths and counts at the same positions. The callback is not called
// when all counts are 0. Call this after Analyse, which clears the old marks.
void CTemplateAnalyse::CheckNewEvents(ITraceStore* document)
{
    std::vector<int> wavelengths, counts;
    bool any = false;
    forEachTrace(document, [&](LONG fiber, LONG, ITrace* trace) {
        if (fiber != 0)
            return false;
        int count = 0;
        ComPtr<IEventCollection> table;
        throwIfFailed(trace->get_EventTable(table.put()), trace);
        if (table) {
            for (const auto& event : eventsOf(table.get())) {
                auto physical = object_calls::Query<IPhysicalEvent>(event.get());
                LONG status = 0;
                if (physical)
                    throwIfFailed(physical->get_Status(&status), physical.get());
                if (status & kNewWhileTemplating)
                    ++count;
            }
        }
        double wavelength = 0.0;
        throwIfFailed(object_calls::Require<IAcquisitionSettings>(trace)->get_Wavelength(&wavelength), trace);
        // Metres become whole nanometres, and the added half rounds: 1309.9999 gives 1310, where a
        // plain cast would cut it to 1309.
        wavelengths.push_back(static_cast<int>(wavelength * 1e9 + 0.5));
        counts.push_back(count);
        any = any || count > 0;
        return true;
    });
    if (any && m_newEvents)
        m_newEvents(wavelengths, counts);
}

// Does more than test: a true result means the path has just been added to the files that
// UpdateAnalysedFiles analyses again. It is refused when reference updating is off, after a
// reported error, for the reference itself and for a path already listed. Paths are compared as
// they are written.
bool CTemplateAnalyse::IsTemplateFile(const CString& path)
{
    if (!m_bReferenceUpdate || m_bErrorReported)
        return false;
    if (path == m_strReferencePath)
        return false;
    for (const auto& file : m_aFiles) {
        if (file->GetFullPath() == path)
            return false;
    }
    auto file = std::make_unique<CConstrFileObject>();
    const std::string& text = path.str();
    // The folder keeps its separator: "data/f.trc" splits at 5 into "data/" and "f.trc".
    const std::size_t name = nameStart(text);
    file->SetName(CString(text.substr(name)));
    file->SetPath(CString(text.substr(0, name)));
    m_aFiles.push_back(std::move(file));
    // Reference updating ends by itself once enough files are listed. With m_nSwitchAfter at 3,
    // the third accepted file still returns true, but later calls return false and later analyses
    // may remove unmatched events. The -1 keeps the switch from acting again if updating is turned
    // on later.
    if (m_nSwitchAfter > 0 && static_cast<int>(m_aFiles.size()) >= m_nSwitchAfter) {
        m_nSwitchAfter = -1;
        m_bReferenceUpdate = false;
    }
    return true;
}

// The paths can be recorded again afterwards. The updating mode and the switch count stay as they
// are.
void CTemplateAnalyse::ClearFiles(ITraceStore*)
{
    m_aFiles.clear();
}

// Returns the position of a document in the data manager, or -1 for none. The user is asked only
// when there is a choice: no document gives 0 - 1 = -1, and a single one gives 0.
int CTemplateAnalyse::ChooseWavelength()
{
    const int count = m_pDataManager ? m_pDataManager->GetDataInfoCount() : 0;
    if (count <= 1)
        return count - 1;
    std::vector<CString> lines;
    // One line per document, in the manager's order, so the chosen line number is also the
    // document's index. Two traces on the first fibre give an ending such as "(1310 nm/1550 nm)".
    for (int i = 0; i < count; ++i) {
        const CTraceStoreInfo* info = m_pDataManager->GetDataInfo(i);
        CString line(file_names::FileName(info->m_strPath.str()));
        if (line.IsEmpty())
            line = ProgramString(IDS_TEMPLATE_UNNAMED, "Unnamed").c_str();
        std::string wavelengths;
        forEachTrace(info->GetDocument(), [&](LONG fiber, LONG, ITrace* trace) {
            if (fiber != 0)
                return false;
            double wavelength = 0.0;
            throwIfFailed(object_calls::Require<IAcquisitionSettings>(trace)->get_Wavelength(&wavelength), trace);
            char text[32];
            std::snprintf(text, sizeof text, "%.0f nm", wavelength * 1e9);
            wavelengths += (wavelengths.empty() ? "" : "/") + std::string(text);
            return true;
        });
        lines.push_back(line + " (" + CString(wavelengths) + ")");
    }
    return m_chooseDocument ? m_chooseDocument(lines) : -1;
}

// Returns true when at least one trace was analysed against the reference. The error flag is
// cleared first, so after the call it speaks for this document alone. A document that fails
// validation is reported and none of its traces is touched.
bool CTemplateAnalyse::Analyse(const CString& label, ITraceStore* document)
{
    m_bErrorReported = false;
    if (const int code = ValidateDocument(document, true)) {
        ReportError(code);
        return false;
    }
    bool matched = false;
    ComPtr<IFiberCollection> fibers;
    throwIfFailed(document->get_Fibers(fibers.put()), document);
    LONG fiberCount = 0;
    if (fibers)
        throwIfFailed(fibers->get_Count(&fiberCount), fibers.get());
    for (LONG f = 0; f < fiberCount; ++f) {
        ComPtr<IFiber> fiber;
        throwIfFailed(fibers->get_Item(f, fiber.put()), fibers.get());
        auto analysis = object_calls::Create<ITemplateAnalysis>(CLSID_TemplateAnalysis);
        ComPtr<ITraceCollection> traces;
        throwIfFailed(fiber->get_Traces(traces.put()), fiber.get());
        LONG count = 0;
        if (traces)
            throwIfFailed(traces->get_Count(&count), traces.get());
        bool fiberMatched = false;
        for (LONG t = 0; t < count; ++t) {
            ComPtr<ITrace> trace;
            throwIfFailed(traces->get_Item(t, trace.put()), traces.get());
            // AnalyseTrace stands on the left so that it runs for every trace. With the operands
            // swapped, the first success would skip the rest of the fibre.
            fiberMatched = AnalyseTrace(label, trace.get(), analysis.get()) || fiberMatched;
        }
        // A fibre without a successful trace keeps its own descriptions.
        if (fiberMatched)
            CopyFiberInformation(fiber.get());
        matched = matched || fiberMatched;
    }
    if (!matched)
        ReportError(NoWavelengthMatch);
    return matched;
}

// Leaves the choice of the counterpart to FindMatchingTrace. An empty result means that no
// reference is loaded or that nothing in it matches, and callers must test for it.
ComPtr<ITrace> CTemplateAnalyse::ReferenceTraceOf(ITrace* trace) const
{
    if (!m_pReferenceFiber)
        return {};
    ComPtr<ITraceCollection> traces;
    throwIfFailed(m_pReferenceFiber->get_Traces(traces.put()), m_pReferenceFiber.get());
    ComPtr<ITrace> match;
    if (traces)
        throwIfFailed(traces->FindMatchingTrace(trace, match.put()), traces.get());
    return match;
}

// Returns false both when the trace has no counterpart in the reference and when its analysis
// fails; only the failure is reported here and recorded in the trace. Errors raised before the try
// block go on to the caller.
bool CTemplateAnalyse::AnalyseTrace(const CString& label, ITrace* trace, ITemplateAnalysis* analysis)
{
    ComPtr<IEventCollection> table;
    throwIfFailed(trace->get_EventTable(table.put()), trace);
    // Done before the reference is looked up, so that even a trace without a counterpart does not
    // keep old marks for CheckNewEvents to count.
    if (table)
        clearNewWhileTemplating(table.get());
    const ComPtr<ITrace> reference = ReferenceTraceOf(trace);
    if (!reference)
        return false;
    double wavelength = 0.0;
    throwIfFailed(object_calls::Require<IAcquisitionSettings>(trace)->get_Wavelength(&wavelength), trace);
    const double nm = wavelength * 1e9;
    try {
        // The template analysis works on events, so a trace that has no table yet goes through the
        // ordinary event analysis first.
        if (!table) {
            auto events = object_calls::Create<IEventAnalysis>(CLSID_EventAnalysis);
            throwIfFailed(events->put_Trace(trace), events.get());
            throwIfFailed(events->Analyse(), events.get());
        }
        throwIfFailed(analysis->put_Reference(reference.get()), analysis);
        throwIfFailed(analysis->put_Current(trace), analysis);
        // Both traces have to be set before they can be validated, and validation comes before the
        // analysis so that an unsuitable pair is refused early.
        throwIfFailed(analysis->ValidateTraces(), analysis);
        throwIfFailed(analysis->put_RemoveUnmatchedEvents(VARIANT_FALSE), analysis);
        // Unmatched events stay while the reference is being updated, because the user may still
        // want to add them to it.
        if (!m_bReferenceUpdate && m_nKeepNewEvents == 0)
            throwIfFailed(analysis->put_RemoveUnmatchedEvents(VARIANT_TRUE), analysis);
        throwIfFailed(analysis->put_ApplyReferenceSpans(m_bApplyReferenceSpans ? VARIANT_TRUE : VARIANT_FALSE), analysis);
        throwIfFailed(analysis->Analyse(), analysis);
        // Copied only after the analysis has succeeded; a failed trace keeps its own job data and
        // comment.
        CopyJobInformation(trace, reference.get());
        SetTemplateInformation(trace, 2);
        ShowMatchInfo(label, nm);
        return true;
    } catch (const ComError& error) {
        SetTemplateInformation(trace, 3);
        ReportAnalysisError(error.code(), nm);
        return false;
    }
}

void CTemplateAnalyse::ShowMatchInfo(const CString& label, double wavelengthNm)
{
    if (!m_matchNotice)
        return;
    const CString caption = CString(ProgramString(IDS_TEMPLATE_TRACE, "Template Trace")) + " : "
        + CString(ProgramString(IDS_TEMPLATE_INFO, "Info."));
    CString first;
    first.Format("%s (%.0f nm) ", label.GetString(), wavelengthNm);
    m_matchNotice(caption, first, CString(ProgramString(IDS_TEMPLATE_MATCHES, "OK, wavelength matches.")));
}

// Overwrites the five descriptions with the reference's values, empty ones included. Another text
// property is added by one more getter and setter pair in the table.
void CTemplateAnalyse::CopyFiberInformation(IFiber* fiber)
{
    IFiber* reference = m_pReferenceFiber.get();
    if (!reference)
        return;
    using Get = HRESULT (IFiber::*)(BSTR*);
    using Put = HRESULT (IFiber::*)(BSTR);
    const std::pair<Get, Put> fields[] = {{&IFiber::get_Type, &IFiber::put_Type},
        {&IFiber::get_LocationA, &IFiber::put_LocationA}, {&IFiber::get_LocationB, &IFiber::put_LocationB},
        {&IFiber::get_Cable, &IFiber::put_Cable}, {&IFiber::get_CableManufacturer, &IFiber::put_CableManufacturer}};
    for (const auto& [get, put] : fields) {
        Bstr value;
        throwIfFailed((reference->*get)(value.put()), reference);
        throwIfFailed((fiber->*put)(value.get()), fiber);
    }
}

// Gives the current trace the reference's job fields and comment. A trace without job information
// gets a new object first. If the reference has none, the function ends before the comment, which
// then stays unchanged.
void CTemplateAnalyse::CopyJobInformation(ITrace* current, ITrace* reference)
{
    ComPtr<IJobInformation> job;
    throwIfFailed(current->get_JobInformation(job.put()), current);
    if (!job) {
        job = object_calls::Create<IJobInformation>(CLSID_JobInformation);
        throwIfFailed(current->put_JobInformation(job.get()), current);
    }
    ComPtr<IJobInformation> from;
    throwIfFailed(reference->get_JobInformation(from.put()), reference);
    if (!from)
        return;
    using Get = HRESULT (IJobInformation::*)(BSTR*);
    using Put = HRESULT (IJobInformation::*)(BSTR);
    const std::pair<Get, Put> fields[] = {{&IJobInformation::get_Identifier, &IJobInformation::put_Identifier},
        {&IJobInformation::get_MaintenanceReason, &IJobInformation::put_MaintenanceReason},
        {&IJobInformation::get_UserNameA, &IJobInformation::put_UserNameA},
        {&IJobInformation::get_UserNameB, &IJobInformation::put_UserNameB},
        {&IJobInformation::get_CustomerName, &IJobInformation::put_CustomerName},
        {&IJobInformation::get_CompanyName, &IJobInformation::put_CompanyName}};
    for (const auto& [get, put] : fields) {
        Bstr value;
        throwIfFailed((from.get()->*get)(value.put()), from.get());
        throwIfFailed((job.get()->*put)(value.get()), job.get());
    }
    // The comment belongs to the trace and not to its job information, so it cannot go through the
    // table.
    Bstr comment;
    throwIfFailed(reference->get_Comment(comment.put()), reference);
    throwIfFailed(current->put_Comment(comment.get()), current);
}

// Turns a failed analysis into a message that starts with the wavelength. An unlisted code gets
// the general text. Like ReportError, it raises the error flag and returns 0.
int CTemplateAnalyse::ReportAnalysisError(HRESULT code, double wavelengthNm)
{
    m_bErrorReported = true;
    struct Text {
        HRESULT code;
        UINT id;
        const char* english;
    };
    // The casts are needed because these codes have the top bit set and do not fit a signed 32-bit
    // HRESULT, which a braced initialiser would reject.
    static const Text texts[] = {
        {static_cast<HRESULT>(0xC0040405), IDS_TEMPLATE_REFERENCE_EVENTS,
            "The reference event list may be incomplete or empty. Please re-analyze your trace."},
        {static_cast<HRESULT>(0xC004040B), IDS_TEMPLATE_PULSE_WIDTHS,
            "Current trace and reference trace pulse widths are incompatible. Please select traces with matching or "
            "compatible pulse widths."},
        {static_cast<HRESULT>(0xC004040C), IDS_TEMPLATE_WAVELENGTHS,
            "Current trace and reference trace wavelengths are different. Please use traces with matching wavelengths."},
        {static_cast<HRESULT>(0xC0040411), IDS_TEMPLATE_CURRENT_EVENTS,
            "The current event list may be incomplete or empty. Please re-analyze your trace."},
        {static_cast<HRESULT>(0xC0040418), IDS_TEMPLATE_NOT_ANALYSED,
            "Reference trace must be analysed before starting Template mode."},
    };
    std::string text = ProgramString(IDS_TEMPLATE_UNKNOWN_ERROR, "An unknown error has occured.");
    for (const Text& known : texts) {
        if (known.code == code)
            text = ProgramString(known.id, known.english);
    }
    // A text that has been emptied in the program strings switches its message off.
    if (text.empty())
        return 0;
    CString message;
    message.Format("%d nm : %s", static_cast<int>(wavelengthNm), text.c_str());
    show(message);
    return 0;
}

// Writes the manager's first document back to the reference path, so the reference must be at
// index 0. The format is the one LoadReference was given. The software stamp is set before saving
// so that the file carries it.
void CTemplateAnalyse::SaveReference()
{
    ITraceStore* document = m_pDataManager->GetDataInfo(0)->GetDocument();
    StampSoftwareVersion(document, GetSoftwareStamp());
    const auto native = FileSystemPath(m_strReferencePath);
    if (!native)
        throwIfFailed(E_INVALIDARG);
    auto converter = object_calls::Create<ITraceTranscoder>(CLSID_TraceTranscoder);
    throwIfFailed(converter->SaveToFile(document, Bstr::fromUtf8(*native), m_eReferenceFormat, 1), converter.get());
}

// Copies the event at this index of the trace's table into the matching reference trace and saves
// the reference. A trace without a counterpart raises an error. The result tells whether files are
// recorded that UpdateAnalysedFiles could now bring up to date.
bool CTemplateAnalyse::AddEventToReference(int index, ITrace* trace)
{
    ComPtr<IEventCollection> table;
    throwIfFailed(trace->get_EventTable(table.put()), trace);
    auto events = object_calls::Require<IEventCollection>(table.get());
    ComPtr<IEvent> item;
    throwIfFailed(events->get_Item(index, item.put()), events.get());
    auto event = object_calls::Require<IPhysicalEvent>(item.get());
    const ComPtr<ITrace> reference = ReferenceTraceOf(trace);
    if (!reference)
        throwIfFailed(E_POINTER);
    Bstr comment;
    throwIfFailed(event->get_Comment(comment.put()), event.get());
    // Asked before the event is copied, so the comment ends up on the current trace and in the
    // reference.
    if ((!comment.get() || !*comment.get()) && m_enterComment)
        throwIfFailed(event->put_Comment(Bstr::fromUtf8(m_enterComment().str()).get()), event.get());
    auto management = object_calls::Create<IEventManagement>(CLSID_EventManagement);
    throwIfFailed(management->put_Trace(reference.get()), management.get());
    // Works on a copy, because the cursors and status are about to change and the current trace
    // must keep its own.
    auto copy = CopyDataObjectAs<IPhysicalEvent>(event.get());
    // The cursors are the current trace's samples: through their distances they become the
    // reference trace's.
    auto onCurrent = object_calls::Create<ITraceMeasurements>(CLSID_TraceMeasurements);
    throwIfFailed(onCurrent->put_Trace(trace), onCurrent.get());
    auto onReference = object_calls::Create<ITraceMeasurements>(CLSID_TraceMeasurements);
    throwIfFailed(onReference->put_Trace(reference.get()), onReference.get());
    using Get = HRESULT (IPhysicalEvent::*)(LONG*);
    using Put = HRESULT (IPhysicalEvent::*)(LONG);
    const std::pair<Get, Put> cursors[] = {{&IPhysicalEvent::get_SubCursorA, &IPhysicalEvent::put_SubCursorA},
        {&IPhysicalEvent::get_CursorA, &IPhysicalEvent::put_CursorA},
        {&IPhysicalEvent::get_CursorB, &IPhysicalEvent::put_CursorB},
        {&IPhysicalEvent::get_SubCursorB, &IPhysicalEvent::put_SubCursorB}};
    // The traces may be sampled differently. With samples 0.5 m apart here and 0.25 m apart on the
    // reference, both counted from zero, sample 1000 lies at 500 m and becomes sample 2000.
    for (const auto& [get, put] : cursors) {
        LONG sample = 0;
        throwIfFailed((copy.get()->*get)(&sample), copy.get());
        double distance = 0.0;
        throwIfFailed(onCurrent->IndexToDistance(sample, &distance), onCurrent.get());
        throwIfFailed(onReference->DistanceToIndex(distance, &sample), onReference.get());
        throwIfFailed((copy.get()->*put)(sample), copy.get());
    }
    LONG status = 0;
    throwIfFailed(copy->get_Status(&status), copy.get());
    throwIfFailed(copy->put_Status(ReferenceEventStatus(status)), copy.get());
    throwIfFailed(management->InsertEvent(copy.get(), VARIANT_FALSE), management.get());
    // Saved before the mark is cleared: if saving fails, the exception leaves the event marked as
    // new on the current trace.
    SaveReference();
    LONG current = 0;
    throwIfFailed(event->get_Status(&current), event.get());
    throwIfFailed(event->put_Status(current & ~kNewWhileTemplating), event.get());
    return !m_aFiles.empty();
}

// Of the low nine bits, 0x1B keeps four, 0x20 is always set and the others are cleared, among them
// the mark for new events (0x100). Higher bits pass unchanged. For example, 0x345 gives 0x01 |
// 0x20 | 0x200 = 0x221.
LONG CTemplateAnalyse::ReferenceEventStatus(LONG status)
{
    return (status & 0x1B) | 0x20 | (status & ~0x1FF);
}

// Analyses the recorded files again with the reference now in memory and saves each in place,
// leaving out the file at the given path. An error ends the loop; files saved before it stay
// updated.
void CTemplateAnalyse::UpdateAnalysedFiles(const CString& path)
{
    auto converter = object_calls::Create<ITraceTranscoder>(CLSID_TraceTranscoder);
    for (const auto& file : m_aFiles) {
        const CString full = file->GetFullPath();
        if (full == path)
            continue;
        const auto native = FileSystemPath(full);
        if (!native)
            throwIfFailed(E_INVALIDARG);
        ComPtr<ITraceStore> document;
        throwIfFailed(converter->LoadFromFile(Bstr::fromUtf8(*native).get(), document.put()), converter.get());
        ESaveFormat format = TraceStoreFormat;
        // The converter is shared by all files, so the format is read straight after the load,
        // before the next file replaces it. Saving with it keeps the file's own format.
        throwIfFailed(converter->get_Format(&format), converter.get());
        Analyse(full, document.get());
        StampSoftwareVersion(document.get(), GetSoftwareStamp());
        throwIfFailed(converter->SaveToFile(document.get(), Bstr::fromUtf8(*native), format, 1), converter.get());
    }
}
