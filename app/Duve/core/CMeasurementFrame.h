#pragma once
// What the measurement handler needs of the main frame: its instrument, data manager, modes,
// setups and the views it refreshes. The main window implements it.

#include "platform/com/ComError.h"
#include "platform/com/Unknown.h"
#include "platform/framework/CString.h"

class CAcquisitionSettings;
class CAcquisitionSettingsContainer;
class CDistanceUnit;
class CFiberInfo;
class CSrzSetupAcquisition;
class CSrzSetupAcquisitionSpecific;
class CTraceInfo;
class CTraceStoreManager;

class CMeasurementFrame {
public:
    virtual ~CMeasurementFrame() = default;

    // With a reference added; null when no instrument is bound.
    virtual ComPtr<IUnknown> GetInstrument() = 0;
    virtual CTraceStoreManager& GetDataManager() = 0;
    // 1 single direction, 2 bidirectional, 3 template.
    virtual int GetApplicationMode() = 0;
    // 1 advanced, 2 automatic.
    virtual int GetModeVariant() = 0;
    // The mode manager's view state when the measurement started (4 = light source).
    virtual int GetAcquisitionKind() = 0;
    virtual const CDistanceUnit& GetDistanceUnit() = 0;
    virtual CSrzSetupAcquisition& GetAcquisitionSetup() = 0;
    virtual CSrzSetupAcquisitionSpecific& GetAcquisitionSpecific() = 0;
    virtual CAcquisitionSettingsContainer& GetSetupList() = 0;
    // The container's selected acquisition settings; null when none is selected.
    virtual CAcquisitionSettings* GetCurrentSettings() = 0;
    // The "FileVersion" of the program's own version resource, ", " written ".".
    virtual CString GetProgramFileVersion() = 0;
    // "DUVE " and the mode name.
    virtual CString GetModeTitle() = 0;
    // A text of the program's string table (the language library's).
    virtual CString LoadText(UINT id) = 0;

    virtual void SendStatusToShell(const CString& text) = 0;
    virtual void SetStatusBarText(const CString& text) = 0;
    virtual void ClearStatusPane1() = 0;
    virtual void ShowComError(const ComError& error) = 0;

    // Copies the fibre identification and job information into the new measurement.
    virtual void DocumentMeasurement(double wavelength) = 0;

    // The views: the data view shows a trace record (flag for its pages) and a fibre record.
    virtual void ShowTraceAndFiber(CTraceInfo* trace, bool flag, CFiberInfo* fiber) = 0;
    // After an intermediate trace: graph, result displays, markers and result page.
    virtual void RefreshAfterIntermediateTrace() = 0;
    virtual void ShowAcquisitionSlot(int slot) = 0;
    // The frame's copy of the current trace's per-trace flag.
    virtual void SetTraceFlagCopy(BYTE flag) = 0;
    // The instrument finished its initialisation: button 10, mode manager, data view, enabling.
    virtual void OnInstrumentReady() = 0;
    // New automatic settings were taken into the acquisition settings of the slot.
    virtual void OnSlotSettingsChanged(int slot) = 0;
    // The wavelength slot measured now.
    virtual int GetCurrentSlot() = 0;
};
