/*
 * Keeps the values of one section in the field table inherited from DataObject and serves them
 * through IFiberSection2, IEventState and _IFiberSection. The attenuation is the exception: it has
 * no row and no setter and is computed when read. Two fixed answers, get_IsPhysicalEvent and
 * get_IsFiberSection, let a reader of a mixed event list tell a section from a physical event. The
 * stream version constants and the firstVersion entries have to agree whenever a field is added.
 */
#pragma once
// The stretch of fibre between two events of an event table, with the loss over it and the
// attenuation derived from loss and length. Positions in metres, loss in dB.

#include "model/TraceStore/DataObject.h"
#include "model/TraceStore/TraceStore.h"
#include "platform/dispatch/DispatchImpl.h"

namespace trace_store {

// IFiberSection2 also brings in IFiberSection and IEvent, which is why Interfaces can answer those
// two ids through it.
class FiberSection : public DataObject<FiberSection>,
                     public IFiberSection2,
                     public IEventState,
                     public DispatchImpl<_IFiberSection> {
public:
    static constexpr CLSID kClsid = CLSID_FiberSection;
    // The highest firstVersion in kFields equals this number. The next new field takes 4 in both
    // places, so that it is not looked for in streams that lack it.
    static constexpr DWORD kStreamVersion = 3;
    // Version 1 holds the first six fields, version 2 adds EventChanged and version 3 the two
    // cursor positions.
    static constexpr DWORD kOldestStreamVersion = 1;
    // Indexes into kFields, from kPosition at 0 to kCursorBPosition at 8; the two lists must keep
    // the same order.
    enum Field : size_t {
        kPosition, kLength, kComment, kLoss, kCursorA, kCursorB, kEventChanged, kCursorAPosition, kCursorBPosition,
    };
    // Loss starts as kNotSet, not 0, so a section without a measured loss does not look lossless,
    // and its attenuation is kNotSet too.
    static constexpr FieldDesc kFields[] = {
        {.name = u"Position", .kind = FieldKind::Double},
        {.name = u"Length", .kind = FieldKind::Double},
        {.name = u"Comment", .kind = FieldKind::String},
        {.name = u"Loss", .kind = FieldKind::Double, .doubleDefault = kNotSet},
        {.name = u"CursorA", .kind = FieldKind::Int32},
        {.name = u"CursorB", .kind = FieldKind::Int32},
        {.name = u"EventChanged", .kind = FieldKind::Int32, .firstVersion = 2, .byteFlag = true},
        {.name = u"CursorAPosition", .kind = FieldKind::Double, .firstVersion = 3},
        {.name = u"CursorBPosition", .kind = FieldKind::Double, .firstVersion = 3},
    };
    // IEventState answers after ISupportErrorInfo.
    using Interfaces = InterfaceList<Entry<IFiberSection, IFiberSection2>, IFiberSection2, Entry<IEvent, IFiberSection2>,
        _IFiberSection, Entry<IDispatch, _IFiberSection>, Entry<IPersist, IPersistStreamInit>, IPersistStreamInit,
        IPersistPropertyBag, IMarshal, ISupportErrorInfo, IEventState>;
    using ErrorInterfaces = InterfaceList<_IFiberSection, IEvent, IFiberSection, IFiberSection2, IEventState>;

    // IEvent
    HRESULT get_Position(double* value) override { return getDouble(IID_IEvent, kPosition, value); }
    HRESULT put_Position(double value) override { return putDouble(kPosition, value); }
    HRESULT get_Length(double* value) override { return getDouble(IID_IEvent, kLength, value); }
    // No further call is needed to refresh the attenuation: the next read uses the new length.
    HRESULT put_Length(double value) override { return putDouble(kLength, value); }
    HRESULT get_Comment(BSTR* value) override { return getString(IID_IEvent, kComment, value); }
    HRESULT put_Comment(BSTR value) override { return putString(IID_IEvent, kComment, value); }

    // IFiberSection and IFiberSection2 report under IFiberSection.
    HRESULT get_CursorA(LONG* value) override { return getInt32(kInterface, kCursorA, value); }
    HRESULT put_CursorA(LONG value) override { return putInt32(kCursorA, value); }
    HRESULT get_CursorB(LONG* value) override { return getInt32(kInterface, kCursorB, value); }
    HRESULT put_CursorB(LONG value) override { return putInt32(kCursorB, value); }
    HRESULT get_Loss(double* value) override { return getDouble(kInterface, kLoss, value); }
    HRESULT put_Loss(double value) override { return putDouble(kLoss, value); }
    HRESULT get_Attenuation(double* value) override;
    HRESULT get_CursorAPosition(double* value) override { return getDouble(kInterface, kCursorAPosition, value); }
    // The position is a field of its own beside kCursorA. Putting one leaves the other as it was,
    // so a caller who moves a cursor has to set both.
    HRESULT put_CursorAPosition(double value) override { return putDouble(kCursorAPosition, value); }
    HRESULT get_CursorBPosition(double* value) override { return getDouble(kInterface, kCursorBPosition, value); }
    HRESULT put_CursorBPosition(double value) override { return putDouble(kCursorBPosition, value); }

    // IEventState
    HRESULT get_EventChanged(VARIANT_BOOL* value) override { return getFlag(IID_IEventState, kEventChanged, value); }
    // VARIANT_TRUE is -1; the comparison stores it, like any other nonzero value, as 1, which fits
    // the byteFlag row.
    HRESULT put_EventChanged(VARIANT_BOOL value) override { return putInt32(kEventChanged, value != 0); }

    // _IFiberSection
    HRESULT get_IsPhysicalEvent(VARIANT_BOOL* value) override { return answer(value, VARIANT_FALSE); }
    HRESULT get_IsFiberSection(VARIANT_BOOL* value) override { return answer(value, VARIANT_TRUE); }

    // dB per metre: NaN without a length or without a finite loss.
    static double attenuation(double loss, double length);

private:
    // The accessors above can use this name before its declaration because member bodies are
    // compiled as if they stood after the class.
    static constexpr const IID& kInterface = IID_IFiberSection;

    // Static because the reply depends on the class and not on a field of the object.
    static HRESULT answer(VARIANT_BOOL* out, VARIANT_BOOL value)
    {
        if (!out)
            return reportError(IID__IFiberSection, E_POINTER);
        *out = value;
        return S_OK;
    }
};

} // namespace trace_store
