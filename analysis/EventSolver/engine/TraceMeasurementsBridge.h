#pragma once
// One face on the measurement engines for one trace: distances in metres from the span start,
// measurements between markers, the recomputation of an event list's positions and values, and
// the link values of an event list. Traces of the models up to 154 are measured by the legacy
// measurements where they have a counterpart.

#include "analysis/EventSolver/engine/DuveTraceMeasurements.h"
#include "analysis/EventSolver/engine/FiberCharacteristics.h"

#include <memory>

namespace DuveLegacyAnalysis {
struct AnalysisParameters;
class CTraceMeasurements;
}

namespace DuveSignalProcessing {

class CTraceRecord;
class CEventListMng;
class CPhysicalEvent;

class CTraceMeasurementsBridge {
public:
    CTraceMeasurementsBridge();
    virtual ~CTraceMeasurementsBridge();

    virtual void RecalculatePositions(CEventListMng& list);
    virtual void RecalculateValues(CEventListMng& list);

    void SetTrace(CTraceRecord* record);
    // The record's samples changed: the newer engine measures on them from now on, the legacy
    // measurements keep those they took when the trace was set.
    void RefreshSamples();
    void SetCharacteristics(const CPhysicalFiberSectionCharacteristicsList* list);
    // Whether a record with samples and a usable first section are bound.
    bool IsReady() const;

    double CurveLevelValue(double distance) const;
    int DistanceToIndex(double distance) const;
    double IndexToDistance(int index) const;
    double FitLevelByIndex(int start, int end, int at) const;
    double ComputeLSAFitValue(double start, double end, double at) const;
    double Attenuation(double start, double end) const;
    double AttenuationByIndex(int start, int end) const;
    double Loss(double start, double end) const;
    double LossByIndex(int start, int end) const;
    double SectionLoss(double a, double s, double e) const;
    double SectionLossByIndex(int a, int s, int e) const;
    double SpliceLossByIndex(int sA, int A, int B, int sB) const;
    double SpliceLoss(double sA, double A, double B, double sB) const;
    double Orl(double start, double end, double reference) const;
    double OrlByIndex(int start, int end, double reference) const;
    // fromRight: the legacy measurement's reflectance over the window after the peak.
    double ReflectanceByIndex(int sA, int A, int peak, bool& saturated, bool fromRight = false) const;
    double Reflectance(double sA, double A, double peak, bool& saturated, bool fromRight = false) const;
    double GetIorByDistance(double distance, int index) const;
    double GetMetresPerSample() const;
    double GetInjectionLevel() const;
    // The injection level fitted on the fibre between the launch's event and the fibre end, for the ORL.
    double InjectionLevelBetween(const CPhysicalEvent& launch, const CPhysicalEvent* end) const;
    double GetLaunchLevel(int A, int B, int sB) const;

    double SpansOrl(const CEventListMng& list);
    double TotalOrl(const CEventListMng& list);
    double SpansLength(const CEventListMng& list) const;
    double FiberLength(const CEventListMng& list) const;
    double SpansLoss(const CEventListMng& list, bool includeStart, bool includeEnd) const;
    double TotalLoss(const CEventListMng& list) const;
    double MinimumInjectionLevel() const;
    double MaximumInjectionLevel() const;
    double SpansAverageSpliceLoss(const CEventListMng& list, bool includeStart, bool includeEnd) const;
    double SpansMaximumSpliceLoss(const CEventListMng& list, bool includeStart, bool includeEnd) const;
    double AverageSpliceLoss(const CEventListMng& list) const;
    double MaximumSpliceLoss(const CEventListMng& list) const;

    double DistanceOrigin() const { return m_DistanceOrigin; }

private:
    double InjectionBound(double offset) const;
    bool IsLegacy() const;
    // The sampling period the distances are converted with: the legacy record's for its models.
    double SamplingPeriod() const;
    void ApplyFirstSectionToLegacy();
    template <typename Visit>
    bool WalkSpans(const CEventListMng& list, bool includeStart, bool includeEnd, Visit visit) const;

    unsigned m_ModelNumber = 0;
    // Declared before the legacy measurements, which read it for their whole life.
    std::unique_ptr<DuveLegacyAnalysis::AnalysisParameters> m_LegacyParameters;
    std::unique_ptr<DuveLegacyAnalysis::CTraceMeasurements> m_LegacyMeasurements;
    CTraceRecord* m_Trace = nullptr;
    std::unique_ptr<CDuveTraceMeasurements> m_Measurements;
    const CPhysicalFiberSectionCharacteristicsList* m_Characteristics = nullptr;
    int m_IndexOffset = 0;
    double m_DistanceOrigin = 0.0;
};

} // namespace DuveSignalProcessing
