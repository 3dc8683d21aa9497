#pragma once
// The graph-library objects of one chart: panes, coordinate objects, divisions, the frame axes,
// grids, curves with their markers or cursors, and an inset; drawn whole or pane by pane into a
// device context.

#include "platform/framework/CObject.h"
#include "platform/plotter/QpgInterfaces.h"

#include <vector>

class CDC;

namespace qpg {
class CGraphInvalidate;
class CMapperEvent;
} // namespace qpg

namespace qvtp {

class CGraphicContainer : public CObject {
public:
    CGraphicContainer();
    ~CGraphicContainer() override;
    CGraphicContainer(const CGraphicContainer&) = delete;
    CGraphicContainer& operator=(const CGraphicContainer&) = delete;

    virtual void Draw(CDC* dc);
    virtual void DrawPane(CDC* dc, long pane);
    virtual void CreateAxes();
    virtual qpg::IInset* AddInset(long pane);
    virtual void CreateCoordinateObjects();

    qpg::IPane* AddPane();
    int AttachObject(long pane, IUnknown* object);
    int AddObject(long pane, IUnknown* graphObject);
    void RemoveObjectsOf(const GUID& iid);

    HRESULT GetMapper(IUnknown** out);
    HRESULT GetDeviceMapper(IUnknown** out);
    HRESULT GetXDivision(IUnknown** out);
    HRESULT GetYDivision(IUnknown** out);
    int SetXDivision(IUnknown* division);
    int SetYDivision(IUnknown* division);
    void SetPlotRect(RECT rect);
    void AdviseRedraw(IUnknown* object, IUnknown* sink);
    void AdviseMapperEvents(IUnknown* object, IUnknown* sink);

    qpg::IAxis* AddAxis(long pane, long direction, long anchorPoint, long offsetX, long offsetY, long stretchX,
                        long stretchY, qpg::IDivision* division, qpg::IStyle* style, qpg::IText* tickText,
                        qpg::IFormatter* formatter);
    qpg::IGrid* AddGrid(long pane, long flags, long limitA, long limitB, IUnknown* styleA, IUnknown* styleB);
    qpg::ICurve* AddCurve(long pane, long flags, const char* labelText, long labelPoint, IUnknown* eventSink,
                          const GUID* attachmentKind);
    HRESULT FindCurveMarker(IUnknown* curveObject, IUnknown** out);
    void SetXUnitText(const char* text);
    void SetYUnitText(const char* text);
    HRESULT GetXAxis(IUnknown** out);
    HRESULT GetYAxis(IUnknown** out);
    HRESULT GetYUnitAnchor(IUnknown** out);
    void AdviseAttachmentEvents(IUnknown* attachment, IUnknown* sink);

    // The font every text object made from now on receives; the container keeps a reference.
    void SetLabelFont(IUnknown* font);
    // The attachments listed, empty entries included: what removals must keep in step.
    const std::vector<IUnknown*>& Attachments() const { return m_attachments; }

private:
    qpg::IPane* PaneAt(long pane);
    void AppendTo(long pane, IUnknown* item);
    void Attach(IUnknown* attachment);
    void DropAttachmentsOf(IUnknown* item);
    qpg::IText* NewText(const char* text);
    qpg::IAnchor* UnitLabel(const char* text, long anchorPoint, long offsetX, long offsetY, long referencePoint);
    void LabelAxis(qpg::IAxis* axis, qpg::IAnchor* unitAnchor);
    void CreateDivision(qpg::IDivision*& division, long orientation, long minSpacing);
    static void SetUnitText(qpg::IAnchor* anchor, const char* text);

    qpg::CGraphInvalidate* m_objectSink = nullptr;
    qpg::CGraphInvalidate* m_windowSink = nullptr;
    qpg::CMapperEvent* m_mapperSink = nullptr;
    float m_insetWidthRatio = 0.25f;
    float m_insetHeightRatio = 0.25f;
    qpg::IMapper* m_mapper = nullptr;
    qpg::IMapper* m_insetMapper = nullptr;
    qpg::IDeviceMapper* m_deviceMapper = nullptr;
    qpg::IDeviceMapper* m_insetDeviceMapper = nullptr;
    qpg::IDivision* m_xDivision = nullptr;
    qpg::IDivision* m_yDivision = nullptr;
    qpg::IStyle* m_style = nullptr;
    qpg::IGraph* m_graph = nullptr;
    qpg::IGraph* m_insetGraph = nullptr;
    qpg::IAnchor* m_xUnitAnchor = nullptr;
    qpg::IAnchor* m_yUnitAnchor = nullptr;
    // No references: the panes keep the axes alive.
    qpg::IAxis* m_bottomAxis = nullptr;
    qpg::IAxis* m_leftAxis = nullptr;
    qpg::IAxis* m_topAxis = nullptr;
    qpg::IAxis* m_rightAxis = nullptr;
    IUnknown* m_labelFont = nullptr;
    std::vector<IUnknown*> m_attachments;
    qpg::IAnchor* m_insetAnchor = nullptr;
};

} // namespace qvtp
