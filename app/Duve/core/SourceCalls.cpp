#include "app/Duve/core/SourceCalls.h"

#include "platform/server/ObjectCalls.h"

using object_calls::Query;
namespace io = instrument_orca;

namespace source_calls {

namespace {

template <class I>
I* present(const ComPtr<I>& p)
{
    if (!p)
        throwIfFailed(E_POINTER);
    return p.get();
}

VARIANT_BOOL flag(bool on) { return on ? VARIANT_TRUE : VARIANT_FALSE; }

} // namespace

ModulatedLaser::ModulatedLaser(IUnknown* instrument)
    : m_laser(Query<io::ILaser2>(instrument)), m_time(Query<io::ISourceModeTime>(instrument))
{
}

io::ILaser2* ModulatedLaser::laser() const { return present(m_laser); }

void ModulatedLaser::Enable(bool on) { throwIfFailed(laser()->put_Enable(flag(on)), laser()); }

void ModulatedLaser::Modulation(bool on) { throwIfFailed(laser()->put_Modulation(flag(on)), laser()); }

void ModulatedLaser::ModulationValue(double hertz) { throwIfFailed(laser()->put_ModulationValue(hertz), laser()); }

void ModulatedLaser::Blink(bool on)
{
    throwIfFailed(laser()->put_BlinkModulation(flag(on)), laser());
    if (on)
        throwIfFailed(laser()->put_BlinkModulationValue(1.0), laser());
}

void ModulatedLaser::On(double onTime, double wavelength)
{
    throwIfFailed(present(m_time)->put_SourceOnTime(onTime), m_time.get());
    throwIfFailed(laser()->put_Wavelength(wavelength), laser());
    Enable(true);
}

Locator::Locator(IUnknown* instrument)
    : m_vfl(Query<io::IVfl>(instrument)), m_time(Query<io::ISourceModeTime>(instrument))
{
}

io::IVfl* Locator::vfl() const { return present(m_vfl); }

void Locator::OnTime(double seconds) { throwIfFailed(present(m_time)->put_VflOnTime(seconds), m_time.get()); }

void Locator::Modulation(bool on) { throwIfFailed(vfl()->put_Modulation(flag(on)), vfl()); }

void Locator::ModulationValue(double hertz) { throwIfFailed(vfl()->put_ModulationValue(hertz), vfl()); }

void Locator::Enable(bool on) { throwIfFailed(vfl()->put_Enable(flag(on)), vfl()); }

} // namespace source_calls
