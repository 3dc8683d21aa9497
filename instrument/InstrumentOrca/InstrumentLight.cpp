// The laser source and the visual fault locator: their stored settings, switching them on and off,
// their on-time limits, and the thread that switches each off once its limit has passed.

#include "instrument/InstrumentOrca/InstrumentOrca.h"

#include "platform/com/ComError.h"
#include "platform/com/ErrorInfo.h"
#include "platform/server/ComApi.h"
#include "platform/win/WinApi.h"

#include <chrono>

namespace instrument_orca {

namespace {

bool lightValueChanged(double stored, double value)
{
    return stored < value || stored > value;
}

// The instrument whose time-out thread this is, on that thread.
thread_local const CInstrumentOrca* t_timeoutThreadOf = nullptr;

} // namespace

// ---------------------------------------------------------------- laser

HRESULT CInstrumentOrca::get_LaserEnable(VARIANT_BOOL* pVal)
{
    return lockedFrame(ILaser::iid, [&](DeferredEvents&) {
        if (!pVal)
            raiseError(E_POINTER);
        *pVal = VARIANT_FALSE;
        if (auto laser = moduleInterface<module_level::ILaser>())
            throwIfFailed(laser->get_Enable(pVal), laser.get());
    });
}

HRESULT CInstrumentOrca::put_LaserEnable(VARIANT_BOOL newVal)
{
    return putLightEnable(newVal, true);
}

HRESULT CInstrumentOrca::get_VflEnable(VARIANT_BOOL* pVal)
{
    return lockedFrame(IVfl::iid, [&](DeferredEvents&) {
        if (!pVal)
            raiseError(E_POINTER);
        *pVal = VARIANT_FALSE;
        if (auto vfl = moduleInterface<module_level::IVfl>())
            throwIfFailed(vfl->get_Enable(pVal), vfl.get());
    });
}

HRESULT CInstrumentOrca::put_VflEnable(VARIANT_BOOL newVal)
{
    return putLightEnable(newVal, false);
}

// Switching a light: the module is told only when its state differs; a switch-on takes the tick the
// on-time counts from and starts the time-out thread.
HRESULT CInstrumentOrca::putLightEnable(VARIANT_BOOL newVal, bool laser)
{
    return frame(laser ? ILaser::iid : IVfl::iid, [&](DeferredEvents& events) {
        std::lock_guard lock(objectLock());
        CheckModuleInitialized();
        ComPtr<module_level::ILaser> source;
        ComPtr<module_level::IVfl> locator;
        LONG before = 0;
        if (laser) {
            before = ToInstrumentState(readModuleState());
            source = requireModuleInterface<module_level::ILaser>();
        } else {
            locator = moduleInterface<module_level::IVfl>();
            if (!locator)
                raiseError(kNoVfl);
            before = ToInstrumentState(readModuleState());
        }
        VARIANT_BOOL current = 0;
        if (laser)
            throwIfFailed(source->get_Enable(&current), source.get());
        else
            throwIfFailed(locator->get_Enable(&current), locator.get());
        bool switched = false;
        if (current != newVal) {
            if (laser)
                throwIfFailed(source->put_Enable(newVal), source.get());
            else
                throwIfFailed(locator->put_Enable(newVal), locator.get());
            switched = true;
            if (newVal) {
                (laser ? m_SourceOnTick : m_VflOnTick) = tickCount();
                StartTimeoutThread();
            }
        }
        const LONG after = ToInstrumentState(readModuleState());
        if (switched) {
            events.push_back([this, newVal, laser] {
                if (laser)
                    Fire_LaserEnableChanged(newVal);
                else
                    Fire_VflEnableChanged(newVal);
            });
        }
        if (after != before)
            events.push_back([this, after] { notifyState(after); });
    });
}

HRESULT CInstrumentOrca::get_LaserModulation(VARIANT_BOOL* pVal)
{
    return readStoredFlag(ILaser::iid, m_LaserModulation, pVal);
}

HRESULT CInstrumentOrca::put_LaserModulation(VARIANT_BOOL newVal)
{
    return lockedFrame(ILaser::iid, [&](DeferredEvents& events) {
        CheckModuleInitialized();
        auto laser = requireModuleInterface<module_level::ILaser>();
        throwIfFailed(laser->put_Modulation(newVal), laser.get());
        if ((newVal != 0) == m_LaserModulation)
            return;
        m_LaserModulation = newVal != 0;
        events.push_back([this, newVal] { Fire_LaserModulationChanged(newVal); });
    });
}

HRESULT CInstrumentOrca::get_LaserModulationValue(double* pVal)
{
    return readStored(ILaser::iid, m_LaserModulationValue, pVal);
}

HRESULT CInstrumentOrca::put_LaserModulationValue(double newVal)
{
    return lockedFrame(ILaser::iid, [&](DeferredEvents& events) {
        CheckModuleInitialized();
        if (!(newVal >= 1.0 && newVal < 1000000.0001))
            raiseError(E_INVALIDARG);
        auto laser = requireModuleInterface<module_level::ILaser>();
        throwIfFailed(laser->put_ModulationValue(newVal), laser.get());
        if (!lightValueChanged(m_LaserModulationValue, newVal))
            return;
        m_LaserModulationValue = newVal;
        events.push_back([this, newVal] { Fire_LaserModulationValueChanged(newVal); });
    });
}

HRESULT CInstrumentOrca::get_LaserWavelengths(SAFEARRAY** pVal)
{
    return lockedFrame(ILaser::iid, [&](DeferredEvents&) {
        if (!pVal)
            raiseError(E_POINTER);
        CheckModuleInitialized();
        auto laser = requireModuleInterface<module_level::ILaser>();
        throwIfFailed(laser->get_Wavelengths(pVal), laser.get());
    });
}

HRESULT CInstrumentOrca::get_LaserWavelength(double* pVal)
{
    return readStored(ILaser::iid, m_LaserWavelength, pVal);
}

HRESULT CInstrumentOrca::put_LaserWavelength(double newVal)
{
    return lockedFrame(ILaser::iid, [&](DeferredEvents& events) {
        CheckModuleInitialized();
        auto laser = requireModuleInterface<module_level::ILaser>();
        throwIfFailed(laser->put_Wavelength(newVal), laser.get());
        if (!lightValueChanged(m_LaserWavelength, newVal))
            return;
        m_LaserWavelength = newVal;
        events.push_back([this, newVal] { Fire_LaserWavelengthChanged(newVal); });
    });
}

HRESULT CInstrumentOrca::get_LaserBlinkModulation(VARIANT_BOOL* pVal)
{
    return readStoredFlag(ILaser2::iid, m_LaserBlinkModulation, pVal);
}

HRESULT CInstrumentOrca::put_LaserBlinkModulation(VARIANT_BOOL newVal)
{
    return lockedFrame(ILaser2::iid, [&](DeferredEvents& events) {
        CheckModuleInitialized();
        auto laser2 = requireNewerInterface<module_level::ILaser2>();
        throwIfFailed(laser2->put_BlinkModulation(newVal), laser2.get());
        if ((newVal != 0) == m_LaserBlinkModulation)
            return;
        m_LaserBlinkModulation = newVal != 0;
        events.push_back([this, newVal] { Fire_LaserBlinkModulationChanged(newVal); });
    });
}

HRESULT CInstrumentOrca::get_LaserBlinkModulationValue(double* pVal)
{
    return readStored(ILaser2::iid, m_LaserBlinkModulationValue, pVal);
}

HRESULT CInstrumentOrca::put_LaserBlinkModulationValue(double newVal)
{
    return lockedFrame(ILaser2::iid, [&](DeferredEvents& events) {
        CheckModuleInitialized();
        auto laser2 = requireNewerInterface<module_level::ILaser2>();
        if (!(newVal >= 1.0 && newVal < 10.0001))
            raiseError(E_INVALIDARG);
        throwIfFailed(laser2->put_BlinkModulationValue(newVal), laser2.get());
        if (!lightValueChanged(m_LaserBlinkModulationValue, newVal))
            return;
        m_LaserBlinkModulationValue = newVal;
        events.push_back([this, newVal] { Fire_LaserBlinkModulationValueChanged(newVal); });
    });
}

// ---------------------------------------------------------------- locator

HRESULT CInstrumentOrca::get_VflModulation(VARIANT_BOOL* pVal)
{
    return readStoredFlag(IVfl::iid, m_VflModulation, pVal);
}

HRESULT CInstrumentOrca::put_VflModulation(VARIANT_BOOL newVal)
{
    return lockedFrame(IVfl::iid, [&](DeferredEvents& events) {
        CheckModuleInitialized();
        auto vfl = moduleInterface<module_level::IVfl>();
        if (!vfl)
            raiseError(kNoVfl);
        throwIfFailed(vfl->put_Modulation(newVal), vfl.get());
        if ((newVal != 0) == m_VflModulation)
            return;
        m_VflModulation = newVal != 0;
        events.push_back([this, newVal] { Fire_VflModulationChanged(newVal); });
    });
}

HRESULT CInstrumentOrca::get_VflModulationValue(double* pVal)
{
    return readStored(IVfl::iid, m_VflModulationValue, pVal);
}

HRESULT CInstrumentOrca::put_VflModulationValue(double newVal)
{
    return lockedFrame(IVfl::iid, [&](DeferredEvents& events) {
        CheckModuleInitialized();
        auto vfl = moduleInterface<module_level::IVfl>();
        if (!vfl)
            raiseError(kNoVfl);
        if (!(newVal >= 1.0 && newVal <= 1000.0001))
            raiseError(E_INVALIDARG);
        throwIfFailed(vfl->put_ModulationValue(newVal), vfl.get());
        if (!lightValueChanged(m_VflModulationValue, newVal))
            return;
        m_VflModulationValue = newVal;
        events.push_back([this, newVal] { Fire_VflModulationValueChanged(newVal); });
    });
}

// ---------------------------------------------------------------- on-times

HRESULT CInstrumentOrca::get_VflOnTime(double* pVal)
{
    return readStored(ISourceModeTime::iid, m_VflOnTime, pVal);
}

HRESULT CInstrumentOrca::get_SourceOnTime(double* pVal)
{
    return readStored(ISourceModeTime::iid, m_SourceOnTime, pVal);
}

HRESULT CInstrumentOrca::put_VflOnTime(double newVal)
{
    if (!(newVal >= 0.0))
        return reportError(CLSID_InstrumentOrca, ISourceModeTime::iid, E_INVALIDARG);
    return lockedFrame(ISourceModeTime::iid, [&](DeferredEvents& events) {
        if (!lightValueChanged(m_VflOnTime, newVal))
            return;
        m_VflOnTime = newVal;
        events.push_back([this, newVal] { Fire_VflOnTimeChanged(newVal); });
    });
}

HRESULT CInstrumentOrca::put_SourceOnTime(double newVal)
{
    if (!(newVal >= 0.0))
        return reportError(CLSID_InstrumentOrca, ISourceModeTime::iid, E_INVALIDARG);
    return lockedFrame(ISourceModeTime::iid, [&](DeferredEvents& events) {
        if (!lightValueChanged(m_SourceOnTime, newVal))
            return;
        m_SourceOnTime = newVal;
        events.push_back([this, newVal] { Fire_SourceOnTimeChanged(newVal); });
    });
}

HRESULT CInstrumentOrca::get_VflOnTimeRemaining(double* pVal)
{
    return lockedFrame(ISourceModeTime::iid, [&](DeferredEvents&) {
        if (!pVal)
            raiseError(E_POINTER);
        *pVal = 0.0;
        auto vfl = moduleInterface<module_level::IVfl>();
        VARIANT_BOOL on = 0;
        if (vfl)
            throwIfFailed(vfl->get_Enable(&on), vfl.get());
        if (on) {
            const double left = m_VflOnTime - elapsedSeconds(m_VflOnTick, tickCount());
            *pVal = left > 0.0 ? left : 0.0;
        }
    });
}

HRESULT CInstrumentOrca::get_SourceOnTimeRemaining(double* pVal)
{
    return lockedFrame(ISourceModeTime::iid, [&](DeferredEvents&) {
        if (!pVal)
            raiseError(E_POINTER);
        *pVal = 0.0;
        auto laser = moduleInterface<module_level::ILaser>();
        VARIANT_BOOL on = 0;
        if (laser)
            throwIfFailed(laser->get_Enable(&on), laser.get());
        if (on) {
            const double left = m_SourceOnTime - elapsedSeconds(m_SourceOnTick, tickCount());
            *pVal = left > 0.0 ? left : 0.0;
        }
    });
}

// ---------------------------------------------------------------- time-out thread

void CInstrumentOrca::StartTimeoutThread()
{
    if (m_TimeoutThread.joinable() && m_TimeoutThreadEnded && *m_TimeoutThreadEnded)
        m_TimeoutThread.join();
    if (m_TimeoutThread.joinable())
        return;
    try {
        m_TimeoutThreadEnded = std::make_shared<std::atomic<bool>>(false);
        m_TimeoutThread = std::thread(&CInstrumentOrca::CheckSourceVflOn, this);
    } catch (const std::system_error&) {
        raiseError(E_FAIL);
    }
}

bool CInstrumentOrca::onTimeoutThread() const
{
    return t_timeoutThreadOf == this;
}

void CInstrumentOrca::reportThreadError(const ComError& error)
{
    try {
        ReportErrorEvent("InstrumentOrca: CheckSourceVflOn", error);
    } catch (...) {
        // A report that fails in turn ends here: the thread has no caller to tell.
    }
}

// Polls every 500 ms while a light is on, and switches each off through the same writers the
// clients use once its on-time has passed. A limit that is not a number never passes.
void CInstrumentOrca::CheckSourceVflOn(CInstrumentOrca* self)
{
    t_timeoutThreadOf = self;
    const auto ended = [self] {
        std::lock_guard lock(self->objectLock());
        return self->m_TimeoutThreadEnded;
    }();
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    auto expired = [self](const DWORD& tick, const double& limit) {
        std::lock_guard lock(self->objectLock());
        return !(self->elapsedSeconds(tick, tickCount()) < limit) && limit == limit;
    };
    auto throwIfFailedCall = [](HRESULT hr) {
        if (FAILED(hr)) {
            ComPtr<IErrorInfo> info;
            GetErrorInfo(0, info.put());
            throw ComError(hr, info);
        }
    };
    try {
        for (;;) {
            bool locatorDone = true;
            VARIANT_BOOL on = 0;
            throwIfFailedCall(self->get_VflEnable(&on));
            if (on) {
                if (expired(self->m_VflOnTick, self->m_VflOnTime))
                    throwIfFailedCall(self->put_VflEnable(VARIANT_FALSE));
                else
                    locatorDone = false;
            }
            throwIfFailedCall(self->get_LaserEnable(&on));
            if (on) {
                if (!expired(self->m_SourceOnTick, self->m_SourceOnTime)) {
                    Sleep(500);
                    continue;
                }
                throwIfFailedCall(self->put_LaserEnable(VARIANT_FALSE));
            }
            if (locatorDone)
                break;
            Sleep(500);
        }
    } catch (const ComError& error) {
        self->reportThreadError(error);
    } catch (...) {
        self->reportThreadError(ComError(E_UNEXPECTED));
    }
    CoUninitialize();
    *ended = true;
}

} // namespace instrument_orca
