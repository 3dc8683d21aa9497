/*
 * Clones COM objects by saving the source to a memory stream and loading it into a destination of
 * the same class. The public copy functions share one path, which picks the persistence interface,
 * creates the destination if needed, then saves, rewinds and loads. Clearing the modified state
 * uses a save as well, but keeps no copy.
 */
#include "files/TraceTranscoder/ObjectCopy.h"

#include "platform/com/ByteCountingStream.h"
#include "platform/com/ComError.h"
#include "platform/com/MemoryStream.h"
#include "platform/server/ComApi.h"

namespace transcoder {
namespace {

template <class I>
void createOfClass(REFCLSID clsid, ComPtr<I>& destination, IUnknown* outer, DWORD classContext)
{
    const HRESULT hr = CoCreateInstance(clsid, outer, classContext, uuidof<I>(), destination.putVoid());
    if (FAILED(hr))
        throwCreationError(clsid, hr);
}

// Persist is IPersistStreamInit or IPersistStream: the two share the calls used here.
template <class Persist, class I>
void copyThrough(Persist* source, ComPtr<I>& destination, IUnknown* outer, DWORD classContext)
{
    CLSID clsid {};
    throwIfFailed(source->GetClassID(&clsid), source);
    // An object created here stays in the caller's pointer even if a later step throws.
    if (!destination)
        createOfClass(clsid, destination, outer, classContext);

    ComPtr<IStream> stream;
    // TRUE frees the memory with the stream's last release.
    throwIfFailed(CreateStreamOnHGlobal(nullptr, TRUE, stream.put()));
    throwIfFailed(source->Save(stream.get(), FALSE), source);
    LARGE_INTEGER start {};
    // Saving leaves the position at the end, so without the rewind the load would find no data.
    throwIfFailed(stream->Seek(start, STREAM_SEEK_SET, nullptr), stream.get());

    ComPtr<Persist> target = destination.template as<Persist>();
    if (!target)
        throw ComError(E_UNEXPECTED);
    CLSID targetClass {};
    throwIfFailed(target->GetClassID(&targetClass), target.get());
    // Save puts no class identifier in the stream, so a mismatch must be caught here, before
    // another class reads the bytes.
    if (targetClass != clsid)
        throw ComError(E_UNEXPECTED);
    throwIfFailed(target->Load(stream.get()), target.get());
}

template <class I>
void copyObject(I* source, ComPtr<I>& destination, IUnknown* outer, DWORD classContext)
{
    if (!source)
        throw ComError(E_POINTER);
    ComPtr<IPersistStreamInit> init;
    const HRESULT hr = source->QueryInterface(uuidof<IPersistStreamInit>(), init.putVoid());
    // Only a missing interface leads on to IPersistStream; other failures are raised.
    if (FAILED(hr) && hr != E_NOINTERFACE)
        throw ComError(hr);
    if (init) {
        copyThrough(init.get(), destination, outer, classContext);
        return;
    }
    auto stream = comQuery<IPersistStream>(source);
    if (!stream)
        throw ComError(E_POINTER);
    copyThrough(stream.get(), destination, outer, classContext);
}

} // namespace

void CopyFiber(IFiber* source, ComPtr<IFiber>& destination, IUnknown* outer, DWORD classContext)
{
    copyObject(source, destination, outer, classContext);
}

void CopyTrace(ITrace* source, ComPtr<ITrace>& destination, IUnknown* outer, DWORD classContext)
{
    copyObject(source, destination, outer, classContext);
}

ComPtr<ITraceStore> CopyDocument(ITraceStore* source)
{
    ComPtr<ITraceStore> copy;
    copyObject(source, copy, nullptr, CLSCTX_ALL);
    return copy;
}

void clearModified(IUnknown* object)
{
    auto persist = comQuery<IPersistStreamInit>(object);
    if (!persist)
        return;
    // The save is run for its TRUE argument, which asks the object to clear its modified flag; the
    // byte count is not used.
    ByteCountingStream counter;
    throwIfFailed(persist->Save(&counter, TRUE), persist.get());
}

} // namespace transcoder
