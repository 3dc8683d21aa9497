/*
 * Copies COM data objects by saving the source into a memory stream and loading another object of
 * the same class from it. StreamPersistence hides which of the two persistence interfaces an
 * object has, and copyThroughStream does the transfer for both copy functions. SingleTraceDocument
 * builds a new document from such copies, while MarkSaved uses the same save only for its effect
 * on the modified flag.
 */
#include "app/Duve/core/ObjectCopy.h"

#include "platform/server/ObjectCalls.h"
#include "platform/com/ByteCountingStream.h"
#include "platform/com/MemoryStream.h"

using object_calls::Create;
using object_calls::Query;

namespace {

// The stream persistence of an object: IPersistStream, else IPersistStreamInit.
struct StreamPersistence {
    // Must stay declared before `init`: members are initialized in declaration order, and the
    // initializer of `init` reads `stream`. Exactly one of the two is set once construction
    // succeeds.
    ComPtr<IPersistStream> stream;
    ComPtr<IPersistStreamInit> init;

    explicit StreamPersistence(IUnknown* object)
        : stream(Query<IPersistStream>(object)), init(stream ? nullptr : Query<IPersistStreamInit>(object))
    {
        if (!stream && !init)
            throwIfFailed(E_POINTER);
    }
    CLSID classId() const
    {
        CLSID clsid{};
        throwIfFailed(stream ? stream->GetClassID(&clsid) : init->GetClassID(&clsid));
        return clsid;
    }
    void save(IStream* to, BOOL clearDirty = FALSE) const
    {
        throwIfFailed(stream ? stream->Save(to, clearDirty) : init->Save(to, clearDirty));
    }
    void load(IStream* from) const { throwIfFailed(stream ? stream->Load(from) : init->Load(from)); }
};

} // namespace

namespace {

// Saves the source into a new memory stream and loads `into` from it.
void copyThroughStream(const StreamPersistence& from, IUnknown* into)
{
    const CLSID clsid = from.classId();
    ComPtr<IStream> stream;
    throwIfFailed(CreateStreamOnHGlobal(nullptr, TRUE, stream.put()));
    from.save(stream.get());
    LARGE_INTEGER start{};
    // Saving leaves the stream position at the end, so without this the load would find no data.
    throwIfFailed(stream->Seek(start, STREAM_SEEK_SET, nullptr));
    const StreamPersistence to(into);
    // Checked before the load, so an existing destination of another class is refused without
    // being changed.
    if (to.classId() != clsid)
        throwIfFailed(E_UNEXPECTED);
    to.load(stream.get());
}

} // namespace

ComPtr<IUnknown> CopyDataObject(IUnknown* source)
{
    const StreamPersistence from(source);
    ComPtr<IUnknown> copy = Create<IUnknown>(from.classId());
    copyThroughStream(from, copy.get());
    return copy;
}

void CloneObjectThroughStream(IUnknown* source, ComPtr<ITrace>& destination, IUnknown* outer, DWORD context)
{
    const StreamPersistence from(source);
    // `outer` and `context` matter only here. If the copy fails later, the destination keeps the
    // newly created object.
    if (!destination)
        throwIfFailed(CoCreateInstance(from.classId(), outer, context, uuidof<ITrace>(), destination.putVoid()));
    copyThroughStream(from, destination.get());
}

ComPtr<ITraceStore> SingleTraceDocument(IFiber* fiber, ITrace* trace)
{
    auto fiberCopy = CopyDataObject(fiber).as<IFiber>();
    ComPtr<ITrace> traceCopy;
    CloneObjectThroughStream(trace, traceCopy);
    if (!fiberCopy)
        throwIfFailed(E_POINTER);
    auto traces = Create<ITraceCollection>(CLSID_TraceCollection);
    auto fibers = Create<IFiberCollection>(CLSID_FiberCollection);
    auto document = Create<ITraceStore>(CLSID_TraceStore);
    throwIfFailed(document->put_Fibers(fibers.get()), document.get());
    throwIfFailed(fibers->Add(fiberCopy.get()), fibers.get());
    // Replaces the traces that came with the fibre's copy by the new collection, which receives
    // the one copied trace.
    throwIfFailed(fiberCopy->put_Traces(traces.get()), fiberCopy.get());
    throwIfFailed(traces->Add(traceCopy.get()), traces.get());
    return document;
}

void MarkSaved(IUnknown* object)
{
    // The save is made only for its TRUE argument, which asks the object to clear its modified
    // flag; the count is not read.
    ByteCountingStream counter;
    StreamPersistence(object).save(&counter, TRUE);
}
