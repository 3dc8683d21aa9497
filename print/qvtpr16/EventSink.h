#pragma once
// The unknown of a sink that answers one event interface: QueryInterface for IUnknown and that
// interface only, a count that starts at 0, and the last Release deleting the sink.

#include "platform/plotter/QpgInterfaces.h"

#include <atomic>

namespace qpg {

template <class Event>
class EventSink : public Event {
public:
    HRESULT QueryInterface(REFIID riid, void** object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (riid != IID_IUnknown && riid != Event::iid)
            return E_NOINTERFACE;
        *object = static_cast<Event*>(this);
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return static_cast<ULONG>(++m_count); }
    ULONG Release() override
    {
        const long count = --m_count;
        if (count == 0)
            delete this;
        return static_cast<ULONG>(count);
    }

protected:
    virtual ~EventSink() = default;

private:
    std::atomic<long> m_count { 0 };
};

} // namespace qpg
