#pragma once
// The open dialog of the bidirectional mode: a new measurement from an A->B and a B->A trace
// file, or a bidirectional file saved before. The documents it replaces or closes go through the
// save offer the frame gives it; a document whose offer was cancelled stays open.

#include "app/Duve/core/CQvtAlphaNumEdit.h"
#include "app/Duve/core/ComErrorPresenter.h"
#include "app/Duve/core/CTraceStoreManager.h"
#include "model/TraceStore/TraceStore.h"

#include "platform/framework/CDialog.h"

#include <functional>
#include <vector>

class CDataStorageDuve;

class COpenBidirDlg : public CDialog {
public:
    // True when the caller may go on (saved, not modified, or answered No); the frame passes the
    // save offer of its file commands.
    using SaveOffer = std::function<bool(CTraceStoreInfo& document)>;
    // The index of the wavelength (nm) to keep open, among two or more.
    using WavelengthChooser = std::function<int(const std::vector<double>& nanometres)>;

    COpenBidirDlg(CDataStorageDuve* dataStorage, CTraceStoreManager* dataManager, CWnd* parent);
    ~COpenBidirDlg() override;

    void SetSaveOffer(SaveOffer offer) { m_saveOffer = std::move(offer); }
    void SetWavelengthChooser(WavelengthChooser chooser) { m_chooser = std::move(chooser); }
    // The program's presenter of COM errors met while the measurement is built.
    void SetComErrorPresenter(ComErrorPresenter presenter) { m_presenter = std::move(presenter); }

    BOOL OnInitDialog() override;
    void OnOK() override;

    BYTE m_bAccepted = 0;
    CString m_strPathAB;
    CString m_strPathBA;
    CString m_strPathBidir;
    std::vector<double> m_commonWavelengths;

protected:
    void OnCreateWay() { chooseWay(0); }
    void OnExistingWay() { chooseWay(1); }
    void OnSelectAB() { selectDirection(true); }
    void OnSelectBA() { selectDirection(false); }
    void OnSelectBidir();
    void OnPathChange();

    DECLARE_MESSAGE_MAP()

private:
    void accept();
    int way() const;
    void chooseWay(int way);
    void readEdits();
    void refreshEdits();
    void updateOk();
    void selectDirection(bool ab);
    ComPtr<ITraceStore> loadFile(const CString& path);
    bool loadDirections();
    bool checkEvents();
    bool createMeasurement();
    bool replaceCurrentDocument();
    void chooseWavelength();
    bool openExisting();
    int message(const std::string& text, UINT captionId, const char* caption, UINT style);

    CDataStorageDuve* m_pDataStorage;
    CTraceStoreManager* m_pDataManager;
    CString m_strFolderAB;
    CString m_strFolderBA;
    CString m_strFolderBidir;
    ComPtr<ITraceStore> m_documentAB;
    ComPtr<ITraceStore> m_documentBA;
    ComPtr<ITraceStore> m_existing;
    CQvtAlphaNumEdit m_editAB;
    CQvtAlphaNumEdit m_editBA;
    CQvtAlphaNumEdit m_editBidir;
    SaveOffer m_saveOffer;
    WavelengthChooser m_chooser;
    ComErrorPresenter m_presenter;
};
