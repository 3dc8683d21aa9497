#pragma once
// The entry list of a division: a value, its device point and its level per entry, no two
// entries of the same value; read in order, or the entries of one level only.

#include "platform/plotter/QpgInterfaces.h"
#include "platform/win/WinTypes.h"

#include <atomic>
#include <vector>

namespace qpg {

class CEnumDivision : public IEnumDivision {
public:
    // The count starts at 0: the creator's first QueryInterface or AddRef takes it to 1.
    CEnumDivision() = default;

    HRESULT QueryInterface(REFIID riid, void** object) override;
    ULONG AddRef() override { return ++m_count; }
    ULONG Release() override;

    HRESULT Next(double* value, long* x, long* y, long* level) override;
    HRESULT Reset() override;
    HRESULT NextOfLevel(double* value, long* x, long* y) override;
    HRESULT ResetLevel(long level) override;

    // E_FAIL for a value already present.
    virtual HRESULT Add(double value, long x, long y, long level);
    // The cursor and the level filter stay: a reader resets before reading again.
    virtual void Clear();
    std::size_t Size() const { return m_values.size(); }

protected:
    virtual ~CEnumDivision() = default;

private:
    std::atomic<long> m_count { 0 };
    std::vector<double> m_values;
    std::vector<POINT> m_points;
    std::vector<long> m_levels;
    long m_cursor = 0;
    long m_levelFilter = 0;
};

} // namespace qpg
