#include "modules/ModuleOrcaD/engine/CLaserControl.h"

#include "modules/ModuleOrcaD/engine/CModuleRegisters.h"
#include "modules/ModuleOrcaD/engine/CalibrationLookups.h"
#include "modules/ModuleOrcaD/engine/EngineErrors.h"
#include "platform/server/ComApi.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <system_error>

namespace module_orcad {

namespace {

std::string formatG(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

double secondsOf(double value)
{
    return value < 0.0 ? 0.0 : value;
}

// One toggling thread of the source and the locator: every half period the next state.
template <class Off, class On>
void toggle(modulebus::Clock& clock, modulebus::ClockEvent& stop, double frequency, Off off, On on)
{
    const auto half = std::chrono::nanoseconds(static_cast<std::int64_t>(500.0 / frequency * 1e6));
    bool lit = true;
    while (!stop.wait(clock, half)) {
        lit ? off() : on();
        lit = !lit;
    }
}

} // namespace

CLaserControl::~CLaserControl()
{
    StopDithering();
}

void CLaserControl::SetPulse(double wavelength, double width)
{
    const CPulsor& pulsor = FindPulsorByWavelength(m_calibration, wavelength);
    const CLaser& laser = *pulsor.Laser.get();
    const auto& pulses = laser.Pulses;
    if (pulses.count() == 0)
        ThrowError(engine_error::kPulseNotFound, static_cast<int>(width * 1e9));
    const CPulse* below = nullptr;
    const CPulse* above = nullptr;
    double correction = 0.0;
    bool exact = false;
    for (BYTE i = 0; i < pulses.count() && !exact; ++i) {
        const CPulse* p = pulses.at(i);
        if (std::abs(p->Width - width) <= 1e-10) {
            correction = p->OpticalPulseCalibration;
            exact = true;
        } else if (p->Width < width && (!below || p->Width > below->Width)) {
            below = p;
        } else if (p->Width > width && (!above || p->Width < above->Width)) {
            above = p;
        }
    }
    if (!exact) {
        if (below && above) {
            const double t = (width - below->Width) / (above->Width - below->Width);
            correction = (1.0 - t) * below->OpticalPulseCalibration + t * above->OpticalPulseCalibration;
        } else {
            correction = (below ? below : above)->OpticalPulseCalibration;
        }
    }
    const double corrected = width + correction;
    m_bus.ModifyMultiplexByte(reg::kPulser, pulsor.Position, 0x07);
    const CNumeric& numeric = m_calibration.Numeric;
    const double q = corrected / numeric.PwcPeriod;
    const double whole = std::floor(q);
    m_bus.WriteMultiplexWord(reg::kPwc, static_cast<USHORT>(whole));
    const double fine = (numeric.PwcPeriod * (q - whole) - numeric.PwfC0) / numeric.PwfC1 + 0.5;
    m_bus.WriteMultiplexWord(reg::kPwf, static_cast<USHORT>(std::max(fine, 0.0)));
}

void CLaserControl::PulserOff()
{
    m_bus.ModifyMultiplexByte(reg::kPulser, 0, 0x07);
}

void CLaserControl::SetLaserTemperature(const CPulsor& pulsor, double celsius)
{
    const CLaser& laser = *pulsor.Laser.get();
    const int bits = m_calibration.TxSection.TecDacResolution;
    const double top = std::ldexp(1.0, bits) - 1.0;
    const double resistance = laser.ThermistorNominalResistance
        * std::exp(laser.ThermistorBeta * (1.0 / (celsius + 273.15) - 1.0 / (laser.ThermistorNominalTemperature + 273.15)));
    const double code = std::clamp(top * resistance / (resistance + m_calibration.TxSection.ThermistorPullUpResistor), 1.0, top);
    if (pulsor.Position == 2)
        m_bus.WriteMultiplexWord(reg::kTec2Dac, static_cast<USHORT>(code));
    else if (pulsor.Position == 3)
        m_bus.WriteMultiplexWord(reg::kTec3Dac, static_cast<USHORT>(code));
}

void CLaserControl::SwitchLaserOn(double wavelength, double width, bool dither)
{
    const CPulsor& pulsor = FindPulsorByWavelength(m_calibration, wavelength);
    const CLaser& laser = *pulsor.Laser.get();
    if (laser.TecPresent) {
        if (pulsor.Position < 1 || pulsor.Position > 4)
            ThrowError(engine_error::kInvalidPulsorPosition, static_cast<int>(pulsor.Position));
        const BYTE bit = static_cast<BYTE>(1 << (3 + pulsor.Position));
        const bool canDither = dither && laser.TemperatureDitherNumberOfSteps > 0;
        if (m_bus.ReadMultiplexByte(reg::kPulser) & bit) {
            if (canDither) {
                StartDithering(pulsor);
            } else {
                StopDithering();
                SetLaserTemperature(pulsor, laser.TemperatureDitherStartPoint);
            }
        } else {
            SetLaserTemperature(pulsor, laser.TemperatureDitherStartPoint);
            m_bus.SetMultiplexBits(reg::kPulser, bit);
            m_bus.Sleep(static_cast<DWORD>(secondsOf(m_calibration.TxSection.TecSupplyCurrent.PowerUpDelay) * 1000));
            StopDithering();
            if (canDither)
                StartDithering(pulsor);
        }
    }
    const CTxSection& tx = m_calibration.TxSection;
    const double code = (GetExpectedVlas(pulsor, width, false) - tx.VlasDacC0) / tx.VlasDacC1 + 0.5;
    SetVlasDac(static_cast<USHORT>(std::max(code, 0.0)));
}

void CLaserControl::SwitchLaserOnForSource(double wavelength)
{
    const CPulsor& pulsor = FindPulsorByWavelength(m_calibration, wavelength);
    SwitchLaserOn(wavelength, pulsor.Laser.get()->CwModePulse, false);
}

void CLaserControl::StartDithering(const CPulsor& pulsor)
{
    if (m_ditheredPulsor == &pulsor && m_dithering.joinable())
        return;
    StopDithering();
    m_ditheredPulsor = &pulsor;
    m_stopDithering.reset();
    try {
        m_dithering = std::thread([this, &pulsor] {
            RunWorkerThread(m_queue, "LaserTemperatureDithering", [this, &pulsor] {
                const CLaser& laser = *pulsor.Laser.get();
                const int steps = laser.TemperatureDitherNumberOfSteps;
                const auto stepTime = std::chrono::nanoseconds(static_cast<std::int64_t>(laser.TemperatureDitherStepTime * 1e9));
                int index = 0;
                bool up = true;
                while (!m_stopDithering.wait(m_bus.Clock(), stepTime)) {
                    if (up) {
                        ++index;
                        up = index < steps;
                    } else {
                        --index;
                        up = index <= 0;
                    }
                    SetLaserTemperature(pulsor, laser.TemperatureDitherStartPoint + laser.TemperatureDitherStepSize * index);
                }
            });
        });
    } catch (const std::system_error&) {
        ThrowSystemFailure("CreateThread(_ThreadLaserTemperatureDithering)");
    }
}

void CLaserControl::StopDithering()
{
    m_stopDithering.set();
    if (m_dithering.joinable())
        m_dithering.join();
    m_ditheredPulsor = nullptr;
}

double CLaserControl::GetExpectedIop(const CPulsor& pulsor, double width, bool dither) const
{
    const CLaser& l = *pulsor.Laser.get();
    const double current = l.Ith + l.OverdriveCurrentRatioAtRefPulse
        * ((std::log10(width / l.CurrentReferencePulseWidth) * l.OverdriveCurrentRatioSlope + 1.0) * (l.Iop - l.Ith));
    const double limit = l.MaximumIop / (dither && l.CurrentDitherNumberOfSteps > 0 ? l.CurrentDitherOverdrive : 1.0);
    return std::min(current, limit);
}

double CLaserControl::GetExpectedVlas(const CPulsor& pulsor, double width, bool dither) const
{
    const CLaser& l = *pulsor.Laser.get();
    return GetExpectedIop(pulsor, width, dither) * (l.LaserResistance + pulsor.ResistorValue) + l.VFoward;
}

double CLaserControl::GetVlasMax() const
{
    const CTxSection& tx = m_calibration.TxSection;
    return tx.VlasDacC0 + std::ldexp(1.0, tx.VlasDacResolution) * tx.VlasDacC1;
}

void CLaserControl::DitherLimits(const CPulsor& pulsor, double width, ULONG& low, ULONG& high) const
{
    const CLaser& l = *pulsor.Laser.get();
    const CTxSection& tx = m_calibration.TxSection;
    const double current = GetExpectedIop(pulsor, width, true);
    const double resistance = l.LaserResistance + pulsor.ResistorValue;
    const double lowCode = (resistance * current * l.CurrentDitherUnderdrive + l.VFoward - tx.VlasDacC0) / tx.VlasDacC1 + 0.5;
    const double highCode = (resistance * current * l.CurrentDitherOverdrive + l.VFoward - tx.VlasDacC0) / tx.VlasDacC1 + 0.5;
    if (lowCode < 0 || lowCode > 4095 || highCode < 0 || highCode > 4095)
        ThrowError(engine_error::kLaserDitherOutOfRange, static_cast<unsigned>(std::max(lowCode, 0.0)),
            static_cast<unsigned>(std::max(highCode, 0.0)));
    low = static_cast<ULONG>(lowCode);
    high = static_cast<ULONG>(highCode);
}

void CLaserControl::GetLaserDitherStep(double wavelength, double width, ULONG& step, ULONG& count)
{
    const CPulsor& pulsor = FindPulsorByWavelength(m_calibration, wavelength);
    const ULONG steps = static_cast<ULONG>(pulsor.Laser.get()->CurrentDitherNumberOfSteps);
    count = steps;
    step = 0;
    if (steps == 0)
        return;
    ULONG low = 0, high = 0;
    DitherLimits(pulsor, width, low, high);
    step = (high - low) / steps;
}

bool CLaserControl::SetLaserDither(double wavelength, double width, ULONG steps)
{
    const CPulsor& pulsor = FindPulsorByWavelength(m_calibration, wavelength);
    const auto s = static_cast<ULONG>(pulsor.Laser.get()->CurrentDitherNumberOfSteps);
    if (s == 0)
        return false;
    ULONG low = 0, high = 0;
    DitherLimits(pulsor, width, low, high);
    const ULONG d = std::max<ULONG>(std::min(s, steps), 1);
    m_bus.WriteMultiplexByte(reg::kDitherStep, static_cast<BYTE>((high - low) / d));
    m_bus.WriteMultiplexWord(reg::kDitherCount, static_cast<USHORT>((steps + d - 1) / d));
    return true;
}

bool CLaserControl::SetVlasForDither(double wavelength, double width)
{
    const CPulsor& pulsor = FindPulsorByWavelength(m_calibration, wavelength);
    if (pulsor.Laser.get()->CurrentDitherNumberOfSteps == 0)
        return false;
    ULONG low = 0, high = 0;
    DitherLimits(pulsor, width, low, high);
    SetVlasDac(static_cast<USHORT>(low));
    return true;
}

void CLaserControl::SetVlasDac(USHORT code)
{
    if (m_bus.GetVlasOn())
        VlasOff();
    m_bus.ModifyMultiplexWord(reg::kVlasDac, code, 0x0FFF);
    m_bus.WriteMultiplexByte(reg::kDitherStep, 0);
    m_bus.SetVlasOn(true);
    m_bus.Sleep(static_cast<DWORD>(secondsOf(m_calibration.TxSection.VlasSupplyCurrent.PowerUpDelay) * 1000));
}

void CLaserControl::VlasOff()
{
    if (!m_bus.IsConnected())
        return;
    m_bus.SetVlasOn(false);
    m_bus.Sleep(static_cast<DWORD>(secondsOf(m_calibration.TxSection.VlasBleedDelay) * 1000));
}

void CLaserControl::AllLasersOff()
{
    StopDithering();
    if (!m_bus.IsConnected())
        return;
    m_bus.ClearMultiplexBits(reg::kPulser, 0xF0);
    m_bus.WriteMultiplexWord(reg::kTec2Dac, 0x3000);
    m_bus.WriteMultiplexWord(reg::kTec3Dac, 0x3000);
}

bool CLaserControl::AnyLaserTecOn()
{
    return m_bus.ReadMultiplexByte(reg::kPulser) > 15;
}

void CLaserControl::StartPwm(double wavelength, double width, double laserDutyCycle, double modulation,
    double modulationDutyCycle)
{
    const CPulsor& pulsor = FindPulsorByWavelength(m_calibration, wavelength);
    const CLaser& laser = *pulsor.Laser.get();
    if (laserDutyCycle > laser.MaxDutyCycle)
        ThrowError(engine_error::kDutyCycleTooHigh, static_cast<int>(laserDutyCycle * 100),
            static_cast<int>(laser.MaxDutyCycle * 100));
    const double w = std::round(width / 1e-10) * 1e-10;
    if (w > laser.MaxPulseWidth + 1e-16)
        ThrowError(engine_error::kPulseTooWide, formatG(w), formatG(laser.MaxPulseWidth));
    SetPulse(wavelength, w);
    const double period = w / laserDutyCycle;
    const double clock = m_calibration.RxSection.HsAdcSamplingRate;
    const CNumeric& numeric = m_calibration.Numeric;
    double ticks = std::max(std::ceil(clock * period) - numeric.FrameOverhead, 0.0);
    const auto take = [&](double limit) {
        const double taken = std::min(ticks, limit);
        ticks -= taken;
        return static_cast<ULONG>(taken);
    };
    ULONG epd = take(0x1FFFF);
    const auto depp = static_cast<USHORT>(take(0xFFFF));
    const auto eppd = static_cast<USHORT>(take(0xFFFF));
    const auto dep = static_cast<USHORT>(take(0xFFFF));
    ULONG bursts = 1;
    double gap = 0.0;
    if (modulation > 0.0) {
        const double g = (1.0 / modulation) * modulationDutyCycle / period + 0.5;
        bursts = g > 1.0 ? static_cast<ULONG>(std::min(std::trunc(g), double(0x1FFFF))) : 1;
        const double d = (1.0 / modulation - bursts * period) * clock - numeric.AcquisitionOverhead + 0.5;
        gap = d > 0.0 ? std::min(std::trunc(d), double(0xFFFF)) : 0.0;
    } else if (epd >= numeric.AcquisitionOverhead) {
        epd -= numeric.AcquisitionOverhead;
    }
    m_bus.WriteMultiplexWord(reg::kDPaq, static_cast<USHORT>(gap));
    m_bus.WriteMultiplexWord(reg::kDEpp, depp);
    m_bus.WriteMultiplexWord(reg::kEppd, eppd);
    m_bus.WriteMultiplexWord(reg::kEpp, 0);
    m_bus.WriteMultiplexWord(reg::kDEp, dep);
    m_bus.WriteMultiplexDword(reg::kEp, 0);
    m_bus.WriteMultiplexDword(reg::kEpd, epd);
    m_bus.WriteMultiplexByte(reg::kPhases, 1);
    m_bus.WriteMultiplexWord(reg::kPhasesDec, static_cast<USHORT>(1u << numeric.PhasesDcmResolution));
    m_bus.WriteMultiplexByte(reg::kAddedSamples, 1);
    m_bus.WriteMultiplexDword(reg::kAverages, bursts);
    m_bus.WriteMultiplexWord(reg::kDitherMin, 0);
    m_bus.WriteMultiplexWord(reg::kDitherMax, 0);
    m_bus.WriteMultiplexByte(reg::kDitherStep, 0);
    m_bus.SetMultiplexBits(reg::kMode, 0x01);
    m_bus.SetFpgaStop(false);
    m_bus.SetFpgaStart(true);
}

void CLaserControl::StartSourceModulation(double wavelength, double modulation)
{
    const CLaser& laser = *FindPulsorByWavelength(m_calibration, wavelength).Laser.get();
    StartPwm(wavelength, laser.CwModePulse, laser.CwModeDutyCycle, modulation, 0.5);
}

void CLaserControl::StopPwm()
{
    if (!m_bus.IsConnected())
        return;
    m_bus.ClearMultiplexBits(reg::kMode, 0x01);
    m_bus.SetFpgaStop(true);
    for (int polls = 100; m_bus.IsFpgaRunning(); --polls) {
        if (polls == 0)
            ThrowError(engine_error::kDataReadyTimeout);
        m_bus.Sleep(50);
    }
}

void CLaserControl::SwitchVflOn(bool calibratedOnly)
{
    const CVfl* vfl = m_calibration.TxSection.Vfl.get();
    if (!vfl)
        return;
    if (!m_bus.GetVflOn()) {
        m_bus.ModifyMultiplexWord(reg::kVflDac, 0, 0x0FFF);
        m_bus.SetVflOn(true);
        // The laser supply's settle time, as the locator shares its supply.
        m_bus.Sleep(static_cast<DWORD>(secondsOf(m_calibration.TxSection.VlasSupplyCurrent.PowerUpDelay) * 1000));
    }
    if (!calibratedOnly || vfl->CalibrationStatus == 1)
        m_bus.ModifyMultiplexWord(reg::kVflDac, static_cast<USHORT>(vfl->DacCode), 0x0FFF);
}

void CLaserControl::SwitchVflOff()
{
    if (m_bus.IsConnected())
        m_bus.SetVflOn(false);
}

void CLaserControl::Indicate(BYTE& last, bool on)
{
    if (last == (on ? 1 : 0))
        return;
    last = on ? 1 : 0;
    ComPtr<ILaserEmissionIndicator> indicator;
    if (FAILED(CoCreateInstance(CLSID_PlatformServices, nullptr, 0x17, ILaserEmissionIndicator::iid,
            indicator.putVoid())))
        return;
    SHORT a = 0, b = 0, c = 0, d = 0;
    m_bus.GetLocation(a, b, c, d);
    throwIfFailed(indicator->Set(on ? VARIANT_TRUE : VARIANT_FALSE, static_cast<BYTE>(a), static_cast<BYTE>(b),
                      static_cast<BYTE>(c), static_cast<BYTE>(d)),
        indicator.get());
}

void CLaserControl::IndicateLaserEmission(bool on)
{
    Indicate(m_laserEmission, on);
}

void CLaserControl::IndicateVflEmission(bool on)
{
    Indicate(m_vflEmission, on);
}

// The engine stops its source and locator before deleting them; a failure this late has no one left to tell.
CDuveSource::~CDuveSource()
{
    try {
        Stop();
    } catch (const ComError&) {
    }
}

CDuveVfl::~CDuveVfl()
{
    try {
        Stop();
    } catch (const ComError&) {
    }
}

void CDuveSource::Start(double wavelength, double modulation, double blinkFrequency)
{
    Stop();
    m_wavelength = wavelength;
    m_modulation = modulation;
    m_blink = blinkFrequency;
    m_laser.SwitchLaserOnForSource(wavelength);
    m_laser.StartSourceModulation(wavelength, modulation);
    if (blinkFrequency > 0.0) {
        m_stop.reset();
        try {
            m_thread = std::thread([this] {
                RunWorkerThread(m_queue, "DuveSource", [this] {
                    toggle(m_clock, m_stop, m_blink, [this] { m_laser.StopPwm(); },
                        [this] { m_laser.StartSourceModulation(m_wavelength, m_modulation); });
                });
            });
        } catch (const std::system_error&) {
            ThrowSystemFailure("CreateThread(_ThreadBlink)");
        }
    }
    m_laser.IndicateLaserEmission(true);
    m_active = true;
}

void CDuveSource::Stop()
{
    if (!m_active)
        return;
    m_stop.set();
    if (m_thread.joinable())
        m_thread.join();
    m_laser.StopPwm();
    m_laser.IndicateLaserEmission(false);
    m_active = false;
    m_queue.PostSourceStopped();
}

void CDuveVfl::Start(double frequency, bool calibratedOnly)
{
    Stop();
    m_laser.SwitchVflOn(calibratedOnly);
    m_calibratedOnly = calibratedOnly;
    if (frequency > 0.0) {
        m_frequency = frequency;
        m_stop.reset();
        try {
            m_thread = std::thread([this] {
                RunWorkerThread(m_queue, "DuveVfl", [this] {
                    toggle(m_clock, m_stop, m_frequency, [this] { m_laser.SwitchVflOff(); },
                        [this] { m_laser.SwitchVflOn(m_calibratedOnly); });
                });
            });
        } catch (const std::system_error&) {
            ThrowSystemFailure("CreateThread(_ThreadModulation)");
        }
    }
    m_laser.IndicateVflEmission(true);
    m_active = true;
}

void CDuveVfl::Stop()
{
    if (!m_active)
        return;
    m_stop.set();
    if (m_thread.joinable())
        m_thread.join();
    m_laser.SwitchVflOff();
    m_laser.IndicateVflEmission(false);
    m_active = false;
    m_queue.PostVflStopped();
}

} // namespace module_orcad
