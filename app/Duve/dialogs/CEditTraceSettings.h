#pragma once
// The fibre settings (group index, backscatter, helix factor, fibre type) and the analysis detection
// thresholds of the current trace, with the analysis server's limits and defaults; written on OK.
// The caller decides from the values shown at opening what to recompute afterwards.

#include "analysis/EventSolver/EventSolver.h"
#include "app/Duve/dialogs/CQuestionDialog.h"
#include "app/Duve/setup/CQvtNumericEdit.h"
#include "platform/framework/CComboBox.h"

#include <array>
#include <functional>

class CDistanceUnit;
class CFiberInfo;
class CTraceInfo;
class CTraceStoreManager;

class CEditTraceSettings : public CQuestionDialog {
public:
    // What the main window lends the dialog.
    struct Frame {
        CTraceStoreManager* dataManager = nullptr;
        const CDistanceUnit* distanceUnit = nullptr;
        bool multimodeFiberCodes = false;
        int lossDecimals = 3;
        int reflectanceDecimals = 1;
        int distanceDecimals = 4;
        // The fibre's traces judged again against the acceptance thresholds.
        std::function<void(CFiberInfo*)> showFiberPassFail;
    };
    enum Initial { InitialIor, InitialRbs, InitialHelix, InitialSpliceLoss, InitialReflectance, InitialEndOfFiber };

    CEditTraceSettings(CWnd* parent, CTraceInfo* record, int useDefaultThresholds, Frame frame);

    BOOL OnInitDialog() override;
    // The six values as shown at opening (Initial order).
    const std::array<double, 6>& GetInitialValues() const { return m_initial; }

protected:
    void OnOK() override;
    void OnDefault();
    void OnFiberTypeChanged();
    void OnIorByDistance();

    DECLARE_MESSAGE_MAP()

private:
    double endOfFiberDefault() const { return m_frame.multimodeFiberCodes ? 3.0 : 5.0; }
    // 1 for "50 µm", 2 for "62.5 µm", 0 without a choice.
    EFiberCode listedFiberCode();
    void show(CQvtNumericEdit& edit, int decimals, double value);
    double numberIn(CQvtNumericEdit& edit) const;

    CComboBox m_fiberType;
    CQvtNumericEdit m_splice;
    CQvtNumericEdit m_reflectance;
    CQvtNumericEdit m_rbs;
    CQvtNumericEdit m_ior;
    CQvtNumericEdit m_helix;
    CQvtNumericEdit m_endOfFiber;
    CTraceInfo* m_pRecord;
    int m_bUseDefaultThresholds;
    ComPtr<IDuveValues> m_spValues;
    ComPtr<IEventDetectionThresholdsValues> m_spThresholds;
    std::array<double, 6> m_initial{};
    Frame m_frame;
    double m_dWavelength = 0.0;
};
