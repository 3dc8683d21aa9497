/*
 * Wires instrument events to the routines of MonitorFunctions and builds the error area's text for
 * the Error event. An arriving event runs its routine under react, so a failed property read
 * becomes error text, and then calls shown. Small adapters fit the routines to the sink: some
 * ignore the arguments, some take a trace number from argument 0, some pause first. The handlers
 * hold a reference to the functions object, which has to outlive them.
 */
#include "app/ModuleMonitor/MonitorEvents.h"

#include "instrument/InstrumentOrca/InstrumentInterfacesDispids.h"
#include "platform/dispatch/EventArgs.h"

namespace events = instrument_orca::dispid::_IInstrumentOrcaEvents;

// Arguments are picked by position, and the positions do not follow the order of the text: 3, 2,
// 1, 6, then 0. Arguments 4 and 5 are not shown. Lines end in CR LF, as a multi-line edit control
// needs.
std::string errorEventText(const EventArgs& args)
{
    return "Description: " + args.toBstr(3).utf8() + "\r\nNumber: " + std::to_string(args.toLong(2))
        + "\r\nSource: " + args.toBstr(1).utf8() + "\r\nInterface: " + args.toBstr(6).utf8()
        + "\r\nAdditional Information: " + args.toBstr(0).utf8() + "\r\n";
}

void connectMonitorReactions(MonitorEventSink& sink, MonitorFunctions& functions, std::function<void()> shown)
{
    auto& f = functions;
    // Each reaction runs to its end (or its first failure) before the window shows it.
    auto on = [&sink, &f, shown](DISPID dispid, std::function<void(const EventArgs&)> reaction) {
        // shown is copied into the handler and runs even after a failed reaction, because react
        // has by then put the error into the display state.
        sink.on(dispid, [&f, shown, reaction](const EventArgs& args) {
            f.react([&] { reaction(args); });
            if (shown)
                shown();
        });
    };
    auto plain = [&on](DISPID dispid, void (MonitorFunctions::*routine)(), MonitorFunctions& target) {
        on(dispid, [&target, routine](const EventArgs&) { (target.*routine)(); });
    };
    auto perTrace = [&on](DISPID dispid, void (MonitorFunctions::*routine)(LONG), MonitorFunctions& target) {
        on(dispid, [&target, routine](const EventArgs& args) { (target.*routine)(args.toLong(0)); });
    };
    // The pause sits inside the reaction, ahead of the routine, so the "in progress" status stays
    // up for that time before the routine hides it. Without a wait function the routine runs at
    // once.
    auto waitThen = [&f](int milliseconds, void (MonitorFunctions::*routine)()) {
        return [&f, milliseconds, routine](const EventArgs&) {
            if (f.wait)
                f.wait(milliseconds);
            (f.*routine)();
        };
    };

    on(events::Error, [&f](const EventArgs& args) { f.ShowError(errorEventText(args)); });
    plain(events::InitDone, &MonitorFunctions::RefreshSettings, f);
    // Pass and fail share one routine: it reads the outcome back from the instrument and does not
    // rely on which event came.
    on(events::FirstConnectorCheckFailed, waitThen(2000, &MonitorFunctions::ShowFirstConnectorCheckResult));
    on(events::FirstConnectorCheckPass, waitThen(1500, &MonitorFunctions::ShowFirstConnectorCheckResult));
    plain(events::AcquisitionStarted, &MonitorFunctions::ShowAcquisitionStarted, f);
    plain(events::AcquisitionCompleted, &MonitorFunctions::FillTraceList, f);
    plain(events::AutoSettingsWorkingAt, &MonitorFunctions::ShowAcquisitionSettings, f);
    on(events::AutoSettingsCompleted, waitThen(1500, &MonitorFunctions::ShowAutoSettingsDone));
    plain(events::AutoSettingsAborted, &MonitorFunctions::ShowAutoSettingsAborted, f);
    plain(events::LiveFiberDetected, &MonitorFunctions::ShowLiveFiber, f);
    plain(events::AutoSettingsStarted, &MonitorFunctions::ShowAutoSettingsStarted, f);
    plain(events::FirstConnectorCheckStarted, &MonitorFunctions::ShowFirstConnectorCheckStarted, f);
    plain(events::ConfigChanged, &MonitorFunctions::ShowConfigChanged, f);
    plain(events::AcquisitionConfigTimeChanged, &MonitorFunctions::ShowAcquisitionTime, f);
    plain(events::AcquisitionConfigSettingsChanged, &MonitorFunctions::ShowAcquisitionSettings, f);
    plain(events::AnalysisConfigIorChanged, &MonitorFunctions::ShowIor, f);
    plain(events::AnalysisConfigRbsChanged, &MonitorFunctions::ShowRbs, f);
    plain(events::AnalysisConfigHelixChanged, &MonitorFunctions::ShowHelix, f);
    perTrace(events::AnalysisResultIorChanged, &MonitorFunctions::ShowIorResult, f);
    perTrace(events::AnalysisResultHelixChanged, &MonitorFunctions::ShowHelixResult, f);
    perTrace(events::AnalysisResultRbsChanged, &MonitorFunctions::ShowRbsResult, f);
    // The path is drawn first, so it is already in the display if filling the list fails;
    // FillTraceList leaves the path alone.
    on(events::FileLoaded, [&f](const EventArgs&) {
        f.ShowLoadedFile();
        f.FillTraceList();
    });
    plain(events::SaveFormatChanged, &MonitorFunctions::ShowSaveFormat, f);
    plain(events::DispatchAcquisitionConfigModeChanged, &MonitorFunctions::ShowAcquisitionMode, f);
    plain(events::OverwriteFileChanged, &MonitorFunctions::ShowOverwrite, f);
    plain(events::EndOfFiberDefinitionChanged, &MonitorFunctions::ShowEndOfFiberDefinition, f);
    plain(events::AnalysisConfigSpliceLossThresholdChanged, &MonitorFunctions::ShowSpliceLossThreshold, f);
    plain(events::AnalysisConfigReflectanceThresholdChanged, &MonitorFunctions::ShowReflectanceThreshold, f);
    perTrace(events::AnalysisResultSpliceLossThresholdChanged, &MonitorFunctions::ShowSpliceLossThresholdResult, f);
    perTrace(events::AnalysisResultReflectanceThresholdChanged, &MonitorFunctions::ShowReflectanceThresholdResult, f);
    perTrace(events::AnalysisResultEndOfFiberThresholdChanged, &MonitorFunctions::ShowEndOfFiberThresholdResult, f);
}
