#include "modules/ModuleOrcaD/engine/CFpgaAcquisition.h"

#include "modules/ModuleOrcaD/engine/CModuleRegisters.h"
#include "modules/ModuleOrcaD/engine/EngineErrors.h"

#include <algorithm>
#include <new>

namespace module_orcad {

namespace {

constexpr ULONG kFifoPiece = 1024;
constexpr DWORD kPoll = 5;

} // namespace

ULONG CFpgaAcquisition::PollBudget(double expectedDuration)
{
    return std::max<ULONG>(1 + static_cast<ULONG>(expectedDuration * 1000), 1000);
}

void CFpgaAcquisition::Program(const AcquisitionWindow& w)
{
    m_programmedTick = m_dataReadyTick = modulebus::tickCount(m_bus.Clock());
    m_bus.WriteMultiplexWord(reg::kDPaq, w.dPAQ);
    m_bus.WriteMultiplexWord(reg::kDEpp, w.dEPP);
    m_bus.WriteMultiplexWord(reg::kEppd, w.EPPd);
    m_bus.WriteMultiplexWord(reg::kEpp, w.EPP);
    m_bus.WriteMultiplexWord(reg::kDEp, w.dEP);
    m_bus.WriteMultiplexDword(reg::kEp, w.EP);
    m_bus.WriteMultiplexDword(reg::kEpd, w.EPd);
    m_bus.WriteMultiplexByte(reg::kPhases, w.Phases);
    const ULONG steps = 1u << m_calibration.Numeric.PhasesDcmResolution;
    m_bus.WriteMultiplexWord(reg::kPhasesDec, static_cast<USHORT>(steps / std::max<BYTE>(w.Phases, 1)));
    m_bus.WriteMultiplexByte(reg::kAddedSamples, w.AddedSamples);
    m_bus.WriteMultiplexDword(reg::kAverages, w.Averages);
    m_epp = w.EPP;
    m_dEp = w.dEP;
    m_ep = w.EP;
    m_epd = w.EPd;
    m_phases = w.Phases;
    m_addedSamples = w.AddedSamples;
    m_averages = w.Averages;
    const double shot = double(w.dEPP) + w.EPP + w.EPPd + w.dEP + w.EP + w.EPd;
    m_expectedDuration = (w.Averages * shot * w.Phases + w.dPAQ) / m_calibration.RxSection.HsAdcSamplingRate
        + w.Averages * 0.0000275;
    m_bus.SetFpgaStop(false);
    m_bus.SetFpgaStart(true);
}

ULONG CFpgaAcquisition::Acquire(bool ditheringActive)
{
    const ULONG count = m_phases * (ULONG(m_epp) + m_ep) / std::max<BYTE>(m_addedSamples, 1);
    try {
        if (m_samples.size() != count)
            m_samples.assign(count, 0);
    } catch (const std::bad_alloc&) {
        ThrowError(E_OUTOFMEMORY);
    }
    const WaitResult wait = WaitDataReady();
    if (wait.stopped)
        return wait.milliseconds;
    if (ditheringActive)
        m_bus.SetVlasOn(false);
    m_readStartTick = m_readEndTick = modulebus::tickCount(m_bus.Clock());
    const USHORT version = m_calibration.FpgaVersion;
    if (version >= 0x2000 && version <= 0xF000 && m_phases >= 3) {
        const ULONG block = count / m_phases;
        ULONG even = 0;
        ULONG odd = ((m_phases + 1) / 2) * block;
        for (BYTE k = 0; k < m_phases; ++k) {
            ULONG& at = k % 2 == 0 ? even : odd;
            ReadBlock(m_samples.data() + at, block);
            at += block;
        }
    } else {
        ReadBlock(m_samples.data(), count);
    }
    m_readEndTick = modulebus::tickCount(m_bus.Clock());
    return wait.milliseconds;
}

void CFpgaAcquisition::ReadBlock(ULONG* destination, ULONG count)
{
    for (ULONG done = 0; done < count;) {
        const ULONG piece = std::min(kFifoPiece, count - done);
        m_bus.ReadSampleFifo(destination + done, piece);
        done += piece;
    }
}

CFpgaAcquisition::WaitResult CFpgaAcquisition::WaitDataReady()
{
    WaitResult result;
    ULONG budget = PollBudget(m_expectedDuration);
    BYTE status = 0;
    for (int i = 0; i < 3; ++i)
        status = m_bus.ReadStatus();
    bool stopSeen = false;
    while (!(status & 0x08) && budget > 0 && !stopSeen) {
        if (!(status & 0x04) && m_bus.GetFpgaStopped()) {
            stopSeen = true;
            break;
        }
        modulebus::sleepMilliseconds(m_bus.Clock(), kPoll);
        status = m_bus.ReadStatus();
        result.milliseconds += kPoll;
        --budget;
    }
    if (budget == 0 && !(status & 0x08)) {
        m_bus.DumpRegisters(m_bus.DumpFileName("data ready", m_calibration.ProductSerialNumber));
        ThrowError(engine_error::kDataReadyTimeout);
    }
    m_dataReadyTick = modulebus::tickCount(m_bus.Clock());
    result.stopped = m_bus.GetFpgaStopped();
    return result;
}

void CFpgaAcquisition::Stop(bool waitForData)
{
    if (!m_bus.IsConnected())
        return;
    m_bus.SetFpgaStop(true);
    if (waitForData)
        WaitDataReady();
}

double CFpgaAcquisition::Elapsed(ULONG start, ULONG end)
{
    const ULONG ticks = end >= start ? end - start : 0xFFFFFFFFu - start + end;
    return ticks * 0.001;
}

double CFpgaAcquisition::GetAcquisitionTime() const
{
    return Elapsed(m_programmedTick, m_dataReadyTick);
}

double CFpgaAcquisition::GetReadTime() const
{
    return Elapsed(m_readStartTick, m_readEndTick);
}

} // namespace module_orcad
