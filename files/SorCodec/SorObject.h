#pragma once
// What every parameter object of the codec shares: its dual interface I with IDispatch from the
// generated tables, error information for I, the server's object count, and the accessors of
// plain fields run in the method frame (object lock held, failures as error objects).
//
//   class CKeyEvent : public SorObject<CKeyEvent, IKeyEvent> {
//   public:
//       static constexpr CLSID kClsid = CLSID_KeyEvent;
//       HRESULT get_Loss(SHORT* pVal) override { return getValue(m_loss, pVal); }
//   };

#include "files/SorCodec/SorCodecModule.h"
#include "platform/com/ComObject.h"
#include "platform/com/MethodFrame.h"
#include "platform/dispatch/DispatchImpl.h"

#include <utility>

template <class Derived, class I>
class SorObject : public ObjectRoot,
                  public DispatchImpl<I>,
                  public SupportsErrorInfo<I>,
                  public ReportsErrors<Derived>,
                  public SorCodecModule {
public:
    using Interfaces = InterfaceList<I, Entry<IDispatch, I>, ISupportErrorInfo>;

    // The source of this class's error objects is its ProgID, found from the CLSID.
    static const ErrorSource& errorSource()
    {
        static const ErrorSource source { Derived::kClsid, nullptr };
        return source;
    }

protected:
    template <class Body>
    HRESULT frame(Body&& body)
    {
        return methodFrame(static_cast<Derived*>(this), uuidof<I>(), std::forward<Body>(body));
    }

    template <class T>
    HRESULT getValue(const T& field, T* out)
    {
        return frame([&] {
            requirePointer(out);
            *out = field;
        });
    }

    template <class T>
    HRESULT putValue(T& field, T value)
    {
        return frame([&] { field = value; });
    }

    // A get answers a copy, null for an unset text; a put keeps a copy, null staying null.
    HRESULT getText(const Bstr& field, BSTR* out)
    {
        return frame([&] {
            requirePointer(out);
            *out = copyOf(field).detach();
        });
    }

    HRESULT putText(Bstr& field, BSTR value)
    {
        return frame([&] { field = copyOf(value); });
    }

    template <class Q>
    HRESULT getObject(const ComPtr<Q>& field, Q** out)
    {
        return frame([&] {
            requirePointer(out);
            *out = nullptr;
            if (field)
                throwIfFailed(field.queryTo(out));
        });
    }

    static void requirePointer(const void* pointer)
    {
        if (!pointer)
            ReportsErrors<Derived>::throwError(E_POINTER);
    }

private:
    static Bstr copyOf(BSTR text)
    {
        if (!text)
            return Bstr();
        Bstr copy(std::u16string_view(text, SysStringLen(text)));
        if (copy.isNull())
            throw ComError(E_OUTOFMEMORY);
        return copy;
    }
};
