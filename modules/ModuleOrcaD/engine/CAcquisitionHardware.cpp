/*
 * Sets receiver registers from a calibration model, acquires samples and corrects the registers by
 * the difference between the measured and the expected level. Measure is the step the loops share:
 * it programs m_fpga, acquires and averages. The offset loop fills m_offsets, keyed by APD
 * position, gain, Tz and amplifier code; AdjustDcOffset then applies an entry, sets the APD gain
 * and treats a level too far above the entry's target as light on the fibre. PrepareLiveFiberCheck
 * must run before AdjustDcOffset, because it sets the flags that decide whether the gain may be
 * lowered. Failed checks go through Fail, which saves the last samples and throws.
 */
#include "modules/ModuleOrcaD/engine/CAcquisitionHardware.h"

#include "modules/ModuleOrcaD/engine/CAcquisitionGeometry.h"
#include "modules/ModuleOrcaD/engine/CalibrationLookups.h"
#include "modules/ModuleOrcaD/engine/DiagnosticFiles.h"
#include "modules/ModuleOrcaD/engine/EngineErrors.h"
#include "modules/ModuleOrcaD/engine/IdentificationRecord.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numeric>

namespace module_orcad {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// The hardware's own chains serve no laser: they take the APD's responsivity at 1310 nm.
constexpr double kChainWavelength = 1.31e-6;

// A conversion takes finite values and gives one: a chain stage of gain 0 (in the arguments or
// the calibration) has no inverse, and an overflow is no level either.
template <class... Values>
void checkFinite(Values... values)
{
    if (!(std::isfinite(values) && ...))
        ThrowError(E_INVALIDARG);
}

// Hands the value back after the check, so that a conversion can wrap its return expression in it.
double finiteResult(double value)
{
    checkFinite(value);
    return value;
}

// Builds the name of a debug file. The pattern must take an int, a double and two unsigned values
// in that order; the BYTE codes arrive here as unsigned, which is what %X expects. Text beyond 127
// characters is cut off.
std::string formatEntry(const char* pattern, int position, double gain, unsigned tz, unsigned vamp)
{
    char text[128];
    std::snprintf(text, sizeof text, pattern, position, gain, tz, vamp);
    return text;
}

} // namespace

bool COffsetEntry::Matches(BYTE position, double gain, BYTE tz, BYTE vamp) const
{
    return ApdPosition == position && TzCode == tz && VampCode == vamp && std::abs(ApdGain - gain) < 0.1;
}

// Keeps references to the bus, the registers and the calibration, so these must outlive this
// object.
CAcquisitionHardware::CAcquisitionHardware(CEventQueue& queue, CRegisterBus& bus, CModuleRegisters& registers,
    CCalibration& calibration)
    : m_bus(bus), m_registers(registers), m_calibration(calibration), m_fpga(bus, calibration),
      m_adjuster(queue, bus, calibration)
{
}

// The adjuster's thread is stopped in the body, before the destruction of any member begins.
CAcquisitionHardware::~CAcquisitionHardware()
{
    m_adjuster.StopThread();
}

// The DAC counts as present if it has a resolution and at least one non-zero coefficient. The
// answer selects the tolerances in MakeEntry and, in AdjustDcOffset, whether excess light is
// compensated with this DAC or met with a lower APD gain.
bool CAcquisitionHardware::IdarkDacPresent() const
{
    const CRxSection& rx = m_calibration.RxSection;
    return rx.IdarkDacResolution != 0 && (rx.IdarkDacC0 != 0.0 || rx.IdarkDacC1 != 0.0);
}

// Returns the mean sample divided by the number of averages, which makes it comparable with the
// levels of CReceiverChainModel: samples that each hold a sum of 16000 over 16 averages give 1000.
double CAcquisitionHardware::Measure(USHORT dPAQ, USHORT dEPP, USHORT epp)
{
    AcquisitionWindow window;
    window.dPAQ = dPAQ;
    window.dEPP = dEPP;
    window.EPP = epp;
    window.Averages = 16;
    m_fpga.Program(window);
    m_fpga.Acquire(false);
    const auto& samples = m_fpga.Samples();
    // The mean covers the samples that are there if the buffer holds fewer than epp; an empty
    // buffer gives 0 instead of a division by zero.
    const ULONG count = std::min<ULONG>(epp, static_cast<ULONG>(samples.size()));
    double sum = 0.0;
    for (ULONG i = 0; i < count; ++i)
        sum += samples[i];
    return count == 0 ? 0.0 : sum / count / window.Averages;
}

// Returns a pointer into m_offsets, which the next MakeEntry or clearing of the table can
// invalidate, or null if no entry matches.
COffsetEntry* CAcquisitionHardware::Find(BYTE position, double gain, BYTE tz, BYTE vamp)
{
    for (COffsetEntry& entry : m_offsets) {
        if (entry.Matches(position, gain, tz, vamp))
            return &entry;
    }
    return nullptr;
}

// Creates an entry from the calibration alone, without a measurement: the target level and the
// first DAC code are the model's values for the summing node at HsAdcOffsetTarget. The returned
// reference holds until the table next grows or is cleared.
COffsetEntry& CAcquisitionHardware::MakeEntry(BYTE position, double gain, BYTE tz, BYTE vamp)
{
    CReceiverChainModel model(m_calibration, position, gain, tz, vamp, kChainWavelength);
    model.SetIdeal(false);
    const double node = m_calibration.RxSection.HsAdcOffsetTarget;
    COffsetEntry entry;
    entry.ApdPosition = position;
    entry.ApdGain = gain;
    entry.TzCode = tz;
    entry.VampCode = vamp;
    entry.TargetLevel = model.LevelOfSummingNode(node);
    entry.CurrentDac = model.DitherCodeOfSummingNode(node);
    // Tolerances are distances between levels, so the chain's offsets must not enter into them.
    model.SetIdeal(true);
    if (!IdarkDacPresent()) {
        entry.Tolerance1 = std::abs(model.LevelOfSummingNode(0.045));
        entry.Tolerance2 = std::abs(model.LevelOfSummingNode(0.09));
    } else {
        // Tolerance2 stays 0 here: the checks that use it are on the paths taken without an Idark
        // DAC.
        entry.Tolerance1 = std::abs(model.LevelOfTzOutput(m_calibration.RxSection.IdarkAdjustTzOutThreshold));
    }
    entry.FinalTolerance = std::abs(model.LevelOfSummingNode(0.01));
    entry.SaturationLevel = model.GetSaturationLevel();
    m_offsets.push_back(entry);
    return m_offsets.back();
}

// Saves the registers and the last samples before throwing, so that the file shows the state that
// led to the error. Debug files stay switched on afterwards, so later power readings write theirs
// too.
void CAcquisitionHardware::Fail(const std::string& debugFile, HRESULT code, MessageInserts inserts)
{
    m_debugFiles = true;
    SaveDebugPgr(debugFile);
    throwErrorWithInserts(&messageTable(), code, inserts);
}

// Writes the entry's codes, the dither DAC rounded to the nearest step. The Idark DAC goes to 0,
// so that a correction left by an earlier live fibre check does not shift the next measurement.
// The Tz code is a separate argument because the offset loop sets its top bit.
void CAcquisitionHardware::ProgramChain(const COffsetEntry& entry, BYTE tz)
{
    m_bus.WriteMultiplexWord(reg::kDitherMin, 0);
    m_bus.WriteMultiplexWord(reg::kDitherMax, 0);
    m_bus.WriteMultiplexByte(reg::kTzCode, tz);
    m_bus.WriteMultiplexByte(reg::kVampCode, entry.VampCode);
    m_bus.ModifyMultiplexWord(reg::kDitherDac, static_cast<USHORT>(std::lround(entry.CurrentDac)), 0x0FFF);
    m_bus.WriteMultiplexWord(reg::kIdarkDac, 0);
}

// Finds by measurement the dither DAC code that brings the chain to TargetLevel. It starts from
// the code in the entry, which it makes if there is none, and leaves the result there for
// AdjustDcOffset. The return value is the last level measured.
double CAcquisitionHardware::AdjustAmplificationChainOffset(BYTE position, double gain, BYTE tz, BYTE vamp)
{
    COffsetEntry* found = Find(position, gain, tz, vamp);
    COffsetEntry& entry = found ? *found : MakeEntry(position, gain, tz, vamp);
    // The Tz code carries 0x80 while the loop measures; the plain code is written once the offset
    // has been found.
    ProgramChain(entry, static_cast<BYTE>(tz | 0x80));

    CReceiverChainModel model(m_calibration, position, gain, tz, vamp, kChainWavelength);
    const double delta = std::abs(model.LevelOfSummingNode(0.2));
    const double top = std::ldexp(1.0, m_calibration.RxSection.AdcDitherDacResolution);
    // Pulls a limit back into the DAC's range: with a resolution of 12 bits, 4100 becomes 4095 and
    // -3 becomes 1.
    auto limited = [&](double v) { return v > top ? top - 1.0 : v < 0.0 ? 1.0 : v; };
    const double L = limited(entry.CurrentDac + model.DitherCodeOfLevel(entry.TargetLevel + delta));
    const double U = limited(entry.CurrentDac + model.DitherCodeOfLevel(entry.TargetLevel - delta));
    // The slope from level to code can have either sign, so L may be the larger code; the range
    // checks follow the direction found here.
    const bool up = L < U;
    auto outside = [&](double v) { return up ? (v < L || v > U) : (v > L || v < U); };
    auto beyondL = [&](double v) { return up ? v < L : v > L; };
    const auto rangeError = [&](double v) {
        const MessageInsert inserts[] = {static_cast<int>(v)};
        Fail("ADCDitherOffsetOutOfRangeError.pgr", engine_error::kDitherDacOutOfRange, inserts);
    };

    double level = Measure();
    double v = entry.CurrentDac;
    // In the lowest 1 % of the range (below 655.36 for 16 base sum bits) the code moves by the
    // remaining distance and the level is measured again, with the steps adding up in CurrentDac.
    // A level below the target moves the code towards L, hence the check of that one limit.
    while (level < std::ldexp(1.0, m_calibration.Numeric.BaseSumBits) * 0.01) {
        v = entry.CurrentDac + model.DitherCodeOfLevel(entry.TargetLevel - level);
        if (beyondL(v))
            rangeError(v);
        m_bus.ModifyMultiplexWord(reg::kDitherDac, static_cast<USHORT>(std::lround(v)), 0x0FFF);
        entry.CurrentDac = v;
        level = Measure();
    }
    v = entry.CurrentDac + model.DitherCodeOfLevel(-(level - entry.TargetLevel));
    m_bus.ModifyMultiplexWord(reg::kDitherDac, static_cast<USHORT>(std::lround(v)), 0x0FFF);
    // The correction is already written. If the level was within tolerance before it, it is
    // accepted without another reading; otherwise the code must lie within the limits and a second
    // reading must confirm the target.
    if (std::abs(level - entry.TargetLevel) > entry.FinalTolerance) {
        if (outside(v))
            rangeError(v);
        level = Measure();
        if (std::abs(level - entry.TargetLevel) > entry.FinalTolerance) {
            const MessageInsert inserts[] = {FormatG(level), FormatG(entry.TargetLevel)};
            Fail(formatEntry("AmpliChainOffsetError Apd_%d Gain_%G TZ_%X VAMP_%X.pgr", position, gain, tz, vamp),
                engine_error::kChainOffsetLiveFiber, inserts);
        }
    }
    m_bus.WriteMultiplexByte(reg::kTzCode, tz);
    entry.PreviousDac = entry.CurrentDac;
    entry.CurrentDac = v;
    return level;
}

// Applies the stored offset, sets the APD gain, checks for light and returns the gain actually
// set, which can differ from the request. The entry is looked up at PowerMeterApdGainLow, so one
// entry serves a Tz and amplifier pair whatever gain is requested.
double CAcquisitionHardware::AdjustDcOffset(BYTE position, double gain, BYTE tz, BYTE vamp)
{
    const CApd& apd = FindApd(m_calibration, position);
    COffsetEntry* entry = Find(position, apd.PowerMeterApdGainLow, tz, vamp);
    if (!entry) {
        // RefreshOffsets empties and refills the table, so the lookup must be repeated. It covers
        // the pairs in the Fresnel corrections of this APD's lasers; another pair gets an entry
        // from the model, without a measured offset.
        RefreshOffsets(apd, false);
        entry = Find(position, apd.PowerMeterApdGainLow, tz, vamp);
        if (!entry)
            entry = &MakeEntry(position, apd.PowerMeterApdGainLow, tz, vamp);
    }
    ProgramChain(*entry, tz);
    // While adjustment is on, a gain found by an earlier check replaces the requested one.
    if (m_liveFiberAdjust && m_liveFiberGain != 0.0)
        gain = m_liveFiberGain;
    m_adjuster.SetApdGain(position, gain, m_keepAtTarget);
    const double level = Measure();
    // Without an Idark DAC, take a target of 1000 and tolerances of 45 and 90: a level of 1060 is
    // accepted and 1100 fails. If adjustment is on and no gain has been found yet, both go to
    // AdjustApdGainForLiveFiber instead.
    if (level > entry->TargetLevel + std::abs(entry->Tolerance1)) {
        if (IdarkDacPresent()) {
            AdjustIdarkDacForLiveFiber(*entry, apd, gain, level);
        } else if (level > entry->TargetLevel + std::abs(entry->Tolerance2)
            && (!m_liveFiberAdjust || m_liveFiberGain != 0.0)) {
            Fail("AdjustDcOffset_LiveFiberDetected.pgr", engine_error::kLiveFiber, {});
        } else if (m_liveFiberAdjust && m_liveFiberGain == 0.0) {
            gain = AdjustApdGainForLiveFiber(*entry, apd, gain, level);
        }
    }
    // The first result is kept even if it equals the request, so later calls reuse it instead of
    // searching again.
    if (m_liveFiberAdjust && m_liveFiberGain == 0.0)
        m_liveFiberGain = gain;
    // An index stays usable when the vector reallocates, which a pointer would not;
    // SetDitherAdcDac and IsOffsetStable reach the entry through it.
    m_current = static_cast<int>(entry - m_offsets.data());
    return gain;
}

// Chooses a calibrated gain that should bring the excess level, taken as proportional to the gain,
// below Tolerance1. With a gain of 10 and an excess of four times Tolerance1 the target is 2.5. g2
// becomes the largest gain below that target, g1 the smallest one up to the APD's maximum; gains
// of 1.9 or less are not considered.
double CAcquisitionHardware::AdjustApdGainForLiveFiber(COffsetEntry& entry, const CApd& apd, double gain, double level)
{
    const double target = std::abs(gain / ((level - entry.TargetLevel) / entry.Tolerance1));
    const double maximum = std::abs(apd.MaximumApdGain);
    double g1 = 0.0;
    double g2 = 0.0;
    for (BYTE i = 0; i < apd.Gains.count(); ++i) {
        const double g = apd.Gains.at(i)->Gain;
        if (g > 1.9 && g <= maximum && (g1 == 0.0 || g < g1))
            g1 = g;
        if (g > 1.9 && g < target && g > g2)
            g2 = g;
    }
    // With no usable calibrated gain the requested one stands, and nothing is written.
    if (g1 == 0.0)
        return gain;
    // An excess beyond SaturationLevel is no measure of the light, so it cannot be used for
    // scaling and the smallest gain is taken, as it is when no gain lies below the target. The
    // reading that follows must then stay within Tolerance2.
    gain = level <= entry.TargetLevel + std::abs(entry.SaturationLevel) && g2 != 0.0 ? g2 : g1;
    m_adjuster.SetApdGain(apd.Position, gain, m_keepAtTarget);
    if (Measure() > entry.TargetLevel + std::abs(entry.Tolerance2))
        Fail("AdjustApdGainForLiveFiber_LiveFiberDetected.pgr", engine_error::kLiveFiber, {});
    return gain;
}

// Compensates the excess level with the Idark DAC and leaves the APD gain as it is.
void CAcquisitionHardware::AdjustIdarkDacForLiveFiber(COffsetEntry& entry, const CApd& apd, double gain, double level)
{
    CReceiverChainModel model(m_calibration, apd.Position, gain, entry.TzCode, entry.VampCode, kChainWavelength);
    // The larger of two model values bounds the code; light that would need more is reported as a
    // live fibre instead of being compensated.
    const double maximum = std::max(std::abs(model.IdarkCodeOfSummingNode(0.05)),
        std::abs(model.IdarkCodeOfCurrent(std::abs(apd.LiveFiberThreshold * gain * 1.5) + 1e-6)));
    double code = 0.0;
    // One correction step: the excess becomes a code and is added to the running sum, a double, so
    // that fractions carry over between steps. The limits are checked before the write because the
    // register field holds 12 bits, 0 to 4095.
    auto correct = [&](const char* maxName, const char* maxFile) {
        code += model.IdarkCodeOfLevel(-(level - entry.TargetLevel));
        auto fail = [&](const char* file, const char* what) {
            const MessageInsert inserts[] = {std::string(what), FormatG(level)};
            Fail(file, engine_error::kDetectorOffsetLiveFiber, inserts);
        };
        if (code < 0)
            fail("AdjustIdarkDacForLiveFiber_NegDacValue.pgr", "NegDacValue");
        if (code > 4095)
            fail("AdjustIdarkDacForLiveFiber_MaxDacValue.pgr", "MaxDacValue");
        if (code > maximum)
            fail(maxFile, maxName);
        m_bus.ModifyMultiplexWord(reg::kIdarkDac, static_cast<USHORT>(code), 0x0FFF);
        level = Measure();
    };
    // A saturated reading understates the excess, so steps repeat until the level is out of
    // saturation; at most one more step then takes out the rest.
    while (level - entry.TargetLevel > entry.SaturationLevel)
        correct("EqMaxDacValueInDeSaturation", "AdjustIdarkDacForLiveFiber_EqMaxDacValueInDeSaturation.pgr");
    if (level > entry.TargetLevel + std::abs(entry.Tolerance1))
        correct("EqMaxDacValue", "AdjustIdarkDacForLiveFiber_EqMaxDacValue.pgr");
}

// Measures at two APD gains and takes the part of the level that grows with the gain as signal.
// Returns +infinity if either level saturates and -infinity if the signal is lost in the ADC's
// resolution, so that a caller can compare the result with a threshold without special cases.
double CAcquisitionHardware::ReadApdOpticalPower(BYTE position)
{
    const CApd& apd = FindApd(m_calibration, position);
    const BYTE tz = apd.PowerMeterTzCode;
    const BYTE vamp = apd.PowerMeterVampCode;
    const double low = apd.PowerMeterApdGainLow;
    const double high = apd.PowerMeterApdGainHigh;
    m_bus.WriteMultiplexByte(reg::kTzCode, tz);
    m_adjuster.SetApdGain(position, low, m_keepAtTarget);
    double offset = 0.0;
    CReceiverChainModel lowModel(m_calibration, position, low, tz, vamp, kChainWavelength);
    // Without a permanent Tz connection the offset is found by the measuring loop; with one, both
    // the offset and the dither code come from the model.
    if (!apd.PermanentTzConnection) {
        offset = AdjustAmplificationChainOffset(position, low, tz, vamp);
        m_bus.WriteMultiplexByte(reg::kTzCode, tz);
    } else {
        lowModel.SetIdeal(false);
        offset = lowModel.LevelOfSummingNode(m_calibration.RxSection.HsAdcOffsetTarget);
        m_bus.WriteMultiplexWord(reg::kDitherMin, 0);
        m_bus.WriteMultiplexWord(reg::kDitherMax, 0);
        m_bus.WriteMultiplexByte(reg::kVampCode, vamp);
        m_bus.ModifyMultiplexWord(reg::kDitherDac,
            static_cast<USHORT>(std::lround(lowModel.DitherCodeOfSummingNode(m_calibration.RxSection.HsAdcOffsetTarget))), 0x0FFF);
        lowModel.SetIdeal(true);
    }
    m_bus.WriteMultiplexWord(reg::kIdarkDac, 0);
    const CRxSection& rx = m_calibration.RxSection;
    const double lowLevel = Measure(static_cast<USHORT>(rx.dPAQ), static_cast<USHORT>(rx.dEPP), static_cast<USHORT>(rx.MinimumEPP));
    if (m_debugFiles)
        SaveDebugPgr("ReadApdOpticalPower LowGain.pgr");
    const double saturation = lowModel.GetSaturationLevel();
    if (lowLevel - offset >= saturation)
        return kInfinity;
    m_adjuster.SetApdGain(position, high, m_keepAtTarget);
    const double highLevel = Measure(static_cast<USHORT>(rx.dPAQ), static_cast<USHORT>(rx.dEPP), static_cast<USHORT>(rx.MinimumEPP));
    if (m_debugFiles)
        SaveDebugPgr("ReadApdOpticalPower HighGain.pgr");
    if (highLevel - offset >= saturation)
        return kInfinity;
    // The line through both points gives the level at gain 0, which is subtracted. Gains 5 and 10
    // with levels 110 and 120 give (110 * 10 - 120 * 5) / 5 = 100, so the signal is 20. The two
    // gains must differ.
    const double signal = std::abs(highLevel - (lowLevel * high - highLevel * low) / (high - low));
    // Half an ADC step in level units: 16 base sum bits and a 10 bit ADC give 2^6 * 0.5 = 32.
    const double halfStep = std::ldexp(1.0, int(m_calibration.Numeric.BaseSumBits) - int(rx.HsAdcResolution)) * 0.5;
    if (signal <= halfStep)
        return -kInfinity;
    CReceiverChainModel highModel(m_calibration, position, high, tz, vamp, kChainWavelength);
    return highModel.OpticalPowerOfLevel(signal) * std::pow(10.0, apd.PowerMeterOffsetCorrection * 0.1);
}

void CAcquisitionHardware::SetVApd(BYTE position, double volts)
{
    const CApd& apd = FindApd(m_calibration, position);
    const CRxSection& rx = m_calibration.RxSection;
    if (m_registers.GetSelectedApd() != apd.Position || m_registers.GetVapdScale() != apd.VapdScale)
        m_registers.SelectApd(apd.Position, static_cast<int>(apd.VapdScale));
    // Adds the offset voltage of the Tz now in the register, so the Tz code must be written before
    // the bias voltage. A code with no Tz found adds nothing.
    if (const CTz* tz = FindTz(m_calibration, m_bus.ReadMultiplexByte(reg::kTzCode, 115), true))
        volts += tz->ApdNodeOffsetVoltage;
    double c0 = 0.0;
    double c1 = 1.0;
    if (apd.VapdScale == 1) {
        c0 = rx.VapdDacC0LowScale;
        c1 = rx.VapdDacC1LowScale;
    } else if (apd.VapdScale == 2) {
        c0 = rx.VapdDacC0HighScale;
        c1 = rx.VapdDacC1HighScale;
    } else {
        ThrowError(E_INVALIDARG);
    }
    // Rounds down, so with a positive c1 the output does not exceed the request: c0 = 10 and c1 =
    // 0.5 turn 60.3 V into 100.6 and then code 100. Negative codes become 0.
    const double code = std::floor((volts - c0) / c1);
    const auto written = static_cast<ULONG>(code <= 0.0 ? 0.0 : std::round(code));
    if (rx.VapdDacResolution > 12)
        m_bus.ModifyMultiplexDword(reg::kVapdDac16, written, 0xFFFF);
    else
        m_bus.ModifyMultiplexWord(reg::kVapdDac, static_cast<USHORT>(written), 0x0FFF);
}

double CAcquisitionHardware::ConvertApdPowerToFpgaLsb(BYTE position, double gain, BYTE tz, BYTE vamp,
    double watts) const
{
    checkFinite(gain, watts);
    CReceiverChainModel model(m_calibration, position, gain, tz, vamp, kChainWavelength);
    return finiteResult(model.LevelOfOpticalPower(watts));
}

double CAcquisitionHardware::ConvertVampInvToApdPower(BYTE position, double gain, BYTE tz, BYTE vamp,
    double volts) const
{
    checkFinite(gain, volts);
    CReceiverChainModel model(m_calibration, position, gain, tz, vamp, kChainWavelength);
    return finiteResult(model.OpticalPowerOfSummingNode(volts));
}

// Goes through CAcquisitionGeometry with the caller's wavelength, pulse and gain mode, not through
// a chain at kChainWavelength.
double CAcquisitionHardware::ConvertDbDuveToApdPower(double levelDb, double wavelength, double pulse,
    LONG gainMode) const
{
    checkFinite(levelDb, wavelength, pulse);
    return finiteResult(CAcquisitionGeometry(m_calibration).ApdPowerOfLevelDb(wavelength, pulse, gainMode, levelDb));
}

// Writes the dither limits and a code between them. Bit 15 of dac is the direction, set for up; a
// step moves the code by one and turns round at the limits. With limits 1700 and 2000, 1701 steps
// down to 1700 and is written as 1701 with bit 15 set; passing that value back steps up to 1702.
void CAcquisitionHardware::SetDitherAdcDac(USHORT dac, bool step)
{
    CReceiverChainModel model(m_calibration);
    model.SetIdeal(false);
    const double amplitude = model.DitherCodeOfSummingNode(m_calibration.RxSection.MaxLargeDitherAmplitude);
    const double current = m_current >= 0 ? m_offsets[m_current].CurrentDac : 0.0;
    // The sign of the amplitude decides on which side of the current code the range lies: from
    // 2000, an amplitude of 300 gives 1700 to 2000 and -300 gives 2000 to 2300.
    double minimum = amplitude >= 0 ? current - amplitude : current;
    double maximum = amplitude >= 0 ? current : current - amplitude;
    maximum = std::min(maximum, 4095.0);
    minimum = std::max(minimum, 1.0);
    m_bus.WriteMultiplexWord(reg::kDitherMin, static_cast<USHORT>(minimum));
    m_bus.WriteMultiplexWord(reg::kDitherMax, static_cast<USHORT>(maximum));
    USHORT v = dac & 0x0FFF;
    if (step) {
        // The limits lie within 1 and 4095, so neither decrement nor increment can carry out of
        // the low 12 bits into the direction bit.
        if (!(dac & 0x8000) && v > minimum) {
            --v;
            --dac;
        } else if ((dac & 0x8000) && v < maximum) {
            ++v;
            ++dac;
        }
    }
    USHORT written = dac;
    // Code 0 asks for a start one step from the current offset code, which is the upper limit for
    // a positive amplitude and the lower one for a negative.
    if (v == 0)
        written = static_cast<USHORT>(amplitude >= 0 ? maximum - 1 : minimum + 1);
    else if (v <= minimum)
        written = static_cast<USHORT>(static_cast<USHORT>(minimum + 1) | 0x8000);
    else if (v >= maximum)
        written = static_cast<USHORT>(maximum - 1);
    m_bus.WriteMultiplexWord(reg::kDitherDac, written);
}

// Acquires a ramp, compares it with the expected values and logs a line per sample, with a star on
// a mismatch. A mismatch returns false; a bus or acquisition error is thrown on.
bool CAcquisitionHardware::PerformModuleMemoryTest()
{
    const BYTE saved = m_bus.ReadMultiplexByte(reg::kFpgaStatus);
    std::string text;
    bool passed = true;
    // Runs on both ways out, so that after an error too the status byte is put back and the text
    // gathered so far is written.
    auto restore = [&] {
        m_bus.WriteMultiplexByte(reg::kFpgaStatus, saved);
        WriteDiagnosticFile(DiagnosticsFolder() / "DUVELastMemoryTest.txt", text);
    };
    try {
        m_bus.WriteMultiplexByte(reg::kFpgaStatus, 71);
        m_bus.WriteMultiplexWord(reg::kDitherMin, 0);
        m_bus.WriteMultiplexWord(reg::kDitherMax, 0);
        const USHORT version = m_bus.ReadFpgaVersion();
        ULONG samples = version < 8192 ? 0x1FFFC : 0x1FFFF;
        BYTE passes = 1;
        ULONG averages = 0x8000;
        // Where the sample count doubles, the averages are halved, which keeps the last sum within
        // 32 bits: 0x1FFFF * 0x8000 is 0xFFFF8000 and 0x3FFFF * 0x4000 is 0xFFFFC000.
        if (m_calibration.Numeric.MemoryDepth == 18) {
            if (version < 9072) {
                passes = 2;
            } else {
                samples = 0x3FFFF;
                averages = 0x4000;
            }
        }
        AcquisitionWindow window;
        window.EP = samples;
        window.Phases = passes;
        window.Averages = averages;
        m_fpga.Program(window);
        m_fpga.Acquire(false);
        const auto& read = m_fpga.Samples();
        char line[96];
        for (BYTE p = 0; p < passes; ++p) {
            // The ramp starts anew in each pass and rises by the number of averages per sample:
            // 0x8000, 0x10000, 0x18000 from version 8192 on, and 0, 0x8000, 0x10000 before it.
            ULONG expected = version < 8192 ? 0 : averages;
            for (ULONG i = p * samples; i < (p + 1) * samples && i < read.size(); ++i, expected += averages) {
                const bool same = read[i] == expected;
                std::snprintf(line, sizeof line, same ? "%6lu %11lu %11lu %08lX %08lX\n" : "%6lu %11lu %11lu %08lX %08lX *\n",
                    (unsigned long)i, (unsigned long)expected, (unsigned long)read[i], (unsigned long)expected,
                    (unsigned long)read[i]);
                text += line;
                passed = passed && same;
            }
        }
    } catch (...) {
        restore();
        throw;
    }
    restore();
    return passed;
}

// Rebuilds the table for one APD. With keepIfStable it survives a temperature change of up to 5
// degrees, even if it was made for another APD; AdjustDcOffset then finds no entry and calls again
// without the flag.
void CAcquisitionHardware::RefreshOffsets(const CApd& apd, bool keepIfStable)
{
    const double temperature = m_adjuster.GetLastApdTemperature();
    if (keepIfStable && std::abs(temperature - m_refreshTemperature) <= 5.0)
        return;
    m_offsets.clear();
    m_current = -1;
    m_refreshTemperature = temperature;
    if (apd.PermanentTzConnection)
        m_adjuster.SetApdGain(apd.Position, apd.PowerMeterApdGainLow, m_keepAtTarget);
    const auto& pulsors = m_calibration.TxSection.Pulsors;
    for (BYTE i = 0; i < pulsors.count(); ++i) {
        const CLaser* laser = pulsors.at(i)->Laser.get();
        if (!laser || laser->ApdPosition != apd.Position)
            continue;
        for (BYTE f = 0; f < laser->FresnelCorrections.count(); ++f) {
            const CFresnelCorrection& pair = *laser->FresnelCorrections.at(f);
            // Corrections of several lasers can name the same Tz and amplifier pair; the lookup
            // keeps it from being measured twice.
            if (!Find(apd.Position, apd.PowerMeterApdGainLow, pair.TzCode, pair.VampCode))
                AdjustAmplificationChainOffset(apd.Position, apd.PowerMeterApdGainLow, pair.TzCode, pair.VampCode);
        }
    }
}

void CAcquisitionHardware::InvalidateOffsets()
{
    for (COffsetEntry& entry : m_offsets)
        entry.Valid = false;
}

// With no current entry there is no tolerance to apply, and the answer is true.
bool CAcquisitionHardware::IsOffsetStable(double a, double b) const
{
    if (m_current < 0)
        return true;
    return std::abs(a - b) <= std::abs(m_offsets[m_current].Tolerance1);
}

// Allows the gain to be lowered only in the pulse's highest gain mode. In the other modes
// AdjustDcOffset sets the gain it is given, and without an Idark DAC too much light is an error
// there.
void CAcquisitionHardware::PrepareLiveFiberCheck(double wavelength, double pulse, LONG gainMode, bool resetKeep)
{
    const CPulsor& pulsor = FindPulsorByWavelength(m_calibration, wavelength);
    const CPulse& found = FindPulse(*pulsor.Laser.get(), pulse);
    const CRxGainMode& highest = FindHighestGainMode(found);
    const CTz* tz = FindTz(m_calibration, highest.TzCode, true);
    m_keepAtTarget = tz && tz->UseApdTec && !resetKeep;
    m_liveFiberAdjust = highest.GainMode == gainMode;
}

// Drops the saved gain as well, so that a later restore cannot bring back a gain from before the
// reset.
void CAcquisitionHardware::ResetLiveFiberState()
{
    m_liveFiberAdjust = false;
    m_liveFiberGain = 0.0;
    m_savedLiveFiberGain = 0.0;
    m_keepAtTarget = false;
}

// Takes the samples from m_fpga as they stand, so it must be called before the next Measure
// replaces them.
void CAcquisitionHardware::SaveDebugPgr(const std::string& name)
{
    CAcquisitionRegisters record;
    const auto& samples = m_fpga.Samples();
    m_registers.TakeRegisterSnapshot(record, samples.data(), static_cast<ULONG>(samples.size()));
    try {
        CModuleRegisters::WritePgrFile((DiagnosticsFolder() / name).string(), record, kFamilyModelNumber, true,
            nullptr, 0);
    } catch (const ComError&) {
        // A debug file documents a failure on its way; not writing it must not replace that failure.
    }
}

} // namespace module_orcad
