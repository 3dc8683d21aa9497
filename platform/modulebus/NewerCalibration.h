#pragma once
// What a newer-family module's calibration memory describes, as the factory measured it: the
// acquisition board, the receiver chain (ADC, DACs, transimpedance and amplifier stages, APDs with
// their gains by temperature), the pulse drivers with their lasers, pulses and gain modes, and the
// optical section. The simulated module computes its calibration image from it and behaves as it
// says. Units: seconds, volts, amperes, watts, ohms, hertz, metres; levels in dB.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace modulebus {

struct NewerSupplyCurrent {
    double current12P = 0.0, current12N = 0.0, current5 = 0.0, current3 = 0.0;
    double powerUpDelay = 0.0, powerDownDelay = 0.0;
};

struct NewerTz {
    std::uint8_t code = 0;
    double feedbackResistor = 0.0;
    double saturation = 0.0;
    double bandwidth = 0.0;
    double noiseDensity = 0.0; // V/sqrt(Hz)
    std::int16_t deppMinimum = 0;
    double apdNodeOffset = 0.0;
};

struct NewerVamp {
    std::uint8_t code = 0;
    double gain = 0.0;
    double saturation = 0.0;
    double delay = 0.0;
    double bandwidth = 0.0;
};

struct NewerTemperaturePoint {
    std::int16_t vapdCode = 0;
    std::int8_t temperature = 0; // degrees C
};

struct NewerApdGain {
    double gain = 0.0;
    int status = 1; // passed
    std::vector<NewerTemperaturePoint> points;
};

struct NewerThermistor {
    double pullUpResistor = 10000.0;
    double nominalResistance = 10000.0;
    double nominalTemperature = 25.0;
    double beta = 3950.0;
};

struct NewerApd {
    std::uint8_t position = 1;
    std::uint32_t identifier = 1;
    std::uint8_t fiberCode = 0;
    std::uint8_t vapdScale = 1;
    double minimumMonitoringFrequency = 0.5;
    std::uint8_t powerMeterTzCode = 0;
    std::uint8_t powerMeterVampCode = 0;
    double powerMeterGainLow = 2.0;
    double powerMeterGainHigh = 10.0;
    double powerMeterOffset = 0.0;
    int powerMeterStatus = 1;
    double liveFiberThreshold = 1e-7;
    double fiberLength = 15.0;
    double temperatureCoefficient = 0.2; // % per degree
    double maximumGain = 30.0;
    double vbr = 45.0;                   // V at 25 degrees
    double response1310 = 0.9;           // A/W
    double response850 = 0.2;
    double maximumPowerBeforeOscillation = 9e-5;
    bool permanentTzConnection = false;
    double saturationCurrent = 1e-3;
    std::vector<NewerApdGain> gains;
    std::optional<NewerThermistor> thermistor;
};

struct NewerGainMode {
    int gainMode = 1;
    std::uint8_t tzCode = 0;
    std::uint8_t vampCode = 0;
    double apdGain = 0.0;
    double highBandwidthFilter = 0.0;
    double lowBandwidthFilter = 0.0;
    double fresnelCorrection = 0.0;
};

struct NewerPulse {
    double width = 0.0;
    double incidentApdPower = 0.0; // W of backscatter on the APD at the connector
    double normalizationExponent = 0.0;
    double opticalPulseCalibration = 0.0;
    double minimumRange = 0.0; // s of round trip
    double maximumRange = 0.0;
    std::int8_t maximumReflectance = 0;
    std::vector<NewerGainMode> gainModes;
};

struct NewerFresnelCorrection {
    std::uint8_t tzCode = 0;
    std::uint8_t vampCode = 0;
    double value = 0.0;
};

struct NewerLaser {
    std::uint32_t identifier = 1;
    double wavelength = 1310e-9;
    std::uint8_t fiberCode = 0;
    int powerLevel = 2;
    int connectorType = 1;
    double maxDutyCycle = 0.5;
    double maxPulseWidth = 20e-6;
    double cwModeDutyCycle = 0.5;
    double cwModePulse = 1e-6;
    double iop = 0.5;
    double vForward = 1.5;
    double peakPower = 0.05;
    double laserReflectance = -40.0;
    bool tecPresent = false;
    std::uint8_t apdPosition = 1;
    double riseTime = 2e-9;
    double fallTime = 3e-9;
    double laserResistance = 2.0;
    double ith = 0.02;
    double maximumIop = 4.0;
    std::vector<NewerPulse> pulses;
    std::vector<NewerFresnelCorrection> fresnelCorrections;
};

struct NewerPulsor {
    std::uint8_t position = 1;
    double resistorValue = 10.0;
    std::optional<NewerLaser> laser;
    double timeToOutputConnector = 1e-7;
};

struct NewerVfl {
    int calibrationStatus = 1;
    std::int16_t dacCode = 2000;
    NewerSupplyCurrent supplyCurrent;
};

struct NewerCalibration {
    std::string modelName = "DUVE SM 1310/1550";
    std::string supportedFiberCodes = "B";
    std::string pcbVersion = "A1";
    std::string pcbSerialNumber = "PCB0042";
    std::string productSerialNumber = "ORD0420001";
    std::string productVersion = "B2";
    int boxType = 2;
    int developmentPhase = 3;

    // Acquisition board.
    std::uint8_t memoryDepth = 17;
    std::uint8_t baseSumBits = 16;
    std::uint8_t phasesDcmResolution = 8;
    std::uint16_t frameOverhead = 16;
    std::uint16_t acquisitionOverhead = 64;
    double dcmStepMeanSetupTime = 1e-6;
    double dacAdcDitherAccessTime = 1e-6;
    double pwcPeriod = 2.5e-8;
    double pwfC0 = 1e-10;
    double pwfC1 = 1e-10;
    std::uint32_t fpgaVersionAtCalibration = 0x2100;
    NewerSupplyCurrent numericSupply;

    // Receiver.
    std::uint8_t hsAdcResolution = 12;
    double hsAdcSamplingRate = 40e6;
    double hsAdcC0 = 0.0;
    double hsAdcC1 = 0.000488;
    double hsAdcOffsetTarget = 0.1;
    double idarkAdjustTzOutThreshold = 0.02;
    std::uint8_t adcDitherDacResolution = 12;
    double adcDitherDacC0 = 0.0;
    double adcDitherDacC1 = 0.00061;
    double adcDitherDacDelay = 5e-9;
    std::uint8_t idarkDacResolution = 0; // 0: no dark-current DAC
    double idarkDacC0 = 0.0;
    double idarkDacC1 = 0.0;
    std::uint8_t vapdDacResolution = 12;
    double vapdDacC0 = 0.0;
    double vapdDacC1 = 0.02;
    double vapdDacDelay = 1e-6;
    NewerSupplyCurrent vapdSupply;
    double apdTemperatureC0 = 0.0;
    double apdTemperatureC1 = 0.0625;
    double chainSelectionDelay = 0.01;
    double maxLargeDitherAmplitude = 0.05;
    std::int16_t dPAQ = 8;
    std::int16_t dEPP = 16;
    std::int16_t minimumEPP = 64;
    std::int16_t EPPd = 8;
    std::vector<NewerTz> tzs;
    std::vector<NewerVamp> vamps;
    std::vector<NewerApd> apds;
    NewerVamp vampInv;
    double ampPowerUpDelay = 0.002;
    double ampPowerDownDelay = 20.0;
    double apdGainSelectionDelay = 0.05;

    // Transmitter.
    std::uint8_t vlasDacResolution = 12;
    double vlasDacC0 = 0.0;
    double vlasDacC1 = 0.005;
    double vlasDacDelay = 1e-6;
    double vlasBleedDelay = 0.05;
    std::optional<NewerVfl> vfl;
    std::vector<NewerPulsor> pulsors;
    NewerSupplyCurrent vlasSupply;
    NewerSupplyCurrent tecSupply;
    double thermistorPullUpResistor = 10000.0;
    std::uint8_t tecDacResolution = 12;
    int standardResolutionTable = 1; // 1: the default 128 k tables
    int highResolutionTable = 1;
    int realTimeResolutionTable = 1;

    // Optical section and root.
    double laserToOutputLoss = 1.5;
    double outputToApdLoss = 2.0;
    double internalFiberMinimumLength = 10.0;
    NewerSupplyCurrent powerEnableSupply;
};

// The APD gain of a bias voltage at a temperature, and the voltage of a gain: the model by which
// the fixture's temperature calibration is made and the simulated APD multiplies.
double apdGainOf(const NewerApd& apd, double volts, double celsius);
double apdVoltageOf(const NewerApd& apd, double gain, double celsius);

// A single-mode module with lasers at 1310 and 1550 nm on pulse drivers 2 and 3, one APD with a
// thermistor, two Tz and two amplifier stages, three gain modes per pulse and a fault locator.
NewerCalibration defaultNewerCalibration();

} // namespace modulebus
