#include "modules/ModuleOrcaD/engine/CApdGainAdjuster.h"

#include "modules/ModuleOrcaD/engine/CModuleRegisters.h"
#include "modules/ModuleOrcaD/engine/CalibrationLookups.h"
#include "modules/ModuleOrcaD/engine/EngineErrors.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <system_error>

namespace module_orcad {

namespace {

constexpr int kApdSensorPolls = 1000;
constexpr DWORD kApdSensorPoll = 5;

LONG wholeDegrees(double celsius)
{
    if (std::isinf(celsius))
        return celsius > 0 ? 0x7FFFFFFF : static_cast<LONG>(0x80000000u);
    return static_cast<LONG>(celsius);
}

} // namespace

CApdGainAdjuster::CApdGainAdjuster(CEventQueue& queue, CRegisterBus& bus, const CCalibration& calibration)
    : m_queue(queue), m_bus(bus), m_calibration(calibration)
{
}

CApdGainAdjuster::~CApdGainAdjuster()
{
    StopThread();
}

void CApdGainAdjuster::StopThread()
{
    m_stop.set();
    if (m_thread.joinable())
        m_thread.join();
}

void CApdGainAdjuster::StartApdGain()
{
    Lock lock(m_lock);
    if (!m_bus.GetVapdOn()) {
        m_calibration.RxSection.VapdDacResolution > 12 ? m_bus.WriteMultiplexDword(reg::kVapdDac16, 0)
                                                       : m_bus.WriteMultiplexWord(reg::kVapdDac, 0);
        m_bus.SetVapdOn(true);
        m_bus.Sleep(static_cast<DWORD>(m_calibration.RxSection.VapdSupplyCurrent.PowerUpDelay * 1000));
    }
    m_powered = true;
    m_lastTick = 0;
    m_adjustedOnce = false;
    if (m_thread.joinable())
        return;
    m_stop.reset();
    try {
        m_thread = std::thread([this] { RunWorkerThread(m_queue, "AdjustApdGain", [this] { ThreadBody(); }); });
    } catch (const std::system_error&) {
        ThrowSystemFailure("CreateThread(_ThreadAdjustApdGain)");
    }
}

void CApdGainAdjuster::StopApdGain()
{
    Lock lock(m_lock);
    if (m_bus.IsConnected()) {
        m_bus.ClearMultiplexBits(reg::kPulser, 0x08);
        m_bus.WriteMultiplexWord(reg::kApdTecDac, 0x3000);
        m_calibration.RxSection.VapdDacResolution > 12 ? m_bus.WriteMultiplexDword(reg::kVapdDac16, 0)
                                                       : m_bus.WriteMultiplexWord(reg::kVapdDac, 0);
        m_bus.SetVapdOn(false);
        m_bus.Sleep(1000);
        m_bus.ClearMultiplexBits(reg::kMode, 0x60);
        m_bus.Sleep(10);
    }
    m_powered = false;
    m_position = 0;
    m_gain = 0.0;
    m_adjustApd.reset();
    m_adjusted.set();
}

void CApdGainAdjuster::SetApdGain(BYTE position, double gain, bool toTarget)
{
    Lock lock(m_lock);
    if (!m_powered)
        return;
    Adjust(position, gain, toTarget);
    m_period != 0 ? m_adjustApd.set() : m_adjustApd.reset();
    m_adjusted.set();
}

void CApdGainAdjuster::GetApdGain(BYTE& position, double& gain)
{
    Lock lock(m_lock);
    position = m_position;
    gain = m_gain;
}

bool CApdGainAdjuster::IsPowered()
{
    Lock lock(m_lock);
    return m_powered;
}

DWORD CApdGainAdjuster::Period()
{
    Lock lock(m_lock);
    return m_period;
}

void CApdGainAdjuster::ScaleOf(const CApd& apd, double& c0, double& c1) const
{
    const CRxSection& rx = m_calibration.RxSection;
    if (apd.VapdScale == 1) {
        c0 = rx.VapdDacC0LowScale;
        c1 = rx.VapdDacC1LowScale;
        return;
    }
    if (apd.VapdScale == 2) {
        c0 = rx.VapdDacC0HighScale;
        c1 = rx.VapdDacC1HighScale;
        return;
    }
    ThrowError(E_INVALIDARG);
}

double CApdGainAdjuster::DacCodeOf(const CApd& apd, const CApdGain& gain, double celsius, double c0, double c1)
{
    const auto& points = gain.TemperatureCalibrations;
    const BYTE n = points.count();
    if (n == 0)
        ThrowError(engine_error::kNoTemperatureCalibration, static_cast<int>(gain.Gain), static_cast<int>(apd.Position));
    if (n == 1) {
        const CTemperatureCalibration& p = *points.at(0);
        return apd.TemperatureCoefficient * 0.01 * (c0 / c1 + p.VapdDacCode) * (celsius - p.Temperature) + p.VapdDacCode;
    }
    BYTE k = 0;
    if (celsius >= points.at(n - 1)->Temperature) {
        k = n - 2;
    } else {
        while (k + 2 < n && celsius >= points.at(k + 1)->Temperature)
            ++k;
    }
    const CTemperatureCalibration& low = *points.at(k);
    const CTemperatureCalibration& high = *points.at(k + 1);
    return (celsius - low.Temperature) * (high.VapdDacCode - low.VapdDacCode) / double(high.Temperature - low.Temperature)
        + low.VapdDacCode;
}

double CApdGainAdjuster::ThermistorDacCode(const CThermistor& t, double celsius, int bits)
{
    const double resistance
        = t.NominalResistance * std::exp(t.Beta * (1.0 / (celsius + 273.15) - 1.0 / (t.NominalTemperature + 273.15)));
    const double full = std::ldexp(1.0, bits);
    const double code = full * resistance / (resistance + t.PullUpResistor);
    if (code <= 1.0)
        return 1.0;
    return std::min(code, full - 1.0);
}

void CApdGainAdjuster::Adjust(BYTE position, double gain, bool toTarget)
{
    const CApd& apd = FindApd(m_calibration, position);
    const CApdGain& entry = FindApdGain(apd, gain);
    if (entry.CalibrationStatus != 1) {
        m_period = 0;
        return;
    }
    const CTz* tz = FindTz(m_calibration, m_bus.ReadMultiplexByte(reg::kTzCode, 0x73), true);
    if (gain > apd.MaximumApdGain)
        ThrowError(engine_error::kApdGainTooHigh, FormatG(gain), FormatG(apd.MaximumApdGain));
    double builtIn = 0.0;
    double celsius = ReadTemperatureLocked(position, builtIn);

    const ULONG now = modulebus::tickCount(m_bus.Clock());
    if (m_adjustedOnce) {
        const double limit = apd.TecIsPresent ? apd.DeltaTemperature + 1.0 : 1.0;
        // A counter that wrapped counts from the wrap: the elapsed time never goes negative.
        const double elapsed = (now >= m_lastTick ? now - m_lastTick : now) * 0.001;
        double slope = celsius - m_lastTemperature;
        if (elapsed >= 1.0)
            slope /= elapsed;
        if (std::abs(slope) > limit) {
            m_bus.DumpRegisters(m_bus.DumpFileName("ApdTemperatureDifferenceTooHigh", m_bus.SerialNumber()));
            ThrowError(engine_error::kApdTemperatureSlew, FormatG(celsius), FormatG(m_lastTemperature), FormatG(elapsed));
        }
    }
    m_adjustedOnce = true;
    m_lastTick = now;
    m_lastTemperature = celsius;
    m_lastBuiltIn = builtIn;

    if (apd.TecIsPresent && apd.Thermistor) {
        const double low = apd.ApdTemperatureTarget - apd.DeltaTemperatureTecOn;
        const double high = apd.MaximumApdTemperature - apd.DeltaTemperatureTecOn;
        double goal = builtIn;
        if (toTarget && builtIn >= low && celsius > low)
            goal = apd.ApdTemperatureTarget;
        else if (builtIn >= high && celsius > high)
            goal = apd.MaximumApdTemperature;
        const double setPoint = celsius < goal ? std::min(celsius + apd.DeltaTemperature, goal)
                                               : std::max(celsius - apd.DeltaTemperature, goal);
        celsius = setPoint;
        m_bus.WriteMultiplexWord(reg::kApdTecDac, static_cast<USHORT>(ThermistorDacCode(*apd.Thermistor.get(), setPoint,
            m_calibration.RxSection.DacTecApdResolution)));
        m_bus.SetMultiplexBits(reg::kPulser, 0x08);
    }

    double c0 = 0.0;
    double c1 = 1.0;
    ScaleOf(apd, c0, c1);
    double code = DacCodeOf(apd, entry, celsius, c0, c1);
    if (m_calibration.FpgaVersion > 0x204F) {
        const BYTE selected = (m_bus.ReadMultiplexByte(reg::kMode) >> 5) & 0x03;
        if (selected != apd.Position) {
            if (selected != 0)
                PowerCycleApd();
            SelectApdAndScale(apd);
        }
    }
    if (tz)
        code += tz->ApdNodeOffsetVoltage / c1;
    const auto written = static_cast<ULONG>(code > 0.0 ? code + 0.5 : 0.0);
    if (m_calibration.RxSection.VapdDacResolution > 12)
        m_bus.ModifyMultiplexDword(reg::kVapdDac16, written, 0xFFFF);
    else
        m_bus.ModifyMultiplexWord(reg::kVapdDac, static_cast<USHORT>(written), 0x0FFF);

    const auto settle = static_cast<DWORD>(m_calibration.RxSection.ApdGainSelectionDelay * 1000);
    if (settle != 0 && m_position != 0) {
        const bool samePosition = m_position == position;
        if (!samePosition || gain <= m_gain - 0.001) {
            m_bus.ClearMultiplexBits(reg::kThermistorControl, 0x04);
            m_bus.SetMultiplexBits(reg::kThermistorControl, 0x04);
            m_bus.Sleep(settle);
        } else if (gain >= m_gain + 0.001) {
            m_bus.Sleep(settle);
        }
    }
    m_position = position;
    m_gain = gain;
    m_toTarget = toTarget;
    m_period = apd.MinimumMonitoringFrequency > 0.0 ? static_cast<DWORD>(1000.0 / apd.MinimumMonitoringFrequency) : 0;
    m_adjusted.set();
}

void CApdGainAdjuster::PowerCycleApd()
{
    m_calibration.RxSection.VapdDacResolution > 12 ? m_bus.WriteMultiplexDword(reg::kVapdDac16, 0)
                                                   : m_bus.WriteMultiplexWord(reg::kVapdDac, 0);
    m_bus.SetVapdOn(false);
    m_bus.Sleep(1000);
    m_bus.ClearMultiplexBits(reg::kMode, 0x60);
    m_bus.Sleep(10);
    m_bus.SetVapdOn(true);
    m_bus.Sleep(static_cast<DWORD>(m_calibration.RxSection.VapdSupplyCurrent.PowerUpDelay * 1000));
}

void CApdGainAdjuster::SelectApdAndScale(const CApd& apd)
{
    m_bus.ModifyMultiplexByte(reg::kMode, static_cast<BYTE>(apd.Position << 5), 0x60);
    if (apd.VapdScale != 1 && apd.VapdScale != 2)
        ThrowError(E_INVALIDARG);
    const bool high = apd.VapdScale == 2;
    if (m_calibration.RxSection.VapdDacResolution > 12)
        m_bus.ModifyMultiplexDword(reg::kVapdDac16, high ? 0x400000 : 0, 0x400000);
    else
        m_bus.ModifyMultiplexWord(reg::kVapdDac, high ? 0x4000 : 0, 0x4000);
    m_bus.Sleep(100);
}

double CApdGainAdjuster::ReadApdTemperature(BYTE position)
{
    Lock lock(m_lock);
    double builtIn = 0.0;
    return ReadTemperatureLocked(position, builtIn);
}

double CApdGainAdjuster::ReadTemperatureLocked(BYTE position, double& builtIn)
{
    const CApd& apd = FindApd(m_calibration, position);
    builtIn = ReadBuiltIn();
    return apd.Thermistor ? ReadThermistor(*apd.Thermistor.get()) : builtIn;
}

double CApdGainAdjuster::ReadBuiltInApdTemperature()
{
    Lock lock(m_lock);
    return ReadBuiltIn();
}

void CApdGainAdjuster::CheckRange(double celsius)
{
    if (celsius < -30.0 || celsius > 70.0) {
        m_bus.DumpRegisters(m_bus.DumpFileName("ApdTemperatureOutOfRange", m_bus.SerialNumber()));
        ThrowError(engine_error::kApdTemperatureOutOfRange, wholeDegrees(celsius));
    }
}

double CApdGainAdjuster::ReadBuiltIn()
{
    m_bus.WriteMultiplexWord(reg::kApdTemperature, 0);
    m_bus.WriteMultiplexWord(reg::kApdTemperature, 0x8000);
    USHORT value = m_bus.ReadMultiplexWord(reg::kApdTemperature);
    for (int polls = kApdSensorPolls; !(value & 0x4000); --polls) {
        if (!(value & 0x8000)) {
            m_bus.DumpRegisters(m_bus.DumpFileName("ApdTempReadRequestNotSet", m_bus.SerialNumber()));
            ThrowError(engine_error::kApdTemperatureRequestNotSet, polls);
        }
        if (polls == 0) {
            m_bus.DumpRegisters(m_bus.DumpFileName("ReadApdTemp", m_bus.SerialNumber()));
            ThrowError(engine_error::kApdTemperatureTimeout);
        }
        m_bus.Sleep(kApdSensorPoll);
        value = m_bus.ReadMultiplexWord(reg::kApdTemperature);
    }
    value = m_bus.ReadMultiplexWord(reg::kApdTemperature);
    const auto reading = static_cast<short>((value & 0x0FFF) | ((value & 0x1000) ? 0xF000 : 0));
    const CRxSection& rx = m_calibration.RxSection;
    const double celsius = rx.ApdTemperatureC1 * reading + rx.ApdTemperatureC0;
    CheckRange(celsius);
    return celsius;
}

double CApdGainAdjuster::ReadThermistor(const CThermistor& t)
{
    m_bus.WriteMultiplexByte(reg::kThermistorControl, 0);
    m_bus.SetMultiplexBits(reg::kThermistorControl, 0x02);
    BYTE control = m_bus.ReadMultiplexByte(reg::kThermistorControl);
    for (int polls = kApdSensorPolls; !(control & 0x01); --polls) {
        if (!(control & 0x02)) {
            m_bus.DumpRegisters(m_bus.DumpFileName("ApdTempReadRequestNotSet", m_bus.SerialNumber()));
            ThrowError(engine_error::kApdTemperatureRequestNotSet, polls);
        }
        if (polls == 0) {
            m_bus.DumpRegisters(m_bus.DumpFileName("ReadApdTemp", m_bus.SerialNumber()));
            ThrowError(engine_error::kApdTemperatureTimeout);
        }
        m_bus.Sleep(kApdSensorPoll);
        control = m_bus.ReadMultiplexByte(reg::kThermistorControl);
    }
    const USHORT a = m_bus.ReadMultiplexWord(reg::kThermistor);
    double celsius = 0.0;
    if (a == 0) {
        celsius = std::numeric_limits<double>::infinity();
    } else if (a == 0xFFFF) {
        celsius = -std::numeric_limits<double>::infinity();
    } else {
        const double resistance = t.PullUpResistor * a / (65536.0 - a);
        celsius = 1.0 / (std::log(resistance / t.NominalResistance) / t.Beta + 1.0 / (t.NominalTemperature + 273.15)) - 273.15;
    }
    CheckRange(celsius);
    return celsius;
}

void CApdGainAdjuster::SetApdTemperature(BYTE position, double celsius)
{
    Lock lock(m_lock);
    const CApd& apd = FindApd(m_calibration, position);
    if (!apd.Thermistor)
        return;
    m_bus.WriteMultiplexWord(reg::kApdTecDac, static_cast<USHORT>(ThermistorDacCode(*apd.Thermistor.get(), celsius,
        m_calibration.RxSection.DacTecApdResolution)));
}

double CApdGainAdjuster::GetLastApdTemperature()
{
    Lock lock(m_lock);
    return m_lastTemperature;
}

double CApdGainAdjuster::GetLastBuiltInTemperature()
{
    Lock lock(m_lock);
    return m_lastBuiltIn;
}

void CApdGainAdjuster::ThreadBody()
{
    modulebus::Clock& clock = m_bus.Clock();
    for (;;) {
        if (modulebus::ClockEvent::waitAny(clock, {&m_stop, &m_adjustApd}, std::nullopt) == 0)
            return;
        const auto period = std::chrono::milliseconds(Period());
        const auto woken = modulebus::ClockEvent::waitAny(clock, {&m_stop, &m_adjusted}, period);
        if (woken == 0)
            return;
        if (woken)
            continue;
        Lock lock(m_lock);
        if (m_position != 0)
            SetApdGain(m_position, m_gain, m_toTarget);
    }
}

} // namespace module_orcad
