#pragma once
// The "General" page: display and unit settings of the working general record, three remembered
// settings of the data storage, and saved whole setups (".stp" files of the setup folder).

#include "app/Duve/setup/CSetupPage.h"
#include "files/TraceTranscoder/TraceTranscoder.h"

#include <functional>
#include <optional>

class CDataStorageDuve;
class CSrzSetupGeneral;

class CSetupGeneral : public CSetupPage {
public:
    // Asks for a setup name, offering the given one; none when the user cancels.
    using NameEntry = std::function<std::optional<CString>(const CString& offered)>;

    CSetupGeneral(CPropertySheetSetup* sheet, const CString& setupFolder, CDataStorageDuve* storage);

    CString PageName() const override { return "General"; }
    BOOL OnInitDialog() override;
    void ReloadFromRecord() override;
    void CommitToRecord() override;
    void SetNameEntry(NameEntry entry) { m_nameEntry = std::move(entry); }
    const CString& GetSetupFolder() const { return m_strSetupFolder; }
    // Reads a saved setup into the working records: all of it, or nothing when it cannot be read.
    bool LoadSetup(const CString& name);
    // The default format of new files chosen in its list, before OK stores it.
    ESaveFormat ChosenSaveFormat() const;

protected:
    void OnDistanceUnitChanged();
    void OnConfigureUsingChanged();
    void OnSavedSetupChanged();
    void OnSave();
    void OnDelete();
    void OnMeasurementMethod();
    void OnConfigureResolution();

    DECLARE_MESSAGE_MAP()

private:
    CSrzSetupGeneral* record() const;
    void fillLists();
    void fillSavedSetups();
    void selectSavedSetup(const CString& prefix);
    void enableSavedSetup(bool on);
    void applyDistanceUnit(int index);
    CString setupPath(const CString& name) const;
    CString savedSetupText();
    std::optional<CString> askName(const CString& offered);

    CString m_strSetupFolder;
    CDataStorageDuve* m_pStorage;
    int m_nMode = 0;
    NameEntry m_nameEntry;
};
