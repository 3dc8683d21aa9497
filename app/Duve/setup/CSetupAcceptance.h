#pragma once
// The "Thresholds" page: for each of ten wavelengths a fail and a warning threshold of seven
// measured quantities, which of them are checked, and on which verdict the result dialog shows.
// The record always holds every wavelength but the one the edits show.

#include "app/Duve/setup/CQvtNumericEdit.h"
#include "app/Duve/setup/CSetupPage.h"

#include <array>

class CSerializableSetupAcceptance;
class CSerializableSetupAcceptanceThreshold;

class CSetupAcceptance : public CSetupPage {
public:
    static constexpr int kRowCount = 7;
    static constexpr int kWavelengthCount = 10;

    explicit CSetupAcceptance(CPropertySheetSetup* sheet);

    CString PageName() const override { return "Acceptance"; }
    BOOL OnInitDialog() override;
    void ReloadFromRecord() override;
    void CommitToRecord() override;
    BOOL OnKillActive() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    int GetShownWavelength() const { return m_nShownWavelength; }

protected:
    void OnWavelengthChanged();
    void OnFailColumn();
    void OnWarningColumn();
    void OnRowBox(UINT id);
    void OnPopup(UINT id);
    void OnApplyToAll();
    void OnDefaults();
    void OnEnable(BOOL enabled);

    DECLARE_MESSAGE_MAP()

private:
    CSerializableSetupAcceptance* record() const;
    int decimals(int row) const;
    // Stored value to shown value and back: dB/km from thousandths, the display unit from metres.
    double shown(int row, double stored) const;
    double stored(int row, double shown) const;
    void setUpEdits();
    void showWavelength(int index);
    void storeWavelength(int index);
    void storeColumn(int row, CQvtNumericEdit& edit, CSerializableSetupAcceptanceThreshold& threshold);
    void orderAfterFail(int row);
    void orderAfterWarning(int row);
    void failColumnRule(bool pullWarnings);
    void warningColumnRule();
    void setUnitLabels();
    double value(const CQvtNumericEdit& edit) const;
    void write(CQvtNumericEdit& edit, int row, double value);

    std::array<CQvtNumericEdit, kRowCount> m_fail;
    std::array<CQvtNumericEdit, kRowCount> m_warning;
    int m_nShownWavelength = 0;
    int m_nMode = 0;
};
