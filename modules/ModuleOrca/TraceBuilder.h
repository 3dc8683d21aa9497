#pragma once
// Builds the result trace of the last DUVE acquisition as data objects: a SinglePulseTrace with its
// raw samples and settings, a ModuleOrcaInformation, one AcquisitionData record per gain mode and a
// SoftwareContext. Every put that fails raises its error with the identity of the interface used.

#include "modules/ModuleOrca/AcquisitionController.h"
#include "model/TraceStore/TraceStore.h"

#include <string>

namespace module_orca {

struct AcquisitionStamp {
    DATE date = 0.0;       // UTC
    double wavelength = 0.0; // m
    double range = 0.0;      // m
    double pulse = 0.0;      // s
    bool realTime = false;
};

class TraceBuilder {
public:
    TraceBuilder(CAcquisitionController& controller, const AcquisitionStamp& stamp, bool resultAvailable,
        const std::u16string& versionText)
        : m_controller(controller), m_stamp(stamp), m_resultAvailable(resultAvailable), m_versionText(versionText)
    {
    }

    ComPtr<ITrace> build();

private:
    struct Summary {
        double samplingPeriod = 0.0;
        std::size_t count = 0;
        double startOffset = 0.0;
        double stitch = 0.0;
        int averages = 0;
        int elapsed = 0;
        double pulseNs = 0.0;
        double wavelengthNm = 0.0;
        double expectedInjection = 0.0;
        double injectionCorrection = 0.0;
        std::array<double, 3> saturation{}; // gain kinds 1, 2, 4
        double noise = 0.0;
        std::array<double, 3> reflection{};
    };

    Summary readSummary();
    ComPtr<IModuleInformation> moduleInformation();
    ComPtr<IAcquisitionDataCollection> acquisitionRecords(const Summary& summary);
    ComPtr<IAcquisitionData> acquisitionRecord(const Summary& summary, int gainIndex);
    void putSamples(ITrace* trace);

    CAcquisitionController& m_controller;
    AcquisitionStamp m_stamp;
    bool m_resultAvailable;
    std::u16string m_versionText;
};

// The module's manufacturing date text read as a date; 1 January 2001 when it does not parse.
HRESULT manufacturingDateOf(const std::string& text, DATE* date);

} // namespace module_orca
