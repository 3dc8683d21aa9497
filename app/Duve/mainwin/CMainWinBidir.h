#pragma once
// The main frame of the bidirectional mode ("BIDIR" on the command line): its documents are
// pairs built from a fibre measured from each end of a link; it opens an A->B and a B->A file
// through the bidirectional open dialog, saves the pair or one of its directions, keeps setup
// files of its own and shows both directions on the graph and in the bidirectional pages.

#include "app/Duve/display/CEventPageGraphWnd.h"
#include "app/Duve/mainwin/CMainWinBidirPages.h"

class CBidirDataManager;
struct CBidirTraceEntry;
class COpenBidirDlg;

class CMainWinBidir : public CMainWinBidirPages {
    DECLARE_DYNCREATE(CMainWinBidir)

public:
    // The view states the frame sets after an open.
    static constexpr int kOnlyABState = 13;
    static constexpr int kOnlyBAState = 14;
    static constexpr int kPairState = 15;
    // The pair's curves on the graph, and the curves of a direction the view state selects.
    static constexpr COLORREF kColourAB = RGB(0xFF, 0x00, 0x00);
    static constexpr COLORREF kColourBA = RGB(0x00, 0x00, 0xFF);
    static constexpr COLORREF kColourSelected = RGB(0x00, 0x00, 0x00);
    static constexpr COLORREF kColourSelectedDark = RGB(0x00, 0xFF, 0x00);

    CMainWinBidir();
    ~CMainWinBidir() override;

    CBidirDataManager& BidirData();
    bool IsOpenDialogRunning() const { return m_pOpenBidirDlg != nullptr; }
    int GetApplicationMode() override { return 2; }

    void OpenFiles() override;
    void Save(bool alwaysAsk) override;
    // The normal mode's cable numbering is not this frame's to write.
    void KeepCableNumbering() override { }
    void CreateSetups() override;
    void LoadSetups() override;
    // The working context of this mode, in a file of its own, with the pairs it held.
    CString GetContextFileName() override;
    void SaveWorkingContext() override;
    void RestoreWorkingContext() override;
    CSrzSetupAcquisitionSpecific* CreateAcquisitionSetup() override { return nullptr; }
    CSrzSetupSwitch* CreateSwitchSetup() override { return nullptr; }
    std::unique_ptr<CSerializableSetupAcceptance> SnapshotAcceptanceSetup() override;

    int RefreshTraceDisplay() override;
    void UpdateDataViews(int level) override;
    // The three measurement objects follow the current pair: A->B, B->A and the pair.
    void UpdateTraceMeasurements();

    std::unique_ptr<CWnd> MakePage(DataPage kind, CWnd* view) override;
    void UpdatePage(DataPage kind, CWnd& page, CTraceInfo* trace, ITraceMeasurements* measurements) override;
    bool ReanalyseCurrentPair() override;
    // The result page's "Save As..." saves its document through the save browser.
    void RunDocumentCommand(UINT command, int document) override;

protected:
    int OnCreate(LPCREATESTRUCT cs);
    void SetHelpText() override;
    void UpdateTitle() override;
    CMainView* NewMainView() override;
    void SetInitialMode(CModeManager& modes) override;
    void FillPrintGateway(CDuveGateway& gateway) override;
    void SetPrintZoomEvent(CDuveGateway&) override { }
    CString PrintOptionsFileName() override;
    // The graph's window written into the printed pair's A->B trace.
    void StoreBidirDisplayState(CDuveGateway& gateway);

private:
    void wireOpenDialog(COpenBidirDlg& dialog);
    void setOpenedViewState();
    void setSpanForPair(CBidirTraceEntry& entry, bool oneDirection);
    // The object a save writes: the document itself (part 0) or a copy of one direction.
    ComPtr<ITraceStore> objectToSave(ITraceStore* document, int part);

    COpenBidirDlg* m_pOpenBidirDlg = nullptr;
    ComPtr<ITraceMeasurements> m_spTraceMeasurementsAB;
    ComPtr<ITraceMeasurements> m_spTraceMeasurementsB;
    ComPtr<IBidirectionalTraceMeasurements> m_spBidirTraceMeasurements;
    CEventPageGraphWnd m_eventGraph;

    DECLARE_MESSAGE_MAP()
};
