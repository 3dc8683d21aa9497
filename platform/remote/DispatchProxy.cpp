/*
 * Turns a client's COM calls into request frames, sends them on the proxy's single channel and
 * unpacks the answers. connect must succeed before a request can reach the publisher. Requests
 * pass through call, which reports a lost connection as RPC_E_DISCONNECTED; an answer that cannot
 * be read is reported the same way. Otherwise the publisher's own code comes back. Events do not
 * use this channel: FindConnectionPoint hands out objects that open their own.
 */
#include "platform/remote/DispatchProxy.h"

#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"
#include "platform/remote/DispatchMessages.h"
#include "platform/remote/RemoteConnectionPoint.h"

namespace remote {

HRESULT DispatchProxy::connect(std::u16string runningName, Channel channel, EventPoster poster)
{
    const HRESULT hr = greetPublisher(channel, runningName);
    if (FAILED(hr))
        return hr;
    // Stored only after the greeting succeeds; on failure the channel passed in closes and the
    // members stay as they were.
    m_runningName = std::move(runningName);
    m_channel = std::move(channel);
    m_poster = std::move(poster);
    return S_OK;
}

HRESULT DispatchProxy::call(const WireWriter& request, std::vector<std::uint8_t>& answer)
{
    // Held from send to receive: requests carry no number, so a second thread's request in between
    // could take this one's answer. A slow member therefore holds up the proxy's other requests.
    std::lock_guard lock(m_callMutex);
    if (!m_channel.send(request.bytes()) || !m_channel.receive(answer))
        return RPC_E_DISCONNECTED;
    return S_OK;
}

HRESULT DispatchProxy::GetTypeInfoCount(UINT* count)
{
    if (!count)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT DispatchProxy::GetTypeInfo(UINT, LCID, ITypeInfo** typeInfo)
{
    if (typeInfo)
        *typeInfo = nullptr;
    return E_NOTIMPL;
}

HRESULT DispatchProxy::GetIDsOfNames(REFIID, LPOLESTR*, UINT count, LCID, DISPID* dispids)
{
    for (UINT i = 0; dispids && i < count; ++i)
        dispids[i] = DISPID_UNKNOWN;
    return E_NOTIMPL;
}

HRESULT DispatchProxy::Invoke(DISPID dispid, REFIID riid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
    EXCEPINFO* excepInfo, UINT* argError)
{
    if (riid != IID_NULL)
        return DISP_E_UNKNOWNINTERFACE;
    if (result)
        VariantInit(result);
    WireWriter request;
    request.u8(std::uint8_t(Request::Invoke));
    request.i32(dispid);
    request.u16(flags);
    HRESULT hr = writeArguments(request, params);
    if (FAILED(hr))
        return hr;
    std::vector<std::uint8_t> answer;
    hr = call(request, answer);
    if (FAILED(hr))
        return hr;
    WireReader in(answer);
    std::int32_t code = 0;
    VARIANT value;
    VariantInit(&value);
    EXCEPINFO exception {};
    std::uint32_t badArgument = 0;
    // All four fields are expected whatever the code is, so a failing call's answer must carry
    // them too.
    const bool good = in.i32(code) && in.variant(value) && readException(in, exception) && in.u32(badArgument);
    // value owns what was read until it is handed over below, so it is freed here when nobody will
    // take it, even if the answer broke off later.
    if (!good || !result)
        VariantClear(&value);
    if (!good || !excepInfo)
        clearException(exception);
    if (!good)
        return RPC_E_DISCONNECTED;
    // The plain copy hands over ownership: the caller clears the result, and value must not be
    // cleared after this.
    if (result)
        *result = value;
    if (excepInfo)
        *excepInfo = exception;
    if (argError)
        *argError = badArgument;
    return code;
}

HRESULT DispatchProxy::EnumConnectionPoints(IEnumConnectionPoints** points)
{
    if (points)
        *points = nullptr;
    return E_NOTIMPL;
}

HRESULT DispatchProxy::FindConnectionPoint(REFIID riid, IConnectionPoint** point)
{
    if (!point)
        return E_POINTER;
    // Each call makes a new point with its own subscriptions, so Unadvise must go to the point
    // that gave the cookie. No request is sent here; a refused interface shows only at Advise.
    auto made = ComObject<RemoteConnectionPoint>::make();
    made->setUp(this, m_runningName, riid, m_poster);
    *point = made.detach();
    return S_OK;
}

HRESULT DispatchProxy::get_InstrumentState(EInstrumentState* pVal)
{
    if (!pVal)
        return E_POINTER;
    WireWriter request;
    request.u8(std::uint8_t(Request::State));
    std::vector<std::uint8_t> answer;
    HRESULT hr = call(request, answer);
    if (FAILED(hr))
        return hr;
    WireReader in(answer);
    std::int32_t code = 0;
    std::int32_t state = 0;
    if (!in.i32(code) || !in.i32(state))
        return RPC_E_DISCONNECTED;
    *pVal = EInstrumentState(state);
    return code;
}

HRESULT DispatchProxy::get_InstrumentStateDescription(BSTR* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = nullptr;
    WireWriter request;
    request.u8(std::uint8_t(Request::StateText));
    std::vector<std::uint8_t> answer;
    HRESULT hr = call(request, answer);
    if (FAILED(hr))
        return hr;
    WireReader in(answer);
    std::int32_t code = 0;
    if (!in.i32(code) || !in.bstr(*pVal))
        return RPC_E_DISCONNECTED;
    return code;
}

HRESULT DispatchProxy::RestoreDefaultConfig()
{
    return E_NOTIMPL;
}

HRESULT DispatchProxy::describe()
{
    // Held across the round trip, so threads asking together send one request. call takes
    // m_callMutex inside this lock; taking the two in the other order elsewhere could deadlock.
    std::lock_guard lock(objectLock());
    if (m_described)
        return S_OK;
    WireWriter request;
    request.u8(std::uint8_t(Request::Describe));
    std::vector<std::uint8_t> answer;
    HRESULT hr = call(request, answer);
    if (FAILED(hr))
        return hr;
    WireReader in(answer);
    std::int32_t code = 0;
    if (!in.i32(code) || !in.text(m_description.description) || !in.i32(m_description.modelNumber)
        || !in.i32(m_description.identifier))
        return RPC_E_DISCONNECTED;
    // Only a success is cached; after a failure code the next getter asks again.
    m_described = SUCCEEDED(code);
    return code;
}

HRESULT DispatchProxy::get_RunningName(BSTR* pVal)
{
    // Answered from the name stored by connect, without a request, so it works even after the
    // publisher has gone.
    if (!pVal)
        return E_POINTER;
    *pVal = Bstr(std::u16string_view(m_runningName)).detach();
    return S_OK;
}

HRESULT DispatchProxy::get_Description(BSTR* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = nullptr;
    const HRESULT hr = describe();
    if (FAILED(hr))
        return hr;
    *pVal = Bstr(std::u16string_view(m_description.description)).detach();
    return S_OK;
}

HRESULT DispatchProxy::get_ModelNumber(LONG* pVal)
{
    if (!pVal)
        return E_POINTER;
    const HRESULT hr = describe();
    *pVal = SUCCEEDED(hr) ? m_description.modelNumber : 0;
    return hr;
}

HRESULT DispatchProxy::get_Identifier(LONG* pVal)
{
    if (!pVal)
        return E_POINTER;
    const HRESULT hr = describe();
    *pVal = SUCCEEDED(hr) ? m_description.identifier : 0;
    return hr;
}

} // namespace remote
