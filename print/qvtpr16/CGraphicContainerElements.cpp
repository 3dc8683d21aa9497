// The visible parts of a chart: frame axes with their labels, grids, curves with a marker or a
// cursor, and the inset.

#include "print/qvtpr16/CGraphicContainer.h"

#include "print/qvtpr16/CGraphInvalidate.h"

namespace qvtp {
namespace {

template <class Interface>
Interface* createObject(const CLSID& clsid)
{
    Interface* object = nullptr;
    if (!qpg::GHOBJCRT_CreateObject(clsid, Interface::iid, reinterpret_cast<void**>(&object)))
        return nullptr;
    return object;
}

template <class Interface>
Interface* queryOf(IUnknown* object)
{
    Interface* result = nullptr;
    if (!object || FAILED(object->QueryInterface(Interface::iid, reinterpret_cast<void**>(&result))))
        return nullptr;
    return result;
}

template <class Interface>
void releaseOf(Interface*& object)
{
    if (object)
        object->Release();
    object = nullptr;
}

bool sameUnknown(IUnknown* a, IUnknown* b)
{
    if (!a || !b)
        return false;
    auto* ua = queryOf<IUnknown>(a);
    auto* ub = queryOf<IUnknown>(b);
    const bool same = ua && ua == ub;
    releaseOf(ua);
    releaseOf(ub);
    return same;
}

template <class Event>
void adviseOn(IConnectionPointContainer* container, Event* sink)
{
    IConnectionPoint* point = nullptr;
    if (SUCCEEDED(container->FindConnectionPoint(Event::iid, &point)) && point) {
        DWORD cookie = 0;
        point->Advise(sink, &cookie);
        point->Release();
    }
}

} // namespace

void CGraphicContainer::Attach(IUnknown* attachment)
{
    attachment->AddRef();
    for (auto& entry : m_attachments)
        if (!entry) {
            entry = attachment;
            return;
        }
    m_attachments.push_back(attachment);
}

qpg::IText* CGraphicContainer::NewText(const char* text)
{
    auto* made = createObject<qpg::IText>(qpg::CLSID_Text);
    if (!made)
        return nullptr;
    if (m_labelFont)
        made->SetFont(m_labelFont);
    if (text)
        made->SetText(text);
    return made;
}

qpg::IAxis* CGraphicContainer::AddAxis(long pane, long direction, long anchorPoint, long offsetX, long offsetY,
                                       long stretchX, long stretchY, qpg::IDivision* division, qpg::IStyle* style,
                                       qpg::IText* tickText, qpg::IFormatter* formatter)
{
    auto* axis = createObject<qpg::IAxis>(qpg::CLSID_Axis);
    if (!axis)
        return nullptr;
    auto* anchor = createObject<qpg::IAnchor>(qpg::CLSID_Anchor);
    if (anchor) {
        anchor->SetMapper(m_mapper);
        anchor->SetAnchorPoint(anchorPoint);
        anchor->SetOffset(offsetX, offsetY);
        anchor->SetStretch(stretchX, stretchY);
    }
    axis->SetDirection(direction);
    axis->SetLabelMode(2);
    axis->SetStyle(style);
    axis->SetDivision(division);
    axis->SetFormatter(formatter);
    axis->SetTickText(0, tickText);
    if (auto* object = queryOf<qpg::IGraphObject>(axis)) {
        if (anchor)
            anchor->SetObject(object);
        AppendTo(pane, object);
        object->Release();
    }
    if (anchor) {
        Attach(anchor);
        anchor->Release();
    }
    axis->Release();
    return axis;
}

qpg::IAnchor* CGraphicContainer::UnitLabel(const char* text, long anchorPoint, long offsetX, long offsetY,
                                           long referencePoint)
{
    auto* label = NewText(text);
    auto* anchor = createObject<qpg::IAnchor>(qpg::CLSID_Anchor);
    if (anchor) {
        anchor->SetMapper(m_mapper);
        anchor->SetAnchorPoint(anchorPoint);
        anchor->SetOffset(offsetX, offsetY);
    }
    if (auto* object = queryOf<qpg::IGraphObject>(label)) {
        object->SetReferencePoint(referencePoint);
        if (anchor)
            anchor->SetObject(object);
        object->Release();
    }
    releaseOf(label);
    return anchor;
}

void CGraphicContainer::LabelAxis(qpg::IAxis* axis, qpg::IAnchor* unitAnchor)
{
    IUnknown* label = nullptr;
    if (!unitAnchor || FAILED(unitAnchor->GetObject(&label)) || !label)
        return;
    if (axis)
        axis->SetUnitLabel(label);
    label->Release();
}

void CGraphicContainer::CreateAxes()
{
    if (m_bottomAxis)
        return;
    m_xUnitAnchor = UnitLabel("UnitX", 10, 4, 5, 5);
    auto* formatter = createObject<qpg::IFormatter>(qpg::CLSID_Formatter);
    if (formatter)
        formatter->SetFormat("%.0f", 4);
    auto* tickText = NewText(nullptr);
    m_bottomAxis = AddAxis(1, 1, 25, -1, 0, 2, 0, m_xDivision, m_style, tickText, formatter);
    releaseOf(tickText);
    releaseOf(formatter);
    LabelAxis(m_bottomAxis, m_xUnitAnchor);

    m_yUnitAnchor = UnitLabel("UnitY", 5, -5, -4, 10);
    formatter = createObject<qpg::IFormatter>(qpg::CLSID_Formatter);
    if (formatter)
        formatter->SetFormat("%.0f", 4);
    tickText = NewText(nullptr);
    m_leftAxis = AddAxis(1, 2, 37, -1, -1, 0, 2, m_yDivision, m_style, tickText, formatter);
    releaseOf(tickText);
    releaseOf(formatter);
    LabelAxis(m_leftAxis, m_yUnitAnchor);

    m_topAxis = AddAxis(1, 1, 21, -1, -1, 2, 0, nullptr, m_style, nullptr, nullptr);
    m_rightAxis = AddAxis(1, 2, 38, 0, -1, 0, 2, nullptr, m_style, nullptr, nullptr);
}

qpg::IGrid* CGraphicContainer::AddGrid(long pane, long flags, long limitA, long limitB, IUnknown* styleA,
                                       IUnknown* styleB)
{
    auto* grid = createObject<qpg::IGrid>(qpg::CLSID_Grid);
    if (!grid)
        return nullptr;
    grid->SetFlags(flags);
    grid->SetDivisions(m_xDivision, m_yDivision);
    grid->SetLimits(limitA, limitB);
    grid->SetStyles(styleA, styleB);
    if (auto* object = queryOf<qpg::IGraphObject>(grid)) {
        AppendTo(pane, object);
        object->Release();
    }
    grid->Release();
    return grid;
}

qpg::ICurve* CGraphicContainer::AddCurve(long pane, long flags, const char* labelText, long labelPoint,
                                         IUnknown* eventSink, const GUID* attachmentKind)
{
    auto* curve = createObject<qpg::ICurve>(qpg::CLSID_Curve);
    if (!curve)
        return nullptr;
    curve->SetFlags(flags);
    curve->SetStyle(m_style);
    if (labelText) {
        auto* label = createObject<qpg::IText>(qpg::CLSID_Text);
        if (auto* labelObject = queryOf<qpg::IGraphObject>(label)) {
            curve->SetLabel(labelObject);
            curve->SetLabelPoint(labelPoint);
            label->SetText(labelText);
            if (m_labelFont)
                label->SetFont(m_labelFont);
            labelObject->Release();
        }
        releaseOf(label);
    }
    auto* object = queryOf<qpg::IGraphObject>(curve);
    if (!object) {
        curve->Release();
        return nullptr;
    }
    object->SetSize(21, 21);

    bool marker = false;
    bool cursor = false;
    if (eventSink) {
        if (auto* events = queryOf<qpg::IMarkerEvents>(eventSink)) {
            marker = true;
            events->Release();
        } else if (auto* events = queryOf<qpg::ICursorEvents>(eventSink)) {
            cursor = true;
            events->Release();
        }
    } else {
        // Without a sink the caller names the kind; a missing kind reads as a cursor.
        marker = attachmentKind && *attachmentKind == qpg::IMarker::iid;
        cursor = !marker;
    }
    IUnknown* attachment = nullptr;
    if (marker) {
        if (auto* made = createObject<qpg::IMarker>(qpg::CLSID_Marker)) {
            made->SetMapper(m_mapper);
            made->SetCurve(object);
            if (flags & 1)
                made->SetShape(6);
            else if (flags & 2)
                made->SetShape(9);
            attachment = queryOf<IUnknown>(made);
            made->Release();
        }
    } else if (cursor) {
        if (auto* made = createObject<qpg::ICursor>(qpg::CLSID_Cursor)) {
            made->SetCurve(object, 0);
            if (flags & 1)
                made->SetShape(22);
            else if (flags & 2)
                made->SetShape(41);
            attachment = queryOf<IUnknown>(made);
            made->Release();
        }
    }
    AdviseRedraw(object, m_objectSink);
    if (eventSink && attachment)
        AdviseAttachmentEvents(attachment, eventSink);
    AppendTo(pane, object);
    if (attachment) {
        Attach(attachment);
        attachment->Release();
    }
    object->Release();
    curve->Release();
    return curve;
}

HRESULT CGraphicContainer::FindCurveMarker(IUnknown* curveObject, IUnknown** out)
{
    if (!out)
        return E_POINTER;
    for (std::size_t i = m_attachments.size(); i-- > 0;) {
        IUnknown* entry = m_attachments[i];
        if (!entry)
            continue;
        IUnknown* target = nullptr;
        if (auto* marker = queryOf<qpg::IMarker>(entry)) {
            marker->GetCurve(&target);
            marker->Release();
        } else if (auto* cursor = queryOf<qpg::ICursor>(entry)) {
            cursor->GetCurve(&target);
            cursor->Release();
        }
        const bool found = sameUnknown(target, curveObject);
        releaseOf(target);
        if (found) {
            *out = entry;
            entry->AddRef();
            return S_OK;
        }
    }
    return E_NOINTERFACE;
}

void CGraphicContainer::SetUnitText(qpg::IAnchor* anchor, const char* text)
{
    IUnknown* object = nullptr;
    if (!anchor || FAILED(anchor->GetObject(&object)) || !object)
        return;
    if (auto* label = queryOf<qpg::IText>(object)) {
        label->SetText(text);
        label->Release();
    }
    object->Release();
}

void CGraphicContainer::SetXUnitText(const char* text) { SetUnitText(m_xUnitAnchor, text); }

void CGraphicContainer::SetYUnitText(const char* text) { SetUnitText(m_yUnitAnchor, text); }

HRESULT CGraphicContainer::GetXAxis(IUnknown** out)
{
    if (!out)
        return E_POINTER;
    *out = m_bottomAxis;
    if (!m_bottomAxis)
        return E_NOINTERFACE;
    m_bottomAxis->AddRef();
    return S_OK;
}

HRESULT CGraphicContainer::GetYAxis(IUnknown** out)
{
    if (!out)
        return E_POINTER;
    *out = m_leftAxis;
    if (!m_leftAxis)
        return E_NOINTERFACE;
    m_leftAxis->AddRef();
    return S_OK;
}

HRESULT CGraphicContainer::GetYUnitAnchor(IUnknown** out)
{
    if (!out)
        return E_POINTER;
    *out = m_yUnitAnchor;
    if (!m_yUnitAnchor)
        return E_NOINTERFACE;
    m_yUnitAnchor->AddRef();
    return S_OK;
}

qpg::IInset* CGraphicContainer::AddInset(long pane)
{
    if (!m_insetGraph)
        m_insetGraph = createObject<qpg::IGraph>(qpg::CLSID_Graph);
    auto* insetPane = createObject<qpg::IPane>(qpg::CLSID_Pane);
    if (insetPane && m_insetGraph)
        m_insetGraph->Insert(-1, insetPane);
    if (!m_insetDeviceMapper)
        m_insetDeviceMapper = createObject<qpg::IDeviceMapper>(qpg::CLSID_DeviceMapper);
    if (insetPane)
        insetPane->SetMapper(m_insetDeviceMapper);
    releaseOf(insetPane);
    auto* inset = createObject<qpg::IInset>(qpg::CLSID_Inset);
    if (!inset)
        return nullptr;
    if (auto* object = queryOf<qpg::IGraphObject>(inset)) {
        object->SetReferencePoint(6);
        object->SetSize(100, 80);
        AppendTo(pane, object);
        releaseOf(m_insetAnchor);
        m_insetAnchor = createObject<qpg::IAnchor>(qpg::CLSID_Anchor);
        if (m_insetAnchor) {
            m_insetAnchor->SetAnchorPoint(6);
            m_insetAnchor->SetOffset(1, -1);
            m_insetAnchor->SetMapper(m_mapper);
            m_insetAnchor->SetObject(object);
        }
        object->Release();
    }
    if (!m_insetMapper)
        m_insetMapper = createObject<qpg::IMapper>(qpg::CLSID_Mapper);
    if (m_insetMapper)
        inset->SetOwnMapper(m_insetMapper);
    inset->SetMapper(m_mapper);
    inset->SetGraph(m_insetGraph);
    inset->SetStyle(m_style);
    inset->Release();
    return inset;
}

void CGraphicContainer::AdviseAttachmentEvents(IUnknown* attachment, IUnknown* sink)
{
    auto* container = queryOf<IConnectionPointContainer>(attachment);
    if (!container)
        return;
    if (auto* events = queryOf<qpg::IMarkerEvents>(sink)) {
        adviseOn(container, events);
        events->Release();
    } else if (auto* cursorEvents = queryOf<qpg::ICursorEvents>(sink)) {
        adviseOn(container, cursorEvents);
        cursorEvents->Release();
    }
    container->Release();
}

} // namespace qvtp
