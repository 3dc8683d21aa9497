#pragma once
// Template mode's controller: the reference document's checks and marks, the files saved while the
// reference is built (and the switch to pure template mode after a number of them), the new events
// a comparison found, and the messages of its error codes.

#include "app/Duve/dialogs/CConstrFileObject.h"
#include "analysis/EventSolver/EventSolver.h"
#include "files/TraceTranscoder/TraceTranscoder.h"
#include "model/TraceStore/TraceStore.h"

#include <functional>
#include <memory>
#include <vector>

class CTraceStoreManager;

class CTemplateAnalyse {
public:
    // What the frame knows of the module: its pulses (s, ascending) and whether it has a source at
    // a wavelength (m).
    struct Module {
        std::vector<double> pulses;
        std::function<bool(double wavelength)> hasSource;
    };
    // Shows a message (text, caption) with an OK button.
    using Message = std::function<void(const CString& text, const CString& caption)>;
    // Shows the new-event dialog with wavelengths (nm) and counts.
    using NewEventsDialog = std::function<void(const std::vector<int>& wavelengths, const std::vector<int>& counts)>;
    // The list of open documents to choose the reference from: the chosen line, -1 when cancelled.
    // Unless replaced, the list dialog over the main window.
    using DocumentChoice = std::function<int(const std::vector<CString>& lines)>;
    // The self-closing notice of a matched trace: caption, first and second line.
    using MatchNotice = std::function<void(const CString& caption, const CString& first, const CString& second)>;
    // The comment the user gives a new reference event; unless replaced, the comment dialog over
    // the main window.
    using CommentEntry = std::function<CString()>;

    enum Code {
        Accepted = 0,
        ReferenceRealTime = 2,
        CurrentRealTime = 3,
        NotPermitted = 4,
        NoModuleWavelength = 5,
        NoWavelengthMatch = 6,
        ReferenceNotSaved = 7,
        ReferenceNotAnalysed = 9,
        PulseMismatch = 11,
    };

    CTemplateAnalyse(CTraceStoreManager* dataManager, Module module);
    virtual ~CTemplateAnalyse();
    CTemplateAnalyse(const CTemplateAnalyse&) = delete;
    CTemplateAnalyse& operator=(const CTemplateAnalyse&) = delete;

    // The module the next reference is checked against (the frame learns it once the instrument
    // is up).
    void SetModule(Module module) { m_module = std::move(module); }
    void SetMessage(Message message) { m_message = std::move(message); }
    void SetNewEventsDialog(NewEventsDialog dialog) { m_newEvents = std::move(dialog); }
    void SetDocumentChoice(DocumentChoice choice) { m_chooseDocument = std::move(choice); }
    void SetMatchNotice(MatchNotice notice) { m_matchNotice = std::move(notice); }
    void SetCommentEntry(CommentEntry entry) { m_enterComment = std::move(entry); }

    // The index of the document that becomes the reference, -1 when none was chosen.
    int ChooseWavelength();
    // Template analysis of every trace of the document against its reference trace; true when at
    // least one trace matched. label: the name the notices show.
    bool Analyse(const CString& label, ITraceStore* document);
    // Copies the current trace's event into the reference trace and saves the reference; true when
    // recorded files must now be analysed again.
    bool AddEventToReference(int index, ITrace* trace);
    // Analyses and saves again every recorded file but the current document's.
    void UpdateAnalysedFiles(const CString& path);
    int ReportAnalysisError(HRESULT code, double wavelengthNm);
    // A reference event's status: echo, launch-level, saturation and the bits from 512 kept, the
    // fibre-end, span and new-event roles dropped, added by the user.
    static LONG ReferenceEventStatus(LONG status);

    // 0 when the document becomes the reference; else the code to give ReportError. Its file is
    // left as it is on disk: the reference is the document as it is open.
    int LoadReference(ITraceStore* document, ESaveFormat format);
    int ReportError(int code);
    void CheckNewEvents(ITraceStore* document);
    bool IsTemplateFile(const CString& path);
    void ClearFiles(ITraceStore* document);
    CString GetName() const { return m_strReferencePath; }
    int GetFileCount() const { return static_cast<int>(m_aFiles.size()); }
    IFiber* GetReferenceFiber() const { return m_pReferenceFiber.get(); }

    int ValidateDocument(ITraceStore* document, bool current);
    int CheckModulePulses(ITraceStore* document);
    // Kind 1 reference, 2 analysed, 3 failed.
    void SetTemplateInformation(ITrace* trace, int kind);

    std::vector<std::unique_ptr<CConstrFileObject>> m_aFiles;
    int m_bCheckModule = 1;
    CString m_strReferencePath;
    int m_nKeepNewEvents = 0;
    bool m_bReferenceUpdate = false;
    bool m_bApplyReferenceSpans = false;
    int m_nSwitchAfter = -1;
    bool m_bErrorReported = false;
    ESaveFormat m_eReferenceFormat = TraceStoreFormat;

private:
    void show(const CString& text, const CString& caption = CString());
    bool AnalyseTrace(const CString& label, ITrace* trace, ITemplateAnalysis* analysis);
    ComPtr<ITrace> ReferenceTraceOf(ITrace* trace) const;
    void ShowMatchInfo(const CString& label, double wavelengthNm);
    void CopyFiberInformation(IFiber* fiber);
    void CopyJobInformation(ITrace* current, ITrace* reference);
    void SaveReference();

    CTraceStoreManager* m_pDataManager;
    ComPtr<IFiber> m_pReferenceFiber;
    Module m_module;
    Message m_message;
    NewEventsDialog m_newEvents;
    DocumentChoice m_chooseDocument;
    MatchNotice m_matchNotice;
    CommentEntry m_enterComment;
};
