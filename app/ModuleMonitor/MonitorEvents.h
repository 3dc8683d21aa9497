#pragma once
// The monitor's reactions to the instrument's events, each under the reaction trap, followed by
// `shown` (the window puts the result on screen). The 27 events without a reaction change
// nothing.

#include "app/ModuleMonitor/MonitorFunctions.h"
#include "instrument/InstrumentOrca/InstrumentInterfaces.h"
#include "platform/dispatch/DispatchSink.h"

using MonitorEventSink = DispatchSink<instrument_orca::_IInstrumentOrcaEvents>;

void connectMonitorReactions(MonitorEventSink& sink, MonitorFunctions& functions, std::function<void()> shown);

// The text the Error event puts into the error area.
std::string errorEventText(const EventArgs& args);
