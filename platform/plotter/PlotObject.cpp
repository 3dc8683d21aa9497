/*
 * Gives drawable objects their placement and their event sinks. An anchor hands in an origin and
 * spans through Place, and Rect combines them with the object's size and reference point whenever
 * it is asked. Sinks of every event interface share one map and one cookie counter; a CSourcePoint
 * is a thin COM front that forwards Advise and Unadvise to its owner for one interface.
 */
#include "platform/plotter/PlotObject.h"

#include "platform/plotter/CAnchor.h"

namespace qpg {

PlotObject::~PlotObject()
{
    for (auto& [cookie, sink] : m_sinks)
        sink.second->Release();
}

void PlotObject::Draw(HDC) { }

void PlotObject::Place(POINT origin, long spanX, long spanY)
{
    // Only stores the placement; a span of 0 or less leaves that side at the object's own size.
    m_origin = origin;
    m_spanX = spanX;
    m_spanY = spanY;
}

RECT PlotObject::Rect()
{
    // The update comes first because it may change the origin and spans read below.
    if (m_anchor)
        m_anchor->Update();
    // A stretched side takes the plot's length instead of the object's own.
    const long width = m_spanX > 0 ? m_spanX : m_size.cx;
    const long height = m_spanY > 0 ? m_spanY : m_size.cy;
    // With the origin at 100 and a width of 40, bit 1 gives a left edge of 100, bit 2 gives 60 and
    // neither gives 80. Bits 4 and 8 work alike for the top, so the default code 5 means the top
    // left corner.
    long left = m_origin.x - width / 2;
    if (m_referencePoint & 1)
        left = m_origin.x;
    else if (m_referencePoint & 2)
        left = m_origin.x - width;
    long top = m_origin.y - height / 2;
    if (m_referencePoint & 4)
        top = m_origin.y;
    else if (m_referencePoint & 8)
        top = m_origin.y - height;
    return { LONG(left), LONG(top), LONG(left + width), LONG(top + height) };
}

std::vector<IUnknown*> PlotObject::Sinks(const IID& iid) const
{
    // The pointers are borrowed from m_sinks with no reference added. Each came from a query for
    // this iid, so callers may cast it to that interface.
    std::vector<IUnknown*> sinks;
    for (const auto& [cookie, sink] : m_sinks)
        if (sink.first == iid)
            sinks.push_back(sink.second);
    return sinks;
}

HRESULT PlotObject::AdviseSink(const IID& iid, IUnknown* sink, DWORD* cookie)
{
    if (!sink || !cookie)
        return E_POINTER;
    // The queried reference passes to m_sinks, to be released by UnadviseSink or the destructor.
    IUnknown* events = nullptr;
    if (FAILED(sink->QueryInterface(iid, reinterpret_cast<void**>(&events))) || !events)
        return CONNECT_E_CANNOTCONNECT;
    *cookie = m_nextCookie++;
    m_sinks[*cookie] = { iid, events };
    return S_OK;
}

HRESULT PlotObject::UnadviseSink(DWORD cookie)
{
    auto found = m_sinks.find(cookie);
    if (found == m_sinks.end())
        return CONNECT_E_NOCONNECTION;
    IUnknown* sink = found->second.second;
    // Erased first, so that code run by the Release no longer finds the entry.
    m_sinks.erase(found);
    sink->Release();
    return S_OK;
}

void PlotObject::FireInvalidate()
{
    // PlotObject is not derived from IGraphObject; the cast crosses to that sibling base in the
    // complete object.
    auto* self = dynamic_cast<IGraphObject*>(this);
    for (IUnknown* sink : Sinks(IGraphInvalidateEvent::iid))
        static_cast<IGraphInvalidateEvent*>(sink)->OnInvalidate(self);
}

PlotObject* plotObjectOf(IUnknown* unknown)
{
    return dynamic_cast<PlotObject*>(unknown);
}

CSourcePoint::CSourcePoint(PlotObject* owner, IConnectionPointContainer* container, const IID& iid)
    : m_owner(owner), m_container(container), m_iid(iid)
{
    // FindConnectionPoint passes the same object as owner and container, so this one reference
    // also keeps the plain m_owner pointer valid.
    m_container->AddRef();
}

CSourcePoint::~CSourcePoint() { m_container->Release(); }

HRESULT CSourcePoint::QueryInterface(REFIID riid, void** object)
{
    if (!object)
        return E_POINTER;
    if (riid != IID_IUnknown && riid != IConnectionPoint::iid) {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    *object = static_cast<IConnectionPoint*>(this);
    AddRef();
    return S_OK;
}

ULONG CSourcePoint::Release()
{
    const ULONG count = --m_count;
    if (count == 0)
        delete this;
    return count;
}

HRESULT CSourcePoint::GetConnectionInterface(IID* iid)
{
    if (!iid)
        return E_POINTER;
    *iid = m_iid;
    return S_OK;
}

HRESULT CSourcePoint::GetConnectionPointContainer(IConnectionPointContainer** container)
{
    if (!container)
        return E_POINTER;
    *container = m_container;
    m_container->AddRef();
    return S_OK;
}

// The sink is stored in the owner, so the connection outlives this point and can be ended through
// another one of the same object.
HRESULT CSourcePoint::Advise(IUnknown* sink, DWORD* cookie) { return m_owner->AdviseSink(m_iid, sink, cookie); }

HRESULT CSourcePoint::Unadvise(DWORD cookie) { return m_owner->UnadviseSink(cookie); }

HRESULT CSourcePoint::EnumConnections(IEnumConnections** connections)
{
    if (connections)
        *connections = nullptr;
    return E_NOTIMPL;
}

} // namespace qpg
