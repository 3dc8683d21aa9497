#pragma once
// Owner of one drawing-layer object: deleted with the wrapper unless detached.

#include "platform/framework/CObject.h"
#include "platform/gdi/GdiApi.h"

#include <utility>

class CGdiObject : public CObject {
    DECLARE_DYNAMIC(CGdiObject)

public:
    CGdiObject() = default;
    ~CGdiObject() override { DeleteObject(); }
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    bool Attach(HGDIOBJ object)
    {
        DeleteObject();
        m_hObject = object;
        return object != nullptr;
    }
    HGDIOBJ Detach() { return std::exchange(m_hObject, nullptr); }
    bool DeleteObject()
    {
        HGDIOBJ object = Detach();
        return object && ::DeleteObject(object);
    }
    int GetObject(int size, void* buffer) const { return ::GetObjectW(m_hObject, size, buffer); }

    HGDIOBJ m_hObject = nullptr;
};
