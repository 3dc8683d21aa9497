// A measured fibre and its trace documented from the current cable setup: the fibre's names and
// ends, and the trace's job data and comment.

#include "app/Duve/core/CFiberInfo.h"
#include "app/Duve/core/CTraceInfo.h"
#include "app/Duve/core/CTraceStoreManager.h"
#include "platform/server/ObjectCalls.h"
#include "app/Duve/display/CModeManager.h"
#include "app/Duve/mainwin/CMainWin.h"
#include "app/SetupModel/CSerializableMultipleSetupCable.h"
#include "model/TraceStore/TraceStore.h"
#include "platform/com/Bstr.h"

#include <initializer_list>
#include <utility>

namespace {

// Points to a COM property setter that takes one BSTR, so that a list can pair each setter with
// its text.
template <class I>
using TextSetter = HRESULT (I::*)(BSTR);

// Writes the texts in list order and throws at the first setter that fails, leaving the earlier
// ones written. Empty texts are written too, so a blank setup field replaces what the object held.
template <class I>
void setTexts(I* object, std::initializer_list<std::pair<TextSetter<I>, CString>> texts)
{
    for (const auto& [put, text] : texts) {
        // The BSTR is owned by this local and lasts for one setter call.
        const Bstr value = Bstr::fromUtf8(text.GetString());
        throwIfFailed((object->*put)(value.get()), object);
    }
}

void documentTrace(ITrace* trace, CSerializableSetupCableJobComments& job)
{
    ComPtr<IJobInformation> information;
    throwIfFailed(trace->get_JobInformation(information.put()), trace);
    // A trace without job information is given a new object first, so there is one to fill in
    // either case.
    if (!information) {
        information = object_calls::Create<IJobInformation>(CLSID_JobInformation);
        throwIfFailed(trace->put_JobInformation(information.get()), trace);
    }
    using J = IJobInformation;
    setTexts<J>(information.get(), {{&J::put_Identifier, job.m_jobId}, {&J::put_CompanyName, job.m_contractor},
                                       {&J::put_CustomerName, job.m_customer}, {&J::put_MaintenanceReason, job.m_reason},
                                       {&J::put_UserNameA, job.m_operatorA}, {&J::put_UserNameB, job.m_operatorB}});
    // The comment belongs to the trace itself, not to its job information.
    setTexts<ITrace>(trace, {{&ITrace::put_Comment, job.m_comments}});
}

} // namespace

void CMainWin::nameMeasuredFiber(IFiber* fiber, CSerializableSetupCable& cable)
{
    const CSerializableSetupCableInfo& info = cable.GetInfo();
    // The colour is looked up in the cable's info by fibre number, while the other two texts are
    // names built by the fibre and ribbon setups.
    setTexts<IFiber>(fiber,
        {{&IFiber::put_Identifier, cable.GetFiber().GetFiberName()},
            {&IFiber::put_Color, info.GetColorAbbreviation(cable.GetFiber().m_number)},
            {&IFiber::put_Ribbon, cable.GetRibbon().GetRibbonName()}});
}

// The template mode names the fibre only: the rest comes from its reference.
void CMainWin::DocumentMeasurement(double)
{
    CTraceInfo* record = m_pDataManager->GetCurrentTraceInfo();
    CFiberInfo* fiberRecord = m_pDataManager->GetCurrentFiberInfo();
    IFiber* fiber = fiberRecord ? fiberRecord->GetFiber() : nullptr;
    CSerializableMultipleSetupCable& cables = CableSetups();
    // Nothing is documented without a current trace, a fibre and at least one cable; the count is
    // tested before the current cable is asked for.
    if (!record || !fiber || cables.GetCount() < 1)
        return;
    CSerializableSetupCable& cable = cables.GetCurrentCable();
    const CSerializableSetupCableInfo& info = cable.GetInfo();
    // Naming comes before the mode test because the template mode needs it as well.
    nameMeasuredFiber(fiber, cable);
    if (GetModeManager().GetApplicationMode() == CModeManager::kTemplate)
        return;
    setTexts<IFiber>(fiber, {{&IFiber::put_Type, info.m_fiberType}, {&IFiber::put_LocationA, info.m_locationA},
                                {&IFiber::put_LocationB, info.m_locationB}, {&IFiber::put_Cable, info.m_cableId},
                                {&IFiber::put_CableManufacturer, info.m_cableMaker}});
    // The fibre's texts are already written here, so a record without a trace still leaves its
    // fibre documented.
    if (ITrace* trace = record->GetTrace())
        documentTrace(trace, cable.GetJobComments());
}
