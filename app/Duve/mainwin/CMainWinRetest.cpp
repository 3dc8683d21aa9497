// The main window's retest of stored measurements: the chosen documents leave the data manager
// for the retest manager and are measured again on their fibres' switch channels, with their
// settings; each channel measured replaces its reference, and a stop puts back the references
// whose channel was not measured completely.

#include "app/Duve/core/CFiberInfo.h"
#include "app/Duve/core/CTraceStoreInfo.h"
#include "app/Duve/core/CTraceStoreManager.h"
#include "platform/server/ObjectCalls.h"
#include "app/Duve/frame/DuveResource.h"
#include "app/Duve/mainwin/CMainWin.h"
#include "model/TraceStore/TraceStore.h"
#include "platform/com/Bstr.h"

#include <algorithm>

using object_calls::Create;
using object_calls::Query;

namespace {

constexpr UINT kRetestReverted = 61836;
constexpr UINT kWarningCaption = 61386;

template <class I>
void copyText(I* from, I* to, HRESULT (I::*get)(BSTR*), HRESULT (I::*put)(BSTR))
{
    Bstr text;
    throwIfFailed((from->*get)(text.put()), from);
    throwIfFailed((to->*put)(text.get()), to);
}

// The fibre's identification and the job and comment of its trace at the same index, from the
// reference measurement to the new one.
void copyDocumentation(CFiberInfo& reference, CFiberInfo& fiber, int traceIndex, CTraceInfo* current)
{
    IFiber* from = reference.GetFiber();
    IFiber* to = fiber.GetFiber();
    if (from && to) {
        for (auto [get, put] : { std::pair{ &IFiber::get_Type, &IFiber::put_Type },
                 std::pair{ &IFiber::get_Identifier, &IFiber::put_Identifier }, std::pair{ &IFiber::get_Color, &IFiber::put_Color },
                 std::pair{ &IFiber::get_LocationA, &IFiber::put_LocationA },
                 std::pair{ &IFiber::get_LocationB, &IFiber::put_LocationB }, std::pair{ &IFiber::get_Ribbon, &IFiber::put_Ribbon },
                 std::pair{ &IFiber::get_Cable, &IFiber::put_Cable },
                 std::pair{ &IFiber::get_CableManufacturer, &IFiber::put_CableManufacturer } })
            copyText(from, to, get, put);
    }
    CTraceInfo* referenceTrace = reference.GetTraceInfo(traceIndex);
    if (!current || !current->GetTrace() || !referenceTrace || !referenceTrace->GetTrace())
        return;
    ITrace* source = referenceTrace->GetTrace();
    ITrace* target = current->GetTrace();
    ComPtr<IJobInformation> sourceJob;
    throwIfFailed(source->get_JobInformation(sourceJob.put()), source);
    if (sourceJob) {
        ComPtr<IJobInformation> targetJob;
        throwIfFailed(target->get_JobInformation(targetJob.put()), target);
        if (!targetJob) {
            targetJob = Create<IJobInformation>(CLSID_JobInformation);
            throwIfFailed(target->put_JobInformation(targetJob.get()), target);
        }
        using J = IJobInformation;
        for (auto [get, put] : { std::pair{ &J::get_Identifier, &J::put_Identifier },
                 std::pair{ &J::get_MaintenanceReason, &J::put_MaintenanceReason },
                 std::pair{ &J::get_UserNameA, &J::put_UserNameA }, std::pair{ &J::get_UserNameB, &J::put_UserNameB },
                 std::pair{ &J::get_CustomerName, &J::put_CustomerName },
                 std::pair{ &J::get_CompanyName, &J::put_CompanyName } })
            copyText(sourceJob.get(), targetJob.get(), get, put);
    }
    copyText(source, target, &ITrace::get_Comment, &ITrace::put_Comment);
}

} // namespace

void CMainWin::RetestDocuments(const std::vector<int>& documents)
{
    if (!m_bIdle || m_pRetestDataManager->GetDataInfoCount() > 0)
        return;
    std::vector<int> chosen;
    for (const int index : documents) {
        CTraceStoreInfo* document = m_pDataManager->GetDataInfo(index);
        CFiberInfo* fiber = document ? document->GetFirstFiberInfo() : nullptr;
        if (fiber && fiber->m_nSwitchChannel >= 0 && std::find(chosen.begin(), chosen.end(), index) == chosen.end())
            chosen.push_back(index);
    }
    for (const int index : chosen) {
        CTraceStoreInfo* document = m_pDataManager->GetDataInfo(index);
        m_pRetestDataManager->AddDataInfo(document);
        m_pRetestDataManager->SetStatusFlag(document->GetFirstFiberInfo()->GetFlag());
    }
    // The last first, so that the indexes still to detach stay valid.
    std::sort(chosen.rbegin(), chosen.rend());
    for (const int index : chosen)
        m_pDataManager->DetachDocument(index);
    if (m_pRetestDataManager->GetDataInfoCount() == 0)
        return;
    UpdateDataViews(0);
    StartRetestMeasurement();
}

void CMainWin::StartRetestMeasurement()
{
    m_bRetest = true;
    m_bStartedFromSideBar = true;
    setStartButton(true);
    BeginMeasurement();
    // Nothing started: the references go back where they were.
    if (m_bIdle)
        restoreRetestReferences();
}

void CMainWin::documentRetest()
{
    CTraceStoreInfo* reference = m_pRetestDataManager->GetDataInfo(0);
    CFiberInfo* referenceFiber = reference ? reference->GetFirstFiberInfo() : nullptr;
    CFiberInfo* fiber = m_pDataManager->GetCurrentFiberInfo();
    if (!referenceFiber || !fiber)
        return;
    copyDocumentation(*referenceFiber, *fiber, fiber->GetCurrentTraceIndex(), m_pDataManager->GetCurrentTraceInfo());
}

void CMainWin::retestChannelMeasured()
{
    m_pRetestDataManager->DeleteDocument(0);
    m_pRetestTarget = nullptr;
}

void CMainWin::restoreRetestReferences()
{
    if (m_pRetestDataManager->GetDataInfoCount() == 0) {
        m_bRetest = false;
        return;
    }
    // Only the document of the channel cut short goes: a channel measured completely has
    // replaced its reference already.
    for (int i = 0; i < m_pDataManager->GetDataInfoCount(); ++i) {
        if (m_pRetestTarget && m_pDataManager->GetDataInfo(i) == m_pRetestTarget) {
            m_pDataManager->DeleteDocument(i);
            break;
        }
    }
    m_pRetestTarget = nullptr;
    while (m_pRetestDataManager->GetDataInfoCount() > 0) {
        m_pDataManager->AddDataInfo(m_pRetestDataManager->GetDataInfo(0));
        m_pRetestDataManager->DetachDocument(0);
    }
    m_bRetest = false;
    UpdateDataViews(0);
    MessageBox(LoadText(kRetestReverted), LoadText(kWarningCaption), MB_ICONEXCLAMATION);
}
