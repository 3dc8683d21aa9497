#pragma once
// The connection point of one outgoing interface, as a base of the object that raises it. The
// generated header of every dispinterface specialises ConnectionPointImpl<Sink> with a
// Fire_Member(args...) helper per member; other sink interfaces get the plain point, whose
// sinks() the object calls itself.

#include "platform/dispatch/ConnectionPoint.h"

#include <type_traits>

class ConnectionPointBase {
public:
    ConnectionPointBase(REFIID iid, bool dispatchSinks) : m_point(iid, dispatchSinks) { }

    ConnectionPoint& connectionPoint() { return m_point; }
    const ConnectionPoint& connectionPoint() const { return m_point; }

protected:
    HRESULT fire(DISPID dispid, VARIANT* reversedArgs, UINT count) const
    {
        return m_point.fire(dispid, reversedArgs, count);
    }

private:
    ConnectionPoint m_point;
};

template <class Sink>
class ConnectionPointImpl : public ConnectionPointBase {
public:
    ConnectionPointImpl() : ConnectionPointBase(uuidof<Sink>(), std::is_base_of_v<IDispatch, Sink>) { }
};
