#pragma once
// Measurements on one trace between markers given in metres from the span start, conversions
// between distance and sample index, and the link values of the trace's event table.
//
// The values computed from the record and the engine list reflect the trace as it was when it
// was set; the members that read the data objects (CumulativeLoss, SpansLength, the two
// recalculations) and the distance origin follow later edits of the table.

#include "analysis/EventSolver/EventSolver.h"
#include "analysis/EventSolver/SolverObject.h"
#include "analysis/EventSolver/engine/EventListMng.h"
#include "analysis/EventSolver/engine/FiberCharacteristics.h"
#include "analysis/EventSolver/engine/TraceMeasurementsBridge.h"
#include "analysis/EventSolver/engine/TraceRecord.h"
#include "platform/dispatch/DispatchImpl.h"

#include <functional>
#include <memory>
#include <vector>

namespace event_solver {

class CTraceMeasurementsObj
    : public SolverObject<CTraceMeasurementsObj>,
      public ITraceMeasurements3,
      public IRefreshTrace,
      public DispatchImpl<_ITraceMeasurements>,
      public SupportsErrorInfo<_ITraceMeasurements, ITraceMeasurements, ITraceMeasurements2, ITraceMeasurements3,
          IRefreshTrace> {
public:
    static constexpr CLSID kClsid = CLSID_TraceMeasurements;
    using Interfaces = InterfaceList<_ITraceMeasurements, Entry<IDispatch, _ITraceMeasurements>,
        Entry<ITraceMeasurements, ITraceMeasurements3>, Entry<ITraceMeasurements2, ITraceMeasurements3>,
        ITraceMeasurements3, IRefreshTrace, ISupportErrorInfo>;

    HRESULT get_Trace(ITrace** value) override;
    HRESULT put_Trace(ITrace* value) override;
    HRESULT get_Trace(IDispatch** value) override;
    HRESULT put_Trace(IDispatch* value) override;
    HRESULT Attenuation(double cursorA, double cursorB, double* value) override;
    HRESULT Loss(double cursorA, double cursorB, double* value) override;
    HRESULT SpliceLoss(double subCursorA, double cursorA, double cursorB, double subCursorB, double* value) override;
    HRESULT Orl(double cursorA, double cursorB, double* value) override;
    HRESULT Reflectance(double subCursorA, double cursorA, double cursorB, double* value) override;
    HRESULT CurveLevelValue(double cursor, double* value) override;
    HRESULT DistanceToIndex(double distance, LONG* value) override;
    HRESULT IndexToDistance(LONG index, double* value) override;
    HRESULT RecalculateValues() override;
    HRESULT get_SpansOrl(double* value) override;
    HRESULT get_TotalOrl(double* value) override;
    HRESULT get_SpansLength(double* value) override;
    HRESULT get_FiberLength(double* value) override;
    HRESULT get_SpansLoss(double* value) override;
    HRESULT get_TotalLoss(double* value) override;
    HRESULT get_MinimumInjectionLevel(double* value) override;
    HRESULT get_MaximumInjectionLevel(double* value) override;
    HRESULT get_SpansAverageSpliceLoss(double* value) override;
    HRESULT get_AverageSpliceLoss(double* value) override;
    HRESULT get_IncludeSpanStart(VARIANT_BOOL* value) override;
    HRESULT put_IncludeSpanStart(VARIANT_BOOL value) override;
    HRESULT get_IncludeSpanEnd(VARIANT_BOOL* value) override;
    HRESULT put_IncludeSpanEnd(VARIANT_BOOL value) override;
    HRESULT CumulativeLoss(IEvent* event, double* value) override;
    HRESULT CumulativeLoss(IDispatch* event, double* value) override;
    HRESULT get_AcquisitionLength(double* value) override;
    HRESULT get_IncludeFiberSections(VARIANT_BOOL* value) override;
    HRESULT put_IncludeFiberSections(VARIANT_BOOL value) override;
    HRESULT get_SpansMaximumSpliceLoss(double* value) override;
    HRESULT get_MaximumSpliceLoss(double* value) override;
    HRESULT ComputeLSAFitValue(double start, double end, double at, double* value) override;
    HRESULT GetIorByDistance(double distance, LONG index, double* value) override;
    HRESULT RecalculatePositions() override;
    HRESULT RefreshTraceSamples(SAFEARRAY* samples) override;

private:
    using ListValue = double (DuveSignalProcessing::CTraceMeasurementsBridge::*)(
        const DuveSignalProcessing::CEventListMng&) const;
    using SpanValue = double (DuveSignalProcessing::CTraceMeasurementsBridge::*)(
        const DuveSignalProcessing::CEventListMng&, bool, bool) const;

    void RequireTrace() const;
    void RefreshDistanceOrigin();
    int ToIndex(double distance) const;
    double ToDistance(int index) const;
    // The checks every cursor member makes before it measures: the first cursor must not lie
    // before the trace, and the origin is refreshed.
    void BeginCursors(double first);
    int CheckedIndex(double distance) const;
    HRESULT Measure(double* value, double first, bool ordered, const std::function<double()>& measure);
    HRESULT LinkValue(double* value, const std::function<double()>& measure);
    HRESULT ListLinkValue(double* value, ListValue member);
    HRESULT SpanLinkValue(double* value, SpanValue member);
    HRESULT GetFlag(const bool& flag, VARIANT_BOOL* value);
    HRESULT PutFlag(bool& flag, VARIANT_BOOL value);
    double SpansLengthFromTable();
    void Recalculate(bool withValues);
    void RecalculateEvent(IPhysicalEvent* event, const std::vector<USHORT>& raw, LONG limit, bool withValues);
    void RecalculateSection(IFiberSection* section, IPhysicalEvent* previous, LONG limit, bool withValues);

    ComPtr<ITrace> m_Trace;
    DuveSignalProcessing::CTraceRecord m_Record;
    DuveSignalProcessing::CTraceMeasurementsBridge m_Bridge;
    DuveSignalProcessing::CPhysicalFiberSectionCharacteristicsList m_Characteristics;
    std::unique_ptr<DuveSignalProcessing::CEventListMng> m_EventList;
    double m_DistanceOrigin = 0.0; // m: the span start's distance from the launch level
    bool m_IncludeSpanStart = true;
    bool m_IncludeSpanEnd = true;
    // Cumulative losses count the fibre between the events unless asked otherwise.
    bool m_IncludeFiberSections = true;
};

} // namespace event_solver
