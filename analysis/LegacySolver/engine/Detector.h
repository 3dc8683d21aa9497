#pragma once
// The detection engine of the oldest module models: finds the events of one trace on integer
// samples in 1/1024 dB (a larger value is more returned light), window by window, evaluates them
// and hands back an ordered event table.
//
// The caller runs, in this order: construct; ScanWindow until it returns true; Evaluate(1);
// ReleaseWorkBuffers; AppendFaults; destroy. Everything the engine keeps, its event table and the
// detector values included, belongs to the one object: two engines may run at once.
//
// Member names are those of the engine's description; positions are sample indexes.

#include "analysis/LegacySolver/engine/DeviationHull.h"
#include "analysis/LegacySolver/engine/EventSlot.h"
#include "analysis/LegacySolver/engine/LevelRatios.h"
#include "analysis/LegacySolver/engine/LineFit.h"
#include "analysis/LegacySolver/engine/SampleView.h"
#include "analysis/LegacySolver/engine/TraceInput.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace legacy_solver {

class ft_CL_FAULT_LIST;

class ft_CL_DETECTOR {
public:
    static constexpr int kWorkSamples = 32000;
    static constexpr int kTableSlots = 160;

    // Keeps the record (which it may change: reflectance reference, noise floor, launch
    // reflectance) and derives the detection parameters. The record's sample count must be 1 to
    // kWorkSamples and its pulse width and sampling period positive.
    explicit ft_CL_DETECTOR(ft_TRACE_INPUT& input);
    ft_CL_DETECTOR(const ft_CL_DETECTOR&) = delete;
    ft_CL_DETECTOR& operator=(const ft_CL_DETECTOR&) = delete;

    // One scan window; true once the window reached the last sample.
    bool ScanWindow();
    // Re-evaluates the records from evalFrom (final 0) or the whole table and settles the fibre
    // end, the echoes and the groups (final 1). Returns the number of records.
    int Evaluate(int final);
    void ReleaseWorkBuffers();
    void AppendFaults(ft_CL_FAULT_LIST& list) const;

    // ---- the event table
    // Adds a record at position a (with the automatic section before an event that follows an
    // event) and re-evaluates; with evaluate set, carries out the deletion the evaluation asked for.
    void AddRecord(int type, int a, float value, bool evaluate = true, int code = 2);
    // Removes record k, with pair set also the section after it, joining the sections.
    void DeleteRecord(int k, bool pair);
    void CleanUpSmallEvents();
    // 1/1024 dB per sample over the fibre sections measured so far; 0 when none.
    double AverageSectionAttenuation() const;
    int EventCount() const { return eventCount; }
    const ft_EVENT_SLOT& Event(int k) const { return events[k]; }

    // ---- measurement primitives (dB unless said otherwise)
    // The drop between the line fitted over [s1, e1] and the one over [s2, e2] at e1 (positive:
    // the level drops); mode 3 answers 0 or 99 for a change of slope. check 1 and 2 refuse a rise
    // that a bend explains; an overshoot flag asks whether the trace overshoots the fitted line.
    double Step(const SampleView& samples, int s1, int e1, int s2, int e2, int mode, bool* overshoot = nullptr,
        int check = 0) const;
    struct StepSpreadResult {
        double spread = 0.0;
        double mean = 0.0;
        bool consistent = false; // the spread does not exceed the mean's magnitude
    };
    StepSpreadResult StepSpread(int k, double reference) const;
    // How well a step of v dB over L samples at position a matches the trace: the amplitude ratio,
    // 0 when it does not match. residual and estimate receive their values when asked.
    double MatchedStep(int a, double v, int L, bool onWork, double* residual = nullptr, double* estimate = nullptr);
    struct ReflectanceQuery {
        int start = 0;
        int end = 0; // the peak is searched in [start, end)
        double threshold = 0.0;
        double floor = 0.0;          // dB, lowest base
        double base = 0.0;           // dB; 0: from the trace
        bool onWork = false;
        bool noCorrection = false;
        int deviationStart = -1;     // measures peakSpread from here when not negative
    };
    // The reflectance of the peak starting at start, 0 when there is none; sets peakLevel,
    // peakBase, peakSaturated and (with a deviation start) peakSpread.
    double Reflectance(const ReflectanceQuery& query);
    double LaunchReflectance(int a, int b) const;
    double LevelDifference(int i, int j, bool workAtI) const;
    double BlockRoughness(int a) const;

    // ---- derived parameters and the last reflectance's levels
    int PulseSamples() const { return pulseSamples; }
    int PulseSamplesWide() const { return pulseSamplesWide; }
    int FloorLevel() const { return floorLevel; }
    double SpliceStep() const { return spliceStep; }
    double PeakLevel() const { return peakLevel; }
    double PeakBase() const { return peakBase; }
    // The samples as the scan has smoothed them so far.
    const SampleView& WorkSamples() const { return work; }

private:
    // Working values of one drop detection.
    struct DropContext {
        int p = 0;
        double F1 = 0.0; // fall of the trace before p over one pulse
        int entryCandidate = 0;
        int W = 0; // search length
        int w = 0; // low count at the candidate
        int steep = 0;
        int s = 0;
        int F = 0;
        int O = 0;
        double S = 0.0, d = 0.0, r = 0.0, v = 0.0, a = 0.0, g = 0.0, q = 0.0;
    };
    struct PeakCandidate {
        int p = 0;     // scan position at entry
        int o = 0;     // offset of the rise's top from p
        int O = 0;     // the top
        int start = 0;
        double R = 0.0;
        double height = 0.0; // dB, the top as recorded
        bool gain = false;   // recorded as a gain instead
    };
    struct TailState {
        int P0 = 0; // the peak
        int L = 0;  // tail length from the scan position
        int T = 0;  // tail level
        bool steep = false;
        int height = 0; // 1/1024 dB
        double N0 = 0.0; // local noise when the tail following began
        int P = 0;       // scan position of the last step
    };
    enum class TailExit { SkipFalling, Leave };
    struct GainSearch {
        int p = 0;
        int B = 0; // window length
        int mode = 1;
        double G = 0.0; // threshold
        double F = 0.0;
        double D = 0.0;
        int J = 0; // offset of the best match
        int K = 0; // offset of the steepest rise
        int V = 0; // vote
        double bestRatio = 0.0;
        double residual = 0.0;
        double O = 0.0;
        bool overshoot = false;
    };
    struct RiseFound {
        int size = 0;
        int end = 0;
        int middle = 0;
    };
    struct Markers {
        int L1 = 0, L2 = 0, R1 = 0, R2 = 0;
        bool wideBefore = false;
        bool wideAfter = false;
    };

    // ---- set-up
    void InitialiseParameters();
    void DerivePulseLengths();
    void DeriveFloorLevel();
    int TableFloor() const;
    void DeriveSlopeBounds();
    void DeriveSpliceStep();
    void RecomputeSteps();
    // ---- the table
    ft_EVENT_SLOT& Slot(int k);
    const ft_EVENT_SLOT& Slot(int k) const;
    void GuessFibreEnd(int a);
    void AddAutomaticSection(int type, int a, int code);
    int SectionAfterLargeDrop(int a);
    void CarryOutDeletion(int type);
    void RemoveRecords(int at, int count);
    bool InsertRecords(int at, int count);
    int NewestPosition() const { return eventCount > 0 ? events[eventCount - 1].position : 0; }
    void Mark(int k) { dropIndex = k; }
    // ---- measurement helpers
    double FallPerPulse(const SampleView& samples, int a, int b) const;
    double ExpectedFall(double samples) const; // 1/1024 dB of fibre over that many samples
    double PulseMaximum(int at) const;
    bool Overshoots(const SampleView& samples, double R, const Line& before, const Line& after, int s1, int e1,
        int s2, int e2) const;
    void FillMatchBuffer(const SampleView& samples, int a, int L, int W);
    double FloorSpread(const SampleView& samples, int a, double threshold, Line& line) const;
    double PeakCorrection(double P, int peakAt, bool noCorrection) const;
    double DeviationAbout(const SampleView& samples, int t, int a);
    DeviationHull& RawHullFrom(int t);
    double LaunchBase(int a, int b) const;
    bool IsModel(int low, int high) const { return input->moduleModel >= low && input->moduleModel <= high; }
    int FitWindow() const { return 2 * pulseSamples <= 500 ? 500 : 2 * pulseSamples + 5; }
    // ---- scan driver
    void Survey();
    void SurveyRegions(const std::vector<float>& roughness);
    void RefineNoisyStart();
    void SetWindowAndSmooth(bool first);
    int WindowRoughness(bool first, int previousEnd) const;
    void SmoothRaw(int from, int to, int width);
    int StartSearch() const;
    void StartOfTrace();
    bool IsLaunchRise(int d) const;
    int TryLaunchPeak(int d);
    void ScanLoop();
    void ScanStep();
    bool EntersFibre(int p) const;
    void RecoverAfterDrop(int p);
    void UpdateReference(int p);
    int RiseThreshold(int p) const;
    bool TraceRises(int p) const;
    bool PeakAheadOfRiseTest(int p) const;
    void RunFallDetectors(int p);
    bool NoFibreAtStart() const;
    void FinishLastWindow();
    // ---- peak detection
    int DetectPeak();
    bool RiseIsNoPeak(int p, int O) const;
    int PeakStart(int p, int o, int O);
    bool WalkGoesOn(int s, int p, int h) const;
    bool HasEqualRun(int from, int to) const;
    bool DipsBelowStart(int start, int length) const;
    bool TooCloseToGain(int start, int O) const;
    int MeasurePeak(PeakCandidate& c, int N);
    bool SpreadsLikeBackscatter(int start) const;
    bool RiseIsTooSmall(int start, int rise) const;
    int RecordGainInsteadOfPeak(PeakCandidate& c);
    void FinishPeak(const PeakCandidate& c);
    int RecordPeak(int x, double R, int flag, int code);
    bool SmallPeakPasses(int x, double R, double H, double T) const;
    void RecordDropBeforePeak(int peak, double R);
    int PeakClass(int x) const;
    bool UsablePosition(int x);
    // ---- the tail of a peak
    void FollowPeakTail(bool steep, int height);
    int TailLength() const;
    void GrowTail(TailState& tail);
    void SecondReflections(TailState& tail);
    int NextFallInTail(int i, int L) const;
    bool ProbeSecondReflection(int& i, TailState& tail);
    void HandleSecondReflection(int& i, TailState& tail);
    void RecordSecondReflection(int M, TailState& tail);
    TailExit WalkOverTailDrop(const TailState& tail);
    void SkipFallingTail();
    void LeaveTail(int P0);
    // ---- drop detection
    int DetectDrop();
    int LowCount(int x) const;
    double HalfWindowFall(int at) const;
    double NoiseReflectance() const;
    bool SteepnessAllowsDrop(int p, double& F1) const;
    bool FindDropCandidate(DropContext& c);
    int BestLowCount(int p, int from, int W, int& kept, int best, bool skipAhead) const;
    int SteepestOffset(int x, int W, int& steep) const;
    bool FindFallStart(int x, int& s, int previous) const;
    int LongFallStart(int x) const;
    bool FallMayPrecedeLowCount(int x) const;
    int BlindFallStart(int x) const;
    int MeasureDrop(DropContext& c);
    bool DropIsNoStep(int x, int k, double d) const;
    bool RunLargeDropCheck();
    int FirstMeasures(DropContext& c);
    bool DropNearStart(DropContext& c);
    int FurtherMeasures(DropContext& c);
    bool HasPeakRecord() const;
    int LongStretchTest(DropContext& c);
    int MiddleOfFall(int x, int W) const;
    int LightStepStart(int x, int sign) const;
    void RecordDrop(double v, double b);
    // ---- gain detection and the other searches
    void DetectGain();
    bool MeasureGainStep(GainSearch& g);
    void FineGainSearch(GainSearch& g);
    void WalkBackOverRise(GainSearch& g) const;
    bool LookBackUnder(int p, int& J, int level) const;
    bool SettleGainStep(GainSearch& g, int previousEnd);
    bool ExtendOverRise(GainSearch& g);
    bool LookBackBelow(int y, int& e, int& h) const;
    void RecordGain(const GainSearch& g);
    void DeleteNewestGain();
    int GainOrPeak(int x, double O, bool overshoot);
    int BestReflectionStart(int x);
    int LargeDropCheck();
    RiseFound LargestRiseBefore(int x) const;
    RiseFound RiseOfPeak(int x) const;
    bool WalkBackToRiseStart(int& f, const RiseFound& rise) const;
    void MovePastLargePeak(int f, double level);
    int TailPeakSearch();
    // ---- evaluation
    Markers PlaceMarkers(int i);
    void StoreMarkers(int i, const Markers& m, double loss);
    void EvaluateDrop(int i);
    double RefineDropLoss(int i, const Markers& m, double loss, double d, bool narrow);
    void DropAfterDrop(int i, double loss, double d);
    double CheckDropAgainstLevel(int i, Markers& m, double loss, double d);
    bool SwitchSampleInside(int P, int E) const;
    void EvaluatePeak(int i);
    int AfterPeakTail(int from, int to) const;
    double PeakLossAgainstLaunch(int i, const Markers& m, double loss);
    void CheckPeakShape(int i, const Markers& m, double L0, double loss);
    double RecheckPeakReflectance(int i, const Markers& m, double R);
    void CheckFirstEvent(const Markers& m, double R);
    void MarkAroundGainSection(int i);
    void EvaluateGain(int i);
    double RefineGainLoss(int i, const Markers& m, double loss, double d);
    void CheckGainNeighbours(int i, const Markers& m, double loss);
    void CheckGainBeforeGain(int i, const Markers& m, double loss);
    void EvaluateSection(int i, bool& sectionTaken);
    void EvaluateLaunchRecord();
    double LevelCarriedToStart(int x) const;
    void RecomputeLaunchReflectance();
    void TakeSectionForLaunch(int i, bool& sectionTaken, double I0);
    void CheckSectionBetweenDropAndGain(int i);
    int SectionCheck(int k) const;
    bool PlausibleSlope(int s, int e) const;
    bool PlausibleFall(double F, int n) const;
    struct LevelSplitResult {
        double expected = 0.0; // fibre loss expected over the section, dB
        double total = 0.0;    // drop from the event before to the section's end, dB
    };
    LevelSplitResult LevelSplit(int k) const;
    // ---- fibre end
    void FinalPreStep();
    void KeepLargestDropInNoise(int s0);
    void InsertEnd(int k, int x);
    bool EndCheck(int k);
    bool SectionEndsFibre(int k);
    // What the end rules of one record look at.
    struct EndCandidate {
        const ft_EVENT_SLOT& record;
        const ft_EVENT_SLOT& top; // the record, or the first record of the clipped peak it lies on
        bool peak = false;        // top is a peak
        double reflectance = 0.0; // top's
        bool saturated = false;
        bool noiseNear = false; // the noise region starts within half a kilometre after the record
        int foot = 0;           // raw at top's foot
    };
    int EndScore(int k) const;
    bool LossTooLargeForAnEvent(const EndCandidate& c) const;
    bool FallsFromItsFoot(const EndCandidate& c) const;
    bool TraceAfterLiesUnderItsFoot(const EndCandidate& c) const;
    bool ReflectsLikeAnEnd(const EndCandidate& c) const;
    bool SectionAfterIsNoFibre(int k) const;
    bool EndConflicts(int k, int e);
    bool EarlierEndStands(int k) const;
    void ClearEnd();
    void EndCancelTest(int k);
    bool ReceiverRecoversAfterEnd() const;
    static bool SlopeUnlikeFibre(double slope, double fibre);
    bool EveryPieceFallsUnlikeFibre(int from, int to, double fibre) const;
    bool ReachesSaturation(int k) const;
    bool RecoveryOutlastsRange(int k) const;
    int ClippedPeakOf(int k) const;
    int MembersSaturated(int first, int last) const;
    bool EventsGoOnAfter(int k) const;
    bool EndIsKept(int k) const;
    void SetNoFibre();
    void FinalDecisions();
    int FirstEndOfRange() const;
    bool NoFibreTest() const;
    void DeclareNoFibre();
    void SearchEndFromBack(int q0, bool& reachedStart);
    void KeepFinalPeaks(int q0);
    void SettleAfterEnd();
    void SettleWithoutEnd();
    void MarkEchoes();
    // ---- groups
    bool IsReflectiveFamily(int type) const;
    double RecordReflectance(int k, double threshold, double base);
    void FormGroups(int q0);
    bool MergeSection(int j, bool& launchRederived);
    bool LaunchDeadZone(bool& launchRederived);
    bool SplitTest(int j, bool launchRederived);
    bool LevelShowsBetweenLightPulses(int j) const;
    bool TraceSettledBetween(int from, int to, double spread) const;
    void StartSectionAfterLightPulse(int j);
    int LightPulseEnd(int k) const;
    void CarryLevelAcross(int j);
    void MergeGroup(int j, int& q0);
    void ExtendGroup(int j);
    void InsertCloser(int j, int& q0);
    double CloserLoss(int l2, int end) const;

    ft_TRACE_INPUT* input;
    int sampleCount = 0;
    std::vector<std::uint16_t> workBuffer;
    SampleSums rawSums;
    SampleSums workSums; // taken again from each stretch the scan smooths
    SampleView raw;
    SampleView work;
    // The hulls of the raw samples from the latest deviation starts, the newest last; held by
    // pointer, since they move in the list at every use.
    std::vector<std::unique_ptr<DeviationHull>> rawHulls;
    LevelRatios levelRatios;
    double k10 = 0.0; // samples in 10 µs of round trip, unrounded

    int eventCount = 0;
    int evalFrom = 1;
    std::array<ft_EVENT_SLOT, kTableSlots> events{};
    int pulseSamples = 0;
    int pulseSamplesWide = 0;
    // The light pulse's own length in samples, before the least lengths of the detection.
    int lightPulseSamples = 0;
    int scanPulseSamples = 0;
    int kmSamples = 0;
    int floorLevel = 0;
    float slopePerPulse = 0.0f;
    float slopePerSample = 0.0f;
    float slopeMin = 0.0f;
    float slopeMax = 0.0f;
    int referenceLevel = 0;
    float referenceSpread = 0.0f;
    int referenceSample = 0;
    float stepPerPulse = 0.0f;
    float stepPerSample = 0.0f;
    float stepPlus3 = 0.0f;
    float spliceStep = 0.0f;
    float spliceStep1024 = 0.0f;
    int lastSectionPos = 0;
    int roughFrom = 0;
    int noisyFrom = 0;
    int scanPos = 0;
    int previousCandidate = 0;
    int fibreEndGuess = 0;
    int candidatePos = 0;
    int windowEnd = 0;
    int dropIndex = 0;
    int dropLimit = 0x7FFF;
    int lastReflectivePos = 0;
    int lastPeakPos = 0;
    bool referenceTaken = false;
    int gainSearchEnd = 0;
    int gainSearchedTo = 0;
    int lastGainPos = 0;
    float noiseHere = 0.0f;
    int firstGoodBlock = 0;
    int afterDrop = 1;
    int peakTailEnd = 0;
    int lastBigDropPos = 0;
    int decayLen = 0;
    int fitLen = 0;
    int endIndex = 0;
    int noiseFrom = 0;
    std::uint8_t inFibre = 0;
    int scanStart = 0;
    int recoveryFrom = 0;
    int lastIndex = 0;
    float halfKmSlope = 0.0f;
    float slopeLow = 0.0f;
    float slopeHigh = 0.0f;
    std::vector<float> fitBuffer;
    float backscatterLevel = 0.0f;
    int endScore = 0;
    bool strongReflectionSeen = false;
    bool referenceMeasured = false;
    float groupReferenceLevel = 0.0f;
    float peakLevel = 0.0f;
    float peakBase = 0.0f;
    float peakSpread = 0.0f;
    int peakSaturated = 0;
    int startIndex = 0;
    ft_EVENT_SLOT scratchSlot; // what an index outside the table reads and writes
    // 1 while the large-drop check or the gain-or-peak test runs.
    int detectorFlag = 0;
    // 1024 × the size of the newest gain.
    int gainDepth = 0;
};

} // namespace legacy_solver
