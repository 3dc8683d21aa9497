#pragma once
// What the members of the remote module class share: the interface each table row reports under,
// the conversions of replies into results, and the member shapes that are templates.

#include "modules/ModuleOrcaD/MemberSupport.h"
#include "modules/ModuleOrcaDRapi/CModuleOrcaDRapi.h"
#include "modules/ModuleOrcaDRapi/RapiEntryPoints.h"

namespace module_orcad {

namespace rapi_member {

// The interface an error object of the row names.
const IID& interfaceOf(rapi::Op op);
// Whether the row turns a reply of that result into the member's result.
bool converts(rapi::Op op, HRESULT result);
// A received flag: true when its byte is non-zero; no reply reads as false.
VARIANT_BOOL flagOf(const rapi::Bytes& bytes);
std::int64_t firstInteger(const rapi::WireLayout& layout, const rapi::Bytes& bytes);
// An array for the caller of the values as their wire type reads them.
SAFEARRAY* arrayOf(rapi::WireType type, const std::vector<rapi::WireValue>& values);
// The four numbers of an FPGA version reply in the format, as hexadecimal.
std::string fpgaText(const char* format, const rapi::Bytes& bytes);

// The requests of one value.
inline rapi::Bytes flagBytes(VARIANT_BOOL value)
{
    return rapi::bytesOf(rapi::WireType::Flag, std::int64_t {value});
}

inline rapi::Bytes i32Bytes(LONG value)
{
    return rapi::bytesOf(rapi::WireType::I32, std::int64_t {value});
}

inline rapi::Bytes f64Bytes(double value)
{
    return rapi::bytesOf(rapi::WireType::F64, value);
}

} // namespace rapi_member

template <class T>
HRESULT CModuleOrcaDRapi::straightGet(rapi::Op op, T* result, rapi::Bytes request)
{
    const IID& iid = rapi_member::interfaceOf(op);
    if (!result)
        return reportError(iid, E_POINTER);
    return frame(iid, [&] {
        const auto reply = invoke(op, request);
        rapi::copyInto(*result, reply.bytes);
        raiseIfFailed(reply);
        return reply.result;
    });
}

template <class T>
HRESULT CModuleOrcaDRapi::valueGet(rapi::Op op, T* result, rapi::Bytes request)
{
    const IID& iid = rapi_member::interfaceOf(op);
    if (!result)
        return reportError(iid, E_POINTER);
    return frame(iid, [&] {
        const auto reply = invokeOrRaise(op, request);
        if (!rapi_member::converts(op, reply.result))
            return reply.result;
        const auto value = rapi::decode(rapi::operation(op).reply, reply.bytes)[0];
        if constexpr (std::is_floating_point_v<T>)
            *result = static_cast<T>(rapi::asDouble(value));
        else
            *result = static_cast<T>(rapi::asInteger(value));
        return reply.result;
    });
}

template <class T>
HRESULT CModuleOrcaDRapi::definedGet(REFIID iid, T* result, T value)
{
    if (!result)
        return reportError(iid, E_POINTER);
    return frame(iid, [&] { *result = value; });
}

} // namespace module_orcad
