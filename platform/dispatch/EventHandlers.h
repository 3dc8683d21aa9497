#pragma once
// The callbacks of an event sink by dispatch identifier, safe to change while events arrive on
// other threads.

#include "platform/dispatch/EventArgs.h"

#include <functional>
#include <map>
#include <mutex>

class EventHandlers {
public:
    using Handler = std::function<void(const EventArgs&)>;

    void set(DISPID dispid, Handler handler);
    // DISP_E_MEMBERNOTFOUND for an identifier without a callback; a callback that throws gives E_UNEXPECTED.
    HRESULT invoke(DISPID dispid, const DISPPARAMS* params) const;

private:
    mutable std::mutex m_mutex;
    std::map<DISPID, Handler> m_handlers;
};
