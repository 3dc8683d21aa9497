/*
 * Passes an interface pointer through a stream as a small packet, for use within one process.
 * MarshalInterface writes the flags and the raw pointer; UnmarshalInterface or ReleaseMarshalData
 * later reads them back through readPacket. The marshaler keeps no state of its own: the reference
 * that holds the object alive in between belongs to the packet, and the flags in it decide who
 * gives it up. Reading starts at the stream's current position, so the caller must first seek back
 * to where the packet begins.
 */
#include "platform/com/FreeThreadedMarshaler.h"

#include <cstdint>
#include <cstring>

namespace {

// 4 + 8 = 12 bytes. The fields are copied one by one, not as a Packet, whose padding would make it
// larger on a 64-bit build.
constexpr DWORD kMarshalSize = sizeof(DWORD) + sizeof(std::uint64_t);

// A raw pointer means nothing in another process, so the sending methods refuse these contexts.
bool leavesTheProcess(DWORD context)
{
    return context == MSHCTX_LOCAL || context == MSHCTX_NOSHAREDMEM || context == MSHCTX_DIFFERENTMACHINE;
}

// The marshal data: flags, then the pointer.
struct Packet {
    DWORD flags = 0;
    IUnknown* pointer = nullptr;
};

HRESULT readPacket(IStream* stream, Packet& packet)
{
    if (!stream)
        return E_INVALIDARG;
    BYTE bytes[kMarshalSize];
    ULONG read = 0;
    HRESULT hr = stream->Read(bytes, kMarshalSize, &read);
    if (FAILED(hr))
        return hr;
    // A read that meets the end early answers S_FALSE, which FAILED does not catch, so the count
    // is checked as well.
    if (read != kMarshalSize)
        return STG_E_READFAULT;
    std::uint64_t address = 0;
    std::memcpy(&packet.flags, bytes, sizeof(DWORD));
    std::memcpy(&address, bytes + sizeof(DWORD), sizeof address);
    packet.pointer = reinterpret_cast<IUnknown*>(static_cast<std::uintptr_t>(address));
    // A null pointer is refused here, so callers may use packet.pointer without a test of their
    // own.
    return packet.pointer ? S_OK : E_UNEXPECTED;
}

// A normal or table-strong transfer holds a reference on the object until it is unmarshalled
// or its data is released; a table-weak one holds none.
bool holdsReference(DWORD flags)
{
    return flags != MSHLFLAGS_TABLEWEAK;
}

} // namespace

HRESULT FreeThreadedMarshaler::GetUnmarshalClass(REFIID, void*, DWORD destContext, void*, DWORD, CLSID* clsid)
{
    if (!clsid)
        return E_POINTER;
    if (leavesTheProcess(destContext))
        return E_NOTIMPL;
    *clsid = CLSID_InProcFreeMarshaler;
    return S_OK;
}

HRESULT FreeThreadedMarshaler::GetMarshalSizeMax(REFIID, void*, DWORD destContext, void*, DWORD, DWORD* size)
{
    if (!size)
        return E_POINTER;
    if (leavesTheProcess(destContext))
        return E_NOTIMPL;
    *size = kMarshalSize;
    return S_OK;
}

HRESULT FreeThreadedMarshaler::MarshalInterface(IStream* stream, REFIID riid, void* pv, DWORD destContext, void*, DWORD flags)
{
    if (!stream || !pv)
        return E_INVALIDARG;
    if (leavesTheProcess(destContext))
        return E_NOTIMPL;
    IUnknown* answer = nullptr;
    // QueryInterface both finds the requested interface and adds the reference that the packet
    // will carry.
    if (HRESULT hr = static_cast<IUnknown*>(pv)->QueryInterface(riid, reinterpret_cast<void**>(&answer)); FAILED(hr))
        return hr;
    BYTE bytes[kMarshalSize];
    const auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(answer));
    std::memcpy(bytes, &flags, sizeof(DWORD));
    std::memcpy(bytes + sizeof(DWORD), &address, sizeof address);
    HRESULT hr = stream->Write(bytes, kMarshalSize, nullptr);
    // Gives the reference back if no packet was stored or if the transfer is table-weak. A
    // table-weak packet therefore does not keep its object alive; someone else must until it is
    // read.
    if (FAILED(hr) || !holdsReference(flags))
        answer->Release();
    return FAILED(hr) ? hr : S_OK;
}

HRESULT FreeThreadedMarshaler::UnmarshalInterface(IStream* stream, REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    Packet packet;
    if (HRESULT hr = readPacket(stream, packet); FAILED(hr))
        return hr;
    // Must come before the Release below: the packet's reference may be the last one, and the
    // caller's new one has to exist first.
    HRESULT hr = packet.pointer->QueryInterface(riid, ppv);
    // A normal packet is used up by one unmarshalling, even when the interface was not found. A
    // table-strong one keeps its reference for further reads until ReleaseMarshalData.
    if (packet.flags == MSHLFLAGS_NORMAL)
        packet.pointer->Release();
    return hr;
}

// Ends a packet that will not be unmarshalled, or a table-strong one that is no longer needed.
HRESULT FreeThreadedMarshaler::ReleaseMarshalData(IStream* stream)
{
    Packet packet;
    if (HRESULT hr = readPacket(stream, packet); FAILED(hr))
        return hr;
    if (holdsReference(packet.flags))
        packet.pointer->Release();
    return S_OK;
}

HRESULT FreeThreadedMarshaler::DisconnectObject(DWORD)
{
    // There is no connection to cut, since receivers hold the object's own pointer.
    return S_OK;
}

HRESULT CoCreateFreeThreadedMarshaler(IUnknown* outer, IUnknown** marshalerInner)
{
    if (!marshalerInner)
        return E_INVALIDARG;
    return ComObject<FreeThreadedMarshaler>::createInstance(outer, IID_IUnknown, reinterpret_cast<void**>(marshalerInner));
}
