#include "modules/ModuleOrcaD/ModuleOrcaDModule.h"

#include "modules/ModuleOrcaD/CalibrationClasses.h"

namespace module_orcad {

ServerModule& serverModule()
{
    static ServerModule module;
    return module;
}

const MessageTable& messageTable()
{
    static const MessageTable table{
        {static_cast<DWORD>(kInvalidStreamFormat), "The given stream format is invalid.%0"},
        {static_cast<DWORD>(kInvalidStreamVersion), "The given stream version (%1!d!) is invalid.%0"},
        {0xC004040BU, "No activesync link is detected. The timeout is reached.%0"},
        {0xC004040CU, "The rapi server's notification is unknown.%0"},
        {0xC004040DU, "The given rapi server version is invalid.%0"},
        {0xC0047000U, "ReraDeviceError. Code:%1!08x!.%0"},
        {0xC0047001U, "Unable to find the wavelength %1!d! nm in the calibration EEPROM.%0"},
        {0xC0047002U, "Unable to find the pulse %1!d! ns in the calibration EEPROM.%0"},
        {0xC0047003U, "Unable to find the gain mode %1!d! in the calibration EEPROM.%0"},
        {0xC0047004U, "Unable to find the Tz that correspond to the code %1!x! in the calibration EEPROM.%0"},
        {0xC0047005U, "Unable to find the VAmp that correspond to the code %1!x! in the calibration EEPROM.%0"},
        {0xC0047006U, "Unable to find the fresnel correction for Tz=%1!x! and VAmp=%2!x! in the calibration EEPROM.%0"},
        {0xC0047007U, "Unable to find the APD for position %1!d! in the calibration EEPROM.%0"},
        {0xC0047008U, "Unable to find a acquisition data with GainMode=%1!d!, Wavelength=%2!d! nm, Pulse=%3!d! ns in the result trace.%0"},
        {0xC0047009U, "The range given is too long.%0"},
        {0xC004700AU, "Cannot perform this operation because the module is currently initializing.%0"},
        {0xC004700BU, "Cannot perform this operation because the module is defective.%0"},
        {0xC004700CU, "Cannot perform this operation because the module has not been initialized.%0"},
        {0xC004700DU, "Cannot perform this operation because the module has been disconnected.%0"},
        {0xC004700EU, "Cannot perform this operation because the module is currently performing another task.%0"},
        {0xC004700FU, "Cannot initialize the module because it is already intialized.%0"},
        {0xC0047010U, "Timeout waiting for DataReady.%0"},
        {0xC0047011U, "The range given is too short.%0"},
        {0xC0047012U, "Unable to find the APD gain %1!d! for APD at position %2!d! in the calibration EEPROM.%0"},
        {0xC0047013U, "No temperature calibration entry is present in the APD gain %1!d! of APD at position %2!d! in the calibration EEPROM.%0"},
        {0xC0047014U, "A Live Fiber probably occur during acquisition, disconnect the fiber and start another acquisition. \r\nIf no Live Fiber message appear, light power in the fiber was the cause of this message. \r\nAmplification chain offset adjustment %1!s! (%2!s!).%0"},
        {0xC0047015U, "A Live Fiber probably occur during acquisition, disconnect the fiber and start another acquisition. \r\nIf no Live Fiber message appear, light power in the fiber was the cause of this message. \r\nDetector offset adjustment %1!s! (%2!s!).%0"},
        {0xC0047016U, "Live fiber detected.%0"},
        {0xC0047017U, "The laser duty cycle %1!d!%% is too high. The maximum allowed is %2!d!%%.%0"},
        {0xC0047018U, "A timeout occured while waiting for a thread to quit.%0"},
        {0xC0047019U, "The physical pulsor position %1!d! in the EEPROM is invalid.%0"},
        {0xC004701AU, "There is no VFL present on this module.%0"},
        {0xC004701BU, "A timeout occured while waiting for read APD temperature done bit.%0"},
        {0xC004701CU, "All offset data transfered for gain mode %1!d! are identical.%0"},
        {0xC004701DU, "The given pulse width, %1!s! s, is wider than the maximum allowed, %2!s! s.%0"},
        {0xC004701EU, "The calibration EEPROM data is corrupt.%0"},
        {0xC004701FU, "The module at address %1!d!.%2!d!.%3!d!.%4!d! is not valid for this module controller.%0"},
        {0xC0047020U, "The APD temperature is outside of the allowed range.  Temperature read: %1!d!.%0"},
        {0xC0047021U, "Timeout occured waiting for a FIFO status bit.%0"},
        {0xC0047022U, "Not enough space in calibration EEPROM to save all datas.%0"},
        {0xC0047023U, "Communication test with the module has failed.%0"},
        {0xC0047024U, "The given APD gain, %1!s!, is too high.  Maximum gain: %2!s!.%0"},
        {0xC0047025U, "The calculated number of offset samples, %1!d!, is too low.%0"},
        {0xC0047026U, "The calculated number of offset samples (%1!d!) and trace samples (%2!d!) does not fit in module trace memory (%3!d!).%0"},
        {0xC0047027U, "Unable to read the version %1!d! of the calibration EEPROM object %2!s!.  Ensure you are using the latest software version for this module.%0"},
        {0xC0047028U, "The test of module memory has failed.%0"},
        {0xC0047029U, "The ApdTempReadRequest bit is not set.  Number of iterations remaining before timeout: %1!d!.%0"},
        {0xC004702AU, "The calculated value of ADC dither DAC (%1!d!) is out of range.%0"},
        {0xC004702BU, "The limits of the laser dither are outside of the resolution of the VLAS DAC.  Min:%1!u!  Max:%2!u!.%0"},
        {0xC004702CU, "Unable to find the pulsor for position %1!d! in the calibration EEPROM.%0"},
        {0xC004702DU, "The difference between two successive APD temperature reading is too high. Value1:%1!s!, Value2:%2!s!, Time between reading:%3!s!.%0"},
        {0xC004702EU, "At least one module registers failed the read/write test. Here is the list of registers that failed: %1!s!.%0"},
        {0xC004702FU, "Unable to write the version %1!d! of the calibration EEPROM object %2!s!.%0"},
        {0xC0047030U, "Unable to write the version %1!d! of the calibration EEPROM.%0"},
        {0xC0047031U, "Unable to write the version %1!d! of serialize stream data.%0"},
        {0xC0047032U, "Unable to read the version %1!d! of serialize stream data.%0"},
        {0xC0047033U, "There is not enough power to perform this operation.%0"},
        {0xC0047034U, "A error has been returned by a pft_XXX function.%0"},
        {0xC0047035U, "The software is not connected on the module.%0"},
        {0xC0047036U, "The ADC Dither DAC is in TriState.%0"},
    };
    return table;
}

const persistence::ServerRules& calibrationRules()
{
    // A list holds no more entries than the engine's lists, whose count is 8 bits wide; the
    // deepest tree nests a gain mode nine objects below the root.
    static const persistence::ServerRules rules{
        .messages = &messageTable(),
        .invalidStreamFormat = kInvalidStreamFormat,
        .invalidStreamVersion = kInvalidStreamVersion,
        .create = &CreateInstanceWithErrorInfo,
        .maximumListCount = 255,
        .maximumNesting = 16,
        .refusesForeignChildren = true,
        .bagSkipsEmptyEntries = false,
    };
    return rules;
}

} // namespace module_orcad
