#pragma once
// The automatic acquisition page of the data view, for one fibre family of the module: a table
// of its wavelengths with the range, pulse and time the automatic acquisition found ("---" while
// on Auto), ticks for the wavelengths that take part, the fibre type, and "Reset DUVE Settings",
// which puts every wavelength back on Auto. In Template mode the table shows the reference
// fibre's traces instead.

#include "app/Duve/display/CAcquisitionPage.h"
#include "app/Duve/results/CDuveCustomPage.h"
#include "app/SetupModel/InstrumentProfile.h"

#include "platform/framework/CComboBox.h"
#include "platform/framework/CListCtrl.h"

#include <array>

class CAcquisitionPageHost;
class CAcquisitionSettings;
class CAcquisitionSettingsContainer;

// To the parent: wParam the display mode for the main window (3 Template, 17 automatic).
inline constexpr UINT WM_ACQUISITION_DISPLAY_MODE = 0x6E4;
// Posted to the parent when a fibre type is chosen: wParam its family, lParam its fibre code.
inline constexpr UINT WM_ACQUISITION_FIBER_TYPE = 0x6ED;

class CPropertyPageDuveAuto : public CDuveCustomPage, public CAcquisitionPage {
public:
    CPropertyPageDuveAuto(CWnd* parent, InstrumentRef instrument, LONG family, CAcquisitionSettingsContainer* container,
        CAcquisitionPageHost& host);

    // Column 0 takes what the three equal columns leave of the list's width.
    static std::array<int, 4> ColumnWidths(int listWidth);

    BOOL OnInitDialog() override;
    void FillWavelengths();
    void EnableControls(bool list, bool reset);
    void ResetSelections();
    void ApplyChoice();
    int OnActivatePage() override;
    int OnDeactivatePage() override { return 1; }
    void ZoomOnSelection() override;
    // In the data view: the list stays locked while the wavelengths are measured, Reset only for a
    // slot still on Auto; both come back when the measurement ends.
    void RefreshChoices() override { FillWavelengths(); }
    void SlotChosen(bool rangeUnselected) override;
    void MeasurementStarts() override { }
    void MeasurementEnds() override { EnableControls(true, true); }
    void EnableAutomaticControls(bool list, bool reset) override { EnableControls(list, reset); }
    // The first settings of the container for the page's family; null when there are none.
    CAcquisitionSettings* GetSettings() const;

protected:
    void OnListChanged(NMHDR* header, LRESULT* result);
    void OnReset() { ResetSelections(); }
    void OnFiberType();

    DECLARE_MESSAGE_MAP()

private:
    WPARAM displayMode() const;
    bool currentSlotChosen() const;
    bool instrumentFree() const;
    void addReferenceRows();
    void addSettingsRows(CAcquisitionSettings& settings);
    void addRow(double wavelength, const CString& range, const CString& pulse, const CString& time, bool ticked);
    void showFiberType();
    bool anyTicked() const;

    InstrumentRef m_instrument;
    LONG m_family;
    CAcquisitionSettingsContainer* m_pContainer;
    CAcquisitionPageHost& m_host;
    CListCtrl m_list;
    CComboBox m_fiberType;
    bool m_bFilling = false;
};
