#pragma once
// Turns an acquisition into a document trace: the status text of a running measurement, the
// intermediate and final traces taken into the data manager, their fibre characteristics and
// thresholds, the event analysis and the spans. A companion object of the main frame.

#include "app/Duve/core/CMeasurementFrame.h"

#include <string>

struct ISinglePulseTrace;
struct ITrace;

class CMeasurementHandler {
public:
    // The registry key and value of the save-all-data option.
    static constexpr const char* kRegistryKey = "Software\\Rera\\Duve";
    static constexpr const char* kRegistryValue = "SaveAllDataInTrcFile";

    CMeasurementHandler();
    CMeasurementHandler(const CMeasurementHandler&) = delete;
    CMeasurementHandler& operator=(const CMeasurementHandler&) = delete;

    void SetFrame(CMeasurementFrame* frame) { m_pFrame = frame; }

    bool GetSaveAllData() const { return m_bSaveAllData; }
    // The flag is kept even when the registry cannot be written; the error code is returned.
    long SetSaveAllData(bool save);

    // Builds the status text of the running measurement and publishes it.
    void UpdateStatusText();
    // The text alone (for the status bar and the shell).
    CString BuildStatusText();
    void OnAcquisitionIsReady();
    void OnMeasurementCompleted();
    void ApplyFiberCharacteristics();
    void OnInitDone();
    void OnAutoSettingsCompleted(double range, double pulse, double time);
    void OnLiveFiberDetected();

    // The span limits from the fibre end and the acquisition setup.
    static void ComputeSpanLimits(double fiberEnd, double setupStart, double setupLength, bool fromEnd,
        double* start, double* end);
    // The same from the setup's span; false, the outputs untouched, when it sets neither a start
    // nor an end.
    static bool SetupSpanLimits(const CSrzSetupAcquisition& setup, double fiberEnd, double* start, double* end);

private:
    void analyse();
    void refreshViews(bool fromFirstRecord);
    CMeasurementFrame& frame() const { return *m_pFrame; }

    CMeasurementFrame* m_pFrame = nullptr;
    bool m_bSaveAllData = false;
};
