/*
 * Moves a graph's zooms, offsets and markers between the model object, a keyed tree and the trace
 * file library. Both Read overloads go through the setters, so a loaded value reaches SetMarked
 * with its field's bit of m_ModifiedBits, except a zoom of 0, which the setters drop. The Write
 * overloads only read the fields and leave the bits as they are. Assignment bypasses the setters
 * and marks the whole object.
 */
#include "files/TraceTranscoder/FileModel/GraphContext.h"

#include "files/TraceTranscoder/FileModel/Marked.h"
#include "files/TraceTranscoder/TraceFileLibrary.h"

#include <cmath>

namespace transcoder {

namespace {

// NaN needs its own test because it compares unequal to everything, 0.0 included. So 0.0 and NaN
// give 1.0, while 2.5 comes back unchanged.
double usableZoom(double zoom)
{
    return zoom == 0.0 || std::isnan(zoom) ? 1.0 : zoom;
}

} // namespace

// The in-class initialisers run first and the assignment then replaces every field, so
// construction and assignment share one set of rules.
CGraphContext::CGraphContext(const CGraphContext& other)
{
    *this = other;
}

CGraphContext& CGraphContext::operator=(const CGraphContext& other)
{
    m_MarkerA = other.m_MarkerA;
    m_MarkerB = other.m_MarkerB;
    m_MarkerSubB = other.m_MarkerSubB;
    m_MarkerSubA = other.m_MarkerSubA;
    m_HorizontalZoom = usableZoom(other.m_HorizontalZoom);
    m_VerticalZoom = usableZoom(other.m_VerticalZoom);
    m_HorizontalOffset = other.m_HorizontalOffset;
    m_VerticalOffset = other.m_VerticalOffset;
    // 255 is the eight field bits, 0x01 to 0x80, together; the source's own bits are not carried
    // over.
    m_ModifiedBits = 255;
    return *this;
}

void CGraphContext::SetMarkerA(std::int32_t value) { SetMarked(m_MarkerA, value, m_ModifiedBits, 0x01); }
void CGraphContext::SetMarkerB(std::int32_t value) { SetMarked(m_MarkerB, value, m_ModifiedBits, 0x02); }
void CGraphContext::SetMarkerSubB(std::int32_t value) { SetMarked(m_MarkerSubB, value, m_ModifiedBits, 0x04); }
void CGraphContext::SetMarkerSubA(std::int32_t value) { SetMarked(m_MarkerSubA, value, m_ModifiedBits, 0x08); }
void CGraphContext::SetHorizontalOffset(double value) { SetMarked(m_HorizontalOffset, value, m_ModifiedBits, 0x40); }
void CGraphContext::SetVerticalOffset(double value) { SetMarked(m_VerticalOffset, value, m_ModifiedBits, 0x80); }

void CGraphContext::SetHorizontalZoom(double value)
{
    // Zero leaves both the stored zoom and its bit alone, which lets the tree Read use 0.0 for a
    // missing key.
    if (value != 0.0)
        SetMarked(m_HorizontalZoom, value, m_ModifiedBits, 0x10);
}

void CGraphContext::SetVerticalZoom(double value)
{
    if (value != 0.0)
        SetMarked(m_VerticalZoom, value, m_ModifiedBits, 0x20);
}

std::uint32_t CGraphContext::Read(const CTreeAccess& tree, const std::string& path)
{
    SetHorizontalOffset(tree.ReadDouble(path, "HORIZONTAL OFFSET", 0.0));
    SetVerticalOffset(tree.ReadDouble(path, "VERTICAL OFFSET", 0.0));
    // Without the key the default 0.0 is dropped by the setter, so an object already at zoom 2.0
    // stays at 2.0.
    SetHorizontalZoom(tree.ReadDouble(path, "HORIZONTAL ZOOM", 0.0));
    SetVerticalZoom(tree.ReadDouble(path, "VERTICAL ZOOM", 0.0));
    const auto markers = CTreeAccess::Child(path, "MARKERS");
    // The keys differ only in case, with lower case for the sub markers, and must match those in
    // Write exactly.
    SetMarkerSubA(tree.ReadLong(markers, "a", 0));
    SetMarkerA(tree.ReadLong(markers, "A", 0));
    SetMarkerB(tree.ReadLong(markers, "B", 0));
    SetMarkerSubB(tree.ReadLong(markers, "b", 0));
    return 0;
}

void CGraphContext::Write(const CTreeAccess& tree, const std::string& path) const
{
    tree.WriteDouble(path, "HORIZONTAL OFFSET", m_HorizontalOffset);
    tree.WriteDouble(path, "VERTICAL OFFSET", m_VerticalOffset);
    tree.WriteDouble(path, "HORIZONTAL ZOOM", m_HorizontalZoom);
    tree.WriteDouble(path, "VERTICAL ZOOM", m_VerticalZoom);
    const auto markers = CTreeAccess::Child(path, "MARKERS");
    tree.WriteLong(markers, "a", m_MarkerSubA);
    tree.WriteLong(markers, "A", m_MarkerA);
    tree.WriteLong(markers, "B", m_MarkerB);
    tree.WriteLong(markers, "b", m_MarkerSubB);
}

void CGraphContext::Read(const TraceFileFunctions& l)
{
    SetHorizontalOffset(l.data_GetHorizontalOffset());
    // A library zoom of 0 becomes 1.0 before the setter sees it, so it replaces the old zoom
    // instead of being ignored.
    SetHorizontalZoom(usableZoom(l.data_GetHorizontalZoom()));
    // The library's A, B, C, D hold SubA, A, B, SubB. Write uses the same shifted order; changing
    // one side alone would move markers on a round trip.
    SetMarkerSubA(l.data_GetMarkerA());
    SetMarkerA(l.data_GetMarkerB());
    SetMarkerB(l.data_GetMarkerC());
    SetMarkerSubB(l.data_GetMarkerD());
    SetVerticalOffset(l.data_GetVerticalOffset());
    SetVerticalZoom(usableZoom(l.data_GetVerticalZoom()));
}

void CGraphContext::Write(const TraceFileFunctions& l) const
{
    l.data_SetHorizontalOffset(LibraryFloat(m_HorizontalOffset));
    l.data_SetHorizontalZoom(LibraryFloat(m_HorizontalZoom));
    l.data_SetMarkerA(m_MarkerSubA);
    l.data_SetMarkerB(m_MarkerA);
    l.data_SetMarkerC(m_MarkerB);
    l.data_SetMarkerD(m_MarkerSubB);
    l.data_SetVerticalOffset(LibraryFloat(m_VerticalOffset));
    l.data_SetVerticalZoom(LibraryFloat(m_VerticalZoom));
}

} // namespace transcoder
