#pragma once
// What every object of the stand-in library shares beneath its interfaces: drawing into a
// context, placement by an anchor, and the connection points its events go out through.

#include "platform/plotter/QpgInterfaces.h"

#include <atomic>
#include <map>
#include <utility>
#include <vector>

namespace qpg {

class CAnchor;

class PlotObject {
public:
    virtual ~PlotObject();
    virtual void Draw(HDC dc);
    // Where an anchor puts the object: its reference point, and the plot's width or height when
    // the anchor stretches it.
    void Place(POINT origin, long spanX, long spanY);
    void SetAnchor(CAnchor* anchor) { m_anchor = anchor; }
    CAnchor* Anchor() const { return m_anchor; }
    // The device rectangle after the anchor's latest placement.
    RECT Rect();

    // The sinks advised on one event interface; each keeps one reference.
    std::vector<IUnknown*> Sinks(const IID& iid) const;
    HRESULT AdviseSink(const IID& iid, IUnknown* sink, DWORD* cookie);
    HRESULT UnadviseSink(DWORD cookie);
    // Whether the object fires the interface.
    virtual bool Fires(const IID& iid) const { return iid == IGraphInvalidateEvent::iid; }
    virtual IUnknown* Identity() = 0;

protected:
    void FireInvalidate();

    SIZE m_size {};
    long m_referencePoint = 5;
    POINT m_origin {};
    long m_spanX = 0;
    long m_spanY = 0;

private:
    CAnchor* m_anchor = nullptr;
    std::map<DWORD, std::pair<IID, IUnknown*>> m_sinks;
    DWORD m_nextCookie = 1;
};

// The stand-in object behind an interface pointer of this library, or null for anyone else's.
PlotObject* plotObjectOf(IUnknown* unknown);

// An object of the library answering Interface, IGraphObject and IConnectionPointContainer. The
// count starts at 0: the creator's first QueryInterface takes it to 1.
template <class Interface>
class GraphObject : public Interface, public IGraphObject, public IConnectionPointContainer, public PlotObject {
public:
    HRESULT QueryInterface(REFIID riid, void** object) override
    {
        if (!object)
            return E_POINTER;
        if (riid == IID_IUnknown || riid == Interface::iid)
            *object = static_cast<Interface*>(this);
        else if (riid == IGraphObject::iid)
            *object = static_cast<IGraphObject*>(this);
        else if (riid == IConnectionPointContainer::iid)
            *object = static_cast<IConnectionPointContainer*>(this);
        else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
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

    HRESULT SetSize(long cx, long cy) override
    {
        m_size = { LONG(cx), LONG(cy) };
        FireInvalidate();
        return S_OK;
    }
    HRESULT SetReferencePoint(long code) override
    {
        m_referencePoint = code;
        return S_OK;
    }
    HRESULT GetRect(RECT* rect) override
    {
        if (!rect)
            return E_POINTER;
        *rect = Rect();
        return S_OK;
    }
    HRESULT InvalidateIn(HWND, long) override { return S_OK; }

    HRESULT EnumConnectionPoints(IEnumConnectionPoints** points) override
    {
        if (points)
            *points = nullptr;
        return E_NOTIMPL;
    }
    HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** point) override;

    IUnknown* Identity() override { return static_cast<Interface*>(this); }

private:
    std::atomic<ULONG> m_count { 0 };
};

// A connection point of one interface on an object of the library; it keeps the object alive.
class CSourcePoint final : public IConnectionPoint {
public:
    CSourcePoint(PlotObject* owner, IConnectionPointContainer* container, const IID& iid);
    HRESULT QueryInterface(REFIID riid, void** object) override;
    ULONG AddRef() override { return ++m_count; }
    ULONG Release() override;
    HRESULT GetConnectionInterface(IID* iid) override;
    HRESULT GetConnectionPointContainer(IConnectionPointContainer** container) override;
    HRESULT Advise(IUnknown* sink, DWORD* cookie) override;
    HRESULT Unadvise(DWORD cookie) override;
    HRESULT EnumConnections(IEnumConnections** connections) override;

private:
    ~CSourcePoint();
    std::atomic<ULONG> m_count { 1 };
    PlotObject* m_owner;
    IConnectionPointContainer* m_container;
    IID m_iid;
};

template <class Interface>
HRESULT GraphObject<Interface>::FindConnectionPoint(REFIID riid, IConnectionPoint** point)
{
    if (!point)
        return E_POINTER;
    *point = nullptr;
    if (!Fires(riid))
        return CONNECT_E_NOCONNECTION;
    *point = new CSourcePoint(this, this, riid);
    return S_OK;
}

// A reference held in a member: released when replaced and when the holder goes.
template <class Interface>
class Held {
public:
    Held() = default;
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    ~Held() { Reset(nullptr); }
    void Reset(Interface* object)
    {
        if (object)
            object->AddRef();
        if (m_object)
            m_object->Release();
        m_object = object;
    }
    Interface* get() const { return m_object; }
    Interface* operator->() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }

private:
    Interface* m_object = nullptr;
};

} // namespace qpg
