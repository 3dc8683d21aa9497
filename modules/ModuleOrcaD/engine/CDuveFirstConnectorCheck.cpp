/*
 * Takes two short acquisitions one after the other and turns them into a single pass or fail
 * event. Run picks pulse and gain for each, Acquire programs the FPGA and builds the trace, and
 * EndSteps switches off, returns the state to idle and gives the verdict. The engine lock is taken
 * in short scopes around settings, calibration and traces and is free while the FPGA acquires. An
 * abort skips the remaining steps, but EndSteps still runs.
 */
#include "modules/ModuleOrcaD/engine/CDuveFirstConnectorCheck.h"

#include "platform/physics/DuveDefaults.h"
#include "modules/ModuleOrcaD/engine/CAcquisitionGeometry.h"
#include "modules/ModuleOrcaD/engine/CalibrationLookups.h"
#include "modules/ModuleOrcaD/engine/EngineErrors.h"
#include "modules/ModuleOrcaD/engine/SequenceConstants.h"
#include "modules/ModuleOrcaD/engine/SamplingResolution.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <tuple>

namespace module_orcad {

namespace {

// Wider than any real pulse, in seconds, so the first match in ShortestPulseAbove replaces it; it
// comes back unchanged when no pulse qualifies.
constexpr double kNoPulse = 1e6;

} // namespace

CDuveFirstConnectorCheck::CDuveFirstConnectorCheck(CEventQueue& queue, CRegisterBus& bus, CModuleContext& context,
    CLaserControl& laser, CAcquisitionHardware& hardware, TraceGeneratorFactory generators)
    : CSequence(queue), m_bus(bus), m_context(context), m_laser(laser), m_hardware(hardware),
      m_fpga(bus, context.Calibration), m_parameters(context.Calibration, laser, hardware, m_fpga)
{
    // Both the factory and what it returns are tested here, so Run and Acquire can use m_generator
    // without a null test.
    if (!generators)
        ThrowError(E_POINTER);
    m_generator = generators();
    if (!m_generator)
        ThrowError(E_OUTOFMEMORY);
}

CDuveFirstConnectorCheck::~CDuveFirstConnectorCheck()
{
    // The join belongs here and not in the base destructor: the traces, the FPGA object and the
    // generator that Run uses are destroyed before the base is.
    Join();
}

void CDuveFirstConnectorCheck::Abort(bool notify)
{
    m_fpga.Stop(false);
    CSequence::Abort(notify);
}

double CDuveFirstConnectorCheck::LongestPulseBelow(double limit) const
{
    // The limit itself is excluded: of 100, 275 and 500 ns, a limit of 5e-7 picks 275 ns. Without
    // a match the result is 0.0.
    const CLaser& laser = *FindPulsorByWavelength(m_context.Calibration, m_context.Settings.Wavelength).Laser.get();
    double chosen = 0.0;
    for (BYTE i = 0; i < laser.Pulses.count(); ++i) {
        const double width = laser.Pulses.at(i)->Width;
        if (width < limit && width > chosen)
            chosen = width;
    }
    return chosen;
}

double CDuveFirstConnectorCheck::ShortestPulseAbove(double limit) const
{
    const CLaser& laser = *FindPulsorByWavelength(m_context.Calibration, m_context.Settings.Wavelength).Laser.get();
    // Also excludes the limit: of 5, 10 and 30 ns, a limit of 5e-9 picks 10 ns.
    double chosen = kNoPulse;
    for (BYTE i = 0; i < laser.Pulses.count(); ++i) {
        const double width = laser.Pulses.at(i)->Width;
        if (width > limit && width < chosen)
            chosen = width;
    }
    return chosen;
}

void CDuveFirstConnectorCheck::Run()
{
    // Declared outside the try block so that both exits can hand EndSteps whatever was measured up
    // to that point.
    bool done = false;
    double crossing = 0.0;
    bool crossingFound = false;
    double reflectance = 0.0;
    try {
        Queue().PostFirstConnectorCheckStarted();
        m_laser.IndicateLaserEmission(true);
        const CAcquisitionSettings& s = m_context.Settings;
        double p1 = 0.0;
        LONG g1 = acq::kNormalGain;
        {
            // The scope ends before Acquire, which takes the lock itself and must wait for the
            // FPGA without it.
            std::lock_guard lock(m_context.Lock());
            m_parameters.SetWavelength(s.Wavelength);
            p1 = LongestPulseBelow(5e-7);
            const CAcquisitionGeometry geometry(m_context.Calibration);
            // Low gain is used when the light expected at normal gain would exceed the saturation
            // level for this pulse, since a clipped trace would say nothing about the injected
            // level.
            if (geometry.IncidentLevel(s.Wavelength, p1, acq::kNormalGain) > geometry.SaturationLevel(s.Wavelength, p1, acq::kNormalGain))
                g1 = acq::kLowGain;
        }
        Acquire(p1, g1, Kind::Level, m_levelTrace);
        if (!IsAborted()) {
            const LONG code = s.LaserFiberCode;
            std::tie(crossing, crossingFound) = m_generator->EstimateNoiseCrossing(m_levelTrace, p1,
                DuveSignalProcessing::GetDefaultIor(s.Wavelength, code),
                DuveSignalProcessing::GetDefaultFiberAttenuation(s.Wavelength, code));
        }
        if (!IsAborted()) {
            double p2 = kNoPulse;
            LONG g2 = acq::kNormalGain;
            {
                std::lock_guard lock(m_context.Lock());
                p2 = ShortestPulseAbove(5e-9);
                const CLaser& laser = *FindPulsorByWavelength(m_context.Calibration, s.Wavelength).Laser.get();
                const CPulse& pulse = FindPulse(laser, p2);
                for (BYTE i = 0; i < pulse.RxGainModes.count(); ++i) {
                    // Low gain is taken whenever the pulse offers it, otherwise normal gain stays.
                    if (pulse.RxGainModes.at(i)->GainMode == acq::kLowGain)
                        g2 = acq::kLowGain;
                }
            }
            Acquire(p2, g2, Kind::Reflectance, m_reflectanceTrace);
            if (!IsAborted())
                reflectance = Reflectance(m_reflectanceTrace, p2);
        }
        // Also reached after an abort; EndSteps tells that case apart through IsAborted. It stays
        // false only when an exception cuts the steps short.
        done = true;
    } catch (...) {
        EndSteps(false, crossing, crossingFound, reflectance);
        throw;
    }
    EndSteps(done, crossing, crossingFound, reflectance);
}

void CDuveFirstConnectorCheck::EndSteps(bool done, double crossing, bool crossingFound, double reflectance)
{
    m_laser.IndicateLaserEmission(false);
    m_fpga.ReleaseBuffer();
    LONG code = 0;
    double connectorLoss = 0.0;
    {
        // Scoped: whatever the verdict raises below, the engine lock is not left held.
        std::lock_guard lock(m_context.Lock());
        // Set before any event is posted, so that a listener reacting to the verdict finds the
        // engine idle.
        m_context.SetState(kStateIdle);
        code = m_context.Settings.LaserFiberCode;
        connectorLoss = m_context.Settings.ConnectorLoss;
    }
    if (!ShouldNotify())
        return;
    // Tested ahead of done, so a lost connection is reported as a failed check even when it made
    // the steps throw.
    if (!m_bus.IsConnected()) {
        Queue().PostFirstConnectorCheckFailed();
        return;
    }
    if (!done)
        return;
    if (code >= 1 && code <= 4) {
        // An aborted check has not checked anything: it never reports a pass.
        if (IsAborted())
            Queue().PostFirstConnectorCheckFailed();
        else
            Queue().PostFirstConnectorCheckPass();
        return;
    }
    if (code != 0 && code != 5)
        ThrowError(E_INVALIDARG);
    // With an expected injection of 50, no correction and a connector loss of 2, the crossing must
    // reach 48: 48.5 passes and 47 fails. A reflectance of exactly -25.0 still passes, and a
    // crossing that was not found fails whatever its value.
    const double expected = m_levelTrace.ExpectedInjection + m_levelTrace.FiberCInjectionLevelCorrection - connectorLoss;
    const bool fails = IsAborted() || crossing < expected || reflectance > -25.0 || !crossingFound;
    if (fails)
        Queue().PostFirstConnectorCheckFailed();
    else
        Queue().PostFirstConnectorCheckPass();
}

void CDuveFirstConnectorCheck::Acquire(double pulse, LONG gainMode, Kind kind, CTraceData& trace)
{
    CAcquisitionData record;
    AcquisitionWindow window;
    {
        std::lock_guard lock(m_context.Lock());
        const CAcquisitionSettings& s = m_context.Settings;
        m_parameters.PrepareTraceHeader(s.Wavelength, s.LaserFiberCode, pulse, trace);
        // The pulser is off while gain and pulse change, and the pulse is set after the gain.
        m_laser.PulserOff();
        m_hardware.ResetLiveFiberState();
        const double apdGain = m_parameters.SetGain(s.Wavelength, pulse, gainMode, false);
        m_laser.SetPulse(s.Wavelength, pulse);
        const CLaser& laser = *FindPulsorByWavelength(m_context.Calibration, s.Wavelength).Laser.get();
        // The Tz code depends on pulse and gain mode together; FillCheckWindow needs it for the
        // least dEPP.
        const BYTE tz = FindGainMode(FindPulse(laser, pulse), gainMode).TzCode;
        FillCheckWindow(window, pulse, tz, kind);
        m_fpga.Program(window);
        m_parameters.FillAcquisitionData(s.Wavelength, pulse, gainMode, apdGain, record, false,
            CModuleContext::kGroupIndex, CModuleContext::kHelixFactor);
    }
    m_fpga.Acquire(false);
    // After an abort the trace has no merged record, so callers test IsAborted before they read
    // it.
    if (IsAborted())
        return;
    std::lock_guard lock(m_context.Lock());
    // The order matters: the record is merged into the trace, then prepared, then stitched, and
    // only then is the trace composed from it.
    m_generator->MergeAcquisition(record, m_fpga.Samples(), m_fpga.Epp(), m_fpga.Ep(), true, trace);
    m_generator->PrepareRecord(record, trace, true);
    m_generator->FindStitchPositions(record, trace);
    m_generator->ComposeTrace(trace);
}

void CDuveFirstConnectorCheck::FillCheckWindow(AcquisitionWindow& window, double pulse, BYTE tzCode, Kind kind) const
{
    const CCalibration& calibration = m_context.Calibration;
    const CRxSection& rx = calibration.RxSection;
    const bool level = kind == Kind::Level;
    // The level window spends its effort on averages, 1 phase by 256, and the reflectance window
    // on finer sampling, 8 phases by 4.
    window.Phases = level ? 1 : 8;
    window.AddedSamples = 1;
    window.Averages = level ? 256 : 4;
    const double extra = level ? 2.5e-5 : 1e-6;
    const CTz* tz = FindTz(calibration, tzCode, false);
    window.dPAQ = static_cast<USHORT>(rx.dPAQ);
    window.dEPP = std::max(static_cast<USHORT>(rx.dEPP), static_cast<USHORT>(tz->dEPPMinimum));
    window.EPPd = static_cast<USHORT>(rx.EPPd);
    window.dEP = 0;
    const CPulsor& pulsor = FindPulsorByWavelength(calibration, m_context.Settings.Wavelength);
    const ULONG ad = window.AddedSamples;
    const ULONG ph = window.Phases;
    const double rate = rx.HsAdcSamplingRate;
    // Samples needed to reach the output connector and the extra time behind it, rounded up to a
    // multiple of the added samples and cut to 16 bits. With one added sample, 2600.3 becomes
    // 2601.
    auto s = static_cast<ULONG>(std::ceil(rate * (pulsor.TimeToOutputConnector + extra) / ad) * ad) & 0xFFFF;
    const ULONG mem = 1UL << calibration.Numeric.MemoryDepth;
    const ULONG minimumEpp = static_cast<USHORT>(rx.MinimumEPP);
    const ULONG wn = s * ph / ad;
    ULONG epp = 0;
    // EPP takes up memory that the samples leave over. With 16384 words, 8 phases, one added
    // sample and a minimum of 100, 2000 samples need 16000 words, more than 16384 - 800, so EPP
    // becomes 384 / 8 + 100 = 148.
    if (wn > mem - (ph * minimumEpp / ad))
        epp = (wn < mem ? (mem - wn) / std::max<ULONG>(ph / ad, 1) : 0) + minimumEpp;
    else
        epp = minimumEpp / ad * ad;
    epp &= 0xFFFF;
    // EPP and samples must fit the memory together. In the same example 2148 * 8 exceeds 16384, so
    // the samples shrink to 2048 - 148 = 1900; they drop to 0 when EPP alone fills a phase's
    // share.
    if ((epp + s) * ph / ad > mem)
        s = mem / ph / ad > epp ? mem / ph / ad - epp : 0;
    window.EPP = static_cast<USHORT>(epp);
    window.EP = s & 0xFFFF;
    const CLaser& laser = *pulsor.Laser.get();
    PadRepetitionPeriod(calibration, window,
        GetMinimumRepetitionPeriod(m_context.Settings.Wavelength, m_context.Settings.LaserFiberCode, pulse, 0.0, 1.0,
            laser.MaxDutyCycle));
}

double CDuveFirstConnectorCheck::Reflectance(const CTraceData& trace, double pulse) const
{
    const CAcquisitionSettings& s = m_context.Settings;
    // The normalised backscatter is scaled from 1 ns to the pulse width: 10 ns adds 10 dB.
    const double backscatter = 10.0 * std::log10(pulse / 1e-9)
        + DuveSignalProcessing::GetNormalizedRbs(s.Wavelength, s.LaserFiberCode);
    // Two pulse widths counted in samples: 10 ns at a period of 1 ns gives 20. A period of zero
    // gives 0, so the loop does not run and the peak stays 0.
    const double span = trace.SamplingPeriod > 0.0 ? 2.0 * pulse / trace.SamplingPeriod : 0.0;
    const auto injection = static_cast<LONG>(trace.ExpectedInjection * 1024);
    LONG peak = 0;
    for (size_t i = 0; i < trace.Samples.size() && double(i) < span; ++i) {
        const LONG sample = trace.Samples[i];
        if (sample > peak) {
            peak = sample;
            continue;
        }
        // Samples are in 1/1024 dB, so 3072 is 3 dB. Once the peak stands above the injection
        // level and the trace has fallen by more than that, the first reflection is over and a
        // later one must not replace it.
        if (peak > injection && peak - sample > 3072)
            break;
    }
    const double fresnel = trace.AcquisitionDataCount() > 0 ? trace.AcquisitionData(0).FresnelCorrection : 0.0;
    // The height above the injection level counts twice because the trace is on a one-way dB
    // scale: 15 dB over a backscatter of -70 dB gives -40 dB before the Fresnel correction.
    return backscatter + 2.0 * (peak / 1024.0 - trace.ExpectedInjection) - fresnel;
}

} // namespace module_orcad
