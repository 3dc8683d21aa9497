#pragma once
// One advised connection from an event source (a constituent control) to a sink, cut when it
// goes: a composite control keeps one per child whose events it handles.

#include "platform/com/Interfaces.h"

class EventConnection {
public:
    EventConnection() = default;
    // Advises sink on the source's connection point for the event interface iid; an object
    // without that point leaves the connection empty.
    EventConnection(IUnknown* source, REFIID iid, IUnknown* sink);
    ~EventConnection() { Disconnect(); }
    EventConnection(EventConnection&& other) noexcept;
    EventConnection& operator=(EventConnection&& other) noexcept;
    EventConnection(const EventConnection&) = delete;
    EventConnection& operator=(const EventConnection&) = delete;

    bool IsConnected() const { return m_cookie != 0; }
    void Disconnect();

private:
    ComPtr<IConnectionPoint> m_point;
    DWORD m_cookie = 0;
};
