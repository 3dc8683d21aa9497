#include "platform/modulebus/NewerCalibrationImage.h"

#include <zlib.h>

#include <cstring>
#include <string>

namespace modulebus {

namespace {

// Writes the object tree in the latest version of every class; the fields the fixture does not
// describe carry their usual factory values.
class TreeBytes {
public:
    std::vector<std::uint8_t> bytes;

    void u8(unsigned value) { bytes.push_back(static_cast<std::uint8_t>(value)); }
    void u16(unsigned value)
    {
        u8(value & 0xFF);
        u8((value >> 8) & 0xFF);
    }
    void u32(std::uint32_t value)
    {
        u16(value & 0xFFFF);
        u16(value >> 16);
    }
    void f32(double value)
    {
        const auto single = static_cast<float>(value);
        std::uint32_t bits = 0;
        std::memcpy(&bits, &single, 4);
        u32(bits);
    }
    void f64(double value)
    {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, 8);
        u32(static_cast<std::uint32_t>(bits));
        u32(static_cast<std::uint32_t>(bits >> 32));
    }
    void ctext(const std::string& text)
    {
        u8(static_cast<unsigned>(text.size()));
        bytes.insert(bytes.end(), text.begin(), text.end());
    }
    void version(unsigned value) { u8(value); }
};

void supply(TreeBytes& t, const NewerSupplyCurrent& s)
{
    t.version(1);
    for (double value : {s.current12P, s.current12N, s.current5, s.current3, s.powerUpDelay, s.powerDownDelay})
        t.f32(value);
}

void numeric(TreeBytes& t, const NewerCalibration& c)
{
    t.version(4);
    t.u8(32);
    t.u8(c.memoryDepth);
    t.u8(c.baseSumBits);
    t.f32(1e-9);
    t.u8(c.phasesDcmResolution);
    t.u16(c.frameOverhead);
    t.u16(c.acquisitionOverhead);
    t.f32(c.dcmStepMeanSetupTime);
    t.f32(c.dacAdcDitherAccessTime);
    t.f32(c.pwcPeriod);
    t.f32(c.pwfC0);
    t.f32(c.pwfC1);
    supply(t, c.numericSupply);
    t.u32(c.fpgaVersionAtCalibration);
    t.u32(1);
}

void tz(TreeBytes& t, const NewerTz& z)
{
    t.version(4);
    t.u8(z.code);
    t.f32(z.feedbackResistor);
    t.f32(z.saturation);
    t.f32(z.bandwidth);
    t.f32(z.noiseDensity);
    t.u16(static_cast<std::uint16_t>(z.deppMinimum));
    t.f64(z.apdNodeOffset);
    t.u8(0);
}

void vamp(TreeBytes& t, const NewerVamp& v)
{
    t.version(2);
    t.u8(v.code);
    t.f32(v.gain);
    t.f32(v.saturation);
    t.f32(v.delay);
    t.f32(v.bandwidth);
}

void apdGain(TreeBytes& t, const NewerApdGain& g)
{
    t.version(1);
    t.f32(g.gain);
    t.u8(g.status);
    t.u8(static_cast<unsigned>(g.points.size()));
    for (const NewerTemperaturePoint& point : g.points) {
        t.version(1);
        t.u16(static_cast<std::uint16_t>(point.vapdCode));
        t.u8(static_cast<std::uint8_t>(point.temperature));
    }
}

void apd(TreeBytes& t, const NewerApd& a)
{
    t.version(11);
    t.u8(a.position);
    t.u32(a.identifier);
    t.u8(a.fiberCode);
    t.u8(a.vapdScale);
    t.f32(a.minimumMonitoringFrequency);
    t.u8(a.powerMeterTzCode);
    t.u8(a.powerMeterVampCode);
    t.f32(a.powerMeterGainLow);
    t.f32(a.powerMeterGainHigh);
    t.f32(a.powerMeterOffset);
    t.u8(a.powerMeterStatus);
    t.f32(a.liveFiberThreshold);
    t.f32(a.fiberLength);
    t.f32(a.temperatureCoefficient);
    for (double ratio : {0.5, 0.6, 0.7, 0.8, 0.9})
        t.f32(ratio);
    t.f32(a.maximumGain);
    t.f32(a.temperatureCoefficient);
    t.f32(a.vbr);
    t.f32(a.response1310);
    t.f32(a.response850);
    t.f32(a.maximumPowerBeforeOscillation);
    t.u8(a.permanentTzConnection ? 1 : 0);
    t.f32(a.saturationCurrent);
    t.u8(static_cast<unsigned>(a.gains.size()));
    for (const NewerApdGain& gain : a.gains)
        apdGain(t, gain);
    t.u8(0);           // output port
    t.u8(0);           // no TEC
    t.f32(25.0);       // TEC target
    t.u8(a.thermistor ? 1 : 0);
    if (a.thermistor) {
        t.version(1);
        t.f32(a.thermistor->pullUpResistor);
        t.f32(a.thermistor->nominalResistance);
        t.f32(a.thermistor->nominalTemperature);
        t.f32(a.thermistor->beta);
    }
    t.u8(1);           // oscillation patch
    t.f32(45.0);
    t.f32(5.0);
    t.f32(1.0);
}

void rxSection(TreeBytes& t, const NewerCalibration& c)
{
    t.version(10);
    t.u8(c.hsAdcResolution);
    t.u8(static_cast<unsigned>(c.hsAdcSamplingRate * 1e-6));
    t.f32(c.hsAdcC0);
    t.f32(c.hsAdcC1);
    t.f32(c.hsAdcOffsetTarget);
    t.f32(c.idarkAdjustTzOutThreshold);
    t.u8(c.adcDitherDacResolution);
    t.f32(c.adcDitherDacC0);
    t.f32(c.adcDitherDacC1);
    t.f32(c.adcDitherDacDelay);
    t.f32(2.5e-8);
    t.u8(c.idarkDacResolution);
    t.f32(c.idarkDacC0);
    t.f32(c.idarkDacC1);
    t.f32(5e-9);
    t.f32(2.5e-8);
    t.u8(c.vapdDacResolution);
    t.f32(c.vapdDacC0);
    t.f32(c.vapdDacC1);
    t.f32(c.vapdDacC0);
    t.f32(c.vapdDacC1 * 2.0);
    t.f32(c.vapdDacDelay);
    t.f32(1e-6);
    supply(t, c.vapdSupply);
    t.f32(c.apdTemperatureC0);
    t.f32(c.apdTemperatureC1);
    t.f32(c.chainSelectionDelay);
    t.f32(1e-6);
    t.f32(c.maxLargeDitherAmplitude);
    t.u16(static_cast<std::uint16_t>(c.dPAQ));
    t.u16(static_cast<std::uint16_t>(c.dEPP));
    t.u16(static_cast<std::uint16_t>(c.minimumEPP));
    t.u16(static_cast<std::uint16_t>(c.EPPd));
    t.f32(20.0);
    t.u8(static_cast<unsigned>(c.tzs.size()));
    for (const NewerTz& z : c.tzs)
        tz(t, z);
    t.u8(static_cast<unsigned>(c.vamps.size()));
    for (const NewerVamp& v : c.vamps)
        vamp(t, v);
    t.u8(static_cast<unsigned>(c.apds.size()));
    for (const NewerApd& a : c.apds)
        apd(t, a);
    vamp(t, c.vampInv);
    t.f32(c.ampPowerUpDelay);
    t.f32(c.ampPowerDownDelay);
    t.f32(c.apdGainSelectionDelay);
    t.u8(0); // no APD cooler
}

void gainMode(TreeBytes& t, const NewerGainMode& g)
{
    t.version(3);
    t.u8(static_cast<unsigned>(g.gainMode));
    t.u8(g.tzCode);
    t.u8(g.vampCode);
    t.f32(g.apdGain);
    t.f32(g.highBandwidthFilter);
    t.f32(g.lowBandwidthFilter);
    t.u8(1);
    t.f32(g.fresnelCorrection);
    t.f32(1.0);
    t.f32(-10.0);
    t.f32(-70.0);
}

void pulse(TreeBytes& t, const NewerPulse& p)
{
    t.version(2);
    t.f32(p.width);
    t.f32(p.incidentApdPower);
    t.f32(p.normalizationExponent);
    t.f32(p.opticalPulseCalibration);
    t.f32(p.minimumRange);
    t.f32(p.maximumRange);
    t.u8(static_cast<std::uint8_t>(p.maximumReflectance));
    t.u8(static_cast<unsigned>(p.gainModes.size()));
    for (const NewerGainMode& g : p.gainModes)
        gainMode(t, g);
}

void laser(TreeBytes& t, const NewerLaser& l)
{
    t.version(12);
    t.u32(l.identifier);
    t.f32(l.wavelength);
    t.u8(l.fiberCode);
    t.u8(static_cast<unsigned>(l.powerLevel));
    t.u8(static_cast<unsigned>(l.connectorType));
    t.f32(0.02); // speckle, dB: as the older module declares for its simulated traces
    t.f32(l.maxDutyCycle);
    t.f32(l.maxPulseWidth);
    t.f32(l.cwModeDutyCycle);
    t.f32(l.cwModePulse);
    t.f32(l.iop);
    t.f32(l.wavelength + 1e-9);
    t.f32(l.vForward);
    t.u8(1);
    t.f32(l.peakPower);
    t.f32(l.laserReflectance);
    t.u8(l.tecPresent ? 1 : 0);
    t.u16(0);
    t.u8(1);
    t.u8(l.apdPosition);
    t.f32(l.riseTime);
    t.f32(l.fallTime);
    t.u8(1);
    t.f32(15.0);
    t.u32(0);   // no current dither
    t.f32(1.0);
    t.f32(1.0);
    t.f32(l.laserResistance);
    t.f32(l.ith);
    t.f32(1e-6);
    t.f32(1.0);
    t.f32(0.0);
    t.f32(l.maximumIop);
    t.f32(0.0);
    t.u8(static_cast<unsigned>(l.pulses.size()));
    for (const NewerPulse& p : l.pulses)
        pulse(t, p);
    t.u8(static_cast<unsigned>(l.fresnelCorrections.size()));
    for (const NewerFresnelCorrection& f : l.fresnelCorrections) {
        t.version(1);
        t.u8(f.tzCode);
        t.u8(f.vampCode);
        t.u8(0);
        t.f32(f.value);
    }
    for (double value : {10000.0, 25.0, 3950.0, 25.0, 0.0})
        t.f32(value);
    t.u8(0); // no temperature dither
    t.f32(0.0);
    t.f32(0.0);
    t.u8(0); // output port
    t.u8(0);
    t.u8(0);
    t.u8(3);
    t.u8(0); // no tailing correction
}

void txSection(TreeBytes& t, const NewerCalibration& c)
{
    t.version(5);
    t.u8(c.vlasDacResolution);
    t.f32(c.vlasDacC0);
    t.f32(c.vlasDacC1);
    t.f32(c.vlasDacDelay);
    t.f32(1e-6);
    t.f32(c.vlasBleedDelay);
    t.u8(c.vfl ? 1 : 0);
    if (c.vfl) {
        t.version(1);
        t.u8(static_cast<unsigned>(c.vfl->calibrationStatus));
        t.u16(static_cast<std::uint16_t>(c.vfl->dacCode));
        supply(t, c.vfl->supplyCurrent);
    }
    t.u8(static_cast<unsigned>(c.pulsors.size()));
    for (const NewerPulsor& p : c.pulsors) {
        t.version(2);
        t.u8(p.position);
        t.f32(p.resistorValue);
        t.u8(p.laser ? 1 : 0);
        if (p.laser)
            laser(t, *p.laser);
        t.u8(1);
        t.f32(p.timeToOutputConnector);
    }
    supply(t, c.vlasSupply);
    supply(t, c.tecSupply);
    t.f32(c.thermistorPullUpResistor);
    t.u8(c.tecDacResolution);
    t.u8(static_cast<unsigned>(c.standardResolutionTable));
    t.u8(static_cast<unsigned>(c.highResolutionTable));
    t.u8(static_cast<unsigned>(c.realTimeResolutionTable));
}

void optical(TreeBytes& t, const NewerCalibration& c)
{
    t.version(4);
    t.f32(c.laserToOutputLoss);
    t.f32(c.outputToApdLoss);
    for (int status = 0; status < 6; ++status)
        t.u8(1);
    t.f32(c.internalFiberMinimumLength);
    t.u8(0);
    t.u8(0);
}

std::vector<std::uint8_t> tree(const NewerCalibration& c)
{
    TreeBytes t;
    t.version(5);
    for (const std::string* text : {&c.modelName, &c.supportedFiberCodes, &c.pcbVersion, &c.pcbVersion,
             &c.pcbSerialNumber, &c.productSerialNumber, &c.productVersion, &c.productVersion})
        t.ctext(*text);
    for (int date = 0; date < 2; ++date) {
        t.u16(2024);
        t.u8(3);
        t.u8(14);
    }
    t.u8(static_cast<unsigned>(c.boxType));
    t.u8(static_cast<unsigned>(c.developmentPhase));
    numeric(t, c);
    rxSection(t, c);
    txSection(t, c);
    optical(t, c);
    t.u8(0); // no second optical section
    supply(t, c.powerEnableSupply);
    t.u8(0); // no ADC patch
    t.ctext("TX0042");
    t.u16(0);
    t.u8(0);
    return std::move(t.bytes);
}

std::uint32_t crcOf(const std::uint8_t* bytes, std::size_t count)
{
    return static_cast<std::uint32_t>(::crc32(0, bytes, static_cast<uInt>(count)));
}

} // namespace

std::vector<std::uint8_t> encodeNewerCalibrationImage(const NewerCalibration& calibration)
{
    const std::vector<std::uint8_t> body = tree(calibration);
    TreeBytes image;
    const char magic[] = "RERA ORCAD CALIBRATION";
    image.bytes.assign(magic, magic + 22);
    image.u8(2);
    image.u32(static_cast<std::uint32_t>(body.size()));
    image.u32(crcOf(image.bytes.data(), 27));
    image.bytes.insert(image.bytes.end(), body.begin(), body.end());
    image.u32(crcOf(body.data(), body.size()));
    return std::move(image.bytes);
}

std::array<std::uint8_t, kNewerInfoRecordSize> newerInfoRecord(const NewerCalibration& calibration)
{
    std::array<std::uint8_t, kNewerInfoRecordSize> record{};
    record[0] = 0x00;
    record[1] = 0x4C;
    record[2] = 0x00;
    record[3] = 0x01;
    std::memcpy(record.data() + 4, calibration.productSerialNumber.data(),
        std::min<std::size_t>(calibration.productSerialNumber.size(), 10));
    record[14] = 1;
    record[15] = static_cast<std::uint8_t>(calibration.boxType);
    record[16] = 0;
    record[17] = 155;
    record[19] = 1;
    record[21] = static_cast<std::uint8_t>(calibration.developmentPhase);
    std::memcpy(record.data() + 47, calibration.modelName.data(), std::min<std::size_t>(calibration.modelName.size(), 50));
    return record;
}

} // namespace modulebus
