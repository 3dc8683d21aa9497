#pragma once
// What sits in one newer-family position of the simulated platform: its register layout and
// identity, its factory calibration, the link on its port, its analogue behaviour (temperatures,
// dark level, noise) and the faults it shows.

#include "platform/modulebus/ModuleAddress.h"
#include "platform/modulebus/NewerCalibration.h"
#include "platform/simulation/Link.h"

#include <cstdint>
#include <string>

namespace modulebus {

enum class NewerBusLayout { ByteIndex, WordIndex };

struct NewerModuleFaults {
    bool blankEeprom = false;          // the calibration memory was never written: it reads all 0xFF
    bool sensorNeverCompletes = false; // neither temperature sensor ever reports done
    bool neverReady = false;           // acquisitions start and never show data ready
    bool locatorFailsOnce = false;     // the platform's locator refuses this position the first time
    bool liveFibre = false;            // another source lights the fibre
    bool disconnected = false;         // every bus access fails

    bool operator==(const NewerModuleFaults&) const = default;
};

struct NewerModuleSetup {
    ModuleAddress address;
    NewerBusLayout layout = NewerBusLayout::ByteIndex;
    std::uint8_t signature1 = 0xAA;
    std::uint8_t signature2 = 0x55;
    std::uint16_t plid = 200;
    std::uint16_t fpgaVersion = 0x2100;
    NewerCalibration calibration;
    std::uint32_t eepromCapacity = 16384; // bytes
    std::string linkName = "span-25km";
    simulation::Link link;
    double apdTemperature = 25.0;   // degrees C at the APD's thermistor
    double boardTemperature = 30.0; // degrees C at the built-in sensor
    double apdDarkCurrent = 2e-9;   // A before the APD's multiplication
    double adcOffsetError = 0.004;  // V by which the converter's zero differs from its calibration
    double adcNoise = 0.8;          // rms converter steps of one shot
    double foreignPower = 2e-6;     // W of foreign light on the APD when the fibre is live
    std::uint64_t seed = 1;
    NewerModuleFaults faults;
};

// A newer-family module in slot 2 on the shipped span-25km link, byte-index layout.
NewerModuleSetup defaultNewerModuleSetup();

} // namespace modulebus
