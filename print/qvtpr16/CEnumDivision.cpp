/*
 * Keeps value, point and level in three parallel vectors, one index per entry, and hands the
 * entries out through a single cursor. Next and NextOfLevel advance that same cursor, so a reader
 * who switches between them carries on from where the other stopped unless Reset or ResetLevel
 * comes first.
 */
#include "print/qvtpr16/CEnumDivision.h"

#include <algorithm>

namespace qpg {

HRESULT CEnumDivision::QueryInterface(REFIID riid, void** object)
{
    if (!object)
        return E_POINTER;
    if (riid != IID_IUnknown && riid != IEnumDivision::iid) {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    *object = static_cast<IEnumDivision*>(this);
    AddRef();
    return S_OK;
}

ULONG CEnumDivision::Release()
{
    // The result comes from the local copy, because m_count is gone once the object is deleted.
    const long count = --m_count;
    if (count == 0)
        delete this;
    return static_cast<ULONG>(count);
}

HRESULT CEnumDivision::Next(double* value, long* x, long* y, long* level)
{
    if (m_cursor < 0 || m_cursor >= static_cast<long>(m_values.size()))
        return E_FAIL;
    const auto i = std::size_t(m_cursor++);
    if (value)
        *value = m_values[i];
    if (x)
        *x = m_points[i].x;
    if (y)
        *y = m_points[i].y;
    if (level)
        *level = m_levels[i];
    return S_OK;
}

HRESULT CEnumDivision::Reset()
{
    m_cursor = 0;
    return S_OK;
}

HRESULT CEnumDivision::NextOfLevel(double* value, long* x, long* y)
{
    // With levels 0, 1, 1, 0 and a filter of 0, successive calls return entries 0 and 3, then
    // E_FAIL.
    while (m_cursor >= 0 && m_cursor < static_cast<long>(m_levels.size()) && m_levels[std::size_t(m_cursor)] != m_levelFilter)
        ++m_cursor;
    return Next(value, x, y, nullptr);
}

HRESULT CEnumDivision::ResetLevel(long level)
{
    m_cursor = 0;
    m_levelFilter = level;
    return S_OK;
}

HRESULT CEnumDivision::Add(double value, long x, long y, long level)
{
    if (std::find(m_values.begin(), m_values.end(), value) != m_values.end())
        return E_FAIL;
    m_values.push_back(value);
    m_points.push_back(POINT { LONG(x), LONG(y) });
    m_levels.push_back(level);
    return S_OK;
}

void CEnumDivision::Clear()
{
    m_values.clear();
    m_points.clear();
    m_levels.clear();
}

} // namespace qpg
