#pragma once
// Which side buttons the operator may use: the rights the shell keeps for the user (no password
// is compared here, the values are read as stored) combined with the frame's state.

#include "app/Duve/frame/CXQvtButtonBar.h"

#include <array>
#include <optional>

// The rights under "SOFTWARE\Rera\SHELL\1.0\PASSWORD" of the current user; each value is compared
// exactly, so a lower-case "a" is no level A.
struct UserRights {
    bool passwordOn = false;
    bool levelA = true;
    bool settingsAllowed = false;
    bool exitAllowed = false;

    static UserRights Read();
    // A protected user below level A keeps the setup only with the right to change settings, and
    // the way out only with the right to exit.
    bool SetupLocked() const { return passwordOn && !levelA && !settingsAllowed; }
    bool ExitLocked() const { return passwordOn && !levelA && !exitAllowed; }
};

struct SideBarFacts {
    bool instrumentBound = false;
    bool initDone = false;
    // Neither the start nor the real-time button shows its running face.
    bool idle = true;
    bool templateMode = false;
    int documents = 0;
    // The current trace exists and is shown.
    bool traceVisible = false;
    // The trace's rights include saving.
    bool savePermitted = false;
    bool traceRealTime = false;
    bool fiberSelected = false;
    // A stop tapped waits for the run to end (the instrument may take seconds over it): no button
    // takes a tap meanwhile, Start and Exit included.
    bool stopping = false;
};

struct SideBarEnabling {
    // Empty: the rights leave that button as it is.
    std::array<std::optional<bool>, side_bar::kCount> enabled{};
    // Exit disabled and the system menu's Close greyed; nothing here turns them back on.
    bool lockExit = false;
};

SideBarEnabling SideBarFor(const SideBarFacts& facts, const UserRights& rights);

// What decides the real-time button.
struct RealTimeButtonFacts {
    // The automatic test mode has no real-time acquisition.
    bool autoMode = false;
    // An instrument is available and has initialised.
    bool instrumentReady = false;
    // The current settings' wavelength has no range chosen (outside the template mode).
    bool rangeMissing = false;
    bool measurementRuns = false;
    bool realTimeRuns = false;
    // The light-source page is shown.
    bool sourceView = false;
};

// Empty: left as it is.
struct RealTimeButtonState {
    std::optional<bool> shown;
    std::optional<bool> enabled;
};

RealTimeButtonState RealTimeButtonFor(const RealTimeButtonFacts& facts);
