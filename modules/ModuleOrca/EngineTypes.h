#pragma once
// The values the acquisition controller and the module class share: worker commands, operation
// kinds, status codes and the notifications posted to the module class's hidden window. The
// numbers are fixed: the worker switches on them and the window procedure dispatches on them.

#include <cstdint>

namespace module_orca {

enum class EngineCommand : std::uint16_t {
    Initialization = 0,
    Idle = 1,
    Suspended = 2,
    AutoSettings = 3,
    DuveAcquisition = 4,
    Locator = 5,
    LaserSource = 6,
    Exit = 7,
    FirstConnectorCheck = 8,
    NotStarted = 9,
    Start = 10,
};

enum class EngineOperation : std::uint16_t {
    DuveAcquisition = 0,
    LaserSource2kHz = 1,
    LaserSourceCw = 2,
    LaserSource1kHz = 3,
    AutoSettings = 5,
    LocatorSteady = 6,
    LocatorBlink = 7,
    FirstConnectorCheck = 11,
};

inline constexpr std::uint16_t kHighestOperation = 12;

using EngineStatus = std::uint16_t;

namespace status {
inline constexpr EngineStatus kSuccess = 3101;
inline constexpr EngineStatus kThreadStarted = 3107;
inline constexpr EngineStatus kReadBack = 3006;
inline constexpr EngineStatus kAverageCountRefused = 3017;
inline constexpr EngineStatus kOffset = 3019;
inline constexpr EngineStatus kBias = 3022;
inline constexpr EngineStatus kLaserCheck = 3023;
inline constexpr EngineStatus kLightInFibre = 3026;
inline constexpr EngineStatus kRegisterAccess = 3027;
inline constexpr EngineStatus kNotEnoughPower = 3030;
// The module gave no data where a measurement needed it.
inline constexpr EngineStatus kNoData = 3031;
inline constexpr EngineStatus kThreadNotCreated = 3112;
inline constexpr EngineStatus kAbandonedForLight = 3113;
inline constexpr EngineStatus kAverageCountTooLarge = 55550;
// Not a status of the hardware: the usual status helpers return these as ints, below any status.
inline constexpr int kClampedLow = 1;
inline constexpr int kClampedHigh = 2;
} // namespace status

// Window messages posted (3220: sent) by the controller to the module class's hidden window.
namespace notification {
inline constexpr unsigned kRegisterTestBegins = 3200;
inline constexpr unsigned kRegisterTestPassed = 3201;
inline constexpr unsigned kGainSweepBegins = 3202;
inline constexpr unsigned kGainSweepDone = 3203;
inline constexpr unsigned kInitProgress = 3204;
inline constexpr unsigned kInitSucceeded = 3205;
inline constexpr unsigned kInitFailed = 3206;
inline constexpr unsigned kNewData = 3208;
inline constexpr unsigned kActivityTick = 3210;
inline constexpr unsigned kOperationEnded = 3211;
inline constexpr unsigned kLightDetected = 3212;
inline constexpr unsigned kAutoSettingsWorking = 3213;
inline constexpr unsigned kAutoSettingsFound = 3214;
inline constexpr unsigned kAutoSettingsNoResult = 3215;
inline constexpr unsigned kConnectorCheckFailed = 3216;
inline constexpr unsigned kConnectorCheckPassed = 3217;
// An acquisition, automatic settings or first-connector check could not measure: wParam the
// status. The worker ends the operation right after.
inline constexpr unsigned kOperationFailed = 3218;
inline constexpr unsigned kPlatformCallFailed = 3220;
} // namespace notification

// Gain kinds of a round: 1 low, 2 normal, 4 high gain.
inline constexpr int kLowGain = 1;
inline constexpr int kNormalGain = 2;
inline constexpr int kHighGain = 4;

// Models 150, 151, 153 and 154: the reduced family, which never powers down by inactivity, skips
// the live-fibre test and averages a count given by the caller.
inline bool isReducedFamily(std::uint16_t model)
{
    return model == 150 || model == 151 || model == 153 || model == 154;
}

} // namespace module_orca
