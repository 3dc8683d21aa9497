#include "print/qvtpr16/CGraphicContainer.h"

#include "platform/framework/CDC.h"
#include "print/qvtpr16/CGraphInvalidate.h"

namespace qvtp {
namespace {

template <class Interface>
Interface* create(const CLSID& clsid)
{
    Interface* object = nullptr;
    if (!qpg::GHOBJCRT_CreateObject(clsid, Interface::iid, reinterpret_cast<void**>(&object)))
        return nullptr;
    return object;
}

template <class Interface>
Interface* query(IUnknown* object)
{
    Interface* result = nullptr;
    if (!object || FAILED(object->QueryInterface(Interface::iid, reinterpret_cast<void**>(&result))))
        return nullptr;
    return result;
}

template <class Interface>
void release(Interface*& object)
{
    if (object)
        object->Release();
    object = nullptr;
}

// Two pointers to one object: their unknowns are the same.
bool sameObject(IUnknown* a, IUnknown* b)
{
    if (!a || !b)
        return false;
    auto* ua = query<IUnknown>(a);
    auto* ub = query<IUnknown>(b);
    const bool same = ua && ua == ub;
    release(ua);
    release(ub);
    return same;
}

HRESULT handOut(IUnknown* field, IUnknown** out)
{
    if (!out)
        return E_POINTER;
    *out = field;
    if (!field)
        return E_NOINTERFACE;
    field->AddRef();
    return S_OK;
}

HDC handleOf(CDC* dc) { return dc ? dc->GetSafeHdc() : nullptr; }

constexpr GUID kDataObjectA = makeGuid("{C75E0641-9ECC-11D1-967C-444553540000}");
constexpr GUID kDataObjectB = makeGuid("{856D2D81-9F06-11D1-967C-444553540000}");

} // namespace

CGraphicContainer::CGraphicContainer()
{
    m_objectSink = new qpg::CGraphInvalidate();
    m_objectSink->SetMode(1);
    m_objectSink->AddRef();
    m_windowSink = new qpg::CGraphInvalidate();
    m_windowSink->SetMode(2);
    m_windowSink->AddRef();
    m_mapperSink = new qpg::CMapperEvent();
    m_mapperSink->AddRef();
    m_style = create<qpg::IStyle>(qpg::CLSID_Style);
    if (m_style) {
        m_style->SetKind(0);
        m_style->SetWidth(0);
    }
    // Not through the virtual call: a derived page is not built yet.
    CGraphicContainer::CreateCoordinateObjects();
    m_graph = create<qpg::IGraph>(qpg::CLSID_Graph);
}

CGraphicContainer::~CGraphicContainer()
{
    release(m_mapper);
    release(m_insetMapper);
    release(m_deviceMapper);
    release(m_insetDeviceMapper);
    release(m_xDivision);
    release(m_yDivision);
    for (const GUID& iid : { qpg::IGrid::iid, qpg::IAxis::iid, qpg::IAnchor::iid, qpg::IText::iid, qpg::ICurve::iid,
                             kDataObjectA, kDataObjectB, qpg::IInset::iid })
        RemoveObjectsOf(iid);
    release(m_xUnitAnchor);
    release(m_yUnitAnchor);
    release(m_insetAnchor);
    release(m_style);
    release(m_graph);
    release(m_insetGraph);
    release(m_objectSink);
    release(m_windowSink);
    release(m_mapperSink);
    release(m_labelFont);
    for (IUnknown* attachment : m_attachments)
        if (attachment)
            attachment->Release();
}

void CGraphicContainer::CreateCoordinateObjects()
{
    m_deviceMapper = create<qpg::IDeviceMapper>(qpg::CLSID_DeviceMapper);
    m_mapper = create<qpg::IMapper>(qpg::CLSID_Mapper);
    if (m_mapper) {
        m_mapper->SetValueRanges(0.0, 100.0, 100.0, 0.0, 31);
        AdviseMapperEvents(m_mapper, m_mapperSink);
    }
    CreateDivision(m_xDivision, 0, 40);
    CreateDivision(m_yDivision, 1, 15);
}

void CGraphicContainer::CreateDivision(qpg::IDivision*& division, long orientation, long minSpacing)
{
    division = create<qpg::IDivision>(qpg::CLSID_Division);
    if (!division)
        return;
    const double step = 10.0;
    division->SetMapper(m_mapper);
    division->SetOrientation(orientation);
    division->SetSteps(&step, 1);
    division->SetMinSpacing(minSpacing);
    division->SetDivider(2.0);
    division->SetLevels(1);
    division->SetMinCount(4);
}

void CGraphicContainer::Draw(CDC* dc)
{
    if (m_graph)
        m_graph->Draw(handleOf(dc));
}

void CGraphicContainer::DrawPane(CDC* dc, long pane)
{
    if (auto* found = PaneAt(pane)) {
        found->Draw(handleOf(dc));
        found->Release();
    }
}

qpg::IPane* CGraphicContainer::PaneAt(long pane)
{
    IUnknown* item = nullptr;
    if (!m_graph || FAILED(m_graph->GetAt(pane, &item)) || !item)
        return nullptr;
    auto* found = query<qpg::IPane>(item);
    item->Release();
    return found;
}

void CGraphicContainer::AppendTo(long pane, IUnknown* item)
{
    if (auto* found = PaneAt(pane)) {
        found->Insert(-1, item);
        found->Release();
    }
}

qpg::IPane* CGraphicContainer::AddPane()
{
    auto* pane = create<qpg::IPane>(qpg::CLSID_Pane);
    if (!pane)
        return nullptr;
    if (!m_graph || FAILED(m_graph->Insert(-1, pane))) {
        pane->Release();
        return nullptr;
    }
    pane->Release();
    return pane;
}

int CGraphicContainer::AttachObject(long pane, IUnknown* object)
{
    auto* graphObject = query<qpg::IGraphObject>(object);
    if (!graphObject)
        return 0;
    if (auto* mapped = query<qpg::IMappedObject>(object)) {
        mapped->SetMapper(m_mapper);
        mapped->Release();
    }
    AppendTo(pane, graphObject);
    AdviseRedraw(graphObject, m_windowSink);
    graphObject->Release();
    return 1;
}

int CGraphicContainer::AddObject(long pane, IUnknown* graphObject)
{
    AdviseRedraw(graphObject, m_objectSink);
    AppendTo(pane, graphObject);
    return 1;
}

void CGraphicContainer::RemoveObjectsOf(const GUID& iid)
{
    for (long paneIndex = 0; m_graph && paneIndex < m_graph->GetCount(); ++paneIndex) {
        auto* pane = PaneAt(paneIndex);
        if (!pane)
            continue;
        for (long index = pane->GetCount() - 1; index >= 0; --index) {
            IUnknown* item = nullptr;
            if (FAILED(pane->GetAt(index, &item)) || !item)
                continue;
            IUnknown* answer = nullptr;
            if (SUCCEEDED(item->QueryInterface(iid, reinterpret_cast<void**>(&answer))) && answer) {
                answer->Release();
                DropAttachmentsOf(item);
                pane->Remove(item, 0);
            }
            item->Release();
        }
        pane->Release();
    }
}

// The first interface an entry answers decides its kind: anchor, marker, cursor, group.
void CGraphicContainer::DropAttachmentsOf(IUnknown* item)
{
    for (std::size_t i = m_attachments.size(); i-- > 0;) {
        IUnknown* entry = m_attachments[i];
        if (!entry)
            continue;
        IUnknown* target = nullptr;
        bool drop = false;
        if (auto* anchor = query<qpg::IAnchor>(entry)) {
            anchor->GetObject(&target);
            drop = sameObject(target, item);
            anchor->Release();
        } else if (auto* marker = query<qpg::IMarker>(entry)) {
            marker->GetCurve(&target);
            drop = sameObject(target, item);
            marker->Release();
        } else if (auto* cursor = query<qpg::ICursor>(entry)) {
            cursor->GetCurve(&target);
            drop = sameObject(target, item);
            cursor->Release();
        } else if (auto* group = query<qpg::IGroup>(entry)) {
            group->GetObject(&target);
            drop = sameObject(target, item);
            if (!drop)
                group->RemoveMember(item);
            group->Release();
        }
        release(target);
        if (drop) {
            m_attachments.erase(m_attachments.begin() + std::ptrdiff_t(i));
            entry->Release();
        }
    }
}

HRESULT CGraphicContainer::GetMapper(IUnknown** out) { return handOut(m_mapper, out); }

HRESULT CGraphicContainer::GetDeviceMapper(IUnknown** out) { return handOut(m_deviceMapper, out); }

HRESULT CGraphicContainer::GetXDivision(IUnknown** out) { return handOut(m_xDivision, out); }

HRESULT CGraphicContainer::GetYDivision(IUnknown** out) { return handOut(m_yDivision, out); }

// The old field keeps whatever the argument does not answer as a division.
int CGraphicContainer::SetXDivision(IUnknown* division)
{
    auto* now = query<qpg::IDivision>(division);
    if (!now)
        return 0;
    release(m_xDivision);
    m_xDivision = now;
    return 1;
}

int CGraphicContainer::SetYDivision(IUnknown* division)
{
    auto* now = query<qpg::IDivision>(division);
    if (!now)
        return 0;
    release(m_yDivision);
    m_yDivision = now;
    return 1;
}

void CGraphicContainer::SetPlotRect(RECT rect)
{
    if (m_mapper)
        m_mapper->SetDeviceExtent(rect.left, rect.right, rect.top, rect.bottom);
    if (m_deviceMapper)
        m_deviceMapper->SetDeviceRect(rect.left, rect.top, rect.right, rect.bottom);
    if (!m_insetAnchor)
        return;
    IUnknown* placed = nullptr;
    if (FAILED(m_insetAnchor->GetObject(&placed)) || !placed)
        return;
    if (auto* object = query<qpg::IGraphObject>(placed)) {
        object->SetSize(long(float(rect.right - rect.left) * m_insetWidthRatio),
                        long(float(rect.bottom - rect.top) * m_insetHeightRatio));
        RECT inset {};
        if (m_insetDeviceMapper && SUCCEEDED(object->GetRect(&inset)))
            m_insetDeviceMapper->SetDeviceRect(inset.left, inset.top, inset.right, inset.bottom);
        object->Release();
    }
    placed->Release();
}

void CGraphicContainer::AdviseRedraw(IUnknown* object, IUnknown* sink)
{
    auto* container = query<IConnectionPointContainer>(object);
    if (!container)
        return;
    IConnectionPoint* point = nullptr;
    if (SUCCEEDED(container->FindConnectionPoint(qpg::IGraphInvalidateEvent::iid, &point)) && point) {
        DWORD cookie = 0;
        point->Advise(sink, &cookie);
        point->Release();
    }
    container->Release();
}

void CGraphicContainer::AdviseMapperEvents(IUnknown* object, IUnknown* sink)
{
    auto* container = query<IConnectionPointContainer>(object);
    if (!container)
        return;
    IConnectionPoint* point = nullptr;
    if (SUCCEEDED(container->FindConnectionPoint(qpg::IMapperEvent::iid, &point)) && point) {
        DWORD cookie = 0;
        point->Advise(sink, &cookie);
        point->Release();
    }
    container->Release();
}

void CGraphicContainer::SetLabelFont(IUnknown* font)
{
    if (font)
        font->AddRef();
    release(m_labelFont);
    m_labelFont = font;
}

} // namespace qvtp
