/*
 * Implements a plain property holder in which the number properties go through two small
 * templates, Read and Store, that add the method frame and, for reading, the pointer check. Object
 * properties come in a typed and an IDispatch form that share one field, so a value set through
 * one form can be read through the other.
 */
#include "analysis/EventSolver/PortEventObj.h"

#include "analysis/EventSolver/DataObjects.h"

namespace event_solver {

// Meant for plain values, which are copied by assignment. The object getters use copyTo or a query
// instead, since they hand a reference to the caller.
template <class T>
HRESULT CPortEventObj::Read(T* value, const T& held)
{
    return methodFrame(this, IID_IPortEvent, [&] {
        CheckOut(value);
        *value = held;
    });
}

// T is deduced from both arguments, so they must have exactly the same type. The value arrives as
// a copy and is moved into the field, which saves an extra reference count round for ComPtr
// fields.
template <class T>
HRESULT CPortEventObj::Store(T& held, T value)
{
    return methodFrame(this, IID_IPortEvent, [&] { held = std::move(value); });
}

HRESULT CPortEventObj::get_PhysicalEvent(IPhysicalEvent** value)
{
    return methodFrame(this, IID_IPortEvent, [&] {
        CheckOut(value);
        m_PhysicalEvent.copyTo(value);
    });
}

HRESULT CPortEventObj::put_PhysicalEvent(IPhysicalEvent* value)
{
    // The raw pointer is wrapped first because Store could not deduce a single type from a ComPtr
    // field and a bare interface pointer.
    return Store(m_PhysicalEvent, ComPtr<IPhysicalEvent>(value));
}

HRESULT CPortEventObj::get_PhysicalEvent(IDispatch** value)
{
    return methodFrame(this, IID_IPortEvent, [&] {
        CheckOut(value);
        *value = Query<IDispatch>(m_PhysicalEvent.get()).detach();
    });
}

HRESULT CPortEventObj::put_PhysicalEvent(IDispatch* value)
{
    // An object that lacks IPhysicalEvent is stored as empty, replacing the event held before.
    return methodFrame(this, IID_IPortEvent, [&] { m_PhysicalEvent = Query<IPhysicalEvent>(value); });
}

HRESULT CPortEventObj::get_IndexSubEvent(LONG* value) { return Read(value, m_IndexSubEvent); }
HRESULT CPortEventObj::put_IndexSubEvent(LONG value) { return Store(m_IndexSubEvent, value); }
HRESULT CPortEventObj::get_OriginalPosition(double* value) { return Read(value, m_OriginalPosition); }
HRESULT CPortEventObj::put_OriginalPosition(double value) { return Store(m_OriginalPosition, value); }
HRESULT CPortEventObj::get_CorrectedPosition(double* value) { return Read(value, m_CorrectedPosition); }
HRESULT CPortEventObj::put_CorrectedPosition(double value) { return Store(m_CorrectedPosition, value); }
HRESULT CPortEventObj::get_PortIdentifier(LONG* value) { return Read(value, m_PortIdentifier); }
HRESULT CPortEventObj::put_PortIdentifier(LONG value) { return Store(m_PortIdentifier, value); }

HRESULT CPortEventObj::get_BoxEvent(IReceiveFibersBoxEvent** value)
{
    return methodFrame(this, IID_IPortEvent, [&] {
        CheckOut(value);
        m_BoxEvent.copyTo(value);
    });
}

HRESULT CPortEventObj::put_BoxEvent(IReceiveFibersBoxEvent* value)
{
    return Store(m_BoxEvent, ComPtr<IReceiveFibersBoxEvent>(value));
}

HRESULT CPortEventObj::get_BoxEvent(IDispatch** value)
{
    return methodFrame(this, IID_IPortEvent, [&] {
        CheckOut(value);
        *value = Query<IDispatch>(m_BoxEvent.get()).detach();
    });
}

HRESULT CPortEventObj::put_BoxEvent(IDispatch* value)
{
    // As with the physical event, an object of another kind empties the field rather than failing
    // the call.
    return methodFrame(this, IID_IPortEvent, [&] { m_BoxEvent = Query<IReceiveFibersBoxEvent>(value); });
}

} // namespace event_solver
