#pragma once
// A measured trace for the page tests (the converter's demonstration trace of the 25 km link,
// analysed), and a frame that records what the pages ask of it.

#include "app/Duve/pages/CDataPageHost.h"
#include "model/TraceStore/TraceStore.h"
#include "platform/controls/ControlConstants.h"
#include "platform/com/Unknown.h"

#include <functional>
#include <string>
#include <vector>

namespace pages_test {

void RegisterServers();
ComPtr<ITrace> MeasuredTrace();
ComPtr<IEventCollection> EventTable(ITrace* trace);
std::vector<double> EventPositions(ITrace* trace);
ComPtr<IPhysicalFiberSectionCharacteristics> FirstSection(ITrace* trace);
// Both directions of a pair from two copies of the measured trace, analysed together, in a
// bidirectional fibre.
ComPtr<IBidirectionalFiber> MeasuredPair();

class FakeDataHost : public CDataPageHost {
public:
    int EditTraceSettings(CWnd*, CTraceInfo& record, bool useDefaults, TraceSettingsValues& initial) override;
    int EditTolerance(CWnd*, IBidirectionalAnalysis* analysis, int) override
    {
        ++toleranceDialogs;
        if (answer == IDOK && newTolerance >= 0.0)
            analysis->put_Tolerance(newTolerance);
        return answer;
    }
    int UpdateSpanPosition(CWnd*, const std::string& start, const std::string& end, double, double) override
    {
        spanTexts.push_back(start + " / " + end);
        return answer;
    }
    void ClearZoomOnEvent() override { ++zoomClears; }
    bool ReanalyseCurrentPair() override
    {
        ++pairAnalyses;
        return sameFiberSettings;
    }
    void ShowPairPassFail() override { ++passFail; }

    // What the settings dialog does to the trace before it answers.
    std::function<void(ITrace*)> edit;
    int answer = IDOK;
    int settingsDialogs = 0;
    int toleranceDialogs = 0;
    double newTolerance = -1.0; // metres; negative: left as it was
    bool lastUseDefaults = false;
    std::vector<std::string> spanTexts;
    int zoomClears = 0;
    int pairAnalyses = 0;
    int passFail = 0;
    bool sameFiberSettings = true;
};

} // namespace pages_test
