/*
 * Converts values to device positions on two linear axes and tells advised sinks when the extent,
 * the ranges or the units change. Each of those setters stores its values first and fires
 * afterwards, so a sink that reads the mapper back sees the new state. The mapper is its own
 * connection point: FindConnectionPoint returns this same object, Advise files a sink under a
 * cookie, and Fire walks the filed sinks.
 */
#include "platform/plotter/CMapper.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace qpg {
namespace {

// Returned in place of a position beyond the higher or the lower device end. The comparison is
// made in device units, so on an axis that runs downwards a value under the range gives kAbove.
constexpr long kAbove = 32767;
constexpr long kBelow = -32768;

// A value's device position between two device ends, saturated off the plot.
long position(double value, double a, double b, long d0, long d1)
{
    // An empty range would divide by zero. It shares kBelow with NaN and both infinities, so
    // positive infinity does not give kAbove.
    if (b == a || !std::isfinite(value))
        return kBelow;
    // The device ends may run either way. For 2.5 in a range of 0 to 10, ends 100 and 300 give
    // 150, and ends 300 and 100, the order ValueToY uses, give 250.
    const double device = d0 + (value - a) / (b - a) * double(d1 - d0);
    const double low = std::min(d0, d1);
    const double high = std::max(d0, d1);
    // Half a pixel of tolerance keeps values that round onto an end: with a high end of 300, 300.4
    // becomes 300 and 300.6 becomes kAbove.
    if (device > high + 0.5)
        return kAbove;
    if (device < low - 0.5)
        return kBelow;
    return std::lround(device);
}

} // namespace

CMapper::~CMapper()
{
    // Gives back the references that Advise took for sinks that were never unadvised.
    for (auto& [cookie, sink] : m_sinks)
        sink->Release();
}

HRESULT CMapper::QueryInterface(REFIID riid, void** object)
{
    if (!object)
        return E_POINTER;
    // The class inherits IUnknown through three bases, so a bare cast would be ambiguous. IUnknown
    // is answered through IMapper every time, because COM compares objects by that pointer.
    if (riid == IID_IUnknown || riid == IMapper::iid)
        *object = static_cast<IMapper*>(this);
    else if (riid == IConnectionPointContainer::iid)
        *object = static_cast<IConnectionPointContainer*>(this);
    else if (riid == IConnectionPoint::iid)
        *object = static_cast<IConnectionPoint*>(this);
    else {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

ULONG CMapper::Release()
{
    // The count is kept in a local because the member is gone once the object has deleted itself.
    const ULONG count = --m_count;
    if (count == 0)
        delete this;
    return count;
}

template <class Call>
void CMapper::Fire(Call call)
{
    // A sink may unadvise while it is told.
    std::vector<IMapperEvent*> sinks;
    // The calls run over a copy, so changes to m_sinks cannot upset the loop. The extra reference
    // keeps a sink alive when an earlier one unadvises it; such a sink is still told this once.
    for (auto& [cookie, sink] : m_sinks) {
        sink->AddRef();
        sinks.push_back(sink);
    }
    for (auto* sink : sinks) {
        call(sink);
        sink->Release();
    }
}

HRESULT CMapper::SetDeviceExtent(long x0, long x1, long y0, long y1)
{
    m_x0 = x0;
    m_x1 = x1;
    m_y0 = y0;
    m_y1 = y1;
    Fire([](IMapperEvent* sink) { sink->OnExtentChanged(0, 0); });
    return S_OK;
}

HRESULT CMapper::SetValueRanges(double x0, double x1, double y0, double y1, long flags)
{
    m_xa = x0;
    m_xb = x1;
    m_ya = y0;
    m_yb = y1;
    // The flags are not stored, only handed on to the sinks.
    Fire([flags](IMapperEvent* sink) { sink->OnRangeChanged(flags); });
    return S_OK;
}

HRESULT CMapper::GetDeviceExtent(long* x0, long* x1, long* y0, long* y1)
{
    if (!x0 || !x1 || !y0 || !y1)
        return E_POINTER;
    *x0 = m_x0;
    *x1 = m_x1;
    *y0 = m_y0;
    *y1 = m_y1;
    return S_OK;
}

HRESULT CMapper::GetXRange(double* a, double* b)
{
    if (!a || !b)
        return E_POINTER;
    *a = m_xa;
    *b = m_xb;
    return S_OK;
}

HRESULT CMapper::GetYRange(double* a, double* b)
{
    if (!a || !b)
        return E_POINTER;
    *a = m_ya;
    *b = m_yb;
    return S_OK;
}

// Values are taken in the mapper's own units: the stand-in converts none.
HRESULT CMapper::ValueToX(double value, long* x, long)
{
    if (!x)
        return E_POINTER;
    *x = position(value, m_xa, m_xb, m_x0, m_x1);
    return S_OK;
}

// Device y grows downwards: the low end of the range is at y1.
HRESULT CMapper::ValueToY(double value, long* y, long)
{
    if (!y)
        return E_POINTER;
    *y = position(value, m_ya, m_yb, m_y1, m_y0);
    return S_OK;
}

HRESULT CMapper::GetXUnit(long* unit)
{
    if (!unit)
        return E_POINTER;
    *unit = m_xUnit;
    return S_OK;
}

HRESULT CMapper::GetYUnit(long* unit)
{
    if (!unit)
        return E_POINTER;
    *unit = m_yUnit;
    return S_OK;
}

HRESULT CMapper::SetUnits(long xUnit, long yUnit)
{
    m_xUnit = xUnit;
    m_yUnit = yUnit;
    Fire([](IMapperEvent* sink) { sink->OnUnitChanged(0, 0, 0); });
    return S_OK;
}

HRESULT CMapper::EnumConnectionPoints(IEnumConnectionPoints** points)
{
    if (points)
        *points = nullptr;
    return E_NOTIMPL;
}

HRESULT CMapper::FindConnectionPoint(REFIID riid, IConnectionPoint** point)
{
    if (!point)
        return E_POINTER;
    *point = nullptr;
    if (riid != IMapperEvent::iid)
        return CONNECT_E_NOCONNECTION;
    *point = static_cast<IConnectionPoint*>(this);
    // The reference is counted on the mapper itself, so holding the connection point keeps the
    // whole mapper alive.
    AddRef();
    return S_OK;
}

HRESULT CMapper::GetConnectionInterface(IID* iid)
{
    if (!iid)
        return E_POINTER;
    *iid = IMapperEvent::iid;
    return S_OK;
}

HRESULT CMapper::GetConnectionPointContainer(IConnectionPointContainer** container)
{
    if (!container)
        return E_POINTER;
    *container = static_cast<IConnectionPointContainer*>(this);
    AddRef();
    return S_OK;
}

HRESULT CMapper::Advise(IUnknown* sink, DWORD* cookie)
{
    if (!sink || !cookie)
        return E_POINTER;
    // The reference that QueryInterface adds is the one m_sinks keeps, which is why no AddRef
    // follows. Unadvise or the destructor releases it.
    IMapperEvent* events = nullptr;
    if (FAILED(sink->QueryInterface(IMapperEvent::iid, reinterpret_cast<void**>(&events))) || !events)
        return E_NOINTERFACE;
    *cookie = m_nextCookie++;
    m_sinks[*cookie] = events;
    return S_OK;
}

HRESULT CMapper::Unadvise(DWORD cookie)
{
    auto found = m_sinks.find(cookie);
    if (found == m_sinks.end())
        return CONNECT_E_NOCONNECTION;
    auto* sink = found->second;
    // The entry goes before the Release, since that call may destroy the sink and run code that
    // comes back into this mapper.
    m_sinks.erase(found);
    sink->Release();
    return S_OK;
}

HRESULT CMapper::EnumConnections(IEnumConnections** connections)
{
    if (connections)
        *connections = nullptr;
    return E_NOTIMPL;
}

} // namespace qpg
