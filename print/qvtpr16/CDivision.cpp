/*
 * Computes the divisions of an axis and their device points from a mapper, which turns values into
 * positions. Setters and mapper events mark the result as out of date, and the work waits until
 * GetEnum is called. Recompute then reads the range, picks a first step if needed and fills the
 * enumerator level by level, each level taking the next listed step or dividing the last one.
 * Range and step are members shared by these methods, so the range must be set before a step is
 * tested.
 */
#include "print/qvtpr16/CDivision.h"

#include "print/qvtpr16/CUnit.h"

#include <cstdlib>
#include <algorithm>
#include <cmath>

namespace qpg {
namespace {

// Positions at which CheckSpacing stops judging the distance between two divisions.
constexpr long kAbove = 32767;
constexpr long kBelow = -32768;
// Halving a step stops below this magnitude.
constexpr double kSmallestStep = 1e-201;

} // namespace

HRESULT CDivision::CMapperEvent::OnRangeChanged(long)
{
    m_owner->MarkDirty(true);
    return S_OK;
}

HRESULT CDivision::CMapperEvent::OnExtentChanged(long, long)
{
    m_owner->MarkDirty(true);
    return S_OK;
}

HRESULT CDivision::CMapperEvent::OnUnitChanged(long, long, long)
{
    m_owner->MarkDirty(true);
    return S_OK;
}

HRESULT CDivision::CMapperEvent::OnZoomChanged(long, long rescale)
{
    // The rescale flag is passed on, while the other events always pass true.
    m_owner->MarkDirty(rescale != 0);
    return S_OK;
}

CDivision::CDivision() : m_enum(new CEnumDivision()), m_sink(new CMapperEvent(this))
{
    m_enum->AddRef();
    m_sink->AddRef();
}

CDivision::~CDivision()
{
    m_enum->Release();
    // The sink points back to this object, so the mapper must be told to stop calling before the
    // division is gone.
    Disconnect();
    m_sink->Release();
}

HRESULT CDivision::QueryInterface(REFIID riid, void** object)
{
    if (!object)
        return E_POINTER;
    // Both accepted identifiers lead to the same IDivision pointer.
    if (riid != IID_IUnknown && riid != IDivision::iid) {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    *object = static_cast<IDivision*>(this);
    AddRef();
    return S_OK;
}

ULONG CDivision::Release()
{
    // The count is kept in a local because the member no longer exists after the delete.
    const long count = --m_count;
    if (count == 0)
        delete this;
    return static_cast<ULONG>(count);
}

HRESULT CDivision::Changed()
{
    MarkDirty(true);
    return S_OK;
}

HRESULT CDivision::SetSteps(const double* steps, long count)
{
    if (!steps || count < 1)
        return E_FAIL;
    // The negated comparison also catches NaN. One bad step refuses the whole list, and the old
    // list stays.
    if (std::any_of(steps, steps + count, [](double step) { return !(step > 0.0) || !std::isfinite(step); }))
        return E_FAIL;
    m_steps.assign(steps, steps + count);
    return Changed();
}

HRESULT CDivision::GetSteps(double* buffer, long* count)
{
    if (!count)
        return E_POINTER;
    const auto have = static_cast<long>(m_steps.size());
    // On input count is the room in the buffer, on output the number of steps. With 3 steps and
    // room for 2 nothing is copied, count becomes 3 and the call fails, so a null buffer can be
    // used to ask for the size.
    const bool fits = *count >= have && buffer;
    if (fits)
        std::copy(m_steps.begin(), m_steps.end(), buffer);
    *count = have;
    return fits ? S_OK : E_FAIL;
}

HRESULT CDivision::SetLevels(long levels)
{
    m_levels = levels;
    return Changed();
}

HRESULT CDivision::GetLevels(long* levels)
{
    *levels = m_levels;
    return S_OK;
}

HRESULT CDivision::SetMinSpacing(long spacing)
{
    m_minSpacing = spacing;
    return Changed();
}

HRESULT CDivision::GetMinSpacing(long* spacing)
{
    *spacing = m_minSpacing;
    return S_OK;
}

HRESULT CDivision::SetMinCount(long count)
{
    if (count < 1)
        return E_FAIL;
    m_minCount = count;
    return Changed();
}

HRESULT CDivision::GetMinCount(long* count)
{
    *count = m_minCount;
    return S_OK;
}

HRESULT CDivision::SetDivider(double divider)
{
    // ChooseStep divides by this value to get finer and CheckSpacing multiplies by it to get
    // coarser; with 1 or less neither would get there.
    if (!(divider > 1.0) || !std::isfinite(divider))
        return E_FAIL;
    m_divider = divider;
    return Changed();
}

HRESULT CDivision::GetDivider(double* divider)
{
    *divider = m_divider;
    return S_OK;
}

void CDivision::Disconnect()
{
    if (!m_mapper)
        return;
    IConnectionPointContainer* container = nullptr;
    if (SUCCEEDED(m_mapper->QueryInterface(IConnectionPointContainer::iid, reinterpret_cast<void**>(&container))) && container) {
        IConnectionPoint* point = nullptr;
        if (SUCCEEDED(container->FindConnectionPoint(IMapperEvent::iid, &point)) && point) {
            // Needs the cookie from SetMapper, so it comes before the cookie is cleared and the
            // mapper released.
            point->Unadvise(m_cookie);
            point->Release();
        }
        container->Release();
    }
    m_cookie = 0;
    m_mapper->Release();
    m_mapper = nullptr;
}

// A null mapper leaves the division without one: its list is empty.
HRESULT CDivision::SetMapper(IMapper* mapper)
{
    Disconnect();
    m_mapper = mapper;
    if (m_mapper) {
        m_mapper->AddRef();
        // A mapper without this connection point is still used, but its changes then go unnoticed
        // until a setter marks the division.
        IConnectionPointContainer* container = nullptr;
        if (SUCCEEDED(m_mapper->QueryInterface(IConnectionPointContainer::iid, reinterpret_cast<void**>(&container))) && container) {
            IConnectionPoint* point = nullptr;
            if (SUCCEEDED(container->FindConnectionPoint(IMapperEvent::iid, &point)) && point) {
                point->Advise(static_cast<IMapperEvent*>(m_sink), &m_cookie);
                point->Release();
            }
            container->Release();
        }
    }
    return Changed();
}

HRESULT CDivision::GetMapper(IMapper** mapper)
{
    if (!mapper)
        return E_POINTER;
    *mapper = m_mapper;
    // Without a mapper the caller gets null together with an error code; otherwise it owns a
    // reference.
    if (!m_mapper)
        return E_POINTER;
    m_mapper->AddRef();
    return S_OK;
}

HRESULT CDivision::SetOrientation(long orientation)
{
    m_orientation = orientation;
    return Changed();
}

HRESULT CDivision::GetOrientation(long* orientation)
{
    *orientation = m_orientation;
    return S_OK;
}

HRESULT CDivision::SetUnit(long unit)
{
    m_unit = unit;
    return Changed();
}

HRESULT CDivision::GetUnit(long* unit)
{
    *unit = m_unit;
    return S_OK;
}

HRESULT CDivision::GetEnum(IEnumDivision** list)
{
    if (!list)
        return E_POINTER;
    // The same enumerator is handed out each time, so a later recomputation also changes the list
    // that earlier callers hold.
    if (m_dirty)
        Recompute();
    *list = m_enum;
    m_enum->AddRef();
    return S_OK;
}

long CDivision::Position(double value) { return Position(value, m_unit); }

// Uses the mapper without a test; the callers here check for one first. Orientation 1 means the Y
// axis, any other value the X axis.
long CDivision::MapperUnit()
{
    long unit = 0;
    if (m_orientation == 1)
        m_mapper->GetYUnit(&unit);
    else
        m_mapper->GetXUnit(&unit);
    return unit;
}

// A value of another unit than the mapper's is converted to the mapper's: a wavelength axis
// labelled in nanometres may map wavenumbers, evenly.
long CDivision::Position(double value, long unit)
{
    const long mapperUnit = MapperUnit();
    // Unit 0 on either side turns the conversion off.
    if (unit != 0 && mapperUnit != 0 && unit != mapperUnit)
        qvtp::CUnit(unit).Convert(value, mapperUnit, &value);
    long position = 0;
    if (m_orientation == 1)
        m_mapper->ValueToY(value, &position, unit);
    else
        m_mapper->ValueToX(value, &position, unit);
    return position;
}

POINT CDivision::PointOf(double value)
{
    long x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    m_mapper->GetDeviceExtent(&x0, &x1, &y0, &y1);
    const long position = Position(value);
    // Points of a Y axis lie on the x0 edge of the device extent, those of an X axis on the y1
    // edge.
    return m_orientation == 1 ? POINT { LONG(x0), LONG(position) } : POINT { LONG(position), LONG(y1) };
}

// The mapper's range in the division's unit.
void CDivision::GetRange(double* min, double* max)
{
    // The outputs stay untouched without a mapper, so the caller must set them beforehand, as
    // Recompute does with zeros.
    if (!m_mapper)
        return;
    double a = 0.0;
    double b = 0.0;
    if (m_orientation == 1)
        m_mapper->GetYRange(&a, &b);
    else
        m_mapper->GetXRange(&a, &b);
    const long mapperUnit = MapperUnit();
    // Converting can swap the ends, as between wavelength and wavenumber, which is why they are
    // sorted only afterwards.
    if (m_unit != 0 && mapperUnit != 0 && m_unit != mapperUnit) {
        const qvtp::CUnit from(mapperUnit);
        from.Convert(a, m_unit, &a);
        from.Convert(b, m_unit, &b);
    }
    *min = std::min(a, b);
    *max = std::max(a, b);
}

BOOL CDivision::GetFirstDivision(double step, double* first)
{
    if (!(step > 0.0) || !std::isfinite(step))
        return FALSE;
    // Truncation goes towards zero, so both this multiple and the next are tried. With step 1, a
    // minimum of 2.5 gives k = 2, which lies outside, and then 3; a minimum of -2.5 gives -2 at
    // once. A range that starts exactly at 0 begins with the step itself.
    const double k = std::trunc(m_min / step);
    const auto inRange = [&](double v) { return v >= m_min && v <= m_max; };
    double found = 0.0;
    if (m_min != 0.0 && inRange(k * step))
        found = k * step;
    else if (inRange((k + 1) * step))
        found = (k + 1) * step;
    else
        return FALSE;
    if (first)
        *first = found;
    return TRUE;
}

long CDivision::CountDivisions(double step)
{
    const double count = std::trunc((m_max - m_min) / step);
    // The cap keeps the conversion within a 32-bit long when the step is tiny. A range of 0 to 10
    // with step 2.5 counts 4.
    return count > 2e9 ? 2000000000L : static_cast<long>(count);
}

// Returns TRUE when the divisions would stand too close. Level 0 never answers that: it multiplies
// the step until the spacing suffices or no division is left in the range, and the caller sees the
// new step through the pointer.
BOOL CDivision::CheckSpacing(long level, double* step)
{
    if (!m_mapper)
        return FALSE;
    for (;;) {
        double v = 0.0;
        // No division of this step in the range: the level adds no regular divisions.
        if (!GetFirstDivision(*step, &v))
            return FALSE;
        const long p1 = Position(v);
        const long p2 = Position(v + *step);
        // Two positions at the same limit say nothing about the real distance, so the step is
        // accepted as it is.
        if ((p1 == kAbove && p2 == kAbove) || (p1 == kBelow && p2 == kBelow))
            return FALSE;
        if (std::labs(p2 - p1) > m_minSpacing)
            return FALSE;
        if (level != 0)
            return TRUE;
        *step *= m_divider;
    }
}

// TRUE tells Recompute to stop, as finer levels would be too close as well; FALSE lets it go on,
// even if this level added nothing.
BOOL CDivision::BuildLevel(long level, double* step)
{
    if (!m_mapper)
        return TRUE;
    long x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    m_mapper->GetDeviceExtent(&x0, &x1, &y0, &y1);
    const long extent = m_orientation == 1 ? std::labs(y1 - y0) : std::labs(x1 - x0);
    if (m_minCount > extent)
        return FALSE;
    // Zero gets an entry of its own at level 0, whatever the step turns out to be.
    if (level == 0 && m_min <= 0.0 && 0.0 <= m_max) {
        const POINT zero = PointOf(PositionValue(0.0, true));
        m_enum->Add(0.0, zero.x, zero.y, 0);
    }
    if (CheckSpacing(level, step))
        return TRUE;
    // Looked up again because CheckSpacing may have made the step coarser.
    double v = 0.0;
    if (!GetFirstDivision(*step, &v))
        return FALSE;
    while (v <= m_max) {
        const POINT point = PointOf(PositionValue(v, false));
        m_enum->Add(v, point.x, point.y, level);
        // A step lost in the value's precision would never move on.
        if (v + *step == v)
            break;
        v += *step;
    }
    return FALSE;
}

// Takes the first listed step that has a division in the range and enough of them. With steps 10,
// 5 and 1, a range of 0 to 12 and a minimum count of 3, the counts are 1, 2 and 12, so 1 is chosen
// at index 2.
void CDivision::ChooseStep()
{
    m_stepIndex = -1;
    for (std::size_t i = 0; i < m_steps.size(); ++i) {
        if (GetFirstDivision(m_steps[i], nullptr) && CountDivisions(m_steps[i]) >= m_minCount) {
            m_step = m_steps[i];
            m_stepIndex = static_cast<long>(i);
            m_stepDirty = FALSE;
            return;
        }
    }
    // No listed step is fine enough, so the last is divided further and the index stays -1. The
    // lower limit ends the loop for a range without extent, where no step can ever fit.
    double step = m_steps.back() / m_divider;
    while (!(GetFirstDivision(step, nullptr) && CountDivisions(step) >= m_minCount) && std::fabs(step) >= kSmallestStep)
        step /= m_divider;
    m_step = step;
    m_stepDirty = FALSE;
}

void CDivision::Recompute()
{
    m_enum->Clear();
    m_min = 0.0;
    m_max = 0.0;
    // Cleared before the work, so that a mark set while the mapper is being asked is not lost.
    m_dirty = FALSE;
    GetRange(&m_min, &m_max);
    AdjustRange();
    // Otherwise the step and index of the last choice are kept, though the range may have moved.
    if (m_stepDirty)
        ChooseStep();
    // A step made by dividing has no place in the list; an index past the end makes the next
    // levels divide too.
    auto index = m_stepIndex == -1 ? static_cast<long>(m_steps.size()) : m_stepIndex;
    double step = m_step;
    for (long level = 0; level < m_levels; ++level) {
        if (BuildLevel(level, &step))
            break;
        // With steps 10, 5 and 1, a divider of 2 and index 0, the levels use 10, 5, 1 and then
        // 0.5.
        if (index < static_cast<long>(m_steps.size()) - 1)
            step = m_steps[std::size_t(++index)];
        else
            step /= m_divider;
    }
}

} // namespace qpg

namespace qpg {
namespace {

// The graph library makes its general division by class; this is that division.
int createGeneralDivision(const GUID& iid, void** object)
{
    auto* division = new CDivision();
    // Holds the object during the query. The Release after it leaves the caller with just the
    // reference that QueryInterface added.
    division->AddRef();
    const HRESULT result = division->QueryInterface(iid, object);
    division->Release();
    return SUCCEEDED(result) ? 1 : 0;
}

// The comma expression registers the class while the library's static objects are initialised; the
// constant itself is never read.
[[maybe_unused]] const bool generalDivisionRegistered = (RegisterObjectClass(CLSID_Division, createGeneralDivision), true);

} // namespace
} // namespace qpg
