#pragma once
// The monitor's display routines: each reads the bound instrument through its IDispatch (the
// dispatch ids of IInstrumentOrcaDispatch) and writes the display. A failing read throws a
// MonitorError, which ends the routine and the rest of the calling reaction; the reaction's trap
// (react) then shows it in the error area.

#include "app/ModuleMonitor/MonitorDisplay.h"
#include "app/ModuleMonitor/ScaleShifter.h"
#include "platform/com/ComObject.h"
#include "platform/com/VariantValue.h"
#include "platform/moniker/ProbeTypes.h"

#include <functional>
#include <optional>
#include <stdexcept>

struct MonitorError : std::runtime_error {
    MonitorError(std::string description, HRESULT number, std::string source)
        : std::runtime_error(description), number(number), source(std::move(source))
    {
    }
    HRESULT number;
    std::string source;
};

class MonitorFunctions {
public:
    MonitorFunctions(MonitorDisplay& display, IDispatch* instrument, IInstrument* state)
        : m_display(display), m_instrument(instrument), m_state(state)
    {
    }

    // The waits of the check and auto-setting reactions; tests make them instant.
    std::function<void(int milliseconds)> wait;

    // Runs one reaction, trapping its first failure into the error area.
    void react(const std::function<void()>& reaction);

    // Status display.
    void ShowInitializing();
    void ShowStateDescription();
    void ShowBusyState();
    void ShowAcquisitionStarted();
    void ShowAutoSettingsStarted();
    void ShowAutoSettingsAborted();
    void ShowAutoSettingsDone();
    void ShowFirstConnectorCheckStarted();
    void ShowFirstConnectorCheckResult();
    void ShowConfigChanged();
    void ShowRuntimeError(const MonitorError& error);
    void ShowError(const std::string& text);
    void ShowLiveFiber();
    void Acknowledge();

    // Settings and results.
    void ShowAcquisitionMode();
    void ShowAcquisitionTime();
    void ShowAcquisitionSettings();
    void ShowIor();
    void ShowRbs();
    void ShowHelix();
    void ShowSpliceLossThreshold();
    void ShowReflectanceThreshold();
    void ShowEndOfFiberDefinition();
    void ShowSaveFormat();
    void ShowOverwrite();
    void ShowIorResult(LONG trace);
    void ShowRbsResult(LONG trace);
    void ShowHelixResult(LONG trace);
    void ShowSpliceLossThresholdResult(LONG trace);
    void ShowReflectanceThresholdResult(LONG trace);
    void ShowEndOfFiberThresholdResult(LONG trace);
    void ShowTraceSettings(LONG trace);
    void ShowAutoSettingsResults();
    bool IsFileLoaded();
    bool HasNoTraces();
    void ShowLoadedFile();
    void FillTraceList();
    void ClearResults();
    void RefreshSettings();
    void ShowAll();
    // The reaction to a choice in the trace list (by the user or by a routine).
    void ActiveTraceSelected(int position);

private:
    Variant get(DISPID dispid, std::optional<LONG> trace = std::nullopt);
    double number(DISPID dispid, std::optional<LONG> trace = std::nullopt);
    LONG integer(DISPID dispid);
    void showStatus(const std::string& caption, MonitorColour colour);
    void select(LONG trace);
    void showTraceValue(LONG trace, DISPID dispid, const char* label, int decimals, const char* unit);
    std::string bestTime(double seconds);

    MonitorDisplay& m_display;
    ComPtr<IDispatch> m_instrument;
    ComPtr<IInstrument> m_state;
    ScaleShifter m_scaleShifter;
};

// "#0", "#0.0", ...: the value rounded to that many decimals.
std::string formatNumber(double value, int decimals);
