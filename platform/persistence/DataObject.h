#pragma once
// The frame every persistent data class of a server is built on. A class is mostly its table of
// fields; the server binds the frame to its rules once (ServerRules.h):
//
//   struct DocumentServer {
//       static const persistence::ServerRules& rules();
//       static ServerModule& serverModule();
//   };
//   template <class D>
//   using DataObject = persistence::DataObject<D, DocumentServer>;
//
//   class JobInformation : public DataObject<JobInformation>, public IJobInformation,
//                          public DispatchImpl<_IJobInformation> {
//   public:
//       static constexpr CLSID kClsid = CLSID_JobInformation;
//       static constexpr DWORD kStreamVersion = 1;        // newest, the one Save writes
//       static constexpr DWORD kOldestStreamVersion = 1;  // optional, defaults to kStreamVersion
//       enum Field : size_t { kIdentifier, ..., kCompanyName };
//       static constexpr FieldDesc kFields[] = {
//           {.name = u"Identifier", .kind = FieldKind::String},
//           ...
//           {.name = u"CompanyName", .kind = FieldKind::String, .oldName = u"CompagnyName"},
//       };
//       using Interfaces = DataInterfaces<IJobInformation, _IJobInformation, Entry<IDispatch, _IJobInformation>>;
//       using ErrorInterfaces = InterfaceList<_IJobInformation, IJobInformation>;
//
//       HRESULT get_Identifier(BSTR* value) override { return getString(IID_IJobInformation, kIdentifier, value); }
//       HRESULT put_Identifier(BSTR value) override { return putString(IID_IJobInformation, kIdentifier, value); }
//   };
//
// and gets from the frame, from that table alone: IPersistStreamInit (header, versions, every
// field's encoding, children re-created by CLSID, fixed children created with the object and
// kept in place), IPersistPropertyBag (property names, VARIANT types, old names, children as
// nested objects), GetSizeMax through ByteCountingStream, IsDirty with its participating
// children, IMarshal by value (the free-threaded marshaler in-process), ISupportErrorInfo over
// ErrorInterfaces plus the persistence interfaces, the change counters and the error helpers
// (throwError, reportError, reportComError, methodFrame).
//
// A class with an irregular layout defines, with the same signature, the step that differs:
//   void loadStream(StreamReader& in, DWORD version);
//   void saveStream(StreamWriter& out, BOOL clearDirty);
//   void loadBag(IPropertyBag* bag, IErrorLog* log);
//   void saveBag(IPropertyBag* bag);
//   bool childrenDirty();
// and a class that holds some rows itself derives from ExternalRows (FieldPersistence.h).
// Lists derive from DataList (DataList.h) instead.

#include "platform/com/ByteCountingStream.h"
#include "platform/com/FreeThreadedMarshaler.h"
#include "platform/com/MethodFrame.h"
#include "platform/com/ObjectRoot.h"
#include "platform/persistence/FieldPersistence.h"
#include "platform/persistence/Raise.h"
#include "platform/server/ComApi.h"

#include <type_traits>

namespace persistence {

// The interfaces of a data class in interface-map order: its own, then the persistence,
// marshalling and error-information interfaces every class shares.
template <class... Own>
using DataInterfaces = InterfaceList<Own..., Entry<IPersist, IPersistStreamInit>, IPersistStreamInit,
    IPersistPropertyBag, IMarshal, ISupportErrorInfo>;

// Whether a put raises the change counter.
enum class Counting { Counted, Uncounted };

template <class Derived, class Server>
class DataObject : public ObjectRoot,
                   public ReportsErrors<Derived>,
                   public IPersistStreamInit,
                   public IPersistPropertyBag,
                   public IMarshal,
                   public ISupportErrorInfo {
public:
    static ServerModule& serverModule() { return Server::serverModule(); }
    static const ServerRules& rules() { return Server::rules(); }
    static const ErrorSource& errorSource()
    {
        static const ErrorSource source{Derived::kClsid, Server::rules().messages};
        return source;
    }
    using ReportsErrors<Derived>::reportError;
    using ReportsErrors<Derived>::reportComError;
    using ReportsErrors<Derived>::throwError;

    // The fixed children of the table, created before the object is handed out.
    HRESULT finalConstruct()
    {
        try {
            createFixedChildren(rules(), Derived::kFields, m_fields);
            return S_OK;
        } catch (const ComError& error) {
            return reportComError(IID_IClassFactory, error);
        }
    }

    // IPersist, for IPersistStreamInit and IPersistPropertyBag alike.
    HRESULT GetClassID(CLSID* clsid) override
    {
        if (!clsid)
            return reportError(IID_IPersist, E_POINTER);
        *clsid = Derived::kClsid;
        return S_OK;
    }
    HRESULT InitNew() override { return S_OK; }

    // IPersistStreamInit
    HRESULT IsDirty() override
    {
        return methodFrame(this, IID_IPersistStreamInit, [&] {
            if (m_ChangeCounter != m_SavedChangeCounter)
                return S_OK;
            return derived().childrenDirty() ? S_OK : S_FALSE;
        });
    }
    HRESULT Load(IStream* stream) override
    {
        return methodFrame(this, IID_IPersistStreamInit, [&] {
            StreamReader in(requireArgument(stream), rules());
            const DWORD version = in.readHeader(Derived::kClsid);
            if (version < oldestStreamVersion() || version > Derived::kStreamVersion)
                throwError(rules().invalidStreamVersion, static_cast<int>(version));
            derived().loadStream(in, version);
        });
    }
    HRESULT Save(IStream* stream, BOOL clearDirty) override
    {
        return methodFrame(this, IID_IPersistStreamInit, [&] {
            StreamWriter out(requireArgument(stream), rules());
            out.writeHeader(Derived::kClsid, Derived::kStreamVersion);
            derived().saveStream(out, clearDirty);
            if (clearDirty)
                m_SavedChangeCounter = m_ChangeCounter;
        });
    }
    HRESULT GetSizeMax(ULARGE_INTEGER* size) override
    {
        if (!size)
            return reportError(IID_IPersistStreamInit, E_POINTER);
        ByteCountingStream counter;
        if (HRESULT hr = Save(&counter, FALSE); FAILED(hr))
            return hr;
        size->QuadPart = counter.count();
        return S_OK;
    }

    // IPersistPropertyBag
    HRESULT Load(IPropertyBag* bag, IErrorLog* log) override
    {
        return methodFrame(this, IID_IPersistPropertyBag, [&] { derived().loadBag(requireArgument(bag), log); });
    }
    HRESULT Save(IPropertyBag* bag, BOOL clearDirty, BOOL) override
    {
        return methodFrame(this, IID_IPersistPropertyBag, [&] {
            derived().saveBag(requireArgument(bag));
            if (clearDirty)
                m_SavedChangeCounter = m_ChangeCounter;
        });
    }

    // IMarshal: another process or machine gets a copy made from the stream image; within the
    // process the free-threaded marshaler hands over the object itself.
    HRESULT GetUnmarshalClass(REFIID riid, void* pv, DWORD context, void* contextData, DWORD flags, CLSID* clsid) override
    {
        if (!byValue(context))
            return forward([&](IMarshal* m) { return m->GetUnmarshalClass(riid, pv, context, contextData, flags, clsid); });
        if (!clsid)
            return E_POINTER;
        *clsid = Derived::kClsid;
        return S_OK;
    }
    HRESULT GetMarshalSizeMax(REFIID riid, void* pv, DWORD context, void* contextData, DWORD flags, DWORD* size) override
    {
        if (!byValue(context))
            return forward([&](IMarshal* m) { return m->GetMarshalSizeMax(riid, pv, context, contextData, flags, size); });
        if (!size)
            return E_POINTER;
        ULARGE_INTEGER bytes{};
        HRESULT hr = GetSizeMax(&bytes);
        if (SUCCEEDED(hr))
            *size = bytes.u.LowPart;
        return hr;
    }
    HRESULT MarshalInterface(IStream* stream, REFIID riid, void* pv, DWORD context, void* contextData, DWORD flags) override
    {
        if (!byValue(context))
            return forward([&](IMarshal* m) { return m->MarshalInterface(stream, riid, pv, context, contextData, flags); });
        return Save(stream, FALSE);
    }
    HRESULT UnmarshalInterface(IStream* stream, REFIID riid, void** ppv) override
    {
        if (HRESULT hr = Load(stream); FAILED(hr))
            return hr;
        return controllingUnknown()->QueryInterface(riid, ppv);
    }
    HRESULT ReleaseMarshalData(IStream*) override { return S_OK; }
    HRESULT DisconnectObject(DWORD) override { return S_OK; }

    // ISupportErrorInfo
    HRESULT InterfaceSupportsErrorInfo(REFIID riid) override
    {
        if (riid == IID_IPersist || riid == IID_IPersistStreamInit || riid == IID_IPersistPropertyBag || riid == IID_IMarshal)
            return S_OK;
        return supports(riid, typename Derived::ErrorInterfaces{}) ? S_OK : S_FALSE;
    }

    // The default persistence steps, from the table of fields.
    void loadStream(StreamReader& in, DWORD version) { loadFields(in, version, Derived::kFields, m_fields, externalRows()); }
    void saveStream(StreamWriter& out, BOOL clearDirty)
    {
        saveFields(out, Derived::kStreamVersion, clearDirty, Derived::kFields, m_fields, externalRows());
    }
    void loadBag(IPropertyBag* bag, IErrorLog* log) { loadBagRows(bag, log); }
    void saveBag(IPropertyBag* bag) { saveBagFields(bag, rules(), Derived::kFields, m_fields, externalRows()); }
    bool childrenDirty() { return persistence::childrenDirty(Derived::kFields, m_fields); }

protected:
    DataObject() = default;
    ~DataObject() = default;

    Derived& derived() { return static_cast<Derived&>(*this); }
    void changed() { ++m_ChangeCounter; }
    void changed(Counting counting)
    {
        if (counting == Counting::Counted)
            changed();
    }
    FieldValues& fields() { return m_fields; }
    // The bag form of the table, with which rows the bag had.
    RowsRead loadBagRows(IPropertyBag* bag, IErrorLog* log)
    {
        return loadBagFields(bag, log, rules(), Derived::kFields, m_fields, externalRows());
    }

    // Accessors of table fields, each in the method frame with the interface it reports under.
    HRESULT getString(REFIID iid, size_t field, BSTR* out)
    {
        return methodFrame(this, iid, [&] {
            if (!out)
                throwError(E_POINTER);
            const Bstr& text = m_fields.string(field);
            *out = text.isNull() ? SysAllocString(u"") : text.copy();
            if (!*out)
                throwError(E_OUTOFMEMORY);
        });
    }
    HRESULT putString(REFIID iid, size_t field, BSTR value, Counting counting = Counting::Counted)
    {
        return methodFrame(this, iid, [&] {
            m_fields.string(field) = copyUpToNul(value);
            changed(counting);
        });
    }
    template <class T>
    HRESULT getInt32(REFIID iid, size_t field, T* out)
    {
        return methodFrame(this, iid, [&] {
            if (!out)
                throwError(E_POINTER);
            *out = static_cast<T>(m_fields.int32(field));
        });
    }
    template <class T>
    HRESULT putInt32(size_t field, T value, Counting counting = Counting::Counted)
    {
        ObjectLock::Guard guard(objectLock());
        m_fields.int32(field) = static_cast<LONG>(value);
        changed(counting);
        return S_OK;
    }
    // A value outside [low, high] is refused with E_INVALIDARG and leaves the field and the
    // counter as they were.
    HRESULT putInt32Within(REFIID iid, size_t field, LONG value, LONG low, LONG high,
        Counting counting = Counting::Counted)
    {
        return methodFrame(this, iid, [&] {
            if (value < low || value > high)
                throwError(E_INVALIDARG);
            m_fields.int32(field) = value;
            changed(counting);
        });
    }
    // A flag field read as VARIANT_TRUE or VARIANT_FALSE and stored as 1 or 0.
    HRESULT getFlag(REFIID iid, size_t field, VARIANT_BOOL* out)
    {
        return methodFrame(this, iid, [&] {
            if (!out)
                throwError(E_POINTER);
            *out = m_fields.int32(field) ? VARIANT_TRUE : VARIANT_FALSE;
        });
    }
    HRESULT putFlag(size_t field, LONG value)
    {
        return putInt32(field, value != 0 ? 1 : 0);
    }
    HRESULT getDouble(REFIID iid, size_t field, double* out)
    {
        return methodFrame(this, iid, [&] {
            if (!out)
                throwError(E_POINTER);
            *out = m_fields.number(field);
        });
    }
    HRESULT putDouble(size_t field, double value, Counting counting = Counting::Counted)
    {
        ObjectLock::Guard guard(objectLock());
        m_fields.number(field) = value;
        changed(counting);
        return S_OK;
    }
    // Puts that do not count as changes, as some classes have them.
    HRESULT putUncounted(size_t field, double value) { return putDouble(field, value, Counting::Uncounted); }
    HRESULT putUncounted(size_t field, LONG value) { return putInt32(field, value, Counting::Uncounted); }
    // Only a value strictly above `bound` is stored (NaN is refused); else E_INVALIDARG.
    HRESULT putDoubleAbove(REFIID iid, size_t field, double value, double bound)
    {
        if (!(value > bound))
            return reportError(iid, E_INVALIDARG);
        return putDouble(field, value);
    }
    // Only a value at or above `bound` is stored (NaN is refused); else E_INVALIDARG.
    HRESULT putDoubleAtLeast(REFIID iid, size_t field, double value, double bound)
    {
        if (!(value >= bound))
            return reportError(iid, E_INVALIDARG);
        return putDouble(field, value);
    }
    // The held child asked for the field's interface, or null.
    template <class I>
    HRESULT getChild(REFIID iid, size_t field, I** out)
    {
        return methodFrame(this, iid, [&] {
            if (!out)
                throwError(E_POINTER);
            *out = nullptr;
            if (IUnknown* child = m_fields.child(field).get())
                child->QueryInterface(uuidof<I>(), reinterpret_cast<void**>(out));
        });
    }
    // Null empties the field. An object that does not answer the field's interface is refused
    // or empties the field, as the server's rules say.
    HRESULT putChild(REFIID iid, size_t field, IUnknown* value)
    {
        return methodFrame(this, iid, [&] {
            ComPtr<IUnknown> answer;
            if (value) {
                HRESULT hr = value->QueryInterface(*Derived::kFields[field].childInterface, answer.putVoid());
                if (hr == E_NOINTERFACE && rules().refusesForeignChildren)
                    throwError(E_INVALIDARG);
                if (FAILED(hr) && hr != E_NOINTERFACE)
                    throwError(hr);
            }
            m_fields.child(field) = std::move(answer);
            changed();
        });
    }
    // The dispatch getter of a child: the held child's IDispatch, else a new, empty object of
    // `fresh` that the container does not keep (none when `fresh` is GUID_NULL).
    HRESULT getChildDispatch(REFIID iid, size_t field, REFCLSID fresh, IDispatch** out)
    {
        if (!out)
            return reportError(iid, E_POINTER);
        *out = nullptr;
        ComPtr<IUnknown> child;
        {
            ObjectLock::Guard guard(objectLock());
            child = m_fields.child(field);
        }
        if (child)
            child->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(out));
        if (!*out && fresh != GUID_NULL)
            CoCreateInstance(fresh, nullptr, CLSCTX_ALL, IID_IDispatch, reinterpret_cast<void**>(out));
        return S_OK;
    }
    HRESULT getBlock(REFIID iid, size_t field, SAFEARRAY** out)
    {
        return methodFrame(this, iid, [&] {
            if (!out)
                throwError(E_POINTER);
            raiseIfFailed(rules(), m_fields.block(field).copy(out));
        });
    }
    HRESULT putBlock(REFIID iid, size_t field, SAFEARRAY* array)
    {
        return methodFrame(this, iid, [&] {
            raiseIfFailed(rules(), m_fields.block(field).put(array));
            changed();
        });
    }
    // The dispatch form: always VT_ARRAY | VT_UI1, an empty array when there is none.
    HRESULT getBlockVariant(REFIID iid, size_t field, VARIANT* out)
    {
        if (!out)
            return reportError(iid, E_POINTER);
        SAFEARRAY* array = nullptr;
        if (HRESULT hr = getBlock(iid, field, &array); FAILED(hr))
            return hr;
        if (!array)
            array = SafeArrayCreateVector(VT_UI1, 0, 0);
        if (!array)
            return reportError(iid, E_OUTOFMEMORY);
        *out = Variant(array).detach();
        return S_OK;
    }
    HRESULT putBlockVariant(REFIID iid, size_t field, const VARIANT& value)
    {
        if (value.vt != (VT_ARRAY | VT_UI1))
            return reportError(iid, E_INVALIDARG);
        return putBlock(iid, field, value.parray);
    }

    ULONG m_ChangeCounter = 0;
    ULONG m_SavedChangeCounter = 0;

private:
    static constexpr bool byValue(DWORD context)
    {
        return context == MSHCTX_LOCAL || context == MSHCTX_NOSHAREDMEM || context == MSHCTX_DIFFERENTMACHINE;
    }
    static DWORD oldestStreamVersion()
    {
        if constexpr (requires { Derived::kOldestStreamVersion; })
            return Derived::kOldestStreamVersion;
        else
            return Derived::kStreamVersion;
    }
    template <class... Supported>
    static bool supports(REFIID riid, InterfaceList<Supported...>)
    {
        return ((riid == uuidof<Supported>()) || ...);
    }
    template <class I>
    static I* requireArgument(I* given)
    {
        auto answer = comQuery<I>(given);
        if (!answer)
            throwError(E_POINTER);
        return given;
    }
    ExternalRows* externalRows()
    {
        if constexpr (std::is_base_of_v<ExternalRows, Derived>)
            return &derived();
        else
            return nullptr;
    }

    // Created on first use, under the object lock so that two threads make only one.
    ComPtr<IMarshal> marshaler(HRESULT& hr)
    {
        ObjectLock::Guard guard(objectLock());
        hr = S_OK;
        if (!m_pFreeThreadedMarshaler)
            hr = CoCreateFreeThreadedMarshaler(controllingUnknown(), m_pFreeThreadedMarshaler.put());
        return comQuery<IMarshal>(m_pFreeThreadedMarshaler.get());
    }
    template <class Call>
    HRESULT forward(Call&& call)
    {
        HRESULT hr = S_OK;
        auto inner = marshaler(hr);
        if (FAILED(hr))
            return reportError(IID_IMarshal, hr);
        if (!inner)
            return reportError(IID_IMarshal, E_NOINTERFACE);
        hr = call(inner.get());
        if (FAILED(hr))
            return reportError(IID_IMarshal, hr);
        return hr;
    }

    // Declared first so that it goes last, after the fields.
    ComPtr<IUnknown> m_pFreeThreadedMarshaler;
    FieldValues m_fields{Derived::kFields};
};

} // namespace persistence
