#pragma once
// The interfaces of the graph-object library that the print library calls or implements.

#include "platform/com/Guid.h"
#include "platform/com/Interfaces.h"
#include "platform/com/Unknown.h"
#include "platform/win/WinTypes.h"

namespace qpg {

// Range and extent changes of a mapper, told to its sinks. The first and last carry nothing the
// divisions use; the second tells of new value ranges, the third of a new device extent, the
// fourth of a zoom (its second argument nonzero when the step must be chosen again).
struct IMapperEvent : IUnknown {
    static constexpr IID iid = makeGuid("{B13EF681-90BC-11D1-967C-444553540000}");
    virtual HRESULT OnViewChanged(long a, long b, long c, long d) = 0;
    virtual HRESULT OnRangeChanged(long flags) = 0;
    virtual HRESULT OnExtentChanged(long a, long b) = 0;
    virtual HRESULT OnZoomChanged(long a, long rescale) = 0;
    virtual HRESULT OnUnitChanged(long a, long b, long c) = 0;
};

// The value mapper of a plot: value ranges onto a device extent. Positions off the plot saturate
// at 32767 or -32768.
struct IMapper : IUnknown {
    static constexpr IID iid = makeGuid("{5A1E0F21-9B3C-4D1E-8E51-3C7A2B9D0E41}");
    virtual HRESULT SetDeviceExtent(long x0, long x1, long y0, long y1) = 0;
    virtual HRESULT SetValueRanges(double x0, double x1, double y0, double y1, long flags) = 0;
    virtual HRESULT GetDeviceExtent(long* x0, long* x1, long* y0, long* y1) = 0;
    virtual HRESULT GetXRange(double* a, double* b) = 0;
    virtual HRESULT GetYRange(double* a, double* b) = 0;
    virtual HRESULT ValueToX(double value, long* x, long unit) = 0;
    virtual HRESULT ValueToY(double value, long* y, long unit) = 0;
    virtual HRESULT GetXUnit(long* unit) = 0;
    virtual HRESULT GetYUnit(long* unit) = 0;
    virtual HRESULT SetUnits(long xUnit, long yUnit) = 0;
};

struct IEnumDivision : IUnknown {
    static constexpr IID iid = makeGuid("{215B21E2-9730-11D1-A19D-444553540000}");
    virtual HRESULT Next(double* value, long* x, long* y, long* level) = 0;
    virtual HRESULT Reset() = 0;
    virtual HRESULT NextOfLevel(double* value, long* x, long* y) = 0;
    virtual HRESULT ResetLevel(long level) = 0;
};

struct IDivision : IUnknown {
    static constexpr IID iid = makeGuid("{66CF55C1-8B55-11D1-967C-444553540000}");
    virtual HRESULT SetSteps(const double* steps, long count) = 0;
    virtual HRESULT GetSteps(double* buffer, long* count) = 0;
    virtual HRESULT SetLevels(long levels) = 0;
    virtual HRESULT GetLevels(long* levels) = 0;
    virtual HRESULT SetMinSpacing(long spacing) = 0;
    virtual HRESULT GetMinSpacing(long* spacing) = 0;
    virtual HRESULT SetMinCount(long count) = 0;
    virtual HRESULT GetMinCount(long* count) = 0;
    virtual HRESULT SetDivider(double divider) = 0;
    virtual HRESULT GetDivider(double* divider) = 0;
    virtual HRESULT SetMapper(IMapper* mapper) = 0;
    virtual HRESULT GetMapper(IMapper** mapper) = 0;
    virtual HRESULT SetOrientation(long orientation) = 0;
    virtual HRESULT GetOrientation(long* orientation) = 0;
    virtual HRESULT SetUnit(long unit) = 0;
    virtual HRESULT GetUnit(long* unit) = 0;
    virtual HRESULT GetEnum(IEnumDivision** list) = 0;
};

// Every object a pane holds.
struct IGraphObject : IUnknown {
    static constexpr IID iid = makeGuid("{1439D761-8B4E-11D1-A19D-444553540000}");
    virtual HRESULT SetSize(long cx, long cy) = 0;
    virtual HRESULT SetReferencePoint(long code) = 0;
    // The device rectangle.
    virtual HRESULT GetRect(RECT* rect) = 0;
    // Invalidates the object's own area of the window.
    virtual HRESULT InvalidateIn(HWND window, long flags) = 0;
};

// Fired by a graph object that needs redrawing.
struct IGraphInvalidateEvent : IUnknown {
    static constexpr IID iid = makeGuid("{F7869001-96F5-11D1-A19D-444553540000}");
    virtual HRESULT OnInvalidate(IGraphObject* sender) = 0;
};

// The value mapper's class.
inline constexpr CLSID CLSID_Mapper = makeGuid("{5A1E0F22-9B3C-4D1E-8E51-3C7A2B9D0E41}");

// Creates an object of the class and stores the asked interface with one reference; nonzero on
// success, 0 (and null) for a class or interface it does not make.
int GHOBJCRT_CreateObject(const GUID& clsid, const GUID& iid, void** object);

} // namespace qpg
