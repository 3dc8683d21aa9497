#include "modules/ModuleOrcaD/engine/CAutoSettingsSequence.h"

#include "modules/ModuleOrcaD/engine/AcquisitionSettings.h"
#include "modules/ModuleOrcaD/engine/CalibrationLookups.h"
#include "modules/ModuleOrcaD/engine/EngineErrors.h"
#include "modules/ModuleOrcaD/engine/SequenceConstants.h"

#include <algorithm>
#include <mutex>

namespace module_orcad {

CAutoSettingsSequence::CAutoSettingsSequence(CEventQueue& queue, CRegisterBus& bus, CModuleContext& context,
    CLaserControl& laser, CAcquisitionHardware& hardware, TraceGeneratorFactory generators)
    : CSequence(queue), m_bus(bus), m_context(context), m_laser(laser), m_hardware(hardware),
      m_fpga(bus, context.Calibration), m_parameters(context.Calibration, laser, hardware, m_fpga),
      m_geometry(context.Calibration), m_time(context.Settings.Time), m_generators(std::move(generators))
{
    if (!m_generators)
        ThrowError(E_POINTER);
}

CAutoSettingsSequence::~CAutoSettingsSequence()
{
    Join();
}

void CAutoSettingsSequence::Abort(bool notify)
{
    m_fpga.Stop(false);
    CSequence::Abort(notify);
}

void CAutoSettingsSequence::Run()
{
    double range = 0.0;
    double pulse = 0.0;
    try {
        Queue().PostAutoSettingsStarted();
        m_laser.IndicateLaserEmission(true);
        {
            std::lock_guard lock(m_context.Lock());
            m_parameters.SetWavelength(m_context.Settings.Wavelength);
        }
        Measure();
        if (!IsAborted()) {
            std::lock_guard lock(m_context.Lock());
            ChooseRangeAndPulse(range, pulse);
        }
    } catch (...) {
        // A stop that lands while a step waits on the hardware makes that step fail: the run
        // still ends as the abort the user asked for, not as an error.
        if (!IsAborted()) {
            EndSteps(true, range, pulse);
            throw;
        }
    }
    EndSteps(false, range, pulse);
}

void CAutoSettingsSequence::EndSteps(bool failed, double range, double pulse)
{
    m_laser.IndicateLaserEmission(false);
    m_fpga.ReleaseBuffer();
    {
        std::lock_guard lock(m_context.Lock());
        m_context.SetState(kStateIdle);
    }
    if (!ShouldNotify())
        return;
    if (!m_bus.IsConnected()) {
        Queue().PostAutoSettingsAborted();
        return;
    }
    if (failed)
        return;
    if (IsAborted())
        Queue().PostAutoSettingsAborted();
    else
        Queue().PostAutoSettingsCompleted(range, pulse, m_time);
}

std::unique_ptr<ITraceGenerator> CAutoSettingsSequence::NewGenerator() const
{
    auto generator = m_generators();
    if (!generator)
        ThrowError(E_OUTOFMEMORY);
    return generator;
}

void CAutoSettingsSequence::SetAttenuations(ITraceGenerator& generator) const
{
    SetDefaultFiberAttenuations(generator, m_context.Settings);
}

const CLaser& CAutoSettingsSequence::Laser() const
{
    return *FindPulsorByWavelength(m_context.Calibration, m_context.Settings.Wavelength).Laser.get();
}

std::vector<double> CAutoSettingsSequence::Pulses() const
{
    const CLaser& laser = Laser();
    std::vector<double> widths;
    for (BYTE i = 0; i < laser.Pulses.count(); ++i)
        widths.push_back(laser.Pulses.at(i)->Width);
    return widths;
}

double CAutoSettingsSequence::LongestPulseBelow(double limit) const
{
    double chosen = 0.0;
    for (double width : Pulses()) {
        if (width < limit && width > chosen)
            chosen = width;
    }
    return chosen;
}

LONG CAutoSettingsSequence::SecondGainMode(double pulse) const
{
    const LONG top = m_parameters.GetDefaultGainMode(m_context.Settings.Wavelength, pulse);
    return top == acq::kNormalGain ? -1 : top;
}

double CAutoSettingsSequence::Headroom(const CTraceData& trace)
{
    if (trace.AcquisitionDataCount() == 0)
        return 0.0;
    const CAcquisitionData& first = trace.AcquisitionData(0);
    return std::max(GetLevelDbB(first) - GetLevelDbA(first), 0.0);
}

double CAutoSettingsSequence::MeasuredDynamicRange(const CTraceData& trace)
{
    return trace.ExpectedInjection - trace.RmsNoise;
}

void CAutoSettingsSequence::Prepare(CTraceData& trace, CAcquisitionData& record, const AcquisitionWindow& window,
    double pulse, LONG gainMode)
{
    std::lock_guard lock(m_context.Lock());
    const CAcquisitionSettings& s = m_context.Settings;
    m_parameters.PrepareTraceHeader(s.Wavelength, s.LaserFiberCode, pulse, trace);
    m_hardware.ResetLiveFiberState();
    const double apdGain = m_parameters.SetGain(s.Wavelength, pulse, gainMode, false);
    m_parameters.SetPulse(s.Wavelength, pulse);
    m_hardware.SetDitherAdcDac(m_dither.Lookup(gainMode), false);
    m_fpga.Program(window);
    m_parameters.FillAcquisitionData(s.Wavelength, pulse, gainMode, apdGain, record, false, CModuleContext::kGroupIndex,
        CModuleContext::kHelixFactor);
}

void CAutoSettingsSequence::Build(ITraceGenerator& generator, const CAcquisitionData& record, CTraceData& trace,
    bool restart)
{
    generator.MergeAcquisition(record, m_fpga.Samples(), m_fpga.Epp(), m_fpga.Ep(), restart, trace);
    generator.PrepareRecord(record, trace, false);
    generator.CorrectPhaseOffsets(trace);
    generator.FindStitchPositions(record, trace);
    generator.ComposeTrace(trace);
}

void CAutoSettingsSequence::Search(const CAcquisitionData& record, const CTraceData& trace,
    const FiberEndOptions& options, CFiberEndFound& result)
{
    const CAcquisitionSettings& s = m_context.Settings;
    result.Pulse = record.NominalPulseWidth;
    FiberEndResult found;
    result.Found = SearchFiberEnd(record.RangeStart, s.EndOfFiberDefinition,
        s.ConnectorLoss - trace.FiberCInjectionLevelCorrection, record, s.LaserFiberCode, found, options);
    result.StrongEnd = found.StrongDrop;
    result.Position = found.EndPosition;
    result.Window = found.WindowLength;
    result.LossToEnd = found.InjectionMargin;
    result.DepthToEnd = found.LevelMargin;
    result.Saturated = found.Saturated;
}

} // namespace module_orcad
