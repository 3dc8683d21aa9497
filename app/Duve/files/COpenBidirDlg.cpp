/*
 * Runs the dialog that brings a bidirectional measurement into the document manager, either built
 * from an A->B file and a B->A file or loaded from one existing file. The path members mirror the
 * edit fields, and the chosen way decides which of them must be filled before OK is enabled. OK
 * leads through accept: the two-file way loads both files, matches their wavelengths, closes the
 * current pair, makes missing event tables and builds the measurement, while the other way loads
 * the file and adds it. Files being worked on are held in members until the manager has taken them
 * over. The dialog ends only when the whole path succeeds, and that is also when the way and the
 * folders are remembered.
 */
#include "app/Duve/files/COpenBidirDlg.h"

#include "platform/server/ObjectCalls.h"
#include "app/Duve/core/ProgramStrings.h"
#include "app/Duve/files/BidirPairing.h"
#include "app/Duve/files/BrowserControls.h"
#include "app/Duve/files/CBrowserOpenFilePreviewDuve.h"
#include "app/Duve/files/FileBrowsersResource.h"
#include "app/Duve/files/FileErrorReport.h"
#include "app/Duve/files/FolderEntries.h"
#include "app/SetupModel/CDataStorageDuve.h"
#include "analysis/EventSolver/EventSolver.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComError.h"
#include "platform/controls/DialogApi.h"
#include "platform/server/ComApi.h"
#include "ruro/Ruro/CMultlangMessageBox.h"

#include <cmath>
#include <cstdio>

// The three path fields share one handler because readEdits takes all of them together.
BEGIN_MESSAGE_MAP(COpenBidirDlg, CDialog)
    ON_BN_CLICKED(IDC_BIDIR_CREATE, OnCreateWay)
    ON_BN_CLICKED(IDC_BIDIR_EXISTING, OnExistingWay)
    ON_BN_CLICKED(IDC_BIDIR_AB_SELECT, OnSelectAB)
    ON_BN_CLICKED(IDC_BIDIR_BA_SELECT, OnSelectBA)
    ON_BN_CLICKED(IDC_BIDIR_FILE_SELECT, OnSelectBidir)
    ON_EN_CHANGE(IDC_BIDIR_AB_PATH, OnPathChange)
    ON_EN_CHANGE(IDC_BIDIR_BA_PATH, OnPathChange)
    ON_EN_CHANGE(IDC_BIDIR_FILE_PATH, OnPathChange)
END_MESSAGE_MAP()

namespace {

// One bit of the mask that CheckPermission grants; selectDirection refuses a trace without it.
constexpr LONG kBidirManagement = 1024;

// The path is the only argument, so a pattern, translated or not, may hold one %s and no other
// conversion.
std::string formatted(const std::string& pattern, const CString& path)
{
    // Pattern length plus path length plus one is enough, since the path replaces the two
    // characters of %s: 32 and 10 characters give a buffer of 43 for the 41 needed.
    std::vector<char> text(pattern.size() + static_cast<size_t>(path.GetLength()) + 1);
    std::snprintf(text.data(), text.size(), pattern.c_str(), path.GetString());
    return text.data();
}

// "Source:%s\nCode:%08x\n%s" of an error without a text of the program's own.
std::string describe(const ComError& error)
{
    // These stand when the error carries no info object, or when a getter fails or returns no
    // text.
    std::string source = "(null)";
    std::string description = "(null)";
    if (IErrorInfo* info = error.errorInfo()) {
        Bstr text;
        if (SUCCEEDED(info->GetSource(text.put())) && text.get())
            source = text.utf8();
        Bstr detail;
        if (SUCCEEDED(info->GetDescription(detail.put())) && detail.get())
            description = detail.utf8();
    }
    char code[16];
    // The cast prints a failure code as eight hex digits, for example 80004003 for E_POINTER.
    std::snprintf(code, sizeof code, "%08x", static_cast<unsigned>(error.code()));
    return "Source:" + source + "\nCode:" + code + "\n" + description;
}

bool hasBidirPair(CTraceStoreManager& manager)
{
    // The count is asked only when there is a current document. Callers rely on a true result
    // before they dereference GetCurrentDataInfo.
    return manager.GetCurrentDataInfo() && manager.GetBidirInfoCount() > 0;
}

} // namespace

COpenBidirDlg::COpenBidirDlg(CDataStorageDuve* dataStorage, CTraceStoreManager* dataManager, CWnd* parent)
    : CDialog(IDD_OPEN_BIDIR, parent), m_pDataStorage(dataStorage), m_pDataManager(dataManager)
{
    // The folders below are read from the storage, so it must be loaded first.
    m_pDataStorage->Load();
    const CString data = m_pDataStorage->GetFirstFolder();
    // A folder not yet remembered falls back to the first folder; each of the three does so on its
    // own.
    m_strFolderAB = m_pDataStorage->GetThirdFolder().IsEmpty() ? data : m_pDataStorage->GetThirdFolder();
    m_strFolderBA = m_pDataStorage->GetFourthFolder().IsEmpty() ? data : m_pDataStorage->GetFourthFolder();
    m_strFolderBidir = m_pDataStorage->GetFifthFolder().IsEmpty() ? data : m_pDataStorage->GetFifthFolder();
}

COpenBidirDlg::~COpenBidirDlg() = default;

BOOL COpenBidirDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The fields must be attached before refreshEdits writes the paths through them.
    m_editAB.SubclassDlgItem(IDC_BIDIR_AB_PATH, this);
    m_editBA.SubclassDlgItem(IDC_BIDIR_BA_PATH, this);
    m_editBidir.SubclassDlgItem(IDC_BIDIR_FILE_PATH, this);
    for (int id : {IDC_BIDIR_AB_SELECT, IDC_BIDIR_BA_SELECT, IDC_BIDIR_FILE_SELECT})
        browser_controls::SetButtonIcon(*this, id, IDI_SELECT_FILE);
    // The paths the caller set show in their fields.
    refreshEdits();
    // Any remembered value but 0 means the existing file. This comes after the fields are filled,
    // because chooseWay ends by judging from the paths whether OK is enabled.
    chooseWay(m_pDataStorage->GetRememberedWay() != 0 ? 1 : 0);
    return TRUE;
}

int COpenBidirDlg::way() const
{
    // 1 is the existing file, 0 the pair of files; 0 is also the result when neither button is
    // checked.
    return ::IsDlgButtonChecked(GetSafeHwnd(), IDC_BIDIR_EXISTING) == BST_CHECKED ? 1 : 0;
}

void COpenBidirDlg::chooseWay(int chosen)
{
    ::CheckDlgButton(GetSafeHwnd(), IDC_BIDIR_CREATE, chosen == 0 ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(GetSafeHwnd(), IDC_BIDIR_EXISTING, chosen == 1 ? BST_CHECKED : BST_UNCHECKED);
    // Only the controls of the chosen way are enabled; the paths of the other way keep their text
    // and return with it.
    for (int id : {IDC_BIDIR_AB_LABEL, IDC_BIDIR_AB_PATH, IDC_BIDIR_AB_SELECT, IDC_BIDIR_BA_LABEL, IDC_BIDIR_BA_PATH,
             IDC_BIDIR_BA_SELECT})
        GetDlgItem(id)->EnableWindow(chosen == 0);
    for (int id : {IDC_BIDIR_FILE_LABEL, IDC_BIDIR_FILE_PATH, IDC_BIDIR_FILE_SELECT})
        GetDlgItem(id)->EnableWindow(chosen == 1);
    // Which paths count depends on the checked button, so OK is judged after the buttons are set.
    updateOk();
}

void COpenBidirDlg::readEdits()
{
    m_strPathAB = m_editAB.GetWindowText();
    m_strPathBA = m_editBA.GetWindowText();
    m_strPathBidir = m_editBidir.GetWindowText();
}

void COpenBidirDlg::refreshEdits()
{
    // Each field's change reads all three back into the members: the texts are taken first.
    const CString ab = m_strPathAB;
    const CString ba = m_strPathBA;
    const CString bidir = m_strPathBidir;
    // Say a B->A file was just picked: writing the A->B field makes OnPathChange read the old B->A
    // text back into m_strPathBA. The copy still holds the new path, and the next line writes it
    // to the field and so to the member.
    m_editAB.SetWindowText(ab);
    m_editBA.SetWindowText(ba);
    m_editBidir.SetWindowText(bidir);
}

void COpenBidirDlg::updateOk()
{
    // This tests just for text in the fields; whether the files can be loaded and fit together is
    // found out in accept.
    const bool ready = way() == 0 ? !m_strPathAB.IsEmpty() && !m_strPathBA.IsEmpty() : !m_strPathBidir.IsEmpty();
    GetDlgItem(IDOK)->EnableWindow(ready);
}

void COpenBidirDlg::OnPathChange()
{
    readEdits();
    updateOk();
}

int COpenBidirDlg::message(const std::string& text, UINT captionId, const char* caption, UINT style)
{
    // With a caption id of 0 the caption argument is ignored and the box is given a null caption.
    CMultlangMessageBox box(text.c_str(), captionId ? ProgramString(captionId, caption).c_str() : nullptr, style, 0,
        nullptr, nullptr);
    return box.DoModal(this);
}

void COpenBidirDlg::selectDirection(bool ab)
{
    CBrowserOpenFilePreviewDuve browser(this, 0x8001, false, true);
    browser.SetTitle(CString(ab ? ProgramString(5077, "Select A->B") : ProgramString(5078, "Select B->A")));
    browser.SetFolder(ab ? m_strFolderAB : m_strFolderBA);
    browser.m_nFileTypeChoice = static_cast<UINT>(m_pDataStorage->m_fileTypeChoice);
    browser.m_bShowPreview = m_pDataStorage->m_previewSwitch != 0;
    // Leaving without a file keeps the paths, the folders and the stored browser settings as they
    // were.
    if (browser.DoModal() != IDOK || browser.GetSelectedCount() == 0)
        return;
    ComPtr<ITraceStore> document = browser.GetDocument();
    try {
        ComPtr<IFiberCollection> fibers;
        ComPtr<IFiber> fiber;
        ComPtr<ITraceCollection> traces;
        ComPtr<ITrace> trace;
        LONG count = 0;
        // Walks to the first trace of the first fiber, which stands for the whole file in the
        // permission check. If a step fails or finds nothing, the check is skipped and the path is
        // still taken; accept loads the file anew.
        if (document && SUCCEEDED(document->get_Fibers(fibers.put())) && fibers
            && SUCCEEDED(fibers->get_Count(&count)) && count > 0 && SUCCEEDED(fibers->get_Item(0, fiber.put())) && fiber
            && SUCCEEDED(fiber->get_Traces(traces.put())) && traces && SUCCEEDED(traces->get_Count(&count)) && count > 0
            && SUCCEEDED(traces->get_Item(0, trace.put())) && trace) {
            auto permission = object_calls::Create<IDuveTracePermission>(CLSID_DuveTracePermission);
            EDuveTracePermission granted{};
            throwIfFailed(permission->CheckPermission(trace.as<IDispatch>().get(),
                                 static_cast<ESaveFormat>(browser.m_nLoadedFormat), &granted),
                permission.get());
            // A single bit is tested, whatever else is granted: 1027 passes, 1023 is refused.
            if (!(static_cast<LONG>(granted) & kBidirManagement)) {
                message(ProgramString(61589, "Incompatible file type. The file was not loaded."), 5138, "Error",
                    MB_OK | MB_ICONERROR);
                return;
            }
        }
    } catch (const ComError&) {
        // A COM error during the check is shown as the same refusal. Both returns come before any
        // path, folder or setting has changed.
        message(ProgramString(61589, "Incompatible file type. The file was not loaded."), 5138, "Error",
            MB_OK | MB_ICONERROR);
        return;
    }
    (ab ? m_strPathAB : m_strPathBA) = browser.GetSelectedPath(0);
    (ab ? m_strFolderAB : m_strFolderBA) = browser.GetSelectedFolder(0);
    // The browser settings are stored with the pick itself, even if this dialog is cancelled
    // later; the folders stay in members until accept succeeds.
    m_pDataStorage->m_fileTypeChoice = static_cast<LONG>(browser.m_nFileTypeChoice);
    m_pDataStorage->m_previewSwitch = browser.m_bShowPreview ? 1 : 0;
    m_pDataStorage->SaveFile();
    refreshEdits();
    updateOk();
}

void COpenBidirDlg::OnSelectBidir()
{
    CBrowserOpenFilePreviewDuve browser(this, 0x8002, false, true);
    browser.m_nFileTypeChoice = 0x2;
    browser.SetTitle(CString(ProgramString(5079, "Select Bidirectional File")));
    browser.m_bShowPreview = m_pDataStorage->m_previewSwitch != 0;
    // With exactly one document open the browser starts from that document's path, otherwise from
    // the remembered folder.
    browser.SetFolder(m_pDataManager->GetDataInfoCount() == 1 ? m_pDataManager->GetDataInfo(0)->m_strPath
                                                             : m_strFolderBidir);
    if (browser.DoModal() != IDOK || browser.GetSelectedCount() == 0)
        return;
    m_strPathBidir = browser.GetSelectedPath(0);
    m_strFolderBidir = browser.GetSelectedFolder(0);
    // The file type is left out here: it was set to a fixed value above, and storing it would
    // replace the choice selectDirection remembers.
    m_pDataStorage->m_previewSwitch = browser.m_bShowPreview ? 1 : 0;
    m_pDataStorage->SaveFile();
    refreshEdits();
    updateOk();
}

ComPtr<ITraceStore> COpenBidirDlg::loadFile(const CString& path)
{
    // Each pass is a full attempt with a new converter. Answers 1 and 2 give up, -1 shows the
    // error's own description and gives up, and any other answer tries again. An empty result
    // therefore means the error has already been reported, so callers return without a message of
    // their own.
    for (;;) {
        try {
            auto converter = object_calls::Create<ITraceTranscoder>(CLSID_TraceTranscoder);
            ComPtr<ITraceStore> document;
            throwIfFailed(converter->LoadFromFile(Bstr::fromUtf8(path.str()).get(), document.put()), converter.get());
            // A load that succeeds without a document is turned into an error, so that it takes
            // the same reporting path and callers get either a document or an empty pointer.
            if (!document)
                throwIfFailed(E_POINTER);
            return document;
        } catch (const ComError& error) {
            const int answer = ReportFileError(error.code(), path.str());
            if (answer == 1 || answer == 2)
                return {};
            if (answer == -1) {
                message(describe(error), 0, "", MB_OK);
                return {};
            }
        }
    }
}

bool COpenBidirDlg::loadDirections()
{
    m_documentAB = loadFile(m_strPathAB);
    if (!m_documentAB)
        return false;
    m_documentBA = loadFile(m_strPathBA);
    if (!m_documentBA)
        return false;
    // A direction must be a one-way file; a file that is already bidirectional is refused by name.
    for (const bool ab : {true, false}) {
        ComPtr<ITraceStore>& document = ab ? m_documentAB : m_documentBA;
        if (bidir_pairing::IsBidirectional(document.get())) {
            message(formatted(ProgramString(2036, "File %s is a bidirectional file."), ab ? m_strPathAB : m_strPathBA),
                5138, "Error", MB_OK | MB_ICONERROR);
            document = nullptr;
            return false;
        }
        // The later steps take fiber 0 of each document, so the others are dropped here.
        bidir_pairing::KeepFirstFiber(document.get());
    }
    return true;
}

bool COpenBidirDlg::checkEvents()
{
    const bool abHas = bidir_pairing::TracesHaveEvents(m_documentAB.get());
    const bool baHas = bidir_pairing::TracesHaveEvents(m_documentBA.get());
    // Nothing is asked when both sides have events; otherwise the user must agree to the analysis,
    // and a no ends the build in createMeasurement.
    if (abHas && baHas)
        return true;
    std::string question;
    if (!abHas && !baHas)
        question = ProgramString(61842,
            "Neither of your traces have events. Would you like to  analyze them to generate their event tables?");
    else
        question = formatted(ProgramString(61843, "The trace from '%s' file has no events. Would you like to  analyze "
                                                  "it to generate its event table?"),
            abHas ? m_strPathBA : m_strPathAB);
    if (message(question, 5152, "Warning", MB_YESNO | MB_ICONWARNING) != IDYES)
        return false;
    auto analysis = object_calls::Create<IEventAnalysis>(CLSID_EventAnalysis);
    // A side that has events is entered as null and skipped. If A->B has events and B->A has none,
    // the question names the B->A file and the list is null and m_documentBA, so existing event
    // tables are not analysed again.
    for (auto* document : {abHas ? nullptr : m_documentAB.get(), baHas ? nullptr : m_documentBA.get()}) {
        if (!document)
            continue;
        ComPtr<IFiberCollection> fibers;
        throwIfFailed(document->get_Fibers(fibers.put()), document);
        ComPtr<IFiber> fiber;
        throwIfFailed(fibers->get_Item(0, fiber.put()), fibers.get());
        ComPtr<ITraceCollection> traces;
        throwIfFailed(fiber->get_Traces(traces.put()), fiber.get());
        LONG count = 0;
        throwIfFailed(traces->get_Count(&count), traces.get());
        for (LONG i = 0; i < count; ++i) {
            ComPtr<ITrace> trace;
            throwIfFailed(traces->get_Item(i, trace.put()), traces.get());
            // One analyser serves all the traces, so each must be set before its Analyse call.
            throwIfFailed(analysis->put_Trace(trace.get()), analysis.get());
            throwIfFailed(analysis->Analyse(), analysis.get());
        }
    }
    return true;
}

bool COpenBidirDlg::createMeasurement()
{
    try {
        // The refusal is followed by a notice and both documents are released; the dialog stays
        // open with its paths for another try.
        if (!checkEvents()) {
            message(ProgramString(61844, "At least one of your traces does not have enough events to continue."),
                61807, "Information", MB_OK | MB_ICONINFORMATION);
            m_documentAB = nullptr;
            m_documentBA = nullptr;
            return false;
        }
        auto fiberOf = [](ITraceStore* document) {
            ComPtr<IFiberCollection> fibers;
            throwIfFailed(document->get_Fibers(fibers.put()), document);
            ComPtr<IFiber> fiber;
            throwIfFailed(fibers->get_Item(0, fiber.put()), fibers.get());
            return fiber;
        };
        // The fibers are temporaries that live until this whole statement ends, so the raw
        // pointers stay valid during the call. The A->B path is passed along here, which is why
        // the paths are emptied only afterwards.
        m_pDataManager->BuildBidirectional(fiberOf(m_documentAB.get()).get(), fiberOf(m_documentBA.get()).get(),
            m_strPathAB);
    } catch (const ComError& error) {
        // Errors are shown here and turned into false, so accept stops and OnOK does not report
        // them a second time.
        if (m_presenter)
            m_presenter(error);
        else
            message(describe(error), 0, "", MB_OK | MB_ICONERROR);
        m_documentAB = nullptr;
        m_documentBA = nullptr;
        return false;
    }
    m_documentAB = nullptr;
    m_documentBA = nullptr;
    m_strPathAB.Empty();
    m_strPathBA.Empty();
    // Must follow the build, since it goes through the documents the manager holds by then.
    chooseWavelength();
    return true;
}

void COpenBidirDlg::chooseWavelength()
{
    if (m_commonWavelengths.empty())
        return;
    // The first wavelength is taken without asking when there is just one or when no chooser is
    // set.
    int index = 0;
    if (m_commonWavelengths.size() > 1 && m_chooser)
        index = m_chooser(m_commonWavelengths);
    // Keeps any answer of the chooser inside the list: with three wavelengths, -1 becomes 0 and 3
    // wraps round to 0.
    const double chosen = m_commonWavelengths[static_cast<size_t>(std::max(0, index)) % m_commonWavelengths.size()];
    // Runs from the last document down, so that deleting one does not shift the indexes still to
    // be visited. It covers every open document, not just those of the new measurement.
    for (int i = m_pDataManager->GetDataInfoCount() - 1; i >= 0; --i) {
        // Makes the document current before it is offered for saving.
        m_pDataManager->SetCurrentIndex(i);
        const auto wavelengths = [&] {
            CTraceStoreInfo* info = m_pDataManager->GetDataInfo(i);
            std::vector<double> out;
            ComPtr<IBidirectionalFiberCollection> pairs;
            // A document without a bidirectional pair gives an empty list, and the test below then
            // leaves it open.
            if (!info->GetDocument() || FAILED(info->GetDocument()->get_BidirectionalFibers(pairs.put())) || !pairs)
                return out;
            ComPtr<IBidirectionalFiber> fiber;
            ComPtr<IBidirectionalTraceCollection> traces;
            ComPtr<IBidirectionalTrace> pair;
            ComPtr<ITrace> ab;
            ComPtr<IAcquisitionSettings> settings;
            double metres = 0.0;
            // The A->B trace of the first pair speaks for the whole document. Its wavelength comes
            // in metres and is compared in nanometres: 1.55e-6 becomes 1550.
            if (SUCCEEDED(pairs->get_Item(0, fiber.put())) && fiber
                && SUCCEEDED(fiber->get_BidirectionalTraces(traces.put())) && traces
                && SUCCEEDED(traces->get_Item(0, pair.put())) && pair && SUCCEEDED(pair->get_TraceAB(ab.put())) && ab
                && (settings = ab.as<IAcquisitionSettings>()) && SUCCEEDED(settings->get_Wavelength(&metres)))
                out.push_back(metres * 1e9);
            return out;
        }();
        // A difference of up to 1 nm counts as the same wavelength: with 1550 chosen, 1550.8 stays
        // and 1625 is offered for closing.
        if (wavelengths.empty() || std::fabs(wavelengths.front() - chosen) <= 1.0)
            continue;
        // A document whose save offer was cancelled stays open: nothing unsaved is lost.
        CTraceStoreInfo* document = m_pDataManager->GetDataInfo(i);
        if (m_saveOffer && m_saveOffer(*document))
            m_pDataManager->DeleteDocument(i);
    }
}

bool COpenBidirDlg::replaceCurrentDocument()
{
    // True means the way is free: either the current document holds no pair and is left alone, or
    // it was offered for saving and closed.
    if (!hasBidirPair(*m_pDataManager))
        return true;
    // Without the frame's save offer nothing is closed unasked.
    if (!m_saveOffer || !m_saveOffer(*m_pDataManager->GetCurrentDataInfo()))
        return false;
    m_pDataManager->DeleteDocument(m_pDataManager->GetCurrentIndex());
    return true;
}

bool COpenBidirDlg::openExisting()
{
    m_existing = loadFile(m_strPathBidir);
    if (!m_existing)
        return false;
    // The file is loaded and checked before any open document is touched, so a bad file costs the
    // user nothing.
    if (!bidir_pairing::IsBidirectional(m_existing.get())) {
        message(formatted(ProgramString(61471, "File %s is not a bidirectional file."), m_strPathBidir), 5138, "Error",
            MB_OK | MB_ICONERROR);
        m_existing = nullptr;
        return false;
    }
    if (hasBidirPair(*m_pDataManager)) {
        CTraceStoreInfo* current = m_pDataManager->GetCurrentDataInfo();
        // Another path means another document, which gets the usual save offer. The same path
        // means reloading over the open one, so the user is asked whether to drop its changes
        // instead of saving them.
        if (current->m_strPath != m_strPathBidir) {
            if (!replaceCurrentDocument())
                return false;
        } else {
            const std::string question =
                formatted(ProgramString(5151, "Do you want to revert to the saved \"%s\"?"), m_strPathBidir);
            if (message(question, 5152, "Warning", MB_YESNO | MB_ICONWARNING) != IDYES)
                return false;
            m_pDataManager->DeleteDocument(m_pDataManager->GetCurrentIndex());
        }
    }
    // The manager is handed a raw pointer, so the dialog's own reference is released only after
    // the call.
    m_pDataManager->AddDocument(m_existing.get(), m_strPathBidir);
    m_existing = nullptr;
    return true;
}

// The base handler is not called, because it would close the dialog in any case; accept ends it
// after its last step, and every early return or error leaves it open.
void COpenBidirDlg::OnOK()
{
    try {
        accept();
    } catch (const ComError& error) {
        // The dialog stays usable after an error of the files' objects.
        m_documentAB = nullptr;
        m_documentBA = nullptr;
        m_existing = nullptr;
        if (m_presenter)
            m_presenter(error);
        else
            message(describe(error), 0, "", MB_OK | MB_ICONERROR);
    }
}

void COpenBidirDlg::accept()
{
    // The files are loaded by the paths in the members, so these are brought level with the fields
    // first.
    readEdits();
    const int chosenWay = way();
    if (chosenWay == 0) {
        if (!loadDirections())
            return;
        if (!bidir_pairing::HasTraces(m_documentAB.get()) || !bidir_pairing::HasTraces(m_documentBA.get()))
            return;
        // The list is kept in a member because chooseWavelength needs it after the measurement is
        // built.
        m_commonWavelengths = bidir_pairing::CommonWavelengths(bidir_pairing::WavelengthsNm(m_documentAB.get()),
            bidir_pairing::WavelengthsNm(m_documentBA.get()));
        if (m_commonWavelengths.empty()) {
            message(ProgramString(61470, "No wavelength matches"), 5152, "Warning", MB_OK | MB_ICONWARNING);
            m_documentAB = nullptr;
            m_documentBA = nullptr;
            return;
        }
        // Both sides are cut down to the shared wavelengths before createMeasurement, so that the
        // event check and the analysis deal with the traces to be paired.
        bidir_pairing::KeepMatchingTraces(m_documentAB.get(), m_commonWavelengths);
        bidir_pairing::KeepMatchingTraces(m_documentBA.get(), m_commonWavelengths);
        // The order matters: if the user keeps the current document, nothing is built.
        if (!replaceCurrentDocument() || !createMeasurement())
            return;
    } else if (!openExisting()) {
        return;
    }
    try {
        // Both ways arrive here with the measurement already in the manager, so a difference is
        // just a warning and the dialog still ends with OK. The inner try keeps an error of this
        // comparison from reaching OnOK, which would leave the dialog open.
        if (!m_pDataManager->HaveSameFiberCharacteristics())
            message(ProgramString(61312, "Warning! The A->B and B->A traces do not have the same IOR, Helix, or RBS "
                                         "values. This difference may cause display or calculation problems in the "
                                         "bidirectional event table."),
                0, "", MB_OK);
    } catch (const ComError&) {
        // Without a current pair there is nothing to compare.
    }
    // Reached only after success, so a cancelled or failed attempt does not change the remembered
    // way or folders.
    m_pDataStorage->SetRememberedWay(static_cast<SHORT>(chosenWay));
    m_pDataStorage->SetThirdFolder(m_strFolderAB);
    m_pDataStorage->SetFourthFolder(m_strFolderBA);
    m_pDataStorage->SetFifthFolder(m_strFolderBidir);
    m_bAccepted = 1;
    EndDialog(IDOK);
}
