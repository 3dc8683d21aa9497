#pragma once
// A small second view in a corner of the plot: a frame, and a graph of its own drawn through its
// own value mapper onto the frame's inside.

#include "platform/plotter/PlotObject.h"

namespace qpg {

class CInset final : public GraphObject<IInset> {
public:
    HRESULT SetMapper(IMapper* mapper) override;
    HRESULT SetStyle(IUnknown* style) override;
    HRESULT SetOwnMapper(IMapper* mapper) override;
    HRESULT SetGraph(IGraph* graph) override;

    void Draw(HDC dc) override;

private:
    Held<IMapper> m_mapper;
    Held<IMapper> m_ownMapper;
    Held<IUnknown> m_style;
    Held<IGraph> m_graph;
};

} // namespace qpg
