/*
 * Writes an interface to a stream and reads it back, either through the object's own IMarshal or
 * as a raw pointer valid in this process. Both forms share a header, whose kind tells the reading
 * side which path to take. The in-process form leaves one reference with the stream, which
 * unmarshalling or CoReleaseMarshalData later gives back. Readers consume the stream strictly in
 * the order it was written, so it must stand at the header when they start.
 */
#include "platform/server/ComApi.h"
#include "platform/com/FreeThreadedMarshaler.h"

#include <cstdint>
#include <cstring>
#include <unistd.h>

// The marshalled form starts with a header of our own: "MEOW", the kind and the IID. A custom
// kind follows with the CLSID of the unmarshal class, then whatever that class's
// MarshalInterface wrote; the in-process kind with the flags, the process id and the pointer.

namespace {

constexpr DWORD kSignature = 0x574F454D;

enum Kind : DWORD { kCustom = 1, kInProcess = 2 };

// Copied to the stream byte for byte, so the order and size of the fields are the format. Changing
// them breaks data already marshalled.
struct Header {
    DWORD signature = kSignature;
    DWORD kind = kCustom;
    IID iid;
};

// Also copied as raw bytes. The reserved field fills the gap before the 64-bit members, so no
// indeterminate padding reaches the stream.
struct InProcessPart {
    DWORD flags = MSHLFLAGS_NORMAL;
    DWORD reserved = 0;
    std::uint64_t process = 0;
    std::uint64_t pointer = 0;
};

// With 32-bit DWORDs the header takes 4 + 4 + 16 = 24 bytes, so this is 40 and the in-process size
// is 24 + 24 = 48.
constexpr ULONG kCustomSize = sizeof(Header) + sizeof(CLSID);
constexpr ULONG kInProcessSize = sizeof(Header) + sizeof(InProcessPart);

HRESULT writeBytes(IStream* stream, const void* data, ULONG size)
{
    ULONG written = 0;
    HRESULT hr = stream->Write(data, size, &written);
    if (FAILED(hr))
        return hr;
    // A stream may report success after a partial write, so the count decides as well.
    return written == size ? S_OK : STG_E_MEDIUMFULL;
}

HRESULT readBytes(IStream* stream, void* data, ULONG size)
{
    ULONG read = 0;
    HRESULT hr = stream->Read(data, size, &read);
    if (FAILED(hr))
        return hr;
    // Reading past the end can also succeed with fewer bytes; truncated data is treated as an
    // invalid reference.
    return read == size ? S_OK : RPC_E_INVALID_OBJREF;
}

HRESULT readHeader(IStream* stream, Header& header)
{
    if (!stream)
        return E_INVALIDARG;
    if (HRESULT hr = readBytes(stream, &header, sizeof header); FAILED(hr))
        return hr;
    // Checking the kind here lets the callers treat everything that is not custom as in-process.
    if (header.signature != kSignature || (header.kind != kCustom && header.kind != kInProcess))
        return RPC_E_INVALID_OBJREF;
    return S_OK;
}

HRESULT readInProcessPart(IStream* stream, InProcessPart& part)
{
    if (HRESULT hr = readBytes(stream, &part, sizeof part); FAILED(hr))
        return hr;
    // The pointer means something only in the process that wrote it. A forked child has another
    // process id and is refused too.
    if (part.process != static_cast<std::uint64_t>(::getpid()) || part.pointer == 0)
        return CO_E_OBJNOTCONNECTED;
    return S_OK;
}

IUnknown* pointerOf(const InProcessPart& part)
{
    return reinterpret_cast<IUnknown*>(static_cast<std::uintptr_t>(part.pointer));
}

// Reads the CLSID and makes the object that understands the data after it, leaving the stream at
// the first byte of that data. An empty result comes with the reason in hr.
ComPtr<IMarshal> unmarshalerOf(IStream* stream, HRESULT& hr)
{
    CLSID clsid;
    ComPtr<IMarshal> marshal;
    hr = readBytes(stream, &clsid, sizeof clsid);
    if (FAILED(hr))
        return marshal;
    // The free-threaded marshaler is part of the runtime, not a registered class.
    if (clsid == CLSID_InProcFreeMarshaler) {
        ComPtr<IUnknown> inner;
        hr = CoCreateFreeThreadedMarshaler(nullptr, inner.put());
        if (SUCCEEDED(hr))
            hr = inner->QueryInterface(IID_IMarshal, marshal.putVoid());
        return marshal;
    }
    hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IMarshal, marshal.putVoid());
    return marshal;
}

// Puts the stream back where it was when a marshalling step fails half-way.
void rewind(IStream* stream, ULARGE_INTEGER position)
{
    LARGE_INTEGER move;
    move.QuadPart = static_cast<LONGLONG>(position.QuadPart);
    // Only the position moves back; bytes already written stay until something overwrites them.
    stream->Seek(move, STREAM_SEEK_SET, nullptr);
}

HRESULT marshalCustom(IStream* stream, IMarshal* marshal, REFIID riid, void* pv, DWORD destContext,
    void* destContextData, DWORD flags)
{
    Header header{kSignature, kCustom, riid};
    CLSID clsid;
    // Asked before anything is written, since the CLSID must precede the object's own data and a
    // refusal here costs no stream output.
    HRESULT hr = marshal->GetUnmarshalClass(riid, pv, destContext, destContextData, flags, &clsid);
    if (SUCCEEDED(hr))
        hr = writeBytes(stream, &header, sizeof header);
    if (SUCCEEDED(hr))
        hr = writeBytes(stream, &clsid, sizeof clsid);
    if (SUCCEEDED(hr))
        hr = marshal->MarshalInterface(stream, riid, pv, destContext, destContextData, flags);
    return hr;
}

HRESULT marshalInProcess(IStream* stream, REFIID riid, IUnknown* object, DWORD flags)
{
    // Holds the requested interface itself, not the pointer passed in, because its address goes
    // into the stream. Until both writes succeed this reference is local, so each early failure
    // releases it.
    ComPtr<IUnknown> held;
    if (HRESULT hr = object->QueryInterface(riid, held.putVoid()); FAILED(hr))
        return hr;
    Header header{kSignature, kInProcess, riid};
    InProcessPart part{flags, 0, static_cast<std::uint64_t>(::getpid()),
        static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(held.get()))};
    HRESULT hr = writeBytes(stream, &header, sizeof header);
    if (SUCCEEDED(hr))
        hr = writeBytes(stream, &part, sizeof part);
    if (SUCCEEDED(hr))
        held.detach(); // the stream's reference, given back by unmarshalling or CoReleaseMarshalData
    return hr;
}

} // namespace

HRESULT CoGetMarshalSizeMax(ULONG* size, REFIID riid, IUnknown* object, DWORD destContext, void* destContextData,
    DWORD flags)
{
    if (!size || !object)
        return E_INVALIDARG;
    *size = 0;
    // The same test as in CoMarshalInterface, so the size is given for the form that will really
    // be written.
    auto marshal = comQuery<IMarshal>(object);
    if (!marshal) {
        *size = kInProcessSize;
        return S_OK;
    }
    DWORD objectSize = 0;
    HRESULT hr = marshal->GetMarshalSizeMax(riid, object, destContext, destContextData, flags, &objectSize);
    if (SUCCEEDED(hr))
        *size = kCustomSize + objectSize;
    return hr;
}

HRESULT CoMarshalInterface(IStream* stream, REFIID riid, IUnknown* object, DWORD destContext, void* destContextData,
    DWORD flags)
{
    if (!stream || !object)
        return E_INVALIDARG;
    // The starting position is taken before any write, because a failure in the object's own
    // MarshalInterface may come after the header and CLSID are out.
    ULARGE_INTEGER start{};
    LARGE_INTEGER zero{};
    if (HRESULT hr = stream->Seek(zero, STREAM_SEEK_CUR, &start); FAILED(hr))
        return hr;
    auto marshal = comQuery<IMarshal>(object);
    HRESULT hr = marshal ? marshalCustom(stream, marshal, riid, object, destContext, destContextData, flags)
                         : marshalInProcess(stream, riid, object, flags);
    if (FAILED(hr))
        rewind(stream, start);
    return hr;
}

HRESULT CoUnmarshalInterface(IStream* stream, REFIID riid, void** ppv)
{
    if (!ppv)
        return E_INVALIDARG;
    *ppv = nullptr;
    Header header;
    if (HRESULT hr = readHeader(stream, header); FAILED(hr))
        return hr;
    // IID_NULL falls back to the interface recorded in the header, which stays alive for the rest
    // of the call.
    REFIID wanted = riid == IID_NULL ? header.iid : riid;
    if (header.kind == kCustom) {
        HRESULT hr;
        auto marshal = unmarshalerOf(stream, hr);
        return marshal ? marshal->UnmarshalInterface(stream, wanted, ppv) : hr;
    }
    InProcessPart part;
    if (HRESULT hr = readInProcessPart(stream, part); FAILED(hr))
        return hr;
    IUnknown* object = pointerOf(part);
    // The query must come before the release, as the stream's reference may be the last one. With
    // one owner, marshalling raises the count from 1 to 2, the query makes it 3 and the release
    // brings it back to 2: the owner and the new caller.
    HRESULT hr = object->QueryInterface(wanted, ppv);
    // Normal data is good for one unmarshalling, and its reference goes even if the query failed.
    // Table data keeps its reference so that it can be unmarshalled again, until
    // CoReleaseMarshalData.
    if (part.flags == MSHLFLAGS_NORMAL)
        object->Release();
    return hr;
}

HRESULT CoReleaseMarshalData(IStream* stream)
{
    Header header;
    if (HRESULT hr = readHeader(stream, header); FAILED(hr))
        return hr;
    if (header.kind == kCustom) {
        HRESULT hr;
        auto marshal = unmarshalerOf(stream, hr);
        return marshal ? marshal->ReleaseMarshalData(stream) : hr;
    }
    InProcessPart part;
    if (HRESULT hr = readInProcessPart(stream, part); FAILED(hr))
        return hr;
    // Gives back the stream's reference whatever the flags. Normal data that was already
    // unmarshalled has none left, so it must not be passed here.
    pointerOf(part)->Release();
    return S_OK;
}
