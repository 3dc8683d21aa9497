/*
 * Declares a single object that is mapper, connection point container and connection point under
 * one reference count. A user sets the device extent and the value ranges in either order, then
 * asks ValueToX and ValueToY, which compute from the current members on every call and cache
 * nothing.
 */
#pragma once
// The value mapper: value ranges on a device extent, linear on both axes, with the mapper-event
// connection point its divisions advise on.

#include "platform/plotter/QpgInterfaces.h"

#include <atomic>
#include <map>

namespace qpg {

class CMapper final : public IMapper, public IConnectionPointContainer, public IConnectionPoint {
public:
    // The count starts at 0: the creator's first QueryInterface takes it to 1.
    CMapper() = default;

    HRESULT QueryInterface(REFIID riid, void** object) override;
    ULONG AddRef() override { return ++m_count; }
    ULONG Release() override;

    HRESULT SetDeviceExtent(long x0, long x1, long y0, long y1) override;
    HRESULT SetValueRanges(double x0, double x1, double y0, double y1, long flags) override;
    HRESULT GetDeviceExtent(long* x0, long* x1, long* y0, long* y1) override;
    HRESULT GetXRange(double* a, double* b) override;
    HRESULT GetYRange(double* a, double* b) override;
    HRESULT ValueToX(double value, long* x, long unit) override;
    HRESULT ValueToY(double value, long* y, long unit) override;
    HRESULT GetXUnit(long* unit) override;
    HRESULT GetYUnit(long* unit) override;
    HRESULT SetUnits(long xUnit, long yUnit) override;

    HRESULT EnumConnectionPoints(IEnumConnectionPoints** points) override;
    HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** point) override;

    HRESULT GetConnectionInterface(IID* iid) override;
    HRESULT GetConnectionPointContainer(IConnectionPointContainer** container) override;
    HRESULT Advise(IUnknown* sink, DWORD* cookie) override;
    HRESULT Unadvise(DWORD cookie) override;
    HRESULT EnumConnections(IEnumConnections** connections) override;

    std::size_t SinkCount() const { return m_sinks.size(); }

private:
    // Private, so that the object can only end through Release; it cannot live on the stack or be
    // deleted by its users.
    ~CMapper();
    template <class Call>
    void Fire(Call call);

    // Only the count is atomic. The ranges and the sink map have no lock, so calls that change
    // them must not overlap with others.
    std::atomic<ULONG> m_count { 0 };
    // Until SetDeviceExtent is called these are all 0, and every finite value maps to 0 on the
    // default ranges.
    long m_x0 = 0;
    long m_x1 = 0;
    long m_y0 = 0;
    long m_y1 = 0;
    double m_xa = 0.0;
    double m_xb = 1.0;
    // The y range pairs with the device ends crosswise: m_ya belongs to m_y1 and m_yb to m_y0.
    double m_ya = 0.0;
    double m_yb = 1.0;
    long m_xUnit = 0;
    long m_yUnit = 0;
    // Owns one reference per entry. The map is ordered by cookie, so sinks are normally told in
    // the order they advised. A sink that holds the mapper in turn must be unadvised before either
    // can go.
    std::map<DWORD, IMapperEvent*> m_sinks;
    DWORD m_nextCookie = 1;
};

} // namespace qpg
