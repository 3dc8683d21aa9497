#pragma once
// A general axis division: where the ticks and grid lines of one axis go and the value each
// carries, rebuilt from the mapper's range and extent whenever a setting or the mapper changes.
// Level 0 holds the major divisions (and 0 when the range holds it), each finer level the values
// between, as far as they stay apart on the device.

#include "print/qvtpr16/CEnumDivision.h"
#include "print/qvtpr16/EventSink.h"

#include <atomic>
#include <vector>

namespace qpg {

class CDivision : public IDivision {
public:
    // The division's sink on its mapper's events; it holds no reference on its owner, which
    // outlives it.
    class CMapperEvent : public EventSink<IMapperEvent> {
    public:
        explicit CMapperEvent(CDivision* owner) : m_owner(owner) { }
        HRESULT OnViewChanged(long, long, long, long) override { return S_OK; }
        HRESULT OnRangeChanged(long) override;
        HRESULT OnExtentChanged(long, long) override;
        HRESULT OnZoomChanged(long, long rescale) override;
        HRESULT OnUnitChanged(long, long, long) override;

    private:
        CDivision* m_owner;
    };

    CDivision();

    HRESULT QueryInterface(REFIID riid, void** object) override;
    ULONG AddRef() override { return ++m_count; }
    ULONG Release() override;

    // E_FAIL for fewer than one step or a step that is not a positive number (the original
    // accepted them, and a zero step never ends a level).
    HRESULT SetSteps(const double* steps, long count) override;
    HRESULT GetSteps(double* buffer, long* count) override;
    HRESULT SetLevels(long levels) override;
    HRESULT GetLevels(long* levels) override;
    HRESULT SetMinSpacing(long spacing) override;
    HRESULT GetMinSpacing(long* spacing) override;
    HRESULT SetMinCount(long count) override;
    HRESULT GetMinCount(long* count) override;
    HRESULT SetDivider(double divider) override;
    HRESULT GetDivider(double* divider) override;
    HRESULT SetMapper(IMapper* mapper) override;
    HRESULT GetMapper(IMapper** mapper) override;
    HRESULT SetOrientation(long orientation) override;
    HRESULT GetOrientation(long* orientation) override;
    HRESULT SetUnit(long unit) override;
    HRESULT GetUnit(long* unit) override;
    HRESULT GetEnum(IEnumDivision** list) override;

    void MarkDirty(bool step)
    {
        m_dirty = TRUE;
        if (step)
            m_stepDirty = TRUE;
    }
    double Step() const { return m_step; }
    long StepIndex() const { return m_stepIndex; }

protected:
    virtual ~CDivision();

    virtual void Recompute();
    virtual void GetRange(double* min, double* max);
    virtual BOOL GetFirstDivision(double step, double* first);
    virtual BOOL BuildLevel(long level, double* step);
    virtual BOOL CheckSpacing(long level, double* step);
    virtual long CountDivisions(double step);
    // Hooks of the derived divisions: the range turned into display values after it was read,
    // and the value whose device point an entry of display value v takes (zero: the zero entry).
    virtual void AdjustRange() { }
    virtual double PositionValue(double v, bool /*zero*/) { return v; }

    HRESULT Changed();
    void Disconnect();
    long Position(double value);
    POINT PointOf(double value);
    void ChooseStep();

    long Position(double value, long unit);
    // The unit code of the mapper's side this division divides; 0: values as they are.
    long MapperUnit();

private:
    std::atomic<long> m_count { 0 };

protected:
    std::vector<double> m_steps { 20.0 };
    long m_levels = 3;
    long m_minSpacing = 10;
    long m_minCount = 3;
    double m_divider = 2.0;
    IMapper* m_mapper = nullptr;
    long m_orientation = 0;
    long m_unit = 0;
    CEnumDivision* m_enum;
    BOOL m_dirty = FALSE;
    BOOL m_stepDirty = FALSE;
    double m_step = 0.0;
    long m_stepIndex = -1;
    CMapperEvent* m_sink;
    DWORD m_cookie = 0;
    double m_min = 0.0;
    double m_max = 0.0;
};

} // namespace qpg
