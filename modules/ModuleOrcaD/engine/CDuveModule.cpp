/*
 * Takes the module from power-up to teardown and frames the operations on it. Initialize creates
 * the objects, tests communication and leaves the rest to a thread that ends in the idle or the
 * defective state. Operations that touch the hardware typically wait for the bus, take the engine
 * lock, check the state and power up what they need. Usage records open along with the supplies,
 * and a power-management thread closes them and cuts the supplies after their idle delays.
 * Settings and calibration are shared through m_context.
 */
#include "modules/ModuleOrcaD/engine/CDuveModule.h"

#include "modules/ModuleOrcaD/engine/CalibrationLookups.h"
#include "modules/ModuleOrcaD/engine/CalibrationMemory.h"
#include "modules/ModuleOrcaD/engine/CalibrationTree.h"
#include "modules/ModuleOrcaD/engine/EngineErrors.h"
#include "platform/server/ComApi.h"

#include <algorithm>
#include <system_error>

namespace module_orcad {

namespace {

// Indices into m_usage. The four coolers take 4 to 7, counted from kCooler1, which is why the
// locator follows at 8.
enum UsageIndex { kDigital = 0, kModulePower = 1, kReceiver = 2, kLaserSupply = 3, kCooler1 = 4, kLocator = 8, kApdCooler = 9 };

constexpr DWORD kBusWait = 10000;
constexpr USHORT kValidPlids[] = {142, 179, 200, 205, 208, 215, 224};

// Zero and negative delays give 0, so a negative value is not converted to an unsigned number.
// Fractions are cut: 0.25 s is 250.
DWORD milliseconds(double seconds)
{
    return seconds > 0.0 ? static_cast<DWORD>(seconds * 1000) : 0;
}

} // namespace

// The pointer is copied into m_clock and moved only into m_context, so m_clock has to be
// initialised first: the move leaves the parameter empty.
CDuveModule::CDuveModule(std::shared_ptr<modulebus::Clock> clock) : m_clock(clock), m_context(std::move(clock)) { }

CDuveModule::~CDuveModule()
{
    try {
        Teardown();
    } catch (...) {
        // Teardown reaches a module that may be gone; what fails then has no caller left to tell.
    }
}

// ---- Frame of the operations -------------------------------------------------------------------

void CDuveModule::WaitBusReady()
{
    // Before Initialize there is no bus object. Callers wait here before they take the engine
    // lock, so a slow bus does not block threads that need only the lock.
    if (!m_bus)
        ThrowError(engine_error::kNotInitialized);
    m_bus->WaitReady(kBusWait);
}

// The unusable states raise their own error in both modes. Other busy states, such as acquiring or
// source, are refused only when idleOnly is set, which is the difference between CheckIdle and
// CheckAvailable.
void CDuveModule::CheckState(bool idleOnly)
{
    switch (m_context.State()) {
    case kStateIdle: return;
    case kStateInitializing: ThrowError(engine_error::kInitializing);
    case kStateDefective: ThrowError(engine_error::kDefective);
    case kStateNotInitialized: ThrowError(engine_error::kNotInitialized);
    case kStateDisconnected: ThrowError(engine_error::kDisconnected);
    default:
        if (idleOnly)
            ThrowError(engine_error::kBusy);
    }
}

void CDuveModule::CheckIdle()
{
    CheckState(true);
}

void CDuveModule::CheckAvailable()
{
    CheckState(false);
}

// Runs a body in a busy state (none for -1) and leaves in `after` (-1: the state found), on every exit.
template <class Body>
auto CDuveModule::WithState(LONG busy, LONG after, Body body)
{
    // The state is read before the busy state replaces it, so -1 for after can bring it back. The
    // body must return a value because the result is held until the state is set; bodies with
    // nothing to report return 0.
    const LONG found = m_context.State();
    const LONG final = after < 0 ? found : after;
    if (busy >= 0)
        m_context.EnterBusyState(busy);
    try {
        auto result = body();
        m_context.SetState(final);
        return result;
    } catch (...) {
        m_context.SetState(final);
        throw;
    }
}

// ---- Start-up ------------------------------------------------------------------------------------

void CDuveModule::Initialize(SHORT a, SHORT b, SHORT c, SHORT d, IEngineEvents* sink)
{
    auto lock = EnterLock();
    // A second call is refused unless the state is still not initialised, as it is when an earlier
    // call threw before its thread was started.
    if (m_context.State() != kStateNotInitialized)
        ThrowError(engine_error::kAlreadyInitialized);
    // A finished thread stays joinable until it is joined, and assigning a new one over it would
    // end the process.
    if (m_threadInit.joinable())
        m_threadInit.join();
    CreateObjects(static_cast<BYTE>(a), static_cast<BYTE>(b), static_cast<BYTE>(c), static_cast<BYTE>(d), sink);
    // The forced form cycles a module that is already on, so start-up begins from a known
    // condition.
    PowerUp(true);
    const BYTE signature1 = m_bus->ReadSignature1();
    const BYTE signature2 = m_bus->ReadSignature2();
    m_plid = m_bus->ReadFpgaPlid();
    const bool knownPlid = std::find(std::begin(kValidPlids), std::end(kValidPlids), m_plid) != std::end(kValidPlids);
    // The signatures and the FPGA's PLID are checked before the pattern tests write to any
    // multiplexed register.
    if (signature1 != 0xAA || signature2 != 0x55 || !knownPlid)
        ThrowError(engine_error::kInvalidModule, int(a), int(b), int(c), int(d));
    // The two patterns are complements, so each bit is written once as 0 and once as 1 and a stuck
    // bit shows. The divider overwritten here gets its proper value from ProgramDacDividers in
    // InitializeBody.
    for (BYTE pattern : {BYTE(0x55), BYTE(0xAA)}) {
        m_bus->WriteMultiplexByte(reg::kVlasDivider, pattern);
        if (m_bus->ReadMultiplexByte(reg::kVlasDivider) != pattern)
            ThrowError(engine_error::kCommunicationTest);
    }
    for (USHORT pattern : {USHORT(0x55AA), USHORT(0xAA55)}) {
        m_bus->WriteMultiplexWord(reg::kEpp, pattern);
        if (m_bus->ReadMultiplexWord(reg::kEpp) != pattern)
            ThrowError(engine_error::kCommunicationTest);
    }
    // Lets start-up continue with a module whose identification or calibration cannot be read,
    // unless strict start-up is set. Only ComError is tolerated; other exceptions still leave
    // Initialize.
    auto tolerated = [&](auto step) {
        try {
            step();
        } catch (const ComError&) {
            if (m_strictStartup)
                throw;
        }
    };
    tolerated([&] { ReadIdentification(); });
    tolerated([&] {
        LoadCalibration();
        // The width of the VAPD DAC is known only from the calibration, so this follows each load:
        // 12 bits or fewer select the narrow form, more the 16-bit one.
        m_registers->SetUseVapdDac16(m_context.Calibration.RxSection.VapdDacResolution > 12);
    });
    // Must follow the two reads above, since the module id and the supply currents come from them.
    SetupUsageRecords();
    m_usage[kDigital].Begin();
    m_usage[kModulePower].Begin();
    // The state goes to initialising before the thread runs: a fast start-up must find it there
    // to leave it for idle.
    m_context.EnterBusyState(kStateInitializing);
    try {
        m_threadInit = std::thread([this] {
            RunWorkerThread(*m_queue, "Initialize", [this] { InitializeBody(); });
        });
    } catch (const std::system_error&) {
        // No thread is there to leave the initialising state, so it is taken back and Initialize
        // can be called again.
        m_context.SetState(kStateNotInitialized);
        ThrowSystemFailure("CreateThread(_ThreadInitialize)");
    }
}

void CDuveModule::InitializeBody()
{
    try {
        // Runs on the start-up thread. The dividers are computed from the calibration, which is
        // why the forced PowerUp left them out.
        ProgramDacDividers();
        if (m_strictStartup)
            InitializeHardware();
        UpdateVfl();
        {
            // The scope keeps the lock only for the defaults; UpdateVfl before it takes the lock
            // for itself.
            auto lock = EnterLock();
            module_orcad::RestoreDefaults(m_context.Calibration, m_context.Settings);
        }
        // Acts on the flag that SetPowerManagement may have stored before the module was ready.
        if (m_powerManagement)
            StartPowerManagement();
        // Idle comes before the event, so a listener that calls back at once passes CheckIdle.
        m_context.SetState(kStateIdle);
        m_queue->PostInitDone();
    } catch (...) {
        // The state is changed before the exception goes on to RunWorkerThread, so callers get the
        // defective error instead of waiting for a start-up that has ended.
        m_context.EnterBusyState(kStateDefective);
        throw;
    }
}

void CDuveModule::CreateObjects(BYTE a, BYTE b, BYTE c, BYTE d, IEngineEvents* sink)
{
    // A second Initialize after a failed one starts from objects of its own.
    Teardown();
    auto queue = std::make_unique<CEventQueue>();
    queue->SetSink(sink);
    queue->Start();
    m_queue = queue.release();
    // Created in the order of their dependencies: the registers need the bus, the hardware needs
    // bus and registers, the source needs the laser. Teardown resets them the other way round.
    m_bus = std::make_unique<CRegisterBus>(a, b, c, d, m_clock);
    m_registers = std::make_unique<CModuleRegisters>(*m_bus, m_context.Calibration);
    m_laser = std::make_unique<CLaserControl>(*m_queue, *m_bus, m_context.Calibration);
    m_hardware = std::make_unique<CAcquisitionHardware>(*m_queue, *m_bus, *m_registers, m_context.Calibration);
    m_source = std::make_unique<CDuveSource>(*m_queue, *m_laser, *m_clock);
}

void CDuveModule::ReadIdentification()
{
    ReadIdentificationRecord(*m_bus, m_context.Identification);
}

void CDuveModule::LoadCalibration()
{
    // The image in m_asRead is later passed to WriteCalibrationImage, so a failed read puts the
    // previous one back.
    m_savedAsRead = m_asRead;
    try {
        ReadCalibrationImage(*m_bus, m_asRead, m_context.Calibration);
    } catch (...) {
        m_asRead = m_savedAsRead;
        throw;
    }
}

void CDuveModule::InitializeHardware()
{
    // The amplifier must be on and the pulser off before the offsets further down are adjusted,
    // since they describe the receiving chain without laser pulses.
    PowerUpAmplifier();
    m_laser->PulserOff();
    const CCalibration& calibration = m_context.Calibration;
    const auto& apds = calibration.RxSection.Apds;
    for (BYTE i = 0; i < apds.count(); ++i)
        m_hardware->ReadApdTemperature(apds.at(i)->Position);
    const auto& pulsors = calibration.TxSection.Pulsors;
    for (BYTE i = 0; i < pulsors.count(); ++i) {
        const CLaser* laser = pulsors.at(i)->Laser.get();
        if (!laser)
            continue;
        const CApd& apd = FindApd(calibration, laser->ApdPosition);
        // An APD with a permanent Tz connection gets no offset adjustment here.
        if (apd.PermanentTzConnection)
            continue;
        for (BYTE f = 0; f < laser->FresnelCorrections.count(); ++f) {
            const CFresnelCorrection& pair = *laser->FresnelCorrections.at(f);
            // Lasers can share an APD and the same pair of codes. The offset list is searched
            // first, so each combination of APD, gain, Tz and Vamp code is adjusted once.
            const bool known = std::any_of(m_hardware->Offsets().begin(), m_hardware->Offsets().end(),
                [&](const COffsetEntry& e) { return e.Matches(apd.Position, apd.PowerMeterApdGainLow, pair.TzCode, pair.VampCode); });
            if (!known)
                m_hardware->AdjustAmplificationChainOffset(apd.Position, apd.PowerMeterApdGainLow, pair.TzCode, pair.VampCode);
        }
    }
}

void CDuveModule::SetupUsageRecords()
{
    const CCalibration& c = m_context.Calibration;
    const auto id = static_cast<USHORT>(m_context.Identification.ModuleId);
    m_usage[kDigital].Set(id, c.Numeric.SupplyCurrent);
    m_usage[kModulePower].Set(id, c.PowerEnableSupplyCurrent);
    m_usage[kReceiver].Set(id, c.RxSection.VapdSupplyCurrent);
    m_usage[kLaserSupply].Set(id, c.TxSection.VlasSupplyCurrent);
    // The four coolers are given the same supply current.
    for (int i = 0; i < 4; ++i)
        m_usage[kCooler1 + i].Set(id, c.TxSection.TecSupplyCurrent);
    // The locator and the APD cooler are optional, and their records get a current only when the
    // calibration declares them.
    if (const CVfl* vfl = c.TxSection.Vfl.get())
        m_usage[kLocator].Set(id, vfl->SupplyCurrent);
    if (const CSupplyCurrent* cooler = c.RxSection.ApdTecSupplyCurrent.get())
        m_usage[kApdCooler].Set(id, *cooler);
    // This pass covers all records, so the optional ones skipped above still get the module id. A
    // box type of 4 disables them all.
    for (CUsageRecord& record : m_usage) {
        record.SetModuleId(id);
        record.SetDisabled(c.BoxType == 4);
    }
}

// ---- Power -----------------------------------------------------------------------------------------

bool CDuveModule::IsPowered()
{
    // PowerUp writes 2 and then 3 to this byte and PowerDown ends with 0, so the answer follows
    // what these two did last.
    return m_bus->ReadByte(0, 0x02) != 0;
}

void CDuveModule::PowerUp(bool force)
{
    // Without force a powered module is left alone, so operations can call this each time at
    // little cost.
    if (IsPowered()) {
        if (!force)
            return;
        PowerDown();
    }
    m_bus->WriteByte(0, 2);
    // The forced start runs before the calibration has been read and therefore uses a fixed 100 ms
    // instead of the calibrated delay.
    m_bus->Sleep(force ? 100 : milliseconds(m_context.Calibration.PowerEnableSupplyCurrent.PowerUpDelay));
    m_bus->WriteByte(0, 3);
    m_bus->Sleep(100);
    m_bus->ClearFifoStatus();
    m_bus->SetMultiplexBits(reg::kMode, 0x80);
    m_bus->WriteMultiplexWord(reg::kTec2Dac, 0x3000);
    m_bus->WriteMultiplexWord(reg::kTec3Dac, 0x3000);
    // The dividers have to be written again after the module was off. A forced start leaves them
    // to InitializeBody, once the calibration is there.
    if (!force)
        ProgramDacDividers();
}

void CDuveModule::PowerDown()
{
    // Goes back through the intermediate value 2 of PowerUp. The closing 100 ms keep a PowerUp
    // that follows directly from coming too early.
    m_bus->WriteByte(0, 2);
    m_bus->WriteByte(0, 0);
    m_bus->Sleep(100);
}

bool CDuveModule::HasAmplifierControl()
{
    // For these two PLIDs the amplifier functions do nothing and IsAmplifierPowered stays false,
    // so the amplifier never holds up the module's power-down.
    return m_plid != 142 && m_plid != 179;
}

void CDuveModule::PowerUpAmplifier()
{
    if (!HasAmplifierControl() || IsAmplifierPowered())
        return;
    // The mode bit works inverted: cleared it turns the amplifier on, set it turns it off. The
    // delay lets the amplifier settle before it is used.
    m_bus->ClearMultiplexBits(reg::kMode, 0x02);
    m_bus->SetRxOn(true);
    m_bus->Sleep(milliseconds(m_context.Calibration.RxSection.AmpPowerUpDelay));
}

void CDuveModule::PowerDownAmplifier()
{
    if (!HasAmplifierControl())
        return;
    m_bus->SetMultiplexBits(reg::kMode, 0x02);
    m_bus->SetRxOn(false);
}

bool CDuveModule::IsAmplifierPowered()
{
    return HasAmplifierControl() && m_bus->GetRxOn();
}

void CDuveModule::ProgramDacDividers()
{
    const CRxSection& rx = m_context.Calibration.RxSection;
    const CTxSection& tx = m_context.Calibration.TxSection;
    // Cuts the quotient after adding one, so the programmed time does not fall below the delay:
    // 2.5 periods give 3, exactly 2 also give 3, and a delay of 0 gives 1.
    auto divider = [](double delay, double period) { return static_cast<USHORT>(delay / period + 1.0); };
    m_bus->WriteMultiplexWord(reg::kVlasDivider, divider(tx.VlasDacDelay, tx.VlasDacDelayPeriod));
    m_bus->WriteMultiplexWord(reg::kVapdDivider, divider(rx.VapdDacDelay, rx.VapdDacDelayPeriod));
    m_bus->WriteMultiplexWord(reg::kIdarkDivider, divider(rx.IdarkDacDelay, rx.IdarkDacDelayPeriod));
    m_bus->WriteMultiplexWord(reg::kDitherDivider, divider(rx.AdcDitherDacDelay, rx.AdcDitherDacDelayPeriod));
    m_bus->WriteMultiplexWord(reg::kChainDivider, divider(rx.ChainSelectionDelay, rx.ChainSelectionDelayPeriod));
}

void CDuveModule::SetPowerManagement(bool on)
{
    LONG state = 0;
    {
        // The lock is released before the thread is started or stopped. StopPowerManagement joins
        // a thread whose rounds take this lock, so joining with it held could wait forever.
        auto lock = EnterLock();
        state = m_context.State();
    }
    m_powerManagement = on;
    // In these states only the flag is stored; InitializeBody reads it when start-up completes.
    if (state >= kStateInitializing && state <= kStateDisconnected)
        return;
    on ? StartPowerManagement() : StopPowerManagement();
}

void CDuveModule::StartPowerManagement()
{
    // One thread is enough, so a second start does nothing.
    if (m_threadPowerManagement.joinable())
        return;
    // The event is still set from the last stop, and a new thread would return on its first wait.
    m_closePowerManagement.reset();
    try {
        m_threadPowerManagement = std::thread([this] {
            RunWorkerThread(*m_queue, "PowerManagement", [this] { PowerManagementBody(); });
        });
    } catch (const std::system_error&) {
        ThrowSystemFailure("CreateThread(_ThreadPowerManagement)");
    }
}

void CDuveModule::StopPowerManagement()
{
    if (!m_threadPowerManagement.joinable())
        return;
    // The event is set before the join because it is what ends the thread's two waits.
    m_closePowerManagement.set();
    m_threadPowerManagement.join();
}

void CDuveModule::PowerManagementBody()
{
    for (;;) {
        // Waits without a timeout, so nothing runs while the module is busy or fully off. Index 0
        // is the close event.
        const auto woken = modulebus::ClockEvent::waitAny(*m_clock, {&m_closePowerManagement, &m_context.IdleEvent()}, std::nullopt);
        if (woken == 0)
            return;
        // A round that kept something on is repeated after a second, and the close event cuts that
        // pause short.
        if (!PowerManagementRound() && m_closePowerManagement.wait(*m_clock, std::chrono::milliseconds(1000)))
            return;
    }
}

// One round of checks; true when everything is off and the thread may sleep until the next idle.
bool CDuveModule::PowerManagementRound()
{
    auto lock = EnterLock();
    // Tested again under the lock, because an operation may have made the module busy between the
    // wake-up and this point.
    if (!m_context.IdleEvent().isSet())
        return true;
    const ULONG now = modulebus::tickCount(*m_clock);
    // The unsigned difference survives the wrap of the tick counter: from 0xFFFFFF00 to 0x100 is
    // 0x200, or 512 ms, which gives 0.512 s.
    const double idle = static_cast<ULONG>(now - m_context.LastIdleTick()) / 1000.0;
    const CCalibration& c = m_context.Calibration;
    bool kept = false;
    // A negative delay means that the supply is never switched off by idling; 0 switches it off in
    // the first round.
    auto due = [&](double delay) { return delay >= 0.0 && idle >= delay; };
    // Each supply is handled in one of three ways: already off closes its records, due is switched
    // off first, and anything else sets kept, which holds the module's power and brings another
    // round.
    if (!m_hardware->GetApdPower()) {
        m_usage[kReceiver].End();
        m_usage[kApdCooler].End();
    } else if (due(c.RxSection.VapdSupplyCurrent.PowerDownDelay)) {
        m_hardware->StopApdGain();
        m_usage[kReceiver].End();
        m_usage[kApdCooler].End();
    } else {
        kept = true;
    }
    if (IsAmplifierPowered()) {
        if (due(c.RxSection.AmpPowerDownDelay))
            PowerDownAmplifier();
        else
            kept = true;
    }
    if (!m_laser->GetVlasOn()) {
        m_usage[kLaserSupply].End();
    } else if (due(c.TxSection.VlasSupplyCurrent.PowerDownDelay)) {
        m_laser->VlasOff();
        m_usage[kLaserSupply].End();
    } else {
        kept = true;
    }
    if (!m_laser->AnyLaserTecOn()) {
        EndCoolerRecords();
    } else if (due(c.TxSection.TecSupplyCurrent.PowerDownDelay)) {
        m_laser->AllLasersOff();
        EndCoolerRecords();
    } else {
        kept = true;
    }
    if (m_vfl) {
        // The locator has no idle delay here: while it is active it keeps the module powered, and
        // otherwise its record is closed.
        if (m_vfl->IsActive())
            kept = true;
        else
            m_usage[kLocator].End();
    }
    // Module power goes last, and only when nothing fed from it is still on.
    if (!kept) {
        if (!IsPowered()) {
            m_usage[kModulePower].End();
        } else if (due(c.PowerEnableSupplyCurrent.PowerDownDelay)) {
            PowerDown();
            m_usage[kModulePower].End();
        } else {
            kept = true;
        }
    }
    // The event would otherwise wake the thread again at once. Cleared, it lets the thread sleep
    // until the event is set anew.
    if (!kept)
        m_context.IdleEvent().reset();
    return !kept;
}

// ---- Teardown ------------------------------------------------------------------------------------

void CDuveModule::Teardown()
{
    // Threads end before the objects they use are reset. The start-up thread goes first because it
    // may itself start power management.
    if (m_threadInit.joinable())
        m_threadInit.join();
    Stop(false);
    StopPowerManagement();
    // The source and the locator hold references to the laser and are stopped and reset before it.
    // The null tests let this run on a module that was never or only partly created, as on the
    // first Initialize.
    if (m_source)
        m_source->Stop();
    m_source.reset();
    if (m_vfl)
        m_vfl->Stop();
    m_vfl.reset();
    // Gain, laser supply and coolers are turned off while the bus still exists, because these
    // calls go through it.
    if (m_hardware)
        m_hardware->StopApdGain();
    m_hardware.reset();
    if (m_laser) {
        m_laser->VlasOff();
        m_laser->AllLasersOff();
    }
    m_laser.reset();
    m_registers.reset();
    if (m_bus) {
        // Without a platform that reports its state, the module is powered down.
        PowerDown();
    }
    m_bus.reset();
    for (CUsageRecord& record : m_usage)
        record.End();
    // The queue goes last, as the laser, hardware, source and locator were built with a reference
    // to it.
    if (m_queue) {
        m_queue->SetSink(nullptr);
        m_queue->Stop();
        m_queue = nullptr;
    }
}

// ---- The engine object's own operations ----------------------------------------------------------

void CDuveModule::GetLocation(SHORT& a, SHORT& b, SHORT& c, SHORT& d)
{
    if (!m_registers) {
        a = b = c = d = -1;
        return;
    }
    m_bus->GetLocation(a, b, c, d);
}

LONG CDuveModule::GetModuleState()
{
    auto lock = EnterLock();
    return m_context.State();
}

bool CDuveModule::GetLights()
{
    auto lock = EnterLock();
    return m_context.Lights;
}

void CDuveModule::SetLights(bool on)
{
    auto lock = EnterLock();
    CheckIdle();
    m_context.Lights = on;
}

CModuleRegisters& CDuveModule::GetRegisters()
{
    if (!m_registers)
        ThrowError(engine_error::kNotInitialized);
    return *m_registers;
}

CAcquisitionHardware& CDuveModule::Hardware()
{
    if (!m_hardware)
        ThrowError(engine_error::kNotInitialized);
    return *m_hardware;
}

CLaserControl& CDuveModule::Laser()
{
    if (!m_laser)
        ThrowError(engine_error::kNotInitialized);
    return *m_laser;
}

void CDuveModule::UpdateVfl()
{
    auto lock = EnterLock();
    // Keeps the locator object in step with the calibration. One that exists and is still declared
    // is left as it is, so a running locator is not replaced.
    const bool declared = static_cast<bool>(m_context.Calibration.TxSection.Vfl);
    if (declared && !m_vfl) {
        m_vfl = std::make_unique<CDuveVfl>(*m_queue, *m_laser, *m_clock);
        return;
    }
    if (!declared && m_vfl) {
        m_vfl->Stop();
        m_vfl.reset();
    }
}

// ---- Settings --------------------------------------------------------------------------------------

void CDuveModule::RestoreDefaultConfig()
{
    WaitBusReady();
    Stop(true);
    auto lock = EnterLock();
    // Source and locator are stopped before the settings they were started from are replaced.
    if (m_source)
        m_source->Stop();
    if (m_vfl)
        m_vfl->Stop();
    module_orcad::RestoreDefaults(m_context.Calibration, m_context.Settings);
    m_context.SetState(kStateIdle);
}

void CDuveModule::Settings(double wavelength, double range, double pulse)
{
    LONG code = 0;
    {
        auto lock = EnterLock();
        CheckAvailable();
        // The fibre code defaults to that of the laser for this wavelength. The lock's scope ends
        // here because Settings_2 takes it again.
        code = FindPulsorByWavelength(m_context.Calibration, wavelength).Laser.get()->FiberCode;
    }
    Settings_2(wavelength, range, pulse, code);
}

void CDuveModule::Settings_2(double wavelength, double range, double pulse, LONG fiberCode)
{
    if (fiberCode < 0 || fiberCode > 5)
        ThrowError(E_INVALIDARG);
    auto lock = EnterLock();
    CheckAvailable();
    // Checked before anything stops, so that a refused setting leaves the acquisition running.
    CAcquisitionSettings checked = m_context.Settings;
    ApplySettings(m_context.Calibration, checked, wavelength, range, pulse, fiberCode);
    // The live settings change only inside this callback, after the copy has accepted the same
    // values.
    StoreOrRestart(lock, m_context.State() == kStateAcquiring, [&] {
        ApplySettings(m_context.Calibration, m_context.Settings, wavelength, range, pulse, fiberCode);
    });
}

CAcquisitionSettings CDuveModule::GetSettings()
{
    auto lock = EnterLock();
    return m_context.Settings;
}

void CDuveModule::SetTime(LONG seconds)
{
    // No state check: unlike the number of averages, the time can be changed while the module is
    // busy.
    auto lock = EnterLock();
    m_context.Settings.Time = seconds;
}

void CDuveModule::SetNumberOfAverages(LONG averages)
{
    if (averages < 1)
        ThrowError(E_INVALIDARG);
    auto lock = EnterLock();
    CheckIdle();
    m_context.Settings.NumberOfAverages = averages;
}

void CDuveModule::SetAcquisitionOffset(double metres)
{
    auto lock = EnterLock();
    CheckIdle();
    SetOffset(m_context.Settings, metres);
}

void CDuveModule::SetCustomNumberOfPhases(LONG phases, LONG addedSamples)
{
    auto lock = EnterLock();
    if (phases < 1 || addedSamples < 1)
        ThrowError(E_INVALIDARG);
    CheckIdle();
    // Phases and added samples exclude each other: 8 phases with 1 added sample stay 8, but with 4
    // added samples the phases are forced to 1.
    m_context.Settings.CustomNumberOfPhases = addedSamples < 2 ? phases : 1;
    m_context.Settings.CustomNumberOfAddedSamples = addedSamples;
}

void CDuveModule::SetCustomRepetitionPeriod(double seconds)
{
    auto lock = EnterLock();
    if (seconds <= 0.0)
        ThrowError(E_INVALIDARG);
    CheckIdle();
    m_context.Settings.CustomRepetitionPeriod = seconds;
}

void CDuveModule::SetSamplingResolutionOption(LONG option)
{
    auto lock = EnterLock();
    CheckIdle();
    if (option < 0 || option > 1)
        ThrowError(E_INVALIDARG);
    m_context.Settings.SamplingResolutionOption = option;
}

std::vector<double> CDuveModule::GetWavelengths()
{
    auto lock = EnterLock();
    CheckAvailable();
    // The namespace is spelled out because the member of the same name hides the free function and
    // would otherwise be found first. The other list queries do the same.
    return module_orcad::GetWavelengths(m_context.Calibration);
}

std::vector<double> CDuveModule::GetRanges()
{
    auto lock = EnterLock();
    CheckAvailable();
    return module_orcad::GetRanges(m_context.Calibration, m_context.Settings.Wavelength);
}

std::vector<double> CDuveModule::GetPulses()
{
    auto lock = EnterLock();
    CheckAvailable();
    return module_orcad::GetPulses(m_context.Calibration);
}

std::vector<double> CDuveModule::ValidRanges(double wavelength)
{
    auto lock = EnterLock();
    CheckAvailable();
    return module_orcad::ValidRanges(m_context.Calibration, wavelength);
}

std::vector<double> CDuveModule::ValidPulses(double wavelength, double range)
{
    auto lock = EnterLock();
    CheckAvailable();
    return module_orcad::ValidPulses(m_context.Calibration, wavelength, range);
}

RangeLimit CDuveModule::RangeLimits(double wavelength, double pulse)
{
    auto lock = EnterLock();
    CheckAvailable();
    return module_orcad::RangeLimits(m_context.Calibration, wavelength, pulse);
}

// ---- Receiver --------------------------------------------------------------------------------------

void CDuveModule::BeginReceiverRecords()
{
    m_usage[kModulePower].Begin();
    m_usage[kReceiver].Begin();
    // The cooler's record opens only if the calibration declares an APD cooler.
    if (m_context.Calibration.RxSection.ApdTecSupplyCurrent)
        m_usage[kApdCooler].Begin();
}

double CDuveModule::ReadApdTemperature(BYTE apd)
{
    WaitBusReady();
    auto lock = EnterLock();
    CheckAvailable();
    return WithState(-1, -1, [&] {
        // Only a module that was off is powered and given an extra 500 ms to settle; one that is
        // already on is read at once.
        if (!IsPowered()) {
            m_usage[kModulePower].Begin();
            PowerUp(false);
            m_bus->Sleep(500);
        }
        return m_hardware->ReadApdTemperature(apd);
    });
}

double CDuveModule::ReadModuleTemperature()
{
    WaitBusReady();
    auto lock = EnterLock();
    CheckAvailable();
    return WithState(-1, -1, [&] {
        if (!IsPowered()) {
            m_usage[kModulePower].Begin();
            PowerUp(false);
            m_bus->Sleep(500);
        }
        return m_hardware->ReadBuiltInApdTemperature();
    });
}

void CDuveModule::SetApdPower(bool on)
{
    WaitBusReady();
    auto lock = EnterLock();
    CheckIdle();
    on ? m_hardware->StartApdGain() : m_hardware->StopApdGain();
}

bool CDuveModule::GetApdPower()
{
    WaitBusReady();
    auto lock = EnterLock();
    CheckAvailable();
    return m_hardware->GetApdPower();
}

void CDuveModule::SetApdGain(BYTE apd, double gain)
{
    WaitBusReady();
    auto lock = EnterLock();
    CheckIdle();
    m_hardware->SetApdGain(apd, gain);
}

void CDuveModule::SetVApd(BYTE apd, double volts)
{
    WaitBusReady();
    auto lock = EnterLock();
    CheckIdle();
    m_hardware->SetVApd(apd, volts);
}

void CDuveModule::SetApdTemperature(BYTE apd, double celsius)
{
    WaitBusReady();
    auto lock = EnterLock();
    CheckAvailable();
    WithState(-1, -1, [&] {
        m_usage[kModulePower].Begin();
        PowerUp(false);
        m_hardware->SetApdTemperature(apd, celsius);
        return 0;
    });
}

void CDuveModule::GetApdGain(BYTE& apd, double& gain)
{
    WaitBusReady();
    auto lock = EnterLock();
    CheckAvailable();
    m_hardware->GetApdGain(apd, gain);
}

double CDuveModule::ReadApdOpticalPower(BYTE apd)
{
    WaitBusReady();
    auto lock = EnterLock();
    CheckIdle();
    return WithState(-1, -1, [&] {
        // The order builds up the receiving chain: module power, then amplifier, then APD gain,
        // and only then the reading.
        BeginReceiverRecords();
        PowerUp(false);
        PowerUpAmplifier();
        m_hardware->StartApdGain();
        return m_hardware->ReadApdOpticalPower(apd);
    });
}

double CDuveModule::AdjustAmplificationChainOffset(BYTE apd, double gain, BYTE tz, BYTE vamp)
{
    WaitBusReady();
    auto lock = EnterLock();
    CheckIdle();
    BeginReceiverRecords();
    PowerUp(false);
    m_hardware->StartApdGain();
    // The pulser is switched off so that the offset is measured without laser pulses.
    m_laser->PulserOff();
    return m_hardware->AdjustAmplificationChainOffset(apd, gain, tz, vamp);
}

double CDuveModule::ConvertApdPowerToFpgaLsb(BYTE apd, double gain, BYTE tz, BYTE vamp, double watts)
{
    auto lock = EnterLock();
    // Goes through Hardware(), which raises the not-initialised error when there is no hardware
    // object. The conversions neither wait for the bus nor ask for an idle state.
    return Hardware().ConvertApdPowerToFpgaLsb(apd, gain, tz, vamp, watts);
}

double CDuveModule::ConvertVampInvToApdPower(BYTE apd, double gain, BYTE tz, BYTE vamp, double volts)
{
    auto lock = EnterLock();
    return Hardware().ConvertVampInvToApdPower(apd, gain, tz, vamp, volts);
}

double CDuveModule::ConvertDbDuveToApdPower(double levelDb, double wavelength, double pulse, LONG gainMode)
{
    auto lock = EnterLock();
    return Hardware().ConvertDbDuveToApdPower(levelDb, wavelength, pulse, gainMode);
}

// ---- Laser, source and locator ---------------------------------------------------------------------

double CDuveModule::GetVlasMax()
{
    auto lock = EnterLock();
    CheckAvailable();
    return m_laser->GetVlasMax();
}

double CDuveModule::GetExpectedIop(BYTE pulsorPosition, double width)
{
    auto lock = EnterLock();
    CheckAvailable();
    return m_laser->GetExpectedIop(FindPulsorByPosition(m_context.Calibration, pulsorPosition), width, false);
}

double CDuveModule::GetExpectedVlas(BYTE pulsorPosition, double width)
{
    auto lock = EnterLock();
    CheckAvailable();
    return m_laser->GetExpectedVlas(FindPulsorByPosition(m_context.Calibration, pulsorPosition), width, false);
}

void CDuveModule::EndCoolerRecords()
{
    for (int i = 0; i < 4; ++i)
        m_usage[kCooler1 + i].End();
}

void CDuveModule::SelectPulsor(double wavelength)
{
    const CPulsor& pulsor = FindPulsorByWavelength(m_context.Calibration, wavelength);
    // A laser without a cooler needs no cooler record, so everything left on from another laser is
    // switched off and all four records end.
    if (!pulsor.Laser.get()->TecPresent) {
        m_laser->AllLasersOff();
        EndCoolerRecords();
        return;
    }
    // The position picks the record and must stay within the four cooler entries: position 3 gives
    // kCooler1 + 2 = 6.
    if (pulsor.Position < 1 || pulsor.Position > 4)
        ThrowError(engine_error::kInvalidPulsorPosition, static_cast<int>(pulsor.Position));
    CUsageRecord& record = m_usage[kCooler1 + pulsor.Position - 1];
    // A closed record means that this cooler was not in use, so another laser's may be running and
    // is turned off first. An open record leaves the laser and its cooler undisturbed.
    if (!record.IsOpen()) {
        m_laser->AllLasersOff();
        EndCoolerRecords();
    }
    record.Begin();
}

void CDuveModule::StartPWM(double wavelength, double width, double laserDutyCycle, double modulation,
    double modulationDutyCycle)
{
    WaitBusReady();
    auto lock = EnterLock();
    CheckIdle();
    m_usage[kModulePower].Begin();
    m_usage[kLaserSupply].Begin();
    // The pulsor is chosen before power-up, and the laser is switched on before its modulation
    // starts.
    SelectPulsor(wavelength);
    PowerUp(false);
    m_laser->SwitchLaserOn(wavelength, width, false);
    m_laser->StartPwm(wavelength, width, laserDutyCycle, modulation, modulationDutyCycle);
}

void CDuveModule::StopPWM()
{
    WaitBusReady();
    auto lock = EnterLock();
    CheckIdle();
    m_laser->StopPwm();
}

void CDuveModule::StartSource()
{
    const CAcquisitionSettings& s = m_context.Settings;
    // A frequency of 0.0 stands for modulation or blinking switched off, whatever frequency the
    // settings still hold.
    m_source->Start(s.SourceWavelength, s.SourceModulation ? s.SourceModulationFrequency : 0.0,
        s.SourceBlink ? s.SourceBlinkFrequency : 0.0);
}

void CDuveModule::StartSourceMode()
{
    WaitBusReady();
    auto lock = EnterLock();
    // Starting twice is harmless: the second call returns without a busy error and without
    // restarting the source.
    if (m_context.State() == kStateSource)
        return;
    CheckIdle();
    m_usage[kModulePower].Begin();
    m_usage[kLaserSupply].Begin();
    SelectPulsor(m_context.Settings.SourceWavelength);
    PowerUp(false);
    PowerDownAmplifier();
    StartSource();
    // Entered only after the source has started, so a start that throws does not leave the engine
    // in the source state.
    m_context.EnterBusyState(kStateSource);
}

void CDuveModule::StopSourceMode()
{
    auto lock = EnterLock();
    if (m_context.State() != kStateSource)
        return;
    m_source->Stop();
    m_context.SetState(kStateIdle);
}

void CDuveModule::SetLaserWavelength(double wavelength)
{
    WaitBusReady();
    auto lock = EnterLock();
    // The result is not used. The lookup comes first so that a wavelength it refuses leaves a
    // running source untouched.
    FindPulsorByWavelength(m_context.Calibration, wavelength);
    if (m_context.State() == kStateSource) {
        m_source->Stop();
        SelectPulsor(wavelength);
        // Stored before the restart because StartSource reads the wavelength from the settings.
        // The assignment after the block covers a source that is not running.
        m_context.Settings.SourceWavelength = wavelength;
        StartSource();
    }
    m_context.Settings.SourceWavelength = wavelength;
}

void CDuveModule::SetLaserModulation(bool on, double frequency)
{
    if (frequency < 0.0)
        ThrowError(E_INVALIDARG);
    WaitBusReady();
    auto lock = EnterLock();
    // The values are stored in any state, and a running source is started again to take them up.
    m_context.Settings.SourceModulation = on;
    m_context.Settings.SourceModulationFrequency = frequency;
    if (m_context.State() == kStateSource)
        StartSource();
}

void CDuveModule::SetLaserBlinkModulation(bool on, double frequency)
{
    WaitBusReady();
    auto lock = EnterLock();
    m_context.Settings.SourceBlink = on;
    m_context.Settings.SourceBlinkFrequency = frequency;
    if (m_context.State() == kStateSource)
        StartSource();
}

bool CDuveModule::IsVflPresent()
{
    auto lock = EnterLock();
    return static_cast<bool>(m_context.Calibration.TxSection.Vfl);
}

bool CDuveModule::GetVflState()
{
    auto lock = EnterLock();
    return m_vfl && m_vfl->IsActive();
}

void CDuveModule::StartVfl(bool calibrated)
{
    WaitBusReady();
    auto lock = EnterLock();
    CheckAvailable();
    if (!m_vfl)
        ThrowError(engine_error::kNoVfl);
    // A locator that is already on keeps its modulation; the calibrated argument is then ignored.
    if (m_vfl->IsActive())
        return;
    m_usage[kModulePower].Begin();
    m_usage[kLocator].Begin();
    PowerUp(false);
    const CAcquisitionSettings& s = m_context.Settings;
    m_vfl->Start(s.VflModulation ? s.VflModulationFrequency : 0.0, calibrated);
}

void CDuveModule::StopVfl()
{
    auto lock = EnterLock();
    CheckAvailable();
    if (!m_vfl)
        return;
    m_vfl->Stop();
    m_usage[kLocator].End();
    m_context.SetState(m_context.State());
}

void CDuveModule::SetVflModulation(bool on, double frequency)
{
    if (frequency < 0.0)
        ThrowError(E_INVALIDARG);
    WaitBusReady();
    auto lock = EnterLock();
    m_context.Settings.VflModulation = on;
    m_context.Settings.VflModulationFrequency = frequency;
    // A running locator is started again with the new frequency, where 0.0 means a steady light.
    if (m_vfl && m_vfl->IsActive())
        m_vfl->Start(on ? frequency : 0.0, true);
}

void CDuveModule::GetFpgaVersion(BYTE& major, BYTE& minor, BYTE& revision, BYTE& build)
{
    auto lock = EnterLock();
    const USHORT version = m_context.Calibration.FpgaVersion;
    // The version holds four digits of four bits each: 0x1234 reads as 1, 2, 3 and 4.
    major = version >> 12;
    minor = (version >> 8) & 0x0F;
    revision = (version >> 4) & 0x0F;
    build = version & 0x0F;
}

// ---- Calibration memory and tests --------------------------------------------------------------------

void CDuveModule::ReadCalibration()
{
    // Before Initialize there is no bus to ask whether it is connected.
    if (!m_bus)
        ThrowError(engine_error::kNotInitialized);
    if (!m_bus->IsConnected())
        ThrowError(engine_error::kNotConnected);
    auto lock = EnterLock();
    CheckIdle();
    // While the memory is read the engine is in a busy state, so CheckIdle refuses other
    // operations. It ends idle even when the read throws.
    WithState(kStateCalibrationMemory, kStateIdle, [&] {
        PowerUp(false);
        LoadCalibration();
        m_registers->SetUseVapdDac16(m_context.Calibration.RxSection.VapdDacResolution > 12);
        return 0;
    });
}

void CDuveModule::WriteCalibrationLastVersion(bool latest)
{
    WaitBusReady();
    auto lock = EnterLock();
    CheckIdle();
    WithState(kStateCalibrationMemory, kStateIdle, [&] {
        PowerUp(false);
        WriteCalibrationImage(*m_bus, m_asRead, m_context.Calibration, latest, 0, m_context.Identification);
        // Reading back what was just written brings m_asRead and the calibration in line with the
        // memory, and the DAC width is then set from that copy.
        LoadCalibration();
        m_registers->SetUseVapdDac16(m_context.Calibration.RxSection.VapdDacResolution > 12);
        return 0;
    });
}

void CDuveModule::WriteCalibrationVersion(int version)
{
    WaitBusReady();
    auto lock = EnterLock();
    CheckIdle();
    WithState(kStateCalibrationMemory, kStateIdle, [&] {
        PowerUp(false);
        WriteCalibrationImage(*m_bus, m_asRead, m_context.Calibration, false, version, m_context.Identification);
        LoadCalibration();
        m_registers->SetUseVapdDac16(m_context.Calibration.RxSection.VapdDacResolution > 12);
        return 0;
    });
}

void CDuveModule::SetCalibration(const CCalibration& calibration)
{
    WaitBusReady();
    auto lock = EnterLock();
    CheckIdle();
    // The outputs were set with the old calibration and are turned off before it changes. The
    // stored offsets were measured under it and are discarded too.
    m_hardware->StopApdGain();
    m_hardware->DiscardOffsets();
    m_laser->VlasOff();
    m_laser->AllLasersOff();
    if (m_vfl)
        m_vfl->Stop();
    // Copies the tree by writing it to a stream and reading it back, so the context gets objects
    // of its own and shares none with the caller.
    CByteStream stream;
    WriteCalibrationTree(stream, CEepromVersionTable(), calibration);
    // Writing leaves the position at the end, so it must return to the start before the read.
    stream.SetPosition(0);
    CEepromVersionTable scratch;
    ReadCalibrationTree(stream, scratch, m_context.Calibration);
    // Dividers, locator object and DAC width all derive from the calibration and are brought up to
    // date together.
    ProgramDacDividers();
    UpdateVfl();
    m_registers->SetUseVapdDac16(m_context.Calibration.RxSection.VapdDacResolution > 12);
    m_context.SetState(m_context.State());
}

void CDuveModule::WriteCalibrationEepromTestPatern()
{
    WaitBusReady();
    auto lock = EnterLock();
    CheckIdle();
    WithState(kStateCalibrationMemory, kStateIdle, [&] {
        PowerUp(false);
        WriteEepromTestPattern(*m_bus);
        return 0;
    });
}

bool CDuveModule::ReadCalibrationEepromTestPatern()
{
    WaitBusReady();
    auto lock = EnterLock();
    CheckIdle();
    return WithState(kStateCalibrationMemory, kStateIdle, [&] {
        PowerUp(false);
        return VerifyEepromTestPattern(*m_bus);
    });
}

void CDuveModule::PerformModuleRegistersTest()
{
    std::string failed;
    WaitBusReady();
    auto lock = EnterLock();
    CheckIdle();
    m_usage[kModulePower].Begin();
    // The test writes raw patterns to control registers, so gain, laser supply, lasers and locator
    // are turned off and the module is power-cycled first.
    m_hardware->StopApdGain();
    m_laser->VlasOff();
    m_laser->AllLasersOff();
    if (m_vfl)
        m_vfl->Stop();
    PowerDown();
    PowerUp(false);
    // The mask names the bits under test. It limits both the write and the comparison, so bits
    // outside it cannot make a register fail.
    struct Tested {
        USHORT index;
        int width;
        ULONG mask;
    };
    std::vector<Tested> registers;
    // Adds the 13 even indices from 0 to 24 as 16-bit registers with 12 tested bits.
    for (USHORT index = 0; index <= 24; index += 2)
        registers.push_back({index, 16, 0xFFF});
    const Tested rest[] = {{31, 8, 0xF7}, {32, 16, 0x7FF}, {34, 16, 0x1FF}, {36, 8, 0xF3}, {37, 8, 0x73},
        {38, 16, 0xFFFF}, {40, 16, 0xFFFF}, {42, 16, 0xFFFF}, {44, 16, 0xFFFF}, {46, 16, 0xFFFF}, {48, 32, 0x3FFFF},
        {52, 32, 0x1FFFF}, {56, 32, 0x1FFFF}, {60, 16, 0x1FF}, {62, 8, 0x7F}, {64, 8, 0x71}, {66, 8, 0xFF},
        {78, 16, 0xFFFF}, {86, 8, 0xFF}, {87, 16, 0x3FFF}};
    registers.insert(registers.end(), std::begin(rest), std::end(rest));
    for (const Tested& r : registers) {
        bool ok = true;
        // Complementary patterns test each masked bit as 0 and as 1. With mask 0xF7 the byte must
        // read back 0x55 and then 0xA2.
        for (ULONG pattern : {0x55555555u, 0xAAAAAAAAu}) {
            ULONG read = 0;
            if (r.width == 8) {
                m_bus->ModifyMultiplexByte(r.index, static_cast<BYTE>(pattern), static_cast<BYTE>(r.mask));
                read = m_bus->ReadMultiplexByte(r.index, static_cast<BYTE>(r.mask));
            } else if (r.width == 16) {
                m_bus->ModifyMultiplexWord(r.index, static_cast<USHORT>(pattern), static_cast<USHORT>(r.mask));
                read = m_bus->ReadMultiplexWord(r.index, static_cast<USHORT>(r.mask));
            } else {
                m_bus->ModifyMultiplexDword(r.index, pattern, r.mask);
                read = m_bus->ReadMultiplexDword(r.index, r.mask);
            }
            ok = ok && read == (pattern & r.mask);
        }
        // Failures are collected and the loop goes on, so the error lists all failing registers,
        // for example "32, 40, ".
        if (!ok)
            failed += std::to_string(r.index) + ", ";
    }
    // The second power cycle removes the patterns, and PowerUp writes the dividers again. The
    // error is raised only afterwards, so a failed test also leaves the module restarted.
    PowerDown();
    PowerUp(false);
    if (!failed.empty())
        ThrowError(engine_error::kRegisterTest, failed);
}

bool CDuveModule::PerformModuleMemoryTest()
{
    WaitBusReady();
    auto lock = EnterLock();
    CheckIdle();
    PowerUp(false);
    // No laser pulses are wanted while the memory test runs, so the pulser is switched off first.
    m_laser->PulserOff();
    return m_hardware->PerformModuleMemoryTest();
}

} // namespace module_orcad
