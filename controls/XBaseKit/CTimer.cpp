#include "controls/XBaseKit/CTimer.h"

#include "platform/win/WinApi.h"

CTimer::CTimer()
    : WeakReferenceSource(this), m_slot([this](HWND, UINT, UINT_PTR, DWORD time) { tick(time); })
{
}

CTimer::~CTimer() { stop(); }

HRESULT CTimer::Start(LONG* nInterval, iTimer* Owner)
{
    if (!nInterval)
        return E_POINTER;
    stop();
    if (!m_slot.procedure())
        return S_OK;
    m_ownOwner = Owner == nullptr;
    m_owner.set(Owner);
    m_startTick = ::GetTickCount();
    m_id = ::SetTimer(nullptr, 0, static_cast<UINT>(*nInterval), m_slot.procedure());
    if (!m_id)
        m_owner.reset();
    return S_OK;
}

void CTimer::stop()
{
    if (m_id)
        ::KillTimer(nullptr, m_id);
    m_id = 0;
    m_owner.reset();
    m_ownOwner = false;
}

void CTimer::tick(DWORD time)
{
    if (m_busy || !m_id)
        return;
    ComPtr<IUnknown> keep = referenceIfAlive();
    // Unsigned difference: wraps with the millisecond counter.
    const auto elapsed = static_cast<LONG>(time - m_startTick);
    m_busy = true;
    if (m_ownOwner) {
        Fire_Fire(elapsed);
    } else if (ComPtr<iTimer> owner = m_owner.get()) {
        owner->Fire(elapsed);
    } else {
        stop();
    }
    m_busy = false;
}
