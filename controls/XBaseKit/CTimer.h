#pragma once
// A periodic timer without a window: on every tick the owner learns the milliseconds since Start.
// Without an owner the object raises its own Fire event. Start while running stops the running
// timer first; the timer stops when the owner goes and when the object ends.

#include "controls/XBaseKit/XBaseKit.h"
#include "controls/XBaseKit/XBaseKitModule.h"
#include "platform/com/ObjectRoot.h"
#include "platform/com/WeakReference.h"
#include "platform/dispatch/ConnectionPointContainerImpl.h"
#include "platform/dispatch/DispatchImpl.h"
#include "platform/win/ProcedureSlots.h"

class CTimer : public ObjectRoot,
               public DispatchImpl<_cTimer>,
               public ConnectionPointContainerImpl<__cTimer>,
               public WeakReferenceSource,
               public XBaseKitObject {
public:
    static constexpr const CLSID& kClassId = CLSID_cTimer;
    using Interfaces =
        InterfaceList<_cTimer, Entry<IDispatch, _cTimer>, IConnectionPointContainer, IWeakReferenceSource>;

    CTimer();
    ~CTimer();

    HRESULT Start(LONG* nInterval, iTimer* Owner) override;

    bool isRunning() const { return m_id != 0; }

private:
    void tick(DWORD time);
    void stop();

    procedureslots::TimerSlot m_slot;
    OwnerLink<iTimer> m_owner;
    bool m_ownOwner = false;
    UINT_PTR m_id = 0;
    DWORD m_startTick = 0;
    // Ticks that come while a Fire runs (its handler pumping messages) are dropped.
    bool m_busy = false;
};
