/*
 * Stores the rectangle as given and hands out copies; the corners are neither checked nor put in
 * order.
 */
#pragma once
// The device rectangle a pane is bound to.

#include "platform/plotter/PlainObject.h"

namespace qpg {

class CDeviceMapper final : public PlainObject<IDeviceMapper> {
public:
    HRESULT SetDeviceRect(long left, long top, long right, long bottom) override
    {
        m_rect = { LONG(left), LONG(top), LONG(right), LONG(bottom) };
        return S_OK;
    }
    HRESULT GetDeviceRect(RECT* rect) override
    {
        if (!rect)
            return E_POINTER;
        *rect = m_rect;
        return S_OK;
    }

private:
    // All zeros until SetDeviceRect is called.
    RECT m_rect {};
};

} // namespace qpg
