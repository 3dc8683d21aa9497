/*
 * Works out which files a save will write, asks before replacing those that exist, and splits a
 * document when the format cannot hold its traces together. PrepareSaveFileList keeps a fixed
 * order: paths first, then the questions, and only then the change to the manager, so a refusal
 * leaves its documents as they were. The trace order of the first fibre ties the paths, the new
 * documents and the current index together.
 */
#include "app/Duve/files/SaveFileList.h"

#include "app/Duve/core/CTraceStoreManager.h"
#include "app/Duve/core/FileFunctions.h"
#include "platform/server/ObjectCalls.h"
#include "app/Duve/core/ObjectCopy.h"
#include "app/Duve/core/ProgramMessageBox.h"

#include <vector>

using object_calls::Require;

namespace {

int askOverwrite(const CString& shownName, UINT buttons)
{
    CString text;
    text.Format("The file \"%s\" already exists.  Do you want to overwrite it?", static_cast<LPCTSTR>(shownName));
    return ProgramMessageBox(nullptr, text, nullptr, buttons);
}

std::vector<ComPtr<ITrace>> tracesOf(IFiber* fiber)
{
    std::vector<ComPtr<ITrace>> traces;
    ComPtr<ITraceCollection> collection;
    throwIfFailed(fiber->get_Traces(collection.put()), fiber);
    LONG count = 0;
    if (collection)
        throwIfFailed(collection->get_Count(&count), collection.get());
    for (LONG i = 0; i < count; ++i) {
        ComPtr<ITrace> trace;
        throwIfFailed(collection->get_Item(i, trace.put()), collection.get());
        traces.push_back(trace);
    }
    return traces;
}

long wavelengthOf(ITrace* trace)
{
    auto settings = Require<IAcquisitionSettings>(trace);
    double metres = 0.0;
    throwIfFailed(settings->get_Wavelength(&metres), settings.get());
    // Metres become whole nanometres by truncation; the added 0.1 makes up for a product just
    // under the whole number, so 1549.9999999 gives 1550 and not 1549.
    return static_cast<long>(metres * 1e9 + 0.1);
}

bool splitsPerTrace(ESaveFormat format, std::size_t traces)
{
    // A SOR file takes exactly one trace, while Qvt270 splits only from three traces on.
    if (format == Bellcore || format == Bellcore100)
        return traces != 1;
    return format == Qvt270 && traces > 2;
}

} // namespace

CString SplitFileName(const CString& path, long nanometres)
{
    const std::string whole(path);
    const auto point = whole.rfind('.');
    // For "C:\a.b\x" the last point lies before the last separator, so the name is used whole and
    // becomes "C:\a.b\x_1550".
    const auto separator = whole.find_last_of("\\/");
    // A point in a folder's name is not the extension's.
    const bool hasExtension = point != std::string::npos && (separator == std::string::npos || point > separator);
    CString name;
    if (hasExtension)
        name.Format("%s_%ld.%s", whole.substr(0, point).c_str(), nanometres, whole.substr(point + 1).c_str());
    else
        name.Format("%s_%ld", whole.c_str(), nanometres);
    return name;
}

bool AskOverwriteIfExists(const CString& shownName, const CString& path)
{
    return !FileExists(std::string(path)) || askOverwrite(shownName, MB_YESNO) != IDNO;
}

int ConfirmOverwrite(const CString& shownName, const CString& path, bool yesNoOnly)
{
    if (!FileExists(std::string(path)))
        return IDYES;
    return askOverwrite(shownName, yesNoOnly ? MB_YESNO : MB_YESNOCANCEL);
}

bool PrepareSaveFileList(CTraceStoreManager& manager, const CString& path, CStringArray& paths, ESaveFormat format,
    std::unique_ptr<CTraceStoreInfo>* splitRecord)
{
    paths.RemoveAll();
    // Other formats get their single path without a question here; the caller has to ask about
    // overwriting.
    if (format != Bellcore && format != Bellcore100 && format != Qvt270) {
        paths.Add(path);
        return true;
    }
    CTraceStoreInfo* current = manager.GetCurrentDataInfo();
    ITraceStore* document = current ? current->GetDocument() : nullptr;
    if (!document)
        throwIfFailed(E_POINTER);
    // Taken before AddDocument changes the current document. New documents go to the end, so this
    // index still finds the old record afterwards.
    const int index = manager.GetCurrentIndex();
    ComPtr<IFiberCollection> fibers;
    throwIfFailed(document->get_Fibers(fibers.put()), document);
    if (!fibers)
        throwIfFailed(E_POINTER);
    ComPtr<IFiber> fiber;
    throwIfFailed(fibers->get_Item(0, fiber.put()), fibers.get());
    if (!fiber)
        throwIfFailed(E_POINTER);
    const auto traces = tracesOf(fiber.get());
    const bool split = splitsPerTrace(format, traces.size());
    if (!split)
        paths.Add(path);
    for (const auto& trace : split ? traces : std::vector<ComPtr<ITrace>> {})
        paths.Add(SplitFileName(path, wavelengthOf(trace.get())));
    for (int i = 0; i < paths.GetSize(); ++i) {
        if (!AskOverwriteIfExists(paths[i], paths[i]))
            return false;
    }
    if (!split)
        return true;
    for (std::size_t i = 0; i < traces.size(); ++i)
        manager.AddDocument(SingleTraceDocument(fiber.get(), traces[i].get()).get(), paths[static_cast<int>(i)]);
    // When the current fibre is not the first, its trace is not among the new documents, so the
    // first of them is shown.
    const CFiberInfo* firstFiber = current->GetFiberInfo(0);
    const int currentTrace = current->GetCurrentFiberIndex() == 0 && firstFiber ? firstFiber->GetCurrentTraceIndex() : 0;
    // The manager forgets the record without destroying it: it is the caller's now.
    std::unique_ptr<CTraceStoreInfo> record(manager.GetDataInfo(index));
    // Detaching shortens the list by one, so the new index is counted from the end: with 4
    // documents left, 3 of them new, and trace 1 current, 4 - 3 + 1 gives index 2.
    manager.DetachDocument(index);
    // The trace shown stays the one shown, now in its own document.
    manager.SetCurrentIndex(manager.GetDataInfoCount() - static_cast<int>(traces.size()) + currentTrace);
    if (splitRecord)
        *splitRecord = std::move(record);
    return true;
}
