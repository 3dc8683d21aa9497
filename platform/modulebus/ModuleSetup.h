#pragma once
// What sits where on the simulated platform: each module's identity, calibration, the link on its
// port, its analogue behaviour and the faults it shows.

#include "platform/modulebus/CalibrationData.h"
#include "platform/modulebus/ModuleAddress.h"
#include "platform/modulebus/NewerModuleSetup.h"
#include "platform/modulebus/OpticalSwitchSetup.h"
#include "platform/simulation/Link.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace modulebus {

struct ModuleFaults {
    bool lightInFibre = false;  // another source lights the fibre
    bool deadLaser = false;     // no laser emits
    bool offsetStuck = false;   // the dark level ignores the offset converter
    bool neverReady = false;    // cycles start and never complete
    bool disconnected = false;  // every bus access fails

    bool operator==(const ModuleFaults&) const = default;
};

struct ModuleSetup {
    ModuleAddress address;
    std::uint16_t busIdentifier = 5084;
    std::string serialNumber = "ORC0421337";
    std::string name = "DUVE Module";
    std::string type = "SM 1310/1550";
    CalibrationData calibration;
    std::string linkName = "span-25km";
    simulation::Link link;
    double noise = 8.0;          // rms counts of one shot
    double darkLevel = 600.0;    // counts of one shot at offset converter 2048
    double offsetSlope = 0.5;    // counts by which one converter step lowers the dark level
    double lightLevel = 30.0;    // dB on the trace axis of the foreign light, when present
    std::uint64_t seed = 1;
    ModuleFaults faults;
};

struct PlatformConfig {
    std::vector<ModuleSetup> modules;
    std::vector<NewerModuleSetup> newerModules;
    std::vector<OpticalSwitchSetup> switches;
    // Where controllers write their diagnostic files; empty: the platform names none.
    std::filesystem::path diagnosticsFolder;
    double clockSpeed = 1.0;
    // Power the platform grants usage records: the second amounts of the open records add up to at most this.
    std::uint32_t powerBudget = 60000;
};

// One model-142 module (bus identifier 5084, calibration layout A, 1310 and 1550 nm) in slot 1 on
// the shipped span-25km link.
PlatformConfig defaultPlatformConfig();
ModuleSetup defaultModuleSetup();

} // namespace modulebus
