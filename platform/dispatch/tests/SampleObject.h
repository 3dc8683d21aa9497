/*
 * Implements a small object whose properties store and return plain fields, with methods that
 * exercise output arguments, optional arguments, error information and events. Calls arrive
 * directly through the dual interface or by way of the IDispatch base, and both end in the same
 * methods. Strings and arrays are copied on the way in and out, so callers and the object never
 * share that memory.
 */
#pragma once
// The sample's implementation: plain fields behind the dual interface, IDispatch from the
// generated tables and the _ISampleEvents connection point.

#include "platform/com/ComObject.h"
#include "platform/com/ErrorInfo.h"
#include "platform/dispatch/ConnectionPointContainerImpl.h"
#include "platform/dispatch/DispatchImpl.h"
#include "platform/dispatch/tests/Sample.h"

inline constexpr char16_t kSampleFailure[] = u"The sample refuses this value.";
inline constexpr char16_t kSampleSource[] = u"Duve.Sample.1";

class SampleObject : public ObjectRoot, public DispatchImpl<_ISample>, public ConnectionPointContainerImpl<_ISampleEvents> {
public:
    using Interfaces = InterfaceList<_ISample, Entry<IDispatch, _ISample>, IConnectionPointContainer>;

    // The array is a private copy made by put_Bytes, so it is released here; it is still null if
    // no array was ever stored.
    ~SampleObject() { SafeArrayDestroy(m_bytes); }

    HRESULT get_Ratio(double* pVal) override { return read(m_ratio, pVal); }
    HRESULT put_Ratio(double newVal) override { return write(m_ratio, newVal); }
    HRESULT get_Name(BSTR* pVal) override
    {
        if (!pVal)
            return E_POINTER;
        *pVal = m_name.copy();
        return S_OK;
    }
    HRESULT put_Name(BSTR newVal) override
    {
        // SysStringLen gives 0 for a null BSTR, so null is stored as an empty string. Taking the
        // stored length also keeps embedded null characters.
        m_name = Bstr(std::u16string_view(newVal ? newVal : u"", SysStringLen(newVal)));
        return S_OK;
    }
    HRESULT get_Count(LONG* pVal) override { return read(m_count, pVal); }
    HRESULT put_Count(LONG newVal) override { return write(m_count, newVal); }
    HRESULT get_Enabled(VARIANT_BOOL* pVal) override { return read(m_enabled, pVal); }
    HRESULT put_Enabled(VARIANT_BOOL newVal) override { return write(m_enabled, newVal); }
    HRESULT get_Shape(EShape* pVal) override { return read(m_shape, pVal); }
    HRESULT put_Shape(EShape newVal) override { return write(m_shape, newVal); }
    HRESULT get_Label(ILabel** pVal) override
    {
        if (!pVal)
            return E_POINTER;
        return m_label.copyTo(pVal);
    }
    HRESULT putref_Label(ILabel* newVal) override
    {
        m_label = newVal;
        return S_OK;
    }
    HRESULT get_Bytes(SAFEARRAY** pVal) override
    {
        if (!pVal)
            return E_POINTER;
        *pVal = nullptr;
        // Having no array is a success with a null result, not an error.
        return m_bytes ? SafeArrayCopy(m_bytes, pVal) : S_OK;
    }
    HRESULT put_Bytes(SAFEARRAY* newVal) override
    {
        SAFEARRAY* copy = nullptr;
        if (newVal) {
            // The new array is copied before the old one is destroyed, so a failed copy leaves the
            // property unchanged.
            HRESULT hr = SafeArrayCopy(newVal, &copy);
            if (FAILED(hr))
                return hr;
        }
        SafeArrayDestroy(m_bytes);
        m_bytes = copy;
        return S_OK;
    }
    HRESULT get_Stamp(DATE* pVal) override { return read(m_stamp, pVal); }
    HRESULT Scale(double factor, SHORT times, double* before, double* after) override
    {
        // Both outputs are checked before anything is written, so E_POINTER means the ratio has
        // not changed.
        if (!before || !after)
            return E_POINTER;
        *before = m_ratio;
        // The old ratio goes out through before and takes no part in the product: factor 2.5 and
        // times 2 store 5.
        m_ratio = factor * times;
        *after = m_ratio;
        return S_OK;
    }
    HRESULT Describe(VARIANT detail, BSTR* pVal) override
    {
        if (!pVal)
            return E_POINTER;
        // Automation passes an omitted optional argument as VT_ERROR with this code, so it must be
        // caught before the conversion below.
        if (detail.vt == VT_ERROR && detail.scode == DISP_E_PARAMNOTFOUND) {
            *pVal = SysAllocString(u"missing");
            return S_OK;
        }
        VARIANT text{};
        // On success the converted string is handed to the caller, who frees it; text is therefore
        // not cleared here.
        HRESULT hr = VariantChangeType(&text, &detail, 0, VT_BSTR);
        *pVal = SUCCEEDED(hr) ? text.bstrVal : nullptr;
        return hr;
    }
    HRESULT Fail(LONG code) override
    {
        // The error object is set before returning, so the caller can fetch its description once
        // it sees the failing code.
        SetErrorInfo(0, makeErrorInfo(IID__ISample, kSampleSource, kSampleFailure).get());
        return code;
    }
    HRESULT Raise(BSTR what, LONG value) override { return Fire_Changed(what, value); }

private:
    template <class T>
    static HRESULT read(T value, T* out)
    {
        if (!out)
            return E_POINTER;
        *out = value;
        return S_OK;
    }
    template <class T>
    static HRESULT write(T& field, T value)
    {
        field = value;
        return S_OK;
    }

    double m_ratio = 0.0;
    Bstr m_name;
    LONG m_count = 0;
    VARIANT_BOOL m_enabled = VARIANT_FALSE;
    EShape m_shape = Round;
    ComPtr<ILabel> m_label;
    SAFEARRAY* m_bytes = nullptr;
    // The fraction of a DATE is the time of day, so .5 is noon and a lost fraction shows up in a
    // test.
    DATE m_stamp = 45000.5;
};
