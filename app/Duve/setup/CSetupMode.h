#pragma once
// The "Mode" page: Advanced, Auto or Template, and inside its "Settings" group the auto-mode
// settings while Auto is chosen. The mode reaches the record only on commit.

#include "app/Duve/setup/CSetupPage.h"

#include <memory>

class CDlgAutoModeSettings;
class CDlgConsTemplateSettings;
class CSrzSetupMode;

class CSetupMode : public CSetupPage {
public:
    CSetupMode(CPropertySheetSetup* sheet, bool documentsOpen);
    ~CSetupMode() override;

    CString PageName() const override { return "Mode"; }
    BOOL OnInitDialog() override;
    void ReloadFromRecord() override;
    void CommitToRecord() override;
    void ShowSettings(SHORT mode);
    SHORT GetShownMode() const { return m_nMode; }

protected:
    void OnAdvanced() { chooseMode(0); }
    void OnAuto() { chooseMode(1); }
    void OnTemplate() { chooseMode(2); }
    void OnSize(UINT type, int width, int height);
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    CSrzSetupMode* record() const;
    void chooseMode(SHORT mode);
    void placeInSettingsGroup(CWnd& panel);
    void showTemplateSettings();

    bool m_bDocumentsOpen;
    SHORT m_nMode = 0;
    // Made on first need; later reloads keep what it shows.
    std::unique_ptr<CDlgAutoModeSettings> m_pAutoSettings;
    std::unique_ptr<CDlgConsTemplateSettings> m_pTemplateSettings;
    // The mode the record held when the page was made.
    SHORT m_nStartMode = 0;
};
