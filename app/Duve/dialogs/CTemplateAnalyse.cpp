#include "app/Duve/dialogs/CTemplateAnalyse.h"

#include "app/Duve/core/CTraceStoreManager.h"
#include "app/Duve/core/ComCalls.h"
#include "app/Duve/core/ProgramStrings.h"
#include "app/Duve/dialogs/DialogsResource.h"
#include "app/SetupModel/SetupPath.h"
#include "platform/com/Bstr.h"

#include <string>

using com_calls::Check;

namespace {

constexpr LONG kNewWhileTemplating = 256;
constexpr LONG kMinimumDuration = 5;
constexpr LONG kTemplateManagement = 2048;

template <class Visit>
void forEachTrace(ITraceStore* document, Visit visit)
{
    ComPtr<IFiberCollection> fibers;
    Check(document->get_Fibers(fibers.put()), document);
    LONG fiberCount = 0;
    if (fibers)
        Check(fibers->get_Count(&fiberCount), fibers.get());
    for (LONG f = 0; f < fiberCount; ++f) {
        ComPtr<IFiber> fiber;
        Check(fibers->get_Item(f, fiber.put()), fibers.get());
        ComPtr<ITraceCollection> traces;
        Check(fiber->get_Traces(traces.put()), fiber.get());
        LONG count = 0;
        if (traces)
            Check(traces->get_Count(&count), traces.get());
        for (LONG t = 0; t < count; ++t) {
            ComPtr<ITrace> trace;
            Check(traces->get_Item(t, trace.put()), traces.get());
            // false: the fibre's other traces are skipped.
            if (!visit(f, t, trace.get()))
                break;
        }
    }
}

std::vector<ComPtr<IEvent>> eventsOf(IEventCollection* table)
{
    std::vector<ComPtr<IEvent>> events;
    LONG count = 0;
    Check(table->get_Count(&count), table);
    for (LONG i = 0; i < count; ++i) {
        ComPtr<IEvent> event;
        Check(table->get_Item(i, event.put()), table);
        events.push_back(event);
    }
    return events;
}

void clearNewWhileTemplating(IEventCollection* table)
{
    for (const auto& event : eventsOf(table)) {
        auto physical = com_calls::Query<IPhysicalEvent>(event.get());
        if (!physical)
            continue;
        LONG status = 0;
        Check(physical->get_Status(&status), physical.get());
        if (status & kNewWhileTemplating)
            Check(physical->put_Status(status & ~kNewWhileTemplating), physical.get());
    }
}

CString fileNameOf(const CString& path)
{
    const std::string& text = path.str();
    const auto slash = text.find_last_of("\\/");
    return CString(slash == std::string::npos ? text : text.substr(slash + 1));
}

} // namespace

CTemplateAnalyse::CTemplateAnalyse(CTraceStoreManager* dataManager, Module module)
    : m_pDataManager(dataManager), m_module(std::move(module))
{
}

CTemplateAnalyse::~CTemplateAnalyse() = default;

void CTemplateAnalyse::show(const CString& text, const CString& caption)
{
    if (m_message)
        m_message(text, caption);
}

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

int CTemplateAnalyse::ValidateDocument(ITraceStore* document, bool current)
{
    int result = Accepted;
    forEachTrace(document, [&](LONG, LONG, ITrace* trace) {
        auto settings = com_calls::Require<IAcquisitionSettings>(trace);
        VARIANT_BOOL realTime = VARIANT_FALSE;
        LONG duration = 0;
        Check(settings->get_RealTime(&realTime), settings.get());
        Check(settings->get_Duration(&duration), settings.get());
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
    for (int i = 0; m_pDataManager && i < m_pDataManager->GetDataInfoCount(); ++i) {
        if (m_pDataManager->GetDataInfo(i)->GetDocument() == document)
            format = static_cast<ESaveFormat>(m_pDataManager->GetDataInfo(i)->m_nFormat);
    }
    ComPtr<ITrace> first;
    forEachTrace(document, [&](LONG, LONG, ITrace* trace) {
        if (!first)
            first = trace;
        return false;
    });
    auto permission = com_calls::Create<IDuveTracePermission>(CLSID_DuveTracePermission);
    EDuveTracePermission granted = ENothing;
    auto dispatch = com_calls::Require<IDispatch>(first.get());
    Check(permission->CheckPermission(dispatch.get(), format, &granted), permission.get());
    if ((granted & kTemplateManagement) == 0)
        return NotPermitted;

    if (!current) {
        forEachTrace(document, [&](LONG, LONG, ITrace* trace) {
            ComPtr<IEventCollection> table;
            Check(trace->get_EventTable(table.put()), trace);
            if (!table)
                result = ReferenceNotAnalysed;
            return true;
        });
    }
    return result;
}

int CTemplateAnalyse::CheckModulePulses(ITraceStore* document)
{
    if (m_module.pulses.empty())
        return NoModuleWavelength;
    const double shortest = m_module.pulses.front() * 2.5e8;
    const double longest = m_module.pulses.back() * 4e9;
    int result = NoModuleWavelength;
    bool mismatch = false;
    forEachTrace(document, [&](LONG, LONG, ITrace* trace) {
        auto settings = com_calls::Require<IAcquisitionSettings>(trace);
        double wavelength = 0.0, pulse = 0.0;
        Check(settings->get_Wavelength(&wavelength), settings.get());
        if (!m_module.hasSource || !m_module.hasSource(wavelength))
            return true;
        Check(settings->get_Pulse(&pulse), settings.get());
        const double ns = pulse * 1e9;
        result = Accepted;
        // A later trace that fits must not hide an earlier one that does not.
        if (ns < shortest || ns > longest)
            mismatch = true;
        return true;
    });
    return result == Accepted && mismatch ? PulseMismatch : result;
}

void CTemplateAnalyse::SetTemplateInformation(ITrace* trace, int kind)
{
    auto information = com_calls::Require<ITemplateInformation>(trace);
    ITemplateInformation* info = information.get();
    Check(info->put_RemovedUnmatchedEvents(VARIANT_FALSE), info);
    if (!m_bReferenceUpdate && m_nKeepNewEvents == 0)
        Check(info->put_RemovedUnmatchedEvents(VARIANT_TRUE), info);
    Check(info->put_UsedAsReference(kind == 1 ? VARIANT_TRUE : VARIANT_FALSE), info);
    if (kind != 1)
        Check(info->put_ReferenceFileName(Bstr::fromUtf8(fileNameOf(m_strReferencePath).str())), info);
    Check(info->put_TemplateSuccess(kind == 3 ? VARIANT_FALSE : VARIANT_TRUE), info);
    Check(info->put_TemplateComment(Bstr(u"")), info);
}

int CTemplateAnalyse::LoadReference(ITraceStore* document, ESaveFormat format)
{
    if (const int code = ValidateDocument(document, false))
        return code;
    if (m_bCheckModule) {
        if (const int code = CheckModulePulses(document))
            return code;
    }
    if (m_strReferencePath.IsEmpty())
        return ReferenceNotSaved;
    int result = Accepted;
    forEachTrace(document, [&](LONG, LONG, ITrace* trace) {
        ComPtr<IEventCollection> table;
        Check(trace->get_EventTable(table.put()), trace);
        LONG count = 0;
        ComPtr<IPhysicalEvent> start, end;
        if (table) {
            Check(table->get_Count(&count), table.get());
            Check(table->get_SpanStartEvent(start.put()), table.get());
            Check(table->get_SpanEndEvent(end.put()), table.get());
        }
        if (!table || count <= 2 || !start || !end) {
            result = ReferenceNotAnalysed;
            return false;
        }
        clearNewWhileTemplating(table.get());
        return true;
    });
    if (result != Accepted)
        return result;
    forEachTrace(document, [&](LONG, LONG, ITrace* trace) {
        SetTemplateInformation(trace, 1);
        return true;
    });
    m_eReferenceFormat = format;
    try {
        auto converter = com_calls::Create<ITraceTranscoder>(CLSID_TraceTranscoder);
        const auto native = FileSystemPath(m_strReferencePath);
        if (!native)
            throwIfFailed(E_INVALIDARG);
        Check(converter->SaveToFile(document, Bstr::fromUtf8(*native), m_eReferenceFormat, 1), converter.get());
    } catch (const std::exception&) {
        // The mode starts anyway, but the user learns that the file on disk is not the reference.
        show(CString(ProgramString(IDS_TEMPLATE_REFERENCE_SAVE_FAILED,
            "The reference file could not be saved again; events added to the reference will not be kept in it.")));
    }
    ComPtr<IFiberCollection> fibers;
    Check(document->get_Fibers(fibers.put()), document);
    ComPtr<IFiber> fiber;
    if (fibers)
        Check(fibers->get_Item(0, fiber.put()), fibers.get());
    m_pReferenceFiber = fiber;
    return Accepted;
}

void CTemplateAnalyse::CheckNewEvents(ITraceStore* document)
{
    std::vector<int> wavelengths, counts;
    bool any = false;
    forEachTrace(document, [&](LONG fiber, LONG, ITrace* trace) {
        if (fiber != 0)
            return false;
        int count = 0;
        ComPtr<IEventCollection> table;
        Check(trace->get_EventTable(table.put()), trace);
        if (table) {
            for (const auto& event : eventsOf(table.get())) {
                auto physical = com_calls::Query<IPhysicalEvent>(event.get());
                LONG status = 0;
                if (physical)
                    Check(physical->get_Status(&status), physical.get());
                if (status & kNewWhileTemplating)
                    ++count;
            }
        }
        double wavelength = 0.0;
        Check(com_calls::Require<IAcquisitionSettings>(trace)->get_Wavelength(&wavelength), trace);
        wavelengths.push_back(static_cast<int>(wavelength * 1e9 + 0.5));
        counts.push_back(count);
        any = any || count > 0;
        return true;
    });
    if (any && m_newEvents)
        m_newEvents(wavelengths, counts);
}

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
    const auto slash = text.find_last_of('\\');
    file->SetName(CString(slash == std::string::npos ? text : text.substr(slash + 1)));
    file->SetPath(CString(slash == std::string::npos ? std::string() : text.substr(0, slash + 1)));
    m_aFiles.push_back(std::move(file));
    if (m_nSwitchAfter > 0 && static_cast<int>(m_aFiles.size()) >= m_nSwitchAfter) {
        m_nSwitchAfter = -1;
        m_bReferenceUpdate = false;
    }
    return true;
}

void CTemplateAnalyse::ClearFiles(ITraceStore*)
{
    m_aFiles.clear();
}
