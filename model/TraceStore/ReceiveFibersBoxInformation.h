/*
 * Maps a COM interface onto a table of three texts, two dates and a code. The accessors hold no
 * logic of their own: each passes a Field constant to the DataObject helper for that kind of
 * value. The record has no child objects, so its content is complete with these fields.
 */
#pragma once
// The model of a receive-fibres box: its name, identifier, description, dates and fibre code.

#include "model/TraceStore/DataObject.h"
#include "model/TraceStore/TraceStore.h"
#include "platform/dispatch/DispatchImpl.h"

namespace trace_store {

class ReceiveFibersBoxInformation : public DataObject<ReceiveFibersBoxInformation>,
                                    public DispatchImpl<IReceiveFibersBoxInformation> {
public:
    static constexpr CLSID kClsid = CLSID_ReceiveFibersBoxInformation;
    static constexpr DWORD kStreamVersion = 1;
    // Each constant is the index of its row in kFields and has to move with it. kFiberCode is 5,
    // the sixth row, whose default makes a new record read FiberB until a put or a load changes
    // it.
    enum Field : size_t { kModelName, kModelId, kModelDescription, kDesignDate, kLastRevision, kFiberCode };
    // Both dates start at 0.0 rather than at whatever memory held.
    static constexpr FieldDesc kFields[] = {
        {.name = u"ModelName", .kind = FieldKind::String},
        {.name = u"ModelId", .kind = FieldKind::String},
        {.name = u"ModelDescription", .kind = FieldKind::String},
        {.name = u"DesignDate", .kind = FieldKind::Date, .bagWithDefault = true},
        {.name = u"LastRevision", .kind = FieldKind::Date, .bagWithDefault = true},
        {.name = u"FiberCode", .kind = FieldKind::Int32, .intDefault = FiberB},
    };
    using Interfaces = DataInterfaces<IReceiveFibersBoxInformation, Entry<IDispatch, IReceiveFibersBoxInformation>>;
    using ErrorInterfaces = InterfaceList<IReceiveFibersBoxInformation>;

    HRESULT get_ModelName(BSTR* value) override { return getString(IID_IReceiveFibersBoxInformation, kModelName, value); }
    // A text is kept up to its first NUL: a BSTR of seven characters holding AB, a NUL and CDEF is
    // stored as AB. The same holds for the identifier and the description.
    HRESULT put_ModelName(BSTR value) override { return putString(IID_IReceiveFibersBoxInformation, kModelName, value); }
    HRESULT get_ModelId(BSTR* value) override { return getString(IID_IReceiveFibersBoxInformation, kModelId, value); }
    HRESULT put_ModelId(BSTR value) override { return putString(IID_IReceiveFibersBoxInformation, kModelId, value); }
    HRESULT get_ModelDescription(BSTR* value) override
    {
        return getString(IID_IReceiveFibersBoxInformation, kModelDescription, value);
    }
    HRESULT put_ModelDescription(BSTR value) override
    {
        return putString(IID_IReceiveFibersBoxInformation, kModelDescription, value);
    }
    // DATE is a double that counts days from midnight on 30 December 1899, which is why the dates
    // share the helpers for doubles: 1.5 is noon on 31 December 1899. The starting 0.0 therefore
    // reads as a real date, not as a mark for a date that was never set.
    HRESULT get_DesignDate(DATE* value) override { return getDouble(IID_IReceiveFibersBoxInformation, kDesignDate, value); }
    HRESULT put_DesignDate(DATE value) override { return putDouble(kDesignDate, value); }
    HRESULT get_LastRevision(DATE* value) override
    {
        return getDouble(IID_IReceiveFibersBoxInformation, kLastRevision, value);
    }
    HRESULT put_LastRevision(DATE value) override { return putDouble(kLastRevision, value); }
    HRESULT get_FiberCode(EFiberCode* value) override { return getInt32(IID_IReceiveFibersBoxInformation, kFiberCode, value); }
    // The enum is handed on as a 32-bit integer, and no check against its named codes is made
    // here.
    HRESULT put_FiberCode(EFiberCode value) override { return putInt32(kFiberCode, value); }

};

} // namespace trace_store
