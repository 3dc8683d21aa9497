#pragma once
// The legacy detection engine of the middle module models: it finds the end of the analysed
// range and then edits its event list in ten passes - steps and splices, reflection candidates,
// reflectances and sub-peaks, splices inside sections, echoes, losses, the fibre end, levels,
// cleanup after the end and the user's thresholds. Everything it finds lives in the analysis
// object and its list: two analyses share nothing.

#include "analysis/EventSolver/engine/OTDRListMng.h"
#include "analysis/EventSolver/engine/TraceMeasurements.h"

#include <memory>
#include <vector>

namespace DuveLegacyAnalysis {

class CAnalysis : public CTraceMeasurements {
public:
    CAnalysis() = default;
    ~CAnalysis() override = default;

    int Setup(const AnalysisParameters& parameters) override;
    double GetAttenuation(int a, int b) const override;
    double GetSpliceLoss(int a, int b, int c, int d) const override;
    double GetOrl(int a, int b, double reference) const override;

    // 0 when the list is ready for a run (initialised when empty), kListNotFound otherwise.
    int AttachList(COTDRListMng& list);
    void SetSpliceThreshold(double value);
    void SetReflectanceThreshold(double value);
    // Limited to 1 .. 25 dB, stored in both end-of-fibre fields.
    void SetEndOfFiberThreshold(double value);
    // 0 after the ten passes; kListNotFound without samples or list (nothing is done then).
    int Run();

    int GetEndOfAnalysis() const { return m_EndOfAnalysis; }
    double SpliceThreshold() const { return m_SpliceThreshold; }
    double ReflectanceThreshold() const { return m_ReflectanceThreshold; }
    double EndOfFiberThreshold() const { return m_EndOfFiberThreshold; }
    int ReflectionWindow() const { return m_ReflectionWindow; }
    double NominalSlope() const { return m_NominalSlope; }

    // Shared by the passes (public for their tests).
    void SetSlopeBounds();
    int SlopeClass(int i, int j) const;
    int CountBeyondLine(int a, int b, double level, double slope, bool forward) const;
    double UncertaintyFactor(double u, double sB, double sA, double nominal, bool positive) const;
    bool IsForced(int endOfAnalysis, int i, int j, double loss, double noiseLevel) const;
    int AfterWindowSamples(int i) const;
    int SlideFitEnd(int a, int low, int c, int high) const;
    int SlideFitStart(int low, int b, int high, int c) const;
    SSpliceLossResult RefineBoundaries(int a, int i, int j, int c, bool positive, int& start, int& end,
        bool secondPass, int beforeWindow) const;

    // Pass 1 and pass 4.
    void DetectSteps();
    void SearchSectionSplices();
    // Pass 2.
    void FindReflectiveCandidates();
    // Pass 3.
    void MeasureReflectiveEvents();
    // Pass 5, 6, 7, 8, 9 and 10.
    void ClassifyEchoes();
    void RefineLosses();
    void DecideEndOfFiber();
    void SetSectionLevels();
    void CleanupAfterEnd();
    void ApplyThresholds();

    bool IsEchoDistance(const CBaseEvent& A, const CBaseEvent& B, const CBaseEvent& C) const;
    bool IsEchoLevel(const CBaseEvent& C, const CBaseEvent& A, const CBaseEvent& B) const;
    void CheckEchoAfterEnd(CBaseEvent& C);
    bool EndAtLaunch();
    bool EndAtFirstDrop();
    bool EndAtLastReflection();
    bool EndAtNonReflectiveDrop();
    bool EndAtReflectionBeforeEnd();
    void MeanSectionSlope(int from, int to, double& mean, double& spread) const;
    bool IsFlatTrace(int a, int b) const;
    double GetNoiseTolerance(double spread, int index, double level, int count) const;
    SSpliceLossResult MeasureEndLoss(int a, int index, int idx, int b) const;
    void SetEndOfAnalysis(int value) { m_EndOfAnalysis = value; }
    COTDRListMng* List() const { return m_List; }

private:
    struct Peak {
        int start;
        int top;
        int end;
    };
    struct Window {
        int from;
        int to;
    };
    using EventList = std::vector<std::unique_ptr<CBaseEvent>>;

    // Notation of the passes.
    int N() const { return Trace().Count(); }
    double S(int i) const { return Trace().Sample(i); }
    int ClassAt(int i) const { return Trace().GetAcquisitionClass(i); }
    void DetectionWindows(int i, int maxBefore, int& before, int& after, double& threshold) const;
    double ThresholdNear(int distance, int i) const;

    // Pass 1.
    void InsertStep(int i, const std::vector<double>& step, const std::vector<double>& uncertainty,
        const std::vector<int>& before, const std::vector<int>& after, int& lastEnd, double noiseLevel);
    bool IsForcedByShape(int K, int D, int R, int B, const SSpliceLossResult& result) const;
    // A step the noise around it explains, by the threshold thr of its windows; kept: a large step
    // measured as it is, forced: by its shape.
    bool IsNoiseStep(int K, int D, const SSpliceLossResult& m, double thr, bool kept, bool forced) const;
    bool StandsOutOfTheWander(int K, int D, int before, double loss) const;
    int EndWhereTheWanderHidesASplice(int end) const;
    SSpliceLossResult MeasureLargeStep(int& K, int& D, int before, double loss, bool& keep) const;
    SSpliceLossResult ShiftForBestRatio(int a, int& K, int& Y, int c, int beforeWindow,
        const SSpliceLossResult& measured) const;
    // Pass 4.
    void SearchRegion(int a, int b, int c);
    int FindSplit(int a, int b, int c);
    int BestSplit(int a, int b, int c, double& loss) const;
    void ConfirmSectionSplices();
    void ConfirmSectionSplice(CBaseEvent* splice);
    // Where the runs of the samples end and the feet lie, found once per search of the peaks: the
    // search starts again from each sample of a long stretch (a trace that ends saturated), and
    // walking the stretch each time made it quadratic in its length.
    struct Runs {
        std::vector<int> falling;  // from i, the last of the samples each at most the one before
        std::vector<int> rising;   // from i, the last of the samples each at least the one before
        std::vector<int> climbing; // as rising, up to the last sample
        std::vector<int> foot;     // the last sample up to i under the kFootSpan before it, or -1
    };
    static constexpr int kFootSpan = 6;
    Runs FindRuns() const;
    // Pass 2.
    std::vector<Peak> FindReflectivePeaks() const;
    int FindNextTop(const Runs& runs, int u, int r) const;
    int FindFirstTop(const Runs& runs, int r) const;
    int HighestFrom(const Runs& runs, int i, int r) const;
    int FindFoot(const Runs& runs, int b) const;
    int FindFallEnd(int h, int last) const;
    int SteepestFallEnd(int h, int limit, int r) const;
    int RefineFallEnd(int h, int last, int r, double level, int lowest) const;
    int FindRiseStart(int previousEnd, int start, int peak, double offset) const;
    void ValidateReflections(int windowLength);
    bool ValidateReflection(CBaseEvent& candidate, Window window);
    bool IsQuiet(int a, int b, double level) const;
    bool CanMerge(const CBaseEvent& event, const CBaseEvent& candidate) const;
    void RemoveDeadZoneSplices(const CBaseEvent& event);
    bool FindFitWindow(const CBaseEvent& candidate, int length, bool before, Window& window) const;
    void PlaceCandidate(std::unique_ptr<CBaseEvent> candidate);
    void SetLaunchNoise(int windowLength);
    // Pass 3.
    void MeasureReflectiveEvent(CBaseEvent*& event);
    // A clipped peak leaves the receiver recovering: the event ends where the trace falls no
    // faster than the fibre again, so that neither its loss nor the section after it is read on
    // the recovery. False when the event is gone.
    bool ExtendOverRecovery(CBaseEvent*& event);
    void FindSubPeaks(CBaseEvent*& event, int peak, int limit, bool after);
    void FindSubPeaksBefore(CBaseEvent*& event, int peak);
    bool AddSubPeak(CBaseEvent& event, int start, int peak, int a, int index);
    int FindLevelCrossing(int from, int limit, double level, bool forward) const;
    // Moves an event's bounds through the list (removed, changed, inserted again); false when the
    // list refused it and the event is gone.
    template <typename Change>
    bool Reinsert(CBaseEvent*& event, Change change);
    // Pass 5 to 10.
    int PeakOf(const CBaseEvent& event) const;
    bool RefineLossesScan(double threshold);
    bool IsNoiseSplice(const CBaseEvent& splice) const;
    void AdjustReflectionStarts();
    void MarkEnd(CBaseEvent& event);
    void FinalMarking();
    bool InsertEndElement(int type, int start, int end, double level);
    bool EndAtReflectiveScan();
    bool EndAtLastSample();
    bool EndDropAfterLaunch(const CBaseEvent& F, const CBaseEvent& S);
    void SetEchoFromSection(CBaseEvent& C, const CBaseEvent& B, const CBaseEvent* An, const CBaseEvent* S, double v);

    COTDRListMng* m_List = nullptr;
    EventList m_SectionSplices;       // copies of the splices found inside sections, with their cursors
    EventList m_ReflectionCandidates; // pass 2's candidates
    EventList m_SearchRegions;        // pass 4's regions
    double m_SpliceThreshold = 0.02;
    double m_ReflectanceThreshold = -72.0;
    double m_EndOfFiberThreshold = 7.0;
    double m_MinimumSpliceLoss = 0.02;
    double m_MinimumReflectance = -72.0;
    double m_EndOfFiberThresholdCopy = 7.0;
    double m_SubPeakFactor = 1.2;
    int m_ReflectionWindow = 0;
    double m_LowerSlopeBound = 0.02;
    double m_UpperSlopeBound = -0.02;
    double m_SubPeakMargin = 3.0;
    int m_EndOfAnalysis = 0;
    double m_NominalSlope = 0.0; // dB per sample, negative
};

} // namespace DuveLegacyAnalysis
