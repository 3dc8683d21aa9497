#pragma once
// The interfaces of the graph-object library that the print library calls or implements.

#include "platform/com/Guid.h"
#include "platform/com/Interfaces.h"
#include "platform/com/Unknown.h"
#include "platform/gdi/GdiTypes.h"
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
    static constexpr IID iid = makeGuid("{288C34A2-8B40-11D1-967C-444553540000}");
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

// A collection of panes (a graph) or of graph objects (a pane): Insert at -1 appends, and the
// collection keeps a reference on each item.
struct IGraph : IUnknown {
    static constexpr IID iid = makeGuid("{288C34AA-8B40-11D1-967C-444553540000}");
    virtual HRESULT Insert(long index, IUnknown* item) = 0;
    virtual HRESULT Remove(IUnknown* item, long flags) = 0;
    virtual HRESULT GetAt(long index, IUnknown** item) = 0;
    virtual long GetCount() = 0;
    virtual HRESULT Draw(HDC dc) = 0;
};

struct IDeviceMapper : IUnknown {
    static constexpr IID iid = makeGuid("{D79D9341-9BB1-11D1-967C-444553540000}");
    virtual HRESULT SetDeviceRect(long left, long top, long right, long bottom) = 0;
    virtual HRESULT GetDeviceRect(RECT* rect) = 0;
};

struct IPane : IUnknown {
    static constexpr IID iid = makeGuid("{288C34AB-8B40-11D1-967C-444553540000}");
    virtual HRESULT Insert(long index, IUnknown* item) = 0;
    virtual HRESULT Remove(IUnknown* item, long flags) = 0;
    virtual HRESULT GetAt(long index, IUnknown** item) = 0;
    virtual long GetCount() = 0;
    virtual HRESULT Draw(HDC dc) = 0;
    virtual HRESULT SetMapper(IDeviceMapper* mapper) = 0;
};

// The pen of axes, curves and insets: kind 0 solid, 1 dotted, 2 dashed; width 0 is the thinnest.
struct IStyle : IUnknown {
    static constexpr IID iid = makeGuid("{CB234621-919B-11D1-A19D-444553540000}");
    virtual HRESULT SetKind(long kind) = 0;
    virtual HRESULT SetWidth(long width) = 0;
    virtual HRESULT SetColor(COLORREF color) = 0;
};

struct IText : IUnknown {
    static constexpr IID iid = makeGuid("{288C34A1-8B40-11D1-967C-444553540000}");
    virtual HRESULT SetText(const char* text) = 0;
    // A font handle wrapped as an unknown; the stand-in draws with the context's font.
    virtual HRESULT SetFont(IUnknown* font) = 0;
};

// Places a graph object at a point of the plot (bits 1 left, 2 right, 4 top, 8 bottom, neither
// of a pair for the middle; 16 and 32 stretch it over the plot's width and height).
struct IAnchor : IUnknown {
    static constexpr IID iid = makeGuid("{288C34A4-8B40-11D1-967C-444553540000}");
    virtual HRESULT SetObject(IUnknown* object) = 0;
    virtual HRESULT GetObject(IUnknown** object) = 0;
    virtual HRESULT SetMapper(IMapper* mapper) = 0;
    virtual HRESULT SetOffset(long dx, long dy) = 0;
    virtual HRESULT SetStretch(long dx, long dy) = 0;
    virtual HRESULT SetAnchorPoint(long code) = 0;
};

struct IFormatter : IUnknown {
    static constexpr IID iid = makeGuid("{2017B121-9269-11D1-A19D-444553540000}");
    virtual HRESULT SetFormat(const char* format, long maxWidth) = 0;
    virtual HRESULT Format(double value, char* buffer, long size) = 0;
};

struct IAxis : IUnknown {
    static constexpr IID iid = makeGuid("{288C34A5-8B40-11D1-967C-444553540000}");
    virtual HRESULT SetDirection(long direction) = 0;
    virtual HRESULT SetStyle(IUnknown* style) = 0;
    virtual HRESULT SetFormatter(IFormatter* formatter) = 0;
    virtual HRESULT SetDivision(IDivision* division) = 0;
    virtual HRESULT SetLabelMode(long mode) = 0;
    virtual HRESULT SetTickText(long level, IText* text) = 0;
    virtual HRESULT SetUnitLabel(IUnknown* label) = 0;
};

// Bit 0 draws the lines of the horizontal division, bit 1 those of the vertical one; the limits
// are the finest level drawn of each.
struct IGrid : IUnknown {
    static constexpr IID iid = makeGuid("{288C34A6-8B40-11D1-967C-444553540000}");
    virtual HRESULT SetFlags(long flags) = 0;
    virtual HRESULT SetDivisions(IDivision* horizontal, IDivision* vertical) = 0;
    virtual HRESULT SetLimits(long limitA, long limitB) = 0;
    virtual HRESULT SetStyles(IUnknown* styleA, IUnknown* styleB) = 0;
};

struct ICurve : IUnknown {
    static constexpr IID iid = makeGuid("{288C34A7-8B40-11D1-967C-444553540000}");
    virtual HRESULT SetFlags(long flags) = 0;
    virtual HRESULT SetLabel(IUnknown* label) = 0;
    virtual HRESULT SetLabelPoint(long code) = 0;
    virtual HRESULT SetStyle(IUnknown* style) = 0;
    virtual HRESULT SetMapper(IMapper* mapper) = 0;
    // The points, copied; x must not fall.
    virtual HRESULT SetData(const double* x, const double* y, long count) = 0;
    // The curve's value at x, linear between points; E_FAIL off its ends.
    virtual HRESULT GetValueAt(double x, double* y) = 0;
};

struct IMarker : IUnknown {
    static constexpr IID iid = makeGuid("{288C34A3-8B40-11D1-967C-444553540000}");
    virtual HRESULT SetShape(long shape) = 0;
    virtual HRESULT SetCurve(IUnknown* curve) = 0;
    virtual HRESULT GetCurve(IUnknown** curve) = 0;
    virtual HRESULT SetMapper(IMapper* mapper) = 0;
    virtual HRESULT SetPosition(double x) = 0;
    virtual HRESULT GetShape(long* shape) = 0;
};

struct ICursor : IUnknown {
    static constexpr IID iid = makeGuid("{D8A09821-D066-11D1-967C-444553540000}");
    virtual HRESULT SetShape(long shape) = 0;
    virtual HRESULT SetCurve(IUnknown* curve, long flags) = 0;
    virtual HRESULT GetCurve(IUnknown** curve) = 0;
    virtual HRESULT SetPosition(double x) = 0;
    virtual HRESULT GetShape(long* shape) = 0;
};

// A second, smaller view of the main plot drawn into a corner of it.
struct IInset : IUnknown {
    static constexpr IID iid = makeGuid("{220EB9E1-A2F6-11D1-967C-444553540000}");
    virtual HRESULT SetMapper(IMapper* mapper) = 0;
    virtual HRESULT SetStyle(IUnknown* style) = 0;
    virtual HRESULT SetOwnMapper(IMapper* mapper) = 0;
    virtual HRESULT SetGraph(IGraph* graph) = 0;
};

// Several graph objects moved as one around a main object.
struct IGroup : IUnknown {
    static constexpr IID iid = makeGuid("{288C34A9-8B40-11D1-967C-444553540000}");
    virtual HRESULT GetObject(IUnknown** object) = 0;
    virtual HRESULT RemoveMember(IUnknown* member) = 0;
};

struct IMarkerEvents : IUnknown {
    static constexpr IID iid = makeGuid("{D2EAC661-988C-11D1-967C-444553540000}");
    virtual HRESULT OnMarkerMoved(double x) = 0;
};

struct ICursorEvents : IUnknown {
    static constexpr IID iid = makeGuid("{EAA473E1-D08C-11D1-967C-444553540000}");
    virtual HRESULT OnCursorMoved(double x) = 0;
};

// An object a page makes itself and attaches to a pane: it takes the plot's value mapper.
struct IMappedObject : IUnknown {
    static constexpr IID iid = makeGuid("{5A1E0F23-9B3C-4D1E-8E51-3C7A2B9D0E41}");
    virtual HRESULT SetMapper(IMapper* mapper) = 0;
};

// The classes the library makes.
inline constexpr CLSID CLSID_Mapper = makeGuid("{6C4798C1-A142-11D1-967C-444553540000}");
inline constexpr CLSID CLSID_Graph = makeGuid("{15478D22-A163-11D1-967C-444553540000}");
inline constexpr CLSID CLSID_Pane = makeGuid("{15478D21-A163-11D1-967C-444553540000}");
inline constexpr CLSID CLSID_DeviceMapper = makeGuid("{800DAD01-A15F-11D1-967C-444553540000}");
inline constexpr CLSID CLSID_Style = makeGuid("{6C4798C7-A142-11D1-967C-444553540000}");
inline constexpr CLSID CLSID_Text = makeGuid("{6C4798C4-A142-11D1-967C-444553540000}");
inline constexpr CLSID CLSID_Anchor = makeGuid("{6C4798C3-A142-11D1-967C-444553540000}");
inline constexpr CLSID CLSID_Formatter = makeGuid("{CC427341-A169-11D1-967C-444553540000}");
inline constexpr CLSID CLSID_Axis = makeGuid("{6C4798C8-A142-11D1-967C-444553540000}");
inline constexpr CLSID CLSID_Grid = makeGuid("{6C4798C5-A142-11D1-967C-444553540000}");
inline constexpr CLSID CLSID_Curve = makeGuid("{6C4798CA-A142-11D1-967C-444553540000}");
inline constexpr CLSID CLSID_Marker = makeGuid("{6C4798C2-A142-11D1-967C-444553540000}");
inline constexpr CLSID CLSID_Cursor = makeGuid("{D8A09822-D066-11D1-967C-444553540000}");
inline constexpr CLSID CLSID_Inset = makeGuid("{EFC57101-A38F-11D1-967C-444553540000}");

inline constexpr CLSID CLSID_Division = makeGuid("{6C4798C6-A142-11D1-967C-444553540000}");

// A class the stand-in does not make itself, supplied by the program that uses it: the general
// division, whose design the print library carries.
using ObjectCreator = int (*)(const GUID& iid, void** object);
void RegisterObjectClass(const CLSID& clsid, ObjectCreator creator);

// Creates an object of the class and stores the asked interface with one reference; nonzero on
// success, 0 (and null) for a class or interface it does not make.
int GHOBJCRT_CreateObject(const GUID& clsid, const GUID& iid, void** object);

} // namespace qpg
