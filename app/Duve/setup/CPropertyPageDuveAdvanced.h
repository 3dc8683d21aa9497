#pragma once
// The advanced acquisition page of the data view, for one fibre family of the module: range,
// pulse and acquisition time chosen on three round selectors, each with "Auto" first, for the
// current wavelength or for all of them; the ticked wavelengths take part in the measurement.
// A pulse the module cannot use with the chosen range is never left chosen. The page makes the
// family's settings, registers them with the container and saves them after every change.

#include "app/Duve/display/CAcquisitionPage.h"
#include "app/Duve/results/CDuveCustomPage.h"
#include "app/Duve/setup/AdvancedChoices.h"
#include "app/SetupModel/InstrumentProfile.h"

#include "platform/framework/CComboBox.h"
#include "app/Duve/controls/CXListCtrl.h"

#include <array>
#include <string>
#include <vector>

class CAcquisitionPageHost;
class CAcquisitionSettings;
class CAcquisitionSettingsContainer;
class CXSelButton;
struct XSelButtonItem;

class CPropertyPageDuveAdvanced : public CDuveCustomPage, public CAcquisitionPage {
public:
    enum Selector { Distance, Pulse, Time, SelectorCount };

    // `settingsPath` names the family's settings file; `validPulses` asks the module.
    CPropertyPageDuveAdvanced(CWnd* parent, InstrumentRef instrument, LONG family,
        CAcquisitionSettingsContainer* container, CAcquisitionPageHost& host, const CString& settingsPath,
        AdvancedChoices::ValidPulses validPulses);
    ~CPropertyPageDuveAdvanced() override;

    // The configuration folder, the module's identifier, "AcqSettings.cfg" and the family.
    static CString SettingsPath(const CString& configFolder, const CString& moduleId, LONG family);
    // Which of the time positions 1 to count-1 a running acquisition has not passed yet; the
    // last, longest time stays as it is.
    static std::vector<bool> TimesNotPassed(const std::vector<LONG>& times, LONG elapsedSeconds);

    BOOL OnInitDialog() override;
    void FillFromSettings();
    void SelectWavelength(int row) override;
    void SetManualMode(bool on);
    void EnableChoices(bool on);
    void DisableControls();
    void EnableControls(bool on);
    int OnActivatePage() override;
    int OnDeactivatePage() override { return 1; }
    void ZoomOnSelection() override;
    // In the data view: a measurement forbids Auto and locks the wavelengths, the fibre type and
    // the check boxes until it ends.
    void RefreshChoices() override { FillFromSettings(); }
    void SlotChosen(bool) override { FillFromSettings(); }
    void MeasurementStarts() override;
    void MeasurementEnds() override;
    int SetManualSelection(bool on) override;
    void EnableManualChoices(bool on) override { EnableChoices(on); }
    // The first settings of the container for the page's family; null when there are none.
    CAcquisitionSettings* GetSettings() const;
    CXSelButton* GetSelector(Selector which) const;

protected:
    void OnDistanceChosen(NMHDR*, LRESULT* result);
    void OnPulseChosen(NMHDR*, LRESULT* result);
    void OnTimeChosen(NMHDR*, LRESULT* result);
    void OnListChanged(NMHDR* header, LRESULT* result);
    void OnApplyToAll();
    void OnHighResolution();
    void OnFiberType();
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    LONG wavelengthCount() const;
    // The module answers for high-resolution acquisition.
    bool offersHighResolution() const;
    AdvancedChoices choices(CAcquisitionSettings& settings) const;
    void fillSelectors(bool refresh);
    void setItems(Selector which, std::vector<std::string> texts, int position);
    void showTitle();
    void refreshValidity();
    void restrictRanges(CAcquisitionSettings& settings);
    void chosen(CAcquisitionSettings& settings, bool timeOnly);
    void showFiberType();
    void showApplyToAll();
    void tickRows(CAcquisitionSettings& settings);
    bool ticked(int row) const;
    void tick(int row, bool on);
    bool anyTicked() const;
    void labelDistance();
    void enable(int id, bool on);
    void enableControls(bool withSettings);

    InstrumentRef m_instrument;
    LONG m_family;
    CAcquisitionSettingsContainer* m_pContainer;
    CAcquisitionPageHost& m_host;
    AdvancedChoices::ValidPulses m_validPulses;
    CXListCtrl m_list;
    CComboBox m_fiberType;
    std::array<std::vector<std::string>, SelectorCount> m_texts;
    std::array<std::vector<XSelButtonItem>, SelectorCount> m_items;
    bool m_bAutoAllowed = true;
    bool m_bChoicesEnabled = true;
    bool m_bSuppressList = false;
    // From DisableControls to EnableControls: a measurement runs.
    bool m_bControlsDisabled = false;
};
