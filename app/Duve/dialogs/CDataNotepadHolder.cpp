#include "app/Duve/dialogs/CDataNotepadHolder.h"

#include "app/Duve/core/CFiberInfo.h"
#include "app/Duve/core/CTraceInfo.h"
#include "platform/server/ObjectCalls.h"
#include "app/Duve/core/ProgramStrings.h"
#include "app/Duve/core/TextFormatting.h"
#include "platform/com/Bstr.h"

#include <string>

namespace {

template <class I>
using TextGet = HRESULT (I::*)(BSTR*);
template <class I>
using TextPut = HRESULT (I::*)(BSTR);

template <class I>
struct TextLine {
    int line;
    TextGet<I> get;
    TextPut<I> put;
};

const TextLine<IFiber> kFiberLines[] = {
    {0, &IFiber::get_LocationA, &IFiber::put_LocationA},
    {1, &IFiber::get_LocationB, &IFiber::put_LocationB},
    {2, &IFiber::get_Cable, &IFiber::put_Cable},
    {3, &IFiber::get_Identifier, &IFiber::put_Identifier},
    {5, &IFiber::get_CableManufacturer, &IFiber::put_CableManufacturer},
    {7, &IFiber::get_Type, &IFiber::put_Type},
    {8, &IFiber::get_Ribbon, &IFiber::put_Ribbon},
    {63, &IFiber::get_Color, &IFiber::put_Color},
};
const TextLine<IJobInformation> kJobLines[] = {
    {9, &IJobInformation::get_Identifier, &IJobInformation::put_Identifier},
    {12, &IJobInformation::get_CompanyName, &IJobInformation::put_CompanyName},
    {13, &IJobInformation::get_CustomerName, &IJobInformation::put_CustomerName},
    {14, &IJobInformation::get_MaintenanceReason, &IJobInformation::put_MaintenanceReason},
    {15, &IJobInformation::get_UserNameA, &IJobInformation::put_UserNameA},
    {16, &IJobInformation::get_UserNameB, &IJobInformation::put_UserNameB},
};

template <class I>
CString text(I* object, TextGet<I> get)
{
    Bstr value;
    throwIfFailed((object->*get)(value.put()), object);
    return CString(value.utf8());
}

// Only a changed line is written, so an untouched object keeps reporting no unsaved changes.
template <class I>
void writeBack(I* object, const TextLine<I>& line, const CDataNotepadDuve& notepad)
{
    if (text(object, line.get) != notepad[line.line])
        throwIfFailed((object->*line.put)(Bstr::fromUtf8(notepad[line.line].str())), object);
}

CString templateSentence(ITemplateInformation* info, const CString& current)
{
    const CString comment = text(info, &ITemplateInformation::get_TemplateComment);
    if (!comment.IsEmpty())
        return comment;
    const CString reference = text(info, &ITemplateInformation::get_ReferenceFileName);
    VARIANT_BOOL used = VARIANT_FALSE, removed = VARIANT_FALSE, success = VARIANT_FALSE;
    throwIfFailed(info->get_UsedAsReference(&used), info);
    if (reference.IsEmpty() && used == VARIANT_FALSE)
        return current;
    throwIfFailed(info->get_RemovedUnmatchedEvents(&removed), info);
    const std::string option = removed != VARIANT_FALSE
        ? ProgramString(61749, "(selected option: Analyze Reference Events Only) ")
        : ProgramString(61750, "(selected option: Keep All Events)");
    if (used != VARIANT_FALSE)
        return CString(ProgramString(61526, "This trace was used as a reference in Template mode."));
    throwIfFailed(info->get_TemplateSuccess(&success), info);
    const std::string format = success != VARIANT_FALSE
        ? ProgramString(61527, "This trace was used in Template Mode %s using %s as a reference file.")
        : ProgramString(61528, "This trace was used in Template Mode %s using %s as a reference file but events do not match.");
    CString sentence;
    sentence.Format(format.c_str(), option.c_str(), reference.GetString());
    return sentence;
}

} // namespace

std::unique_ptr<CDataNotepadHolder> CDataNotepadHolder::Create(CFiberInfo* fiber, CTraceInfo* trace, const CString& pathText,
    const CString& automaticName)
{
    std::unique_ptr<CDataNotepadHolder> holder(new CDataNotepadHolder);
    holder->m_pNotepad = std::make_unique<CDataNotepadDuve>();
    holder->m_pNotepad->StampDateTime();
    holder->m_pFiber = fiber;
    holder->m_pTrace = trace;
    holder->fill(pathText, automaticName);
    return holder;
}

void CDataNotepadHolder::fill(const CString& pathText, const CString& automaticName)
{
    CDataNotepadDuve& notepad = *m_pNotepad;
    for (std::size_t i = 0; i < m_jobLinesShown.size(); ++i)
        m_jobLinesShown[i] = notepad[kJobLines[i].line];
    IFiber* fiber = m_pFiber ? m_pFiber->GetFiber() : nullptr;
    ITrace* trace = m_pTrace ? m_pTrace->GetTrace() : nullptr;
    if (!fiber || !trace)
        return;
    notepad[4] = pathText.IsEmpty() ? automaticName : pathText;
    for (const auto& line : kFiberLines)
        notepad[line.line] = text(fiber, line.get);
    ComPtr<IJobInformation> job;
    throwIfFailed(trace->get_JobInformation(job.put()), trace);
    if (job) {
        for (const auto& line : kJobLines)
            notepad[line.line] = text(job.get(), line.get);
        ComPtr<IModuleInformation> module;
        throwIfFailed(trace->get_ModuleInformation(module.put()), trace);
        if (module) {
            notepad[17] = text(module.get(), &IModuleInformation::get_ModelName);
            notepad[19] = text(module.get(), &IModuleInformation::get_SerialNumber);
        }
        for (std::size_t i = 0; i < m_jobLinesShown.size(); ++i)
            m_jobLinesShown[i] = notepad[kJobLines[i].line];
    }
    // The comment belongs to the trace, job information or not.
    notepad[29] = text(trace, &ITrace::get_Comment);
    if (auto info = object_calls::Query<ITemplateInformation>(trace))
        notepad[62] = templateSentence(info.get(), notepad[62]);
    // The measurement's date and time in place of today's; a date that cannot be converted keeps them.
    DATE date = 0;
    throwIfFailed(trace->get_Date(&date), trace);
    if (const std::string day = FormatLocalDate(date); !day.empty()) {
        notepad[10] = day;
        notepad[11] = FormatLocalTime(date) + " " + FormatTimeZoneOffset(date);
    }
}

void CDataNotepadHolder::Reset()
{
    IFiber* fiber = m_pFiber ? m_pFiber->GetFiber() : nullptr;
    ITrace* trace = m_pTrace ? m_pTrace->GetTrace() : nullptr;
    if (m_pNotepad && fiber && trace) {
        const CDataNotepadDuve& notepad = *m_pNotepad;
        for (const auto& line : kFiberLines)
            writeBack(fiber, line, notepad);
        ComPtr<IJobInformation> job;
        throwIfFailed(trace->get_JobInformation(job.put()), trace);
        bool jobEdited = false;
        for (std::size_t i = 0; i < m_jobLinesShown.size(); ++i)
            jobEdited = jobEdited || notepad[kJobLines[i].line] != m_jobLinesShown[i];
        if (!job && jobEdited) {
            // A job line typed for a trace that had none: the trace gets its job information.
            job = object_calls::Create<IJobInformation>(CLSID_JobInformation);
            throwIfFailed(trace->put_JobInformation(job.get()), trace);
        }
        if (job) {
            for (const auto& line : kJobLines)
                writeBack(job.get(), line, notepad);
        }
        if (text(trace, &ITrace::get_Comment) != notepad[29])
            throwIfFailed(trace->put_Comment(Bstr::fromUtf8(notepad[29].str())), trace);
    }
    m_pNotepad.reset();
}
