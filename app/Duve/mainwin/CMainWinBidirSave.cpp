// The bidirectional frame's save: the pair's own file, or a file of one of its directions (one
// fibre with one trace) that leaves the document as it was.

#include "app/Duve/core/FileNames.h"
#include "app/Duve/core/CTraceStoreInfo.h"
#include "app/Duve/core/CTraceStoreManager.h"
#include "platform/server/ObjectCalls.h"
#include "app/Duve/core/ObjectCopy.h"
#include "app/Duve/files/GraphicContext.h"
#include "app/Duve/files/SaveFileList.h"
#include "app/Duve/files/TraceFileFlows.h"
#include "app/Duve/mainwin/CMainWinBidir.h"
#include "app/SetupModel/CDataStorageDuve.h"
#include "app/SetupModel/SetupPath.h"
#include "platform/com/Bstr.h"
#include "platform/controls/ControlConstants.h"

#include <string>

namespace {

// Delays for kSaveTimer in milliseconds: 1200 after a file was written, 1 when nothing was.
constexpr UINT kBidirSavedDelay = 1200;
constexpr UINT kBidirNothingSavedDelay = 1;
enum Part { kPair = 0, kAB = 1, kBA = 2 };

// Turns a null result of a call that succeeded into an E_POINTER error, so the result can be used
// in the same expression. It returns a reference to its argument, so the result must not outlive
// that object.
template <class T>
const T& required(const T& object)
{
    if (!object)
        throw ComError(E_POINTER);
    return object;
}

} // namespace

ComPtr<ITraceStore> CMainWinBidir::objectToSave(ITraceStore* document, int part)
{
    // No copy is made for the pair: the converter writes the open document itself.
    if (part == kPair)
        return ComPtr<ITraceStore>(document);
    ComPtr<IBidirectionalFiberCollection> pairs;
    throwIfFailed(document->get_BidirectionalFibers(pairs.put()), document);
    ComPtr<IBidirectionalFiber> pair;
    // A direction is taken from the document's first pair, and below from that pair's first trace.
    throwIfFailed(required(pairs)->get_Item(0, pair.put()), pairs.get());
    required(pair);
    ComPtr<IFiber> sourceFiber;
    throwIfFailed(part == kAB ? pair->get_FiberAB(sourceFiber.put()) : pair->get_FiberBA(sourceFiber.put()), pair.get());
    ComPtr<IBidirectionalTraceCollection> pairTraces;
    throwIfFailed(pair->get_BidirectionalTraces(pairTraces.put()), pair.get());
    ComPtr<IBidirectionalTrace> pairTrace;
    throwIfFailed(required(pairTraces)->get_Item(0, pairTrace.put()), pairTraces.get());
    required(pairTrace);
    ComPtr<ITrace> sourceTrace;
    throwIfFailed(part == kAB ? pairTrace->get_TraceAB(sourceTrace.put()) : pairTrace->get_TraceBA(sourceTrace.put()),
        pairTrace.get());
    if (!sourceFiber || !sourceTrace)
        throw ComError(E_POINTER);
    // Copies are needed because put_Traces below gives the fibre a new trace collection; done to
    // the source fibre, that would change the open document.
    auto fiber = CopyDataObjectAs<IFiber>(sourceFiber.get());
    auto trace = CopyDataObjectAs<ITrace>(sourceTrace.get());
    auto traces = object_calls::Create<ITraceCollection>(CLSID_TraceCollection);
    auto fibers = object_calls::Create<IFiberCollection>(CLSID_FiberCollection);
    auto root = object_calls::Create<ITraceStore>(CLSID_TraceStore);
    // Each collection is attached before it is filled, so the result relies on the store and the
    // fibre holding these same collection objects.
    throwIfFailed(root->put_Fibers(fibers.get()), root.get());
    throwIfFailed(fibers->Add(fiber.get()), fibers.get());
    throwIfFailed(fiber->put_Traces(traces.get()), fiber.get());
    throwIfFailed(traces->Add(trace.get()), traces.get());
    return root;
}

void CMainWinBidir::Save(bool alwaysAsk)
{
    CTraceStoreInfo* document = m_pDataManager->GetCurrentDataInfo();
    if (!document || !document->GetDocument()) {
        SetTimer(kSaveTimer, kBidirNothingSavedDelay, nullptr);
        return;
    }
    CDataStorageDuve& storage = DataStorage();
    const ESaveFormat format = TraceStoreFormat;
    SaveBrowserRequest request;
    request.formatLocked = true;
    request.bidirectional = true;
    request.choosePart = alwaysAsk;
    request.filter = "*.*";
    request.offerAlwaysShow = !alwaysAsk;
    // Starts from the document's own path and the whole pair; path, folder and part are read back
    // from here after the browser call.
    SaveBrowserChoice chosen{document->m_strPath, CString(file_names::FileName(document->m_strPath.str())), storage.GetFifthFolder(), format, kPair};
    // A document without a file of its own is always named through the browser.
    if (!AskSaveBrowser(request, chosen, alwaysAsk || storage.m_confirmOnSave || chosen.path.IsEmpty(), storage))
        return;
    const CString& path = chosen.path;
    const CString& folder = chosen.folder;
    const int part = chosen.part;
    SetSoftwareStamp(SoftwareStamp(GetModeTitle(), m_strVersion));
    auto converter = object_calls::Create<ITraceTranscoder>(CLSID_TraceTranscoder);
    // The path is assigned last, so a write that throws leaves the document with its earlier one.
    // The copy of a direction is made inside the callback, so each run of it starts from the
    // document's present content.
    const bool saved = WriteWithRetry(path, [&] {
        WriteGraphicContext(document);
        StampSoftwareVersionIfAny(document, GetSoftwareStamp());
        const auto object = objectToSave(document->GetDocument(), part);
        // The mapped path is used for writing only; the document keeps the path as it was chosen.
        // Without a mapping the chosen path is used as it is.
        const auto mapped = FileSystemPath(path);
        throwIfFailed(converter->SaveToFile(object.get(), Bstr::fromUtf8(mapped ? *mapped : std::string(path)),
                             format, 1),
            converter.get());
        // A direction's file is a copy: the document keeps its own file.
        if (part == kPair)
            document->m_strPath = path;
    });
    // Runs after a failed write too, so that the title shows the path and the changed mark as they
    // now stand.
    UpdateDataViews(0);
    if (!saved) {
        SetTimer(kSaveTimer, kBidirNothingSavedDelay, nullptr);
        return;
    }
    // The folder is remembered only after a successful write, and an empty one does not replace
    // the stored folder.
    if (!folder.IsEmpty())
        storage.SetFifthFolder(folder);
    // SendMessage returns once the message has been handled, so the timer starts after that.
    SendMessage(kFileSavedMessage, 0, 0);
    SetTimer(kSaveTimer, kBidirSavedDelay, nullptr);
}
