/*
 * Stores texts and nothing else: each accessor passes the index of its row in kFields to the
 * getString or putString inherited from DataObject, with IID_IJobInformation as the interface for
 * error reports. Custom callers use IJobInformation and automation callers _IJobInformation. Since
 * a BSTR suits both, no separate overloads are needed, unlike classes that hand out child objects.
 */
#pragma once
// The six texts that describe the job a trace was taken for.

#include "model/TraceStore/DataObject.h"
#include "model/TraceStore/TraceStore.h"
#include "platform/dispatch/DispatchImpl.h"

namespace trace_store {

class JobInformation : public DataObject<JobInformation>, public IJobInformation, public DispatchImpl<_IJobInformation> {
public:
    static constexpr CLSID kClsid = CLSID_JobInformation;
    static constexpr DWORD kStreamVersion = 1;
    // Indexes into kFields, from kIdentifier at 0 to kCompanyName at 5. A name and its row must be
    // moved together, or a getter returns another field's text.
    enum Field : size_t { kIdentifier, kMaintenanceReason, kUserNameA, kUserNameB, kCustomerName, kCompanyName };
    static constexpr FieldDesc kFields[] = {
        {.name = u"Identifier", .kind = FieldKind::String},
        {.name = u"MaintenanceReason", .kind = FieldKind::String},
        {.name = u"UserNameA", .kind = FieldKind::String},
        {.name = u"UserNameB", .kind = FieldKind::String},
        {.name = u"CustomerName", .kind = FieldKind::String},
        // Older files carry the misspelt name.
        {.name = u"CompanyName", .kind = FieldKind::String, .oldName = u"CompagnyName"},
    };
    using Interfaces = DataInterfaces<IJobInformation, _IJobInformation, Entry<IDispatch, _IJobInformation>>;
    using ErrorInterfaces = InterfaceList<_IJobInformation, IJobInformation>;

    HRESULT get_Identifier(BSTR* value) override { return getString(IID_IJobInformation, kIdentifier, value); }
    // The result of putString goes straight back, so a failure to store the text reaches the
    // caller. The other setters work the same way.
    HRESULT put_Identifier(BSTR value) override { return putString(IID_IJobInformation, kIdentifier, value); }
    HRESULT get_MaintenanceReason(BSTR* value) override { return getString(IID_IJobInformation, kMaintenanceReason, value); }
    HRESULT put_MaintenanceReason(BSTR value) override { return putString(IID_IJobInformation, kMaintenanceReason, value); }
    // The A and B names are independent fields; putting one leaves the other alone.
    HRESULT get_UserNameA(BSTR* value) override { return getString(IID_IJobInformation, kUserNameA, value); }
    HRESULT put_UserNameA(BSTR value) override { return putString(IID_IJobInformation, kUserNameA, value); }
    HRESULT get_UserNameB(BSTR* value) override { return getString(IID_IJobInformation, kUserNameB, value); }
    HRESULT put_UserNameB(BSTR value) override { return putString(IID_IJobInformation, kUserNameB, value); }
    HRESULT get_CustomerName(BSTR* value) override { return getString(IID_IJobInformation, kCustomerName, value); }
    HRESULT put_CustomerName(BSTR value) override { return putString(IID_IJobInformation, kCustomerName, value); }
    // Both spellings of the stored name belong to one row, so the text is read here whichever of
    // them the file used.
    HRESULT get_CompanyName(BSTR* value) override { return getString(IID_IJobInformation, kCompanyName, value); }
    HRESULT put_CompanyName(BSTR value) override { return putString(IID_IJobInformation, kCompanyName, value); }
};

} // namespace trace_store
