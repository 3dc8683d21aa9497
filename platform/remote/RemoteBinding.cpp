/*
 * Parses a display name into a moniker and looks for the object it names, first in this process's
 * running object table and then on the socket its running name leads to. A local object is
 * returned directly; a remote one is reached through a DispatchProxy, which lives on through the
 * interface handed to the caller. The moniker's own display name, not the caller's spelling, picks
 * the socket.
 */
#include "platform/remote/RemoteBinding.h"

#include "platform/com/TaskMemory.h"
#include "platform/moniker/MonikerApi.h"

namespace remote {

namespace {

HRESULT parse(LPCOLESTR displayName, ComPtr<IBindCtx>& context, ComPtr<IMoniker>& moniker)
{
    if (!displayName)
        return E_POINTER;
    HRESULT hr = CreateBindCtx(0, context.put());
    if (FAILED(hr))
        return hr;
    ULONG eaten = 0;
    return MkParseDisplayName(context.get(), displayName, &eaten, moniker.put());
}

HRESULT nameOf(IMoniker* moniker, std::u16string& runningName)
{
    LPOLESTR text = nullptr;
    const HRESULT hr = moniker->GetDisplayName(nullptr, nullptr, &text);
    if (FAILED(hr))
        return hr;
    runningName = text ? text : u"";
    // GetDisplayName allocates the text with the task allocator and leaves freeing it to its
    // caller.
    CoTaskMemFree(text);
    return S_OK;
}

} // namespace

HRESULT runningNameOf(LPCOLESTR displayName, std::u16string& runningName)
{
    ComPtr<IBindCtx> context;
    ComPtr<IMoniker> moniker;
    const HRESULT hr = parse(displayName, context, moniker);
    return FAILED(hr) ? hr : nameOf(moniker.get(), runningName);
}

HRESULT BindRunningObject(LPCOLESTR displayName, REFIID riid, void** result, EventPoster poster)
{
    if (!result)
        return E_POINTER;
    *result = nullptr;
    ComPtr<IBindCtx> context;
    ComPtr<IMoniker> moniker;
    HRESULT hr = parse(displayName, context, moniker);
    if (FAILED(hr))
        return hr;
    ComPtr<IRunningObjectTable> table;
    ComPtr<IUnknown> running;
    // An object found here ends the search even if it lacks riid, and poster then goes unused.
    if (SUCCEEDED(GetRunningObjectTable(0, table.put())) && SUCCEEDED(table->GetObject(moniker.get(), running.put())))
        return running->QueryInterface(riid, result);
    std::u16string runningName;
    hr = nameOf(moniker.get(), runningName);
    if (FAILED(hr))
        return hr;
    Channel channel;
    hr = Channel::connect(runningName, channel);
    if (FAILED(hr))
        return hr;
    auto proxy = ComObject<DispatchProxy>::make();
    hr = proxy->connect(runningName, std::move(channel), std::move(poster));
    return FAILED(hr) ? hr : proxy->QueryInterface(riid, result);
}

} // namespace remote
