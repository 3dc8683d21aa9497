#include "platform/dispatch/EventHandlers.h"

void EventHandlers::set(DISPID dispid, Handler handler)
{
    std::lock_guard lock(m_mutex);
    m_handlers[dispid] = std::move(handler);
}

HRESULT EventHandlers::invoke(DISPID dispid, const DISPPARAMS* params) const
{
    Handler handler;
    {
        std::lock_guard lock(m_mutex);
        auto it = m_handlers.find(dispid);
        if (it == m_handlers.end() || !it->second)
            return DISP_E_MEMBERNOTFOUND;
        handler = it->second;
    }
    static const DISPPARAMS kNoArgs{};
    try {
        handler(EventArgs(params ? *params : kNoArgs));
    } catch (...) {
        return E_UNEXPECTED;
    }
    return S_OK;
}
