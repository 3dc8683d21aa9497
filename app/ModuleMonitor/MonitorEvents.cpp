#include "app/ModuleMonitor/MonitorEvents.h"

#include "platform/dispatch/EventArgs.h"

namespace {

// Dispatch ids of the events the monitor reacts to.
enum : DISPID {
    kError = 1,
    kInitDone = 2,
    kFirstConnectorCheckFailed = 3,
    kFirstConnectorCheckPass = 4,
    kAcquisitionStarted = 5,
    kAcquisitionCompleted = 7,
    kAutoSettingsWorkingAt = 10,
    kAutoSettingsCompleted = 11,
    kAutoSettingsAborted = 12,
    kLiveFiberDetected = 13,
    kAutoSettingsStarted = 14,
    kFirstConnectorCheckStarted = 15,
    kConfigChanged = 16,
    kAcquisitionConfigTimeChanged = 23,
    kAcquisitionConfigSettingsChanged = 27,
    kAnalysisConfigIorChanged = 28,
    kAnalysisConfigRbsChanged = 29,
    kAnalysisConfigHelixChanged = 30,
    kAnalysisResultIorChanged = 31,
    kAnalysisResultHelixChanged = 32,
    kAnalysisResultRbsChanged = 33,
    kFileLoaded = 34,
    kSaveFormatChanged = 35,
    kDispatchAcquisitionConfigModeChanged = 36,
    kOverwriteFileChanged = 37,
    kEndOfFiberDefinitionChanged = 50,
    kAnalysisConfigSpliceLossThresholdChanged = 54,
    kAnalysisConfigReflectanceThresholdChanged = 55,
    kAnalysisResultSpliceLossThresholdChanged = 56,
    kAnalysisResultReflectanceThresholdChanged = 57,
    kAnalysisResultEndOfFiberThresholdChanged = 58,
};

} // namespace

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
    auto waitThen = [&f](int milliseconds, void (MonitorFunctions::*routine)()) {
        return [&f, milliseconds, routine](const EventArgs&) {
            if (f.wait)
                f.wait(milliseconds);
            (f.*routine)();
        };
    };

    on(kError, [&f](const EventArgs& args) { f.ShowError(errorEventText(args)); });
    plain(kInitDone, &MonitorFunctions::RefreshSettings, f);
    on(kFirstConnectorCheckFailed, waitThen(2000, &MonitorFunctions::ShowFirstConnectorCheckResult));
    on(kFirstConnectorCheckPass, waitThen(1500, &MonitorFunctions::ShowFirstConnectorCheckResult));
    plain(kAcquisitionStarted, &MonitorFunctions::ShowAcquisitionStarted, f);
    plain(kAcquisitionCompleted, &MonitorFunctions::FillTraceList, f);
    plain(kAutoSettingsWorkingAt, &MonitorFunctions::ShowAcquisitionSettings, f);
    on(kAutoSettingsCompleted, waitThen(1500, &MonitorFunctions::ShowAutoSettingsDone));
    plain(kAutoSettingsAborted, &MonitorFunctions::ShowAutoSettingsAborted, f);
    plain(kLiveFiberDetected, &MonitorFunctions::ShowLiveFiber, f);
    plain(kAutoSettingsStarted, &MonitorFunctions::ShowAutoSettingsStarted, f);
    plain(kFirstConnectorCheckStarted, &MonitorFunctions::ShowFirstConnectorCheckStarted, f);
    plain(kConfigChanged, &MonitorFunctions::ShowConfigChanged, f);
    plain(kAcquisitionConfigTimeChanged, &MonitorFunctions::ShowAcquisitionTime, f);
    plain(kAcquisitionConfigSettingsChanged, &MonitorFunctions::ShowAcquisitionSettings, f);
    plain(kAnalysisConfigIorChanged, &MonitorFunctions::ShowIor, f);
    plain(kAnalysisConfigRbsChanged, &MonitorFunctions::ShowRbs, f);
    plain(kAnalysisConfigHelixChanged, &MonitorFunctions::ShowHelix, f);
    perTrace(kAnalysisResultIorChanged, &MonitorFunctions::ShowIorResult, f);
    perTrace(kAnalysisResultHelixChanged, &MonitorFunctions::ShowHelixResult, f);
    perTrace(kAnalysisResultRbsChanged, &MonitorFunctions::ShowRbsResult, f);
    on(kFileLoaded, [&f](const EventArgs&) {
        f.ShowLoadedFile();
        f.FillTraceList();
    });
    plain(kSaveFormatChanged, &MonitorFunctions::ShowSaveFormat, f);
    plain(kDispatchAcquisitionConfigModeChanged, &MonitorFunctions::ShowAcquisitionMode, f);
    plain(kOverwriteFileChanged, &MonitorFunctions::ShowOverwrite, f);
    plain(kEndOfFiberDefinitionChanged, &MonitorFunctions::ShowEndOfFiberDefinition, f);
    plain(kAnalysisConfigSpliceLossThresholdChanged, &MonitorFunctions::ShowSpliceLossThreshold, f);
    plain(kAnalysisConfigReflectanceThresholdChanged, &MonitorFunctions::ShowReflectanceThreshold, f);
    perTrace(kAnalysisResultSpliceLossThresholdChanged, &MonitorFunctions::ShowSpliceLossThresholdResult, f);
    perTrace(kAnalysisResultReflectanceThresholdChanged, &MonitorFunctions::ShowReflectanceThresholdResult, f);
    perTrace(kAnalysisResultEndOfFiberThresholdChanged, &MonitorFunctions::ShowEndOfFiberThresholdResult, f);
}
