/*
 * Ties one object to a point of the mapper's device extent and works out its place on each Update.
 * The setters just store their values, so a new offset, stretch or code shows only at the next
 * Update. The held object reference keeps the plain m_placed pointer usable, and the object points
 * back at its anchor, which is why Unbind clears both directions.
 */
#include "platform/plotter/CAnchor.h"

namespace qpg {

CAnchor::~CAnchor() { Unbind(); }

void CAnchor::Unbind()
{
    // Another anchor may have taken the object over since; its link must stay.
    if (m_placed && m_placed->Anchor() == this)
        m_placed->SetAnchor(nullptr);
    m_placed = nullptr;
    m_object.Reset(nullptr);
}

HRESULT CAnchor::SetObject(IUnknown* object)
{
    Unbind();
    m_object.Reset(object);
    m_placed = plotObjectOf(object);
    if (m_placed)
        m_placed->SetAnchor(this);
    return S_OK;
}

HRESULT CAnchor::GetObject(IUnknown** object)
{
    if (!object)
        return E_POINTER;
    *object = m_object.get();
    if (!*object)
        return E_FAIL;
    (*object)->AddRef();
    return S_OK;
}

HRESULT CAnchor::SetMapper(IMapper* mapper)
{
    m_mapper.Reset(mapper);
    return S_OK;
}

HRESULT CAnchor::SetOffset(long dx, long dy)
{
    m_offset = { LONG(dx), LONG(dy) };
    return S_OK;
}

HRESULT CAnchor::SetStretch(long dx, long dy)
{
    m_stretch = { LONG(dx), LONG(dy) };
    return S_OK;
}

HRESULT CAnchor::SetAnchorPoint(long code)
{
    m_code = code;
    return S_OK;
}

void CAnchor::Update()
{
    if (!m_placed || !m_mapper)
        return;
    long x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    m_mapper->GetDeviceExtent(&x0, &x1, &y0, &y1);
    // For an extent of 100 to 500, bit 1 gives 100, bit 2 gives 500 and neither gives the middle,
    // 300. Bit 1 wins if both are set.
    long x = (x0 + x1) / 2;
    if (m_code & 1)
        x = x0;
    else if (m_code & 2)
        x = x1;
    long y = (y0 + y1) / 2;
    if (m_code & 4)
        y = y0;
    else if (m_code & 8)
        y = y1;
    // A stretch of -10 on that extent gives a span of 390; without the bit the span is 0 and the
    // stretch is ignored.
    const long spanX = (m_code & 16) ? x1 - x0 + m_stretch.x : 0;
    const long spanY = (m_code & 32) ? y1 - y0 + m_stretch.y : 0;
    m_placed->Place({ LONG(x + m_offset.x), LONG(y + m_offset.y) }, spanX, spanY);
}

} // namespace qpg
