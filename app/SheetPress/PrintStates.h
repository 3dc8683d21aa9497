#pragma once
// The print states: window messages posted to the registered window with both parameters 0.

namespace shp {

enum PrintState : int {
    PS_UNREGISTERED = 1346,
    PS_READY = 1347,
    PS_PRINTING = 1348,
    PS_STOPPED = 1349,
    PS_PRINTER_FAILED = 1350,
    PS_ALL_DONE = 1351,
    PS_COMPOSE_FAILED = 1353,
};

// A stop, a printer failure or a composition failure ends the rest of the job.
inline bool IsJobEnding(int state)
{
    return state == PS_STOPPED || state == PS_PRINTER_FAILED || state == PS_COMPOSE_FAILED;
}

} // namespace shp
