#pragma once
// The "Acquisition" page: the automatic acquisition time, four options of the acquisition
// sequence, the span positions, the detection thresholds, and the group index (IOR), backscatter
// (RBS) and helix factor of the module's wavelengths, within the analysis server's limits.

#include "app/Duve/setup/CQvtNumericEdit.h"
#include "app/Duve/setup/CSetupPage.h"
#include "app/SetupModel/InstrumentProfile.h"

#include "platform/com/Unknown.h"

#include <vector>

class CAcquisitionSettingsContainer;
class CDlgCustomAcq;
class CSrzSetupAcquisition;
class CSrzSetupAcquisitionSpecific;
struct IDuveValues;
struct IEventDetectionThresholdsValues;

class CSetupAcquisition : public CSetupPage {
public:
    // One wavelength entry: a multimode wavelength gives two, one per core.
    struct Entry {
        double wavelength; // metres
        LONG code;
    };

    CSetupAcquisition(CPropertySheetSetup* sheet, CAcquisitionSettingsContainer* container);
    ~CSetupAcquisition() override;

    CString PageName() const override { return "Acqisition"; }
    BOOL OnInitDialog() override;
    void ReloadFromRecord() override;
    void CommitToRecord() override;
    BOOL OnKillActive() override;
    // The end-of-fibre threshold must be above the splice-loss threshold.
    bool ValidateThresholds();
    const std::vector<Entry>& GetEntries() const { return m_entries; }
    int GetCurrentEntry() const { return m_nEntry; }

    static std::vector<Entry> EntriesOf(const InstrumentProfile& profile);

protected:
    void OnEntryChanged();
    void OnFiberDefault();
    void OnThresholdDefault();
    // "Customize Settings...": the ranges of each fibre family and the acquisition times.
    void OnCustomizeSettings();
    void OnEnable(BOOL enabled);

    DECLARE_MESSAGE_MAP()

private:
    CSrzSetupAcquisition* record() const;
    CSrzSetupAcquisitionSpecific* specific() const;
    void setUpEdits();
    void setEntryLimits();
    void storeEntryTexts();
    void showEntry();
    void setUnitLabels();
    double defaultIor(const Entry& entry) const;
    double defaultRbs(const Entry& entry) const;
    double endOfFiberDefault() const { return m_bMultimode ? 3.0 : 5.0; }
    int lossDecimals() const;
    int reflectanceDecimals() const;
    void show(CQvtNumericEdit& edit, double value, int decimals);
    void fillCustomDialog(CDlgCustomAcq& dialog);
    void takeCustomLists(const CDlgCustomAcq& dialog);
    // The time list shown again, the last time not above `previous` (s) selected, else the first.
    void refillTimes(LONG previous);

    CAcquisitionSettingsContainer* m_pContainer;
    InstrumentRef m_profile;
    ComPtr<IDuveValues> m_spValues;
    ComPtr<IEventDetectionThresholdsValues> m_spThresholds;
    std::vector<Entry> m_entries;
    std::vector<double> m_ior;
    std::vector<double> m_rbs;
    int m_nEntry = 0;
    bool m_bMultimode = false;
    CQvtNumericEdit m_iorEdit;
    CQvtNumericEdit m_rbsEdit;
    CQvtNumericEdit m_helixEdit;
    CQvtNumericEdit m_spliceEdit;
    CQvtNumericEdit m_reflectanceEdit;
    CQvtNumericEdit m_endOfFiberEdit;
    CQvtNumericEdit m_spanStartEdit;
    CQvtNumericEdit m_spanEndEdit;
};
