#pragma once
// Which software produced a trace, and how its graph was last shown (cursors, zoom, selected
// event), so that a stored trace is shown again as it was left.

#include "model/TraceStore/DataObject.h"
#include "model/TraceStore/TraceStore.h"
#include "platform/dispatch/DispatchImpl.h"

namespace trace_store {

class SoftwareContext : public DataObject<SoftwareContext>,
                        public ISoftwareContext,
                        public IGraphicContext2,
                        public DispatchImpl<_ISoftwareContext> {
public:
    static constexpr CLSID kClsid = CLSID_SoftwareContext;
    static constexpr DWORD kStreamVersion = 2;
    static constexpr DWORD kOldestStreamVersion = 1;
    enum Field : size_t {
        kAcquisitionSoftwareVersion, kAnalysisVersion, kInstrumentVersion, kAcquisitionVersion, kSubCursorA, kCursorA,
        kCursorB, kSubCursorB, kHorizontalZoomFactor, kVerticalZoomFactor, kHorizontalOffset, kVerticalOffset,
        kZoomOnEvent, kEventTableSelectedItemIndex, kManualZoomYMin, kManualZoomYMax, kManualZoomXMin, kManualZoomXMax,
    };
    static constexpr FieldDesc kFields[] = {
        {.name = u"AcquisitionSoftwareVersion", .kind = FieldKind::String},
        {.name = u"AnalysisVersion", .kind = FieldKind::String},
        {.name = u"InstrumentVersion", .kind = FieldKind::String},
        {.name = u"AcquisitionVersion", .kind = FieldKind::String},
        {.name = u"SubCursorA", .kind = FieldKind::Double},
        {.name = u"CursorA", .kind = FieldKind::Double},
        {.name = u"CursorB", .kind = FieldKind::Double},
        {.name = u"SubCursorB", .kind = FieldKind::Double},
        {.name = u"HorizontalZoomFactor", .kind = FieldKind::Double},
        {.name = u"VerticalZoomFactor", .kind = FieldKind::Double},
        {.name = u"HorizontalOffset", .kind = FieldKind::Double},
        {.name = u"VerticalOffset", .kind = FieldKind::Double},
        {.name = u"ZoomOnEvent", .kind = FieldKind::Int32, .firstVersion = 2},
        {.name = u"EventTableSelectedItemIndex", .kind = FieldKind::Int32, .firstVersion = 2},
        {.name = u"ManualZoomYMin", .kind = FieldKind::Double, .doubleDefault = kNotSet, .firstVersion = 2},
        {.name = u"ManualZoomYMax", .kind = FieldKind::Double, .doubleDefault = kNotSet, .firstVersion = 2},
        {.name = u"ManualZoomXMin", .kind = FieldKind::Double, .doubleDefault = kNotSet, .firstVersion = 2},
        {.name = u"ManualZoomXMax", .kind = FieldKind::Double, .doubleDefault = kNotSet, .firstVersion = 2},
    };
    using Interfaces = DataInterfaces<ISoftwareContext, Entry<IGraphicContext, IGraphicContext2>, IGraphicContext2,
        _ISoftwareContext, Entry<IDispatch, _ISoftwareContext>>;
    using ErrorInterfaces = InterfaceList<_ISoftwareContext, ISoftwareContext, IGraphicContext, IGraphicContext2>;

    // 0 when the new value lies within the old one's significant digits, else 1 when the old
    // value is the greater and -1 otherwise; a value that is not finite always differs (-1).
    static int CompareSignificant(double oldValue, double newValue, int digits);

    HRESULT get_AnalysisVersion(BSTR* value) override { return getString(IID_ISoftwareContext, kAnalysisVersion, value); }
    HRESULT put_AnalysisVersion(BSTR value) override { return putText(kAnalysisVersion, value); }
    HRESULT get_InstrumentVersion(BSTR* value) override
    {
        return getString(IID_ISoftwareContext, kInstrumentVersion, value);
    }
    HRESULT put_InstrumentVersion(BSTR value) override { return putText(kInstrumentVersion, value); }
    HRESULT get_AcquisitionVersion(BSTR* value) override
    {
        return getString(IID_ISoftwareContext, kAcquisitionVersion, value);
    }
    HRESULT put_AcquisitionVersion(BSTR value) override { return putText(kAcquisitionVersion, value); }
    HRESULT get_AcquisitionSoftwareVersion(BSTR* value) override
    {
        return getString(IID_ISoftwareContext, kAcquisitionSoftwareVersion, value);
    }
    HRESULT put_AcquisitionSoftwareVersion(BSTR value) override { return putText(kAcquisitionSoftwareVersion, value); }

    HRESULT get_SubCursorA(double* value) override { return getDouble(IID_IGraphicContext, kSubCursorA, value); }
    HRESULT put_SubCursorA(double value) override { return putCursor(kSubCursorA, value); }
    HRESULT get_CursorA(double* value) override { return getDouble(IID_IGraphicContext, kCursorA, value); }
    HRESULT put_CursorA(double value) override { return putCursor(kCursorA, value); }
    HRESULT get_CursorB(double* value) override { return getDouble(IID_IGraphicContext, kCursorB, value); }
    HRESULT put_CursorB(double value) override { return putCursor(kCursorB, value); }
    HRESULT get_SubCursorB(double* value) override { return getDouble(IID_IGraphicContext, kSubCursorB, value); }
    HRESULT put_SubCursorB(double value) override { return putCursor(kSubCursorB, value); }
    HRESULT get_HorizontalZoomFactor(double* value) override
    {
        return getDouble(IID_IGraphicContext, kHorizontalZoomFactor, value);
    }
    HRESULT put_HorizontalZoomFactor(double value) override { return putZoom(kHorizontalZoomFactor, value); }
    HRESULT get_VerticalZoomFactor(double* value) override
    {
        return getDouble(IID_IGraphicContext, kVerticalZoomFactor, value);
    }
    HRESULT put_VerticalZoomFactor(double value) override { return putZoom(kVerticalZoomFactor, value); }
    HRESULT get_HorizontalOffset(double* value) override { return getDouble(IID_IGraphicContext, kHorizontalOffset, value); }
    HRESULT put_HorizontalOffset(double value) override { return putZoom(kHorizontalOffset, value); }
    HRESULT get_VerticalOffset(double* value) override { return getDouble(IID_IGraphicContext, kVerticalOffset, value); }
    HRESULT put_VerticalOffset(double value) override { return putZoom(kVerticalOffset, value); }

    HRESULT get_ZoomOnEvent(LONG* value) override { return getInt32(IID_IGraphicContext2, kZoomOnEvent, value); }
    HRESULT put_ZoomOnEvent(LONG value) override { return putInteger(kZoomOnEvent, value); }
    HRESULT get_EventTableSelectedItemIndex(LONG* value) override
    {
        return getInt32(IID_IGraphicContext2, kEventTableSelectedItemIndex, value);
    }
    HRESULT put_EventTableSelectedItemIndex(LONG value) override { return putInteger(kEventTableSelectedItemIndex, value); }
    HRESULT get_ManualZoomXMax(double* value) override { return getDouble(IID_IGraphicContext2, kManualZoomXMax, value); }
    HRESULT put_ManualZoomXMax(double value) override { return putManualZoom(kManualZoomXMax, value); }
    HRESULT get_ManualZoomYMax(double* value) override { return getDouble(IID_IGraphicContext2, kManualZoomYMax, value); }
    HRESULT put_ManualZoomYMax(double value) override { return putManualZoom(kManualZoomYMax, value); }
    HRESULT get_ManualZoomXMin(double* value) override { return getDouble(IID_IGraphicContext2, kManualZoomXMin, value); }
    HRESULT put_ManualZoomXMin(double value) override { return putManualZoom(kManualZoomXMin, value); }
    HRESULT get_ManualZoomYMin(double* value) override { return getDouble(IID_IGraphicContext2, kManualZoomYMin, value); }
    HRESULT put_ManualZoomYMin(double value) override { return putManualZoom(kManualZoomYMin, value); }

    void loadStream(StreamReader& in, DWORD version);

private:
    HRESULT putText(size_t field, BSTR value);
    HRESULT putInteger(size_t field, LONG value);
    HRESULT putCursor(size_t field, double value);
    HRESULT putZoom(size_t field, double value);
    HRESULT putManualZoom(size_t field, double value);
    // Stores a value that differs in its significant digits; true when it was stored.
    bool storeSignificant(size_t field, double value, int digits);
};

} // namespace trace_store
