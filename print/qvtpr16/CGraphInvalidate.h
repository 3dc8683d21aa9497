#pragma once
// The redraw sinks of a graphic container: a graph object's redraw request, and its value
// mapper's changes, each turned into an invalidation of the window the chart is shown in. While
// no window is known every event is ignored.

#include "print/qvtpr16/EventSink.h"

namespace qpg {

class CGraphInvalidate : public EventSink<IGraphInvalidateEvent> {
public:
    // Mode 1 redraws the sender's own area, mode 2 the whole window.
    void SetMode(long mode) { m_mode = mode; }
    HRESULT OnInvalidate(IGraphObject* sender) override;

protected:
    HWND m_window = nullptr;

private:
    long m_mode = 1;
};

class CMapperEvent : public EventSink<IMapperEvent> {
public:
    HRESULT OnViewChanged(long, long, long, long) override { return S_OK; }
    HRESULT OnRangeChanged(long) override { return S_OK; }
    HRESULT OnExtentChanged(long, long) override { return Redraw(); }
    HRESULT OnZoomChanged(long, long) override { return Redraw(); }
    HRESULT OnUnitChanged(long, long, long) override { return Redraw(); }

protected:
    HWND m_window = nullptr;

private:
    HRESULT Redraw();
};

} // namespace qpg
