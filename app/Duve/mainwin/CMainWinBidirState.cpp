// What the bidirectional frame keeps apart from the normal mode: its working context, its print
// options and the display state the report draws the pair with.

#include "app/Duve/core/CDuveGateway.h"
#include "app/Duve/core/CTraceInfo.h"
#include "app/Duve/core/CTraceStoreManager.h"
#include "platform/server/ObjectCalls.h"
#include "app/Duve/dialogs/CContextualSetupDUVE.h"
#include "app/Duve/files/GraphicContext.h"
#include "app/Duve/frame/DuveResource.h"
#include "app/Duve/mainwin/CMainWinBidir.h"
#include "app/SetupModel/CSerializableSetupAcceptance.h"

#include <string>

CString CMainWinBidir::GetContextFileName()
{
    return GetConfigurationPath(m_hRegistryRoot) + "BidirContextual.cfg";
}

void CMainWinBidir::SaveWorkingContext()
{
    CContextualSetupDUVE context(m_pDataManager.get());
    if (!context.Save(GetContextFileName(), true))
        MessageBox(LoadText(IDS_CONTEXT_NOT_SAVED), nullptr, MB_OK | MB_ICONEXCLAMATION);
}

// The pairs come back as they were saved: no trace selection or view values to copy.
void CMainWinBidir::RestoreWorkingContext()
{
    CContextualSetupDUVE context(m_pDataManager.get());
    const auto replaceModified = [this](int modified) {
        CString text = LoadText(IDS_CONTEXT_REPLACE_MODIFIED);
        text.Replace("%d", std::to_string(modified).c_str());
        return MessageBox(text, nullptr, MB_YESNO | MB_ICONQUESTION) == IDYES;
    };
    if (context.Restore(GetContextFileName(), true, replaceModified) && m_pMainView) {
        setOpenedViewState();
        UpdateDataViews(0);
        ApplyUserRights();
    }
}

std::unique_ptr<CSerializableSetupAcceptance> CMainWinBidir::SnapshotAcceptanceSetup()
{
    if (!m_pAcceptanceSetup)
        return nullptr;
    auto snapshot = std::make_unique<CBidirSrzSetupAcceptance>();
    static_cast<CSerializableSetupAcceptance&>(*snapshot) = *m_pAcceptanceSetup;
    return snapshot;
}

CString CMainWinBidir::PrintOptionsFileName()
{
    return "OTDRPRINTBIDIR.CFG";
}

// The report draws the pair as the graph shows it: the graph's window goes into the A->B trace
// of the first pair of the printed document.
void CMainWinBidir::StoreBidirDisplayState(CDuveGateway& gateway)
{
    if (gateway.m_documents.empty() || !gateway.m_documents.front().document)
        return;
    ITraceStore* document = gateway.m_documents.front().document.get();
    ComPtr<IBidirectionalFiberCollection> pairs;
    throwIfFailed(document->get_BidirectionalFibers(pairs.put()), document);
    LONG count = 0;
    if (!pairs || FAILED(pairs->get_Count(&count)) || count < 1)
        return;
    ComPtr<IBidirectionalFiber> pair;
    throwIfFailed(pairs->get_Item(0, pair.put()), pairs.get());
    ComPtr<IBidirectionalTraceCollection> traces;
    throwIfFailed(pair->get_BidirectionalTraces(traces.put()), pair.get());
    if (!traces || FAILED(traces->get_Count(&count)) || count < 1)
        return;
    ComPtr<IBidirectionalTrace> trace;
    throwIfFailed(traces->get_Item(0, trace.put()), traces.get());
    ComPtr<ITrace> ab;
    throwIfFailed(trace->get_TraceAB(ab.put()), trace.get());
    if (!ab)
        return;
    captureView(false);
    CTraceInfo record;
    record.SetTrace(ab.get());
    record.SetViewState(m_pDataManager->GetSavedViewState(), &m_distanceUnit, true);
    StoreDisplayState(ab.get(), record);
}
