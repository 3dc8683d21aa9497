/*
 * Provides the COM entry points that lead from a display name to a bound object. CoGetObject makes
 * a bind context, has MkParseDisplayName build an InstrumentMoniker from the name and calls its
 * BindToObject; BindMoniker does the last step for a moniker the caller already has. Output
 * pointers are nulled before the other arguments are checked, so a failing call does not leave a
 * stale pointer behind.
 */
#include "platform/moniker/MonikerApi.h"

#include "platform/com/ErrorInfo.h"
#include "platform/moniker/InstrumentMoniker.h"
#include "platform/moniker/RunningObjectTable.h"

#include <vector>

namespace {

// A bind context: the objects bound during one binding, released with it.
class BindContext : public ObjectRoot, public IBindCtx {
public:
    using Interfaces = InterfaceList<IBindCtx>;
    static constexpr bool kKeepsServerLoaded = false;

    HRESULT RegisterObjectBound(IUnknown* object) override
    {
        if (!object)
            return E_INVALIDARG;
        std::lock_guard lock(objectLock());
        m_bound.emplace_back(object);
        return S_OK;
    }
    HRESULT RevokeObjectBound(IUnknown* object) override
    {
        std::lock_guard lock(objectLock());
        // Compares raw pointers and removes one entry per call, so an object registered twice
        // needs two revocations, each with the pointer it was registered by.
        for (auto it = m_bound.begin(); it != m_bound.end(); ++it) {
            if (it->get() == object) {
                m_bound.erase(it);
                return S_OK;
            }
        }
        return MK_E_NOOBJECT;
    }
    HRESULT ReleaseBoundObjects() override
    {
        std::lock_guard lock(objectLock());
        m_bound.clear();
        return S_OK;
    }
    HRESULT GetRunningObjectTable(IRunningObjectTable** table) override
    {
        // The leading :: is needed, as the plain name would find this one-argument method instead
        // of the global function.
        return ::GetRunningObjectTable(0, table);
    }

private:
    std::vector<ComPtr<IUnknown>> m_bound;
};

} // namespace

HRESULT CreateBindCtx(DWORD reserved, IBindCtx** bindContext)
{
    if (!bindContext)
        return E_POINTER;
    *bindContext = nullptr;
    if (reserved != 0)
        return E_INVALIDARG;
    return ComObject<BindContext>::createInstance(nullptr, IBindCtx::iid, reinterpret_cast<void**>(bindContext));
}

HRESULT MkParseDisplayName(IBindCtx* bindContext, LPCOLESTR name, ULONG* eaten, IMoniker** moniker)
{
    if (!moniker || !eaten)
        return E_POINTER;
    *moniker = nullptr;
    *eaten = 0;
    if (!bindContext || !name)
        return E_INVALIDARG;
    const std::u16string_view text(name);
    // A name is taken whole or not at all, so eaten ends up as 0 or the full length.
    auto address = parseInstrumentName(text);
    if (!address) {
        const std::u16string description = u"\"" + std::u16string(text)
            + u"\" is not an instrument name: it is Rera.Instrument:addr(card.link.unit.slot), four numbers from 0 "
              u"to 255, then :modctrl(ProgID) or :no_hosted if wanted";
        // Leaves a readable explanation as the thread's error object, beside the bare MK_E_SYNTAX.
        SetErrorInfo(0, makeErrorInfo(GUID_NULL, u"", description).get());
        return MK_E_SYNTAX;
    }
    auto parsed = ComObject<InstrumentMoniker>::make(std::move(*address));
    if (!parsed)
        return E_OUTOFMEMORY;
    *eaten = ULONG(text.size());
    *moniker = parsed.detach();
    return S_OK;
}

HRESULT BindMoniker(IMoniker* moniker, DWORD options, REFIID riid, void** result)
{
    if (!result)
        return E_POINTER;
    *result = nullptr;
    if (!moniker || options != 0)
        return E_INVALIDARG;
    // The context lives for this one bind and is released on return.
    ComPtr<IBindCtx> context;
    const HRESULT hr = CreateBindCtx(0, context.put());
    return FAILED(hr) ? hr : moniker->BindToObject(context.get(), nullptr, riid, result);
}

HRESULT CoGetObject(LPCOLESTR name, void* bindOptions, REFIID riid, void** result)
{
    if (!result)
        return E_POINTER;
    *result = nullptr;
    if (bindOptions)
        return E_INVALIDARG;
    ComPtr<IBindCtx> context;
    HRESULT hr = CreateBindCtx(0, context.put());
    if (FAILED(hr))
        return hr;
    ComPtr<IMoniker> moniker;
    ULONG eaten = 0;
    // A null name is refused in there with E_INVALIDARG, so it is not tested here.
    hr = MkParseDisplayName(context.get(), name, &eaten, moniker.put());
    if (FAILED(hr))
        return hr;
    return moniker->BindToObject(context.get(), nullptr, riid, result);
}

HRESULT GetRunningObjectTable(DWORD reserved, IRunningObjectTable** table)
{
    if (!table)
        return E_POINTER;
    *table = nullptr;
    if (reserved != 0)
        return E_INVALIDARG;
    RunningObjectTable& instance = RunningObjectTable::instance();
    // The caller receives a counted reference and releases it like any other, although the table
    // itself lasts as long as the process.
    instance.AddRef();
    *table = &instance;
    return S_OK;
}
