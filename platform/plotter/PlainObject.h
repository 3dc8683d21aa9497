#pragma once
// An object of the library that answers one interface and is never drawn: mappers of devices,
// styles, formatters and anchors. The count starts at 0.

#include "platform/plotter/QpgInterfaces.h"

#include <atomic>

namespace qpg {

template <class Interface>
class PlainObject : public Interface {
public:
    HRESULT QueryInterface(REFIID riid, void** object) override
    {
        if (!object)
            return E_POINTER;
        if (riid != IID_IUnknown && riid != Interface::iid) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<Interface*>(this);
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++m_count; }
    ULONG Release() override
    {
        const ULONG count = --m_count;
        if (count == 0)
            delete this;
        return count;
    }

protected:
    virtual ~PlainObject() = default;

private:
    std::atomic<ULONG> m_count { 0 };
};

} // namespace qpg
