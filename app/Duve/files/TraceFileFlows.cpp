/*
 * Carries the opening, saving and exporting of trace documents, from the user's questions to the
 * files on disk. The browsers are installed from outside and kept as shared state; while none is
 * installed, a save that needs one ends as if cancelled. OfferToSaveDocument decides whether to
 * ask, then hands over to a single-ended or a bidirectional save. Writing goes through two retry
 * loops, which catch ComError, show it and repeat the write while the user wishes. A single-ended
 * document is marked as saved only after its files are in place, so false tells the caller to keep
 * it.
 */
#include "app/Duve/files/TraceFileFlows.h"

#include "app/Duve/core/CDuveGateway.h"
#include "app/Duve/core/CTraceStoreManager.h"
#include "app/Duve/core/DocumentName.h"
#include "app/Duve/core/ObjectCopy.h"
#include "app/Duve/core/ProgramMessageBox.h"
#include "platform/server/ObjectCalls.h"
#include "app/Duve/files/CExportDataToAscii.h"
#include "app/Duve/files/CMultlangMessageBox4.h"
#include "app/Duve/files/FileErrorReport.h"
#include "app/Duve/files/GraphicContext.h"
#include "app/Duve/files/SaveFileList.h"
#include "app/SetupModel/CDataStorageDuve.h"
#include "app/SetupModel/CFiberAutoIncrement.h"
#include "app/SetupModel/CSerializableMultipleSetupCable.h"
#include "app/SetupModel/SetupPath.h"
#include "platform/com/Bstr.h"
#include "platform/com/FileGroup.h"
#include "platform/com/WindowsError.h"
#include "platform/controls/ControlConstants.h"
#include "platform/controls/DialogApi.h"
#include "platform/framework/AfxMessageBox.h"
#include "platform/framework/CWinApp.h"

#include <memory>
#include <string>

using object_calls::Create;
using object_calls::Query;
using object_calls::Require;

namespace {

constexpr UINT kFileRenamedMessage = 0x6EA;
constexpr LONG kPermissionNothing = 1;

SaveBrowser& saveBrowser()
{
    static SaveBrowser browser;
    return browser;
}

OpenBrowser& openBrowser()
{
    static OpenBrowser browser;
    return browser;
}

// The question belongs to the main window (or the dialog open over it), which it disables.
int ask(const CString& text, const char* caption, UINT style)
{
    return ProgramMessageBox(nullptr, text, caption, style);
}

CString formatted(const char* format, const CString& value)
{
    CString text;
    text.Format(format, static_cast<LPCTSTR>(value));
    return text;
}

// Paths come as the instrument writes them ("\\" or "/", a drive letter) and go to the converter
// as paths of the file system.
std::string fileSystemPath(const CString& path)
{
    const auto mapped = FileSystemPath(path);
    return mapped ? *mapped : std::string(path);
}

Bstr converterPath(const CString& path)
{
    return Bstr::fromUtf8(fileSystemPath(path));
}

// What the reader doubts in a file, without the file's name, which the question names already, and
// without the reader's full stop, which the question's own ends.
std::string doubtAbout(std::string doubt, const std::string& file)
{
    // With file "a.sor" the doubt "a.sor: checksum differs." is cut to "checksum differs". The 2
    // covers the colon and the space.
    if (doubt.starts_with(file + ": "))
        doubt.erase(0, file.size() + 2);
    while (!doubt.empty() && doubt.back() == '.')
        doubt.pop_back();
    return doubt;
}

// The getter comes as a member pointer, so one function reads both the source and the description;
// without error info the text stays empty.
std::string textOf(IErrorInfo* info, HRESULT (IErrorInfo::*get)(BSTR*))
{
    Bstr text;
    if (info)
        (info->*get)(text.put());
    return text.utf8();
}

// The error of an operation on the file shown (the file-error box, or the error's own words for a
// code the program has none for), `outcome` ending it; whether the user asks for it again.
bool askAgainAfter(const ComError& error, const CString& path, const CString& outcome)
{
    const int answer = ReportFileError(error.code(), std::string(path), std::string(outcome));
    // -1 means that ReportFileError had no box for the code. The box shown instead offers only OK,
    // so there is no second attempt in that case.
    if (answer == -1) {
        CString text;
        text.Format("Source:%s\nCode:%08x\n%s", textOf(error.errorInfo(), &IErrorInfo::GetSource).c_str(),
            static_cast<unsigned>(error.code()), textOf(error.errorInfo(), &IErrorInfo::GetDescription).c_str());
        if (!outcome.IsEmpty())
            text += "\n\n" + outcome;
        AfxMessageBox(text, MB_OK);
        return false;
    }
    return RetryAfterFileError(error.code(), answer);
}

// Folder (with its separator) and file name of a path.
std::pair<CString, CString> splitPath(const CString& path)
{
    // The separator stays with the folder: "C:\d\x.sor" gives "C:\d\" and "x.sor". A name without
    // a separator gives an empty folder, which saveBidirectional replaces with a stored one.
    const std::string whole(path);
    const auto separator = whole.find_last_of("\\/");
    if (separator == std::string::npos)
        return { CString(), path };
    return { CString(whole.substr(0, separator + 1)), CString(whole.substr(separator + 1)) };
}

CString withoutExtension(const CString& name)
{
    const std::string whole(name);
    const auto point = whole.rfind('.');
    return point == std::string::npos ? name : CString(whole.substr(0, point));
}

bool keepsExtension(ESaveFormat format)
{
    return format == Qvt290 || format == TraceStoreFormat;
}

bool isSor(ESaveFormat format)
{
    return format == Bellcore || format == Bellcore100;
}

bool hasBidirectionalFibers(ITraceStore* document, bool requireEntries)
{
    ComPtr<IBidirectionalFiberCollection> pairs;
    throwIfFailed(document->get_BidirectionalFibers(pairs.put()), document);
    // Without requireEntries the mere presence of the collection is enough, which sends even an
    // empty one to the bidirectional save. OpenOrRevertTraceFile asks for entries and so refuses
    // only files that hold some.
    if (!pairs || !requireEntries)
        return static_cast<bool>(pairs);
    LONG count = 0;
    throwIfFailed(pairs->get_Count(&count), pairs.get());
    return count > 0;
}

bool isModified(ITraceStore* document)
{
    auto persist = Require<IPersistStreamInit>(document);
    // IsDirty answers S_OK for changed and S_FALSE for unchanged, both success codes, so the value
    // is compared and not merely tested for success.
    return persist->IsDirty() == S_OK;
}

// One fibre holding one trace taken in real time: a live view, never a measurement to keep.
bool isRealTimeOnly(CTraceStoreInfo& document)
{
    if (document.GetFiberCount() != 1 || document.GetFiberInfo(0)->GetTraceCount() != 1)
        return false;
    ITrace* trace = document.GetFiberInfo(0)->GetTraceInfo(0)->GetTrace();
    auto settings = Query<IAcquisitionSettings>(trace);
    VARIANT_BOOL realTime = VARIANT_FALSE;
    if (settings)
        throwIfFailed(settings->get_RealTime(&realTime), settings.get());
    // VARIANT_TRUE is -1, so the test is against 0 and not against 1.
    return realTime != 0;
}

// Whether the document's own current trace may be saved at all in the document's own format.
bool mayNotBeSaved(CTraceStoreInfo& document)
{
    CFiberInfo* fiber = document.GetCurrentFiberInfo();
    CTraceInfo* record = fiber ? fiber->GetCurrentTraceInfo() : nullptr;
    if (!record || !record->GetTrace())
        return false;
    auto permission = Create<IDuveTracePermission>(CLSID_DuveTracePermission);
    auto view = Require<IDispatch>(record->GetTrace());
    EDuveTracePermission granted {};
    throwIfFailed(permission->CheckPermission(view.get(), static_cast<ESaveFormat>(document.m_nFormat), &granted),
        permission.get());
    return (static_cast<LONG>(granted) & kPermissionNothing) != 0;
}

enum class Answer { Yes, YesToAll, No, Cancel };

Answer askToSave(const CString& name, bool fourButtons)
{
    const CString text = formatted("Unsaved data. Would you like to save \"%s\"?", name);
    if (fourButtons) {
        CMultlangMessageBox4 box(text, "Warning", CMultlangMessageBox4::kYesYesToAllNoCancel, 0,
            ProgramBoxFont(AfxGetMainWnd()), nullptr);
        box.DoModal(AfxGetMainWnd());
        const int answer = box.Answer();
        // Whatever is not one of the three known answers counts as Cancel, which keeps the
        // document.
        return answer == IDYES ? Answer::Yes : answer == CMultlangMessageBox4::kYesToAll ? Answer::YesToAll
            : answer == IDNO                                                                ? Answer::No
                                                                                            : Answer::Cancel;
    }
    const int answer = ask(text, "Warning", MB_YESNOCANCEL | MB_ICONWARNING);
    return answer == IDYES ? Answer::Yes : answer == IDNO ? Answer::No : Answer::Cancel;
}

void announceRename()
{
    if (CWnd* main = AfxGetMainWnd())
        main->SendMessage(kFileRenamedMessage, 0, 0);
}

// Lends the caller's document to a manager of its own for the split, and gives it back.
class BorrowedDocument {
public:
    // The view source is read in the initialiser list, before AddDataInfo hands the document to
    // the other manager, so that the destructor can put back the value the caller had.
    explicit BorrowedDocument(CTraceStoreInfo& document) : m_document(document), m_viewSource(document.GetViewSource())
    {
        m_manager.AddDataInfo(&document);
    }
    ~BorrowedDocument()
    {
        // Without a split the document is still in this manager and has to leave it before the
        // manager is destroyed. After a split it is in m_split instead and the loop finds nothing;
        // the release then keeps the unique_ptr from deleting a record that belongs to the caller.
        for (int i = 0; i < m_manager.GetDataInfoCount(); ++i) {
            if (m_manager.GetDataInfo(i) == &m_document)
                m_manager.DetachDocument(i);
        }
        m_document.SetViewSource(m_viewSource);
        (void)m_split.release(); // the caller's manager still owns it
    }
    CTraceStoreManager& manager() { return m_manager; }
    std::unique_ptr<CTraceStoreInfo>& split() { return m_split; }

private:
    CTraceStoreInfo& m_document;
    const CTraceInfo::ViewState* m_viewSource;
    CTraceStoreManager m_manager;
    std::unique_ptr<CTraceStoreInfo> m_split;
};

// The documents a save writes to its paths: the document itself for one file, else those of its
// split, the manager's last ones.
std::vector<std::pair<CTraceStoreInfo*, CString>> documentsOfSave(CTraceStoreManager& manager,
    CTraceStoreInfo& document, const CStringArray& paths)
{
    // A split never yields exactly one path, so a count of 1 means that the document itself is
    // written. Otherwise path i belongs to the i-th of the last count documents: with 3 paths and
    // 3 documents, path 0 goes with index 0.
    const int count = paths.GetSize();
    std::vector<std::pair<CTraceStoreInfo*, CString>> documents;
    for (int i = 0; i < count; ++i)
        documents.emplace_back(count == 1 ? &document : manager.GetDataInfo(manager.GetDataInfoCount() - count + i),
            paths[i]);
    return documents;
}

bool saveSingleEnded(CTraceStoreInfo& document, CString name, bool unnamed, CDataStorageDuve& storage,
    ESaveFormat defaultFormat, CSerializableMultipleSetupCable* cables)
{
    // The cables are needed even for a named document, because the naming object is built from the
    // current cable.
    if (!cables)
        throwIfFailed(E_POINTER);
    auto [folder, fileName] = splitPath(name);
    CFiberAutoIncrement naming(cables->GetCurrentCable());
    CString proposed = fileName;
    bool automatic = false;
    if (fileName.IsEmpty() || unnamed) {
        proposed = naming.BuildFileName(true);
        folder = storage.GetNewFileFolder();
        automatic = true;
        if (!keepsExtension(defaultFormat))
            proposed = withoutExtension(proposed);
        fileName = proposed;
    } else if (!keepsExtension(defaultFormat)) {
        fileName = withoutExtension(fileName);
    }
    SaveBrowserRequest request;
    request.format = defaultFormat;
    request.filter = isSor(defaultFormat) ? "*.sor" : "*.*";
    // The browser gives the name the filter's extension itself.
    if (isSor(defaultFormat))
        proposed += ".sor";
    // For the SOR formats the browser gets the name without ".sor", while proposed now carries it,
    // to be compared later with the name the browser returns.
    request.fileName = fileName;
    request.folder = folder;
    const auto& browser = GetSaveBrowser();
    const auto choice = browser ? browser(request) : std::nullopt;
    if (!choice)
        return false;
    const ESaveFormat format = choice->format;
    // The three formats left out here are asked about file by file in PrepareSaveFileList, which
    // works out the names of a split.
    if (format != Bellcore && format != Bellcore100 && format != Qvt270
        && !AskOverwriteIfExists(choice->fileName, choice->path))
        return false;
    auto converter = Create<ITraceTranscoder>(CLSID_TraceTranscoder);
    // Has to live until the save is done, because its manager holds the split documents that
    // documentsOfSave points to.
    BorrowedDocument borrowed(document);
    CStringArray paths;
    if (!PrepareSaveFileList(borrowed.manager(), choice->path, paths, format, &borrowed.split()))
        return false;
    WriteGraphicContext(&document);
    StampSoftwareVersionIfAny(&document, GetSoftwareStamp());
    // One file missing is a save that failed: the caller must keep the document.
    if (!SaveDocumentsTogether(*converter, documentsOfSave(borrowed.manager(), document, paths), format,
            choice->folder))
        return false;
    announceRename();
    if (!choice->folder.IsEmpty())
        storage.SetSecondFolder(choice->folder);
    // The automatic name advances only after a successful save under exactly that name; a name the
    // user changed, or a text export, leaves it for the next document.
    if (automatic && choice->fileName == proposed && naming.IsAutoNamingOn() && format != Ascii && format != AsciiPlus)
        naming.Next();
    return true;
}

bool saveBidirectional(CTraceStoreInfo& document, const CString& name, CDataStorageDuve& storage)
{
    // True means that the document may go, so an unmodified one passes without a question, and so
    // does an explicit No.
    if (!isModified(document.GetDocument()))
        return true;
    const int answer = ask(formatted("Unsaved data. Would you like to save \"%s\"?", name), "Warning",
        MB_YESNOCANCEL | MB_ICONWARNING);
    if (answer == IDNO)
        return true;
    if (answer != IDYES)
        return false;
    SaveBrowserRequest request;
    request.format = TraceStoreFormat;
    request.formatLocked = true;
    request.bidirectional = true;
    const auto [folder, fileName] = splitPath(name);
    request.fileName = fileName;
    request.filter = "*.*";
    // The browser opens at the folder and the name after it: the pair's own folder, or where
    // pairs were saved last for a name without one.
    request.folder = folder.IsEmpty() ? storage.GetFifthFolder() : folder;
    const auto& browser = GetSaveBrowser();
    const auto choice = browser ? browser(request) : std::nullopt;
    if (!choice || !AskOverwriteIfExists(choice->fileName, choice->path))
        return false;
    auto converter = Create<ITraceTranscoder>(CLSID_TraceTranscoder);
    return WriteWithRetry(choice->path, [&] {
        StampSoftwareVersionIfAny(&document, GetSoftwareStamp());
        // The destructor stores the folder when the attempt ends, also when SaveToFile throws, so
        // a failed save still remembers where the user wanted it.
        struct StoreFolder {
            CDataStorageDuve& storage;
            const CString& folder;
            ~StoreFolder()
            {
                if (!folder.IsEmpty())
                    storage.SetFifthFolder(folder);
            }
        } storeAfterEveryAttempt { storage, choice->folder };
        throwIfFailed(converter->SaveToFile(document.GetDocument(), converterPath(choice->path), TraceStoreFormat, 1),
            converter.get());
    });
}

} // namespace

void SetSaveBrowser(SaveBrowser browser)
{
    // Replaces any earlier browser; an empty function leaves none installed.
    saveBrowser() = std::move(browser);
}

const SaveBrowser& GetSaveBrowser()
{
    return saveBrowser();
}

bool AskSaveBrowser(SaveBrowserRequest request, SaveBrowserChoice& chosen, bool ask, CDataStorageDuve& storage)
{
    // The first pass uses the choice passed in, unless ask is set. If its file exists and the user
    // answers No, shown becomes true and the next pass opens the browser on that same choice. The
    // loop ends with an accepted choice, a Cancel or a browser closed without one.
    for (bool shown = false;;) {
        if (ask || shown) {
            request.format = chosen.format;
            request.fileName = chosen.fileName;
            request.folder = chosen.folder;
            request.alwaysShow = storage.m_confirmOnSave != 0;
            const auto& browser = GetSaveBrowser();
            const auto choice = browser ? browser(request) : std::nullopt;
            if (!choice)
                return false;
            // The choice is taken over before the overwrite question, so a No reopens the browser
            // with what the user last chose. The alwaysShow setting is stored too, even if the
            // save is given up later.
            chosen = *choice;
            storage.m_confirmOnSave = chosen.alwaysShow ? 1 : 0;
            storage.SaveFile();
            shown = true;
        }
        // These formats may turn into several files, whose names are known only once the traces
        // are read, so the question is left to PrepareSaveFileList. A locked format is asked about
        // here, whichever it is.
        const bool perFile = chosen.format == Bellcore || chosen.format == Qvt270 || chosen.format == Bellcore100;
        if (!request.formatLocked && perFile)
            return true;
        // Once the browser has been shown, Cancel is no longer offered: a No leads back to the
        // browser, which can itself be cancelled.
        const int answer = ConfirmOverwrite(chosen.fileName, chosen.path, shown);
        if (answer == IDYES)
            return true;
        if (answer == IDCANCEL)
            return false;
        shown = true;
    }
}

void SetOpenBrowser(OpenBrowser browser)
{
    openBrowser() = std::move(browser);
}

const OpenBrowser& GetOpenBrowser()
{
    return openBrowser();
}

bool WriteWithRetry(const CString& path, const std::function<void()>& write)
{
    for (;;) {
        try {
            // The callback may run many times, so it must be able to start afresh after failing
            // part way. Only ComError leads to another try; other exceptions pass through to the
            // caller.
            write();
            return true;
        } catch (const ComError& error) {
            if (!askAgainAfter(error, path, {}))
                return false;
        }
    }
}

bool WriteTogetherWithRetry(const std::vector<FileToWrite>& files, const CString& folder)
{
    const CString outcome = formatted("Nothing of the measurement was saved in %s.", folder);
    for (;;) {
        // Serves both as loop counter and as the index of the file to name in the error: if the
        // second of three writes throws, it is 1. After the loop it equals the size, and unless
        // commit sets it, the error names no file.
        std::size_t failing = 0;
        try {
            // Built anew for each attempt and destroyed before the catch block runs, so a retry
            // starts with a new group and the error is shown when the old one is gone.
            FileGroup group;
            for (; failing < files.size(); ++failing)
                files[failing].write(group.add(fileSystemPath(files[failing].path)).string());
            if (const int error = group.commit(&failing))
                throwIfFailed(HRESULT_FROM_WIN32(WindowsErrorOf(error)));
            return true;
        } catch (const ComError& error) {
            if (!askAgainAfter(error, failing < files.size() ? files[failing].path : CString(), outcome))
                return false;
        }
    }
}

bool SaveDocumentsTogether(ITraceTranscoder& converter,
    const std::vector<std::pair<CTraceStoreInfo*, CString>>& documents, ESaveFormat format, const CString& folder)
{
    std::vector<FileToWrite> files;
    for (const auto& [document, path] : documents) {
        files.push_back(
            {path, [&converter, document, format](const std::string& into) {
                 // A copy: the document counts as saved once every file is in place.
                 const auto copy = CopyDataObject(document->GetDocument()).as<ITraceStore>();
                 throwIfFailed(converter.SaveToFile(copy.get(), Bstr::fromUtf8(into), format, 1), &converter);
             }});
    }
    // An empty list counts as a failed save, not as a trivial success.
    if (files.empty() || !WriteTogetherWithRetry(files, folder))
        return false;
    // Reached only when the whole group is committed. The converter saw copies, so the originals
    // are marked and given their path and format here.
    for (const auto& [document, path] : documents) {
        MarkSaved(document->GetDocument());
        document->m_strPath = path;
        document->m_nFormat = format;
    }
    return true;
}

bool OpenOrRevertTraceFile(CTraceStoreManager& manager, const CString& path, ITraceTranscoder* converter,
    bool showErrors)
{
    ComPtr<ITraceTranscoder> own(converter);
    const int revert = manager.FindDocumentByPath(path);
    // Declining the revert is a handled request and not a failure, hence true; the open document
    // stays as it is.
    if (revert >= 0
        && ask(formatted("Do you want to revert to the saved \"%s\"?", path), "Warning", MB_YESNO | MB_ICONWARNING)
            != IDYES)
        return true;
    try {
        if (!own)
            own = Create<ITraceTranscoder>(CLSID_TraceTranscoder);
        ComPtr<ITraceStore> document;
        const HRESULT loaded = own->LoadFromFile(converterPath(path), document.put());
        throwIfFailed(loaded, own.get());
        if (!document)
            throwIfFailed(E_POINTER);
        // A file that does not agree with itself (its checksum, its point counts) is opened, and
        // the user told what the reader doubts.
        ComPtr<IErrorInfo> doubt;
        // S_FALSE is a success code, so throwIfFailed lets it through. The doubt is fetched at
        // once, because a later COM call could replace the thread's error object.
        if (loaded == S_FALSE && GetErrorInfo(0, doubt.put()) != S_OK)
            doubt = nullptr;
        if (hasBidirectionalFibers(document.get(), true)) {
            ask(formatted("Unable to load bidirectional file %s in this application.", path), "Error",
                MB_OK | MB_ICONERROR);
            return true;
        }
        ESaveFormat format = TraceStoreFormat;
        throwIfFailed(own->get_Format(&format), own.get());
        // The old document goes only after the new one is loaded and accepted, so a failed load
        // leaves it open.
        if (revert >= 0)
            manager.DeleteDocument(revert);
        manager.AddDocument(document.get(), path);
        CTraceStoreInfo* added = manager.GetCurrentDataInfo();
        added->m_nFormat = format;
        ReadGraphicContext(added);
        if (doubt && showErrors) {
            const CString text = formatted("The file \"%s\" is open, but it does not agree with itself: ", path)
                + CString(doubtAbout(textOf(doubt.get(), &IErrorInfo::GetDescription), converterPath(path).utf8()).c_str())
                + ".";
            ask(text, nullptr, MB_OK | MB_ICONWARNING);
        }
        return true;
    } catch (const ComError& error) {
        if (showErrors)
            ReportFileError(error.code(), std::string(path));
        return false;
    }
}

bool OfferToSaveDocument(CTraceStoreInfo* document, CDataStorageDuve& storage, ESaveFormat defaultFormat,
    CSerializableMultipleSetupCable* cables, BYTE* askAgain, bool fourButtons)
{
    // True lets the caller go on and drop the document, false stops it. Having nothing to save is
    // therefore true.
    if (!document || !document->GetDocument())
        return true;
    CString name = document->m_strPath;
    if (hasBidirectionalFibers(document->GetDocument(), false))
        return saveBidirectional(*document, name, storage);
    if (isRealTimeOnly(*document) || mayNotBeSaved(*document) || !isModified(document->GetDocument()))
        return true;
    const bool unnamed = name.IsEmpty();
    if (unnamed) {
        if (!cables)
            throwIfFailed(E_POINTER);
        name = CFiberAutoIncrement(cables->GetCurrentCable()).BuildFileName(false);
    }
    Answer answer = Answer::Yes;
    // An unnamed document is dropped without a question when the storage asks for no prompt. A
    // named one skips the question once askAgain is 0, while an unnamed one is still asked about.
    if (unnamed && !storage.m_promptBeforeDiscarding)
        answer = Answer::No;
    else if (!unnamed && askAgain && !*askAgain)
        answer = Answer::YesToAll;
    else
        // An unsaved document is asked about by the name the lists show it by.
        answer = askToSave(unnamed ? DocumentName(*document, cables, defaultFormat) : name, fourButtons);
    switch (answer) {
    case Answer::No:
        return true;
    case Answer::Cancel:
        return false;
    case Answer::YesToAll:
        // Remembers the answer through the caller's flag: with it at 0 the next named document
        // skips the question, though its save still goes through the browser.
        if (askAgain)
            *askAgain = 0;
        break;
    case Answer::Yes:
        break;
    }
    return saveSingleEnded(*document, name, unnamed, storage, defaultFormat, cables);
}

bool ExportTraceToAscii(ITraceStore* document, const CString& path, ESaveFormat format, const AsciiReportSetups& setups)
{
    // Only the two text formats are handled; for others nothing is written and no message appears.
    if (format != Ascii && format != AsciiPlus)
        return false;
    // The exporter reads from a gateway, so one is filled with just this document, under its file
    // name without the folder, and the setups passed in.
    CDuveGateway gateway;
    gateway.m_documents.emplace_back(document, std::string(splitPath(path).second));
    gateway.m_acceptance = setups.acceptance;
    gateway.m_eventTable = setups.eventTable;
    gateway.m_nPulseDisplayMode = setups.pulseAsDistance;
    gateway.m_unit = setups.unit;
    gateway.m_general = setups.general;
    const int points = format == Ascii ? CExportDataToAscii::kAveragedPoints : CExportDataToAscii::kEverySample;
    return WriteWithRetry(path, [&] { CExportDataToAscii().Export(path, gateway, points, true, true, true, true); });
}
