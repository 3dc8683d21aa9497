/*
 * Tests the free-threaded marshaler alone and aggregated into an object, with object identity and
 * reference counts as evidence. In a transfer the marshal data goes into a memory stream, the
 * stream is rewound, and the same interface pointer is read back, in one test on another thread.
 * Counter makes its marshaler on demand, and Holder adds a second level by aggregating a Counter.
 * The flag given when marshaling decides who owns the reference: a normal transfer passes it to
 * the receiver, a table-strong one keeps it with the data until ReleaseMarshalData.
 */
#include "platform/com/FreeThreadedMarshaler.h"
#include "platform/com/MemoryStream.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

struct ICounter : IUnknown {
    static constexpr IID iid = makeGuid("{8C3D0C10-0000-4000-8000-000000000001}");
    virtual HRESULT Increment() = 0;
    virtual LONG value() const = 0;
};

// Creates its free-threaded marshaler on first use, aggregated to its controlling unknown.
class Counter : public ObjectRoot, public ICounter {
public:
    IUnknown* marshaler()
    {
        // The lock joins the test and the creation into one step, so two threads asking at once do
        // not each make a marshaler. The pointer returned is borrowed: m_marshaler keeps the
        // reference.
        ObjectLock::Guard guard(objectLock());
        if (!m_marshaler)
            CoCreateFreeThreadedMarshaler(controllingUnknown(), m_marshaler.put());
        return m_marshaler.get();
    }
    using Interfaces = InterfaceList<ICounter, Delegate<IMarshal, &Counter::marshaler>>;

    HRESULT Increment() override
    {
        // The marshaler hands out the object's own pointer, with no proxy to serialize calls, so
        // the object has to guard its state itself.
        ObjectLock::Guard guard(objectLock());
        ++m_value;
        return S_OK;
    }
    // Reads without the lock; the test that increments calls it after joining the other thread.
    LONG value() const override { return m_value; }

private:
    ComPtr<IUnknown> m_marshaler;
    LONG m_value = 0;
};

// An outer object that aggregates a Counter and exposes everything it has.
class Holder : public ObjectRoot, public IPersist {
public:
    // The inner object's own IUnknown. Both ICounter and IMarshal are answered through it, so a
    // query for IMarshal on a Holder ends in Counter::marshaler().
    ComPtr<IUnknown> m_counter;
    using Interfaces = InterfaceList<IPersist, Delegate<ICounter, &Holder::m_counter>, Delegate<IMarshal, &Holder::m_counter>>;
    // COM requires that an aggregated object is created with a request for IUnknown, the one
    // interface whose reference count stays the inner object's own.
    HRESULT finalConstruct() { return ComObject<Counter>::createInstance(controllingUnknown(), IID_IUnknown, m_counter.putVoid()); }
    void finalRelease() { m_counter = nullptr; }
    HRESULT GetClassID(CLSID* clsid) override
    {
        *clsid = CLSID_NULL;
        return S_OK;
    }
};

// Release returns the count left after it, so the pair gives the present count and leaves it
// unchanged. The number is steady only while no other thread takes or drops a reference; the
// object must not be null.
ULONG referencesOf(IUnknown* object)
{
    object->AddRef();
    return object->Release();
}

LARGE_INTEGER start()
{
    LARGE_INTEGER zero;
    zero.QuadPart = 0;
    return zero;
}

} // namespace

TEST(FreeThreadedMarshaler, AnswersIMarshalForTheObjectItIsAggregatedInto)
{
    auto counter = ComObject<Counter>::make();
    auto marshal = comQuery<IMarshal>(static_cast<ICounter*>(counter.get()));
    ASSERT_TRUE(marshal);
    EXPECT_TRUE(isSameObject(marshal, static_cast<ICounter*>(counter.get()))) << "the marshaler has the object's identity";
    EXPECT_TRUE(comQuery<ICounter>(marshal.get())) << "the marshaler's QueryInterface reaches the object";
}

TEST(FreeThreadedMarshaler, InProcessTransferHandsOverTheSameObjectToAnotherThread)
{
    auto counter = ComObject<Counter>::make();
    ICounter* original = counter.get();
    auto marshal = comQuery<IMarshal>(original);
    // The references held by counter and marshal are part of this baseline, and both are still
    // held at the final comparison.
    const ULONG before = referencesOf(original);

    auto stream = createMemoryStream();
    DWORD size = 0;
    ASSERT_EQ(marshal->GetMarshalSizeMax(ICounter::iid, original, MSHCTX_INPROC, nullptr, MSHLFLAGS_NORMAL, &size), S_OK);
    CLSID unmarshaler{};
    ASSERT_EQ(marshal->GetUnmarshalClass(ICounter::iid, original, MSHCTX_INPROC, nullptr, MSHLFLAGS_NORMAL, &unmarshaler), S_OK);
    EXPECT_EQ(unmarshaler, CLSID_InProcFreeMarshaler);
    ASSERT_EQ(marshal->MarshalInterface(stream, ICounter::iid, original, MSHCTX_INPROC, nullptr, MSHLFLAGS_NORMAL), S_OK);
    EXPECT_EQ(MemoryStream::bytesOf(stream)->size(), size) << "the size asked for is the size written";
    // Writing left the position behind the data, and unmarshaling reads from the current position.
    stream->Seek(start(), STREAM_SEEK_SET, nullptr);

    // A raw pointer, so that the reference handed over is released by hand below and can be
    // counted.
    ICounter* received = nullptr;
    // This marshaler has no outer object, so the data alone must lead to the original. A failed
    // ASSERT leaves just the lambda; received then stays null and the check after the join stops
    // the test.
    std::thread([&] {
        ComPtr<IUnknown> unmarshalerObject;
        ASSERT_EQ(CoCreateFreeThreadedMarshaler(nullptr, unmarshalerObject.put()), S_OK);
        auto reader = comQuery<IMarshal>(unmarshalerObject.get());
        ASSERT_EQ(reader->UnmarshalInterface(stream, ICounter::iid, reinterpret_cast<void**>(&received)), S_OK);
        received->Increment();
    }).join();
    ASSERT_EQ(received, original);
    EXPECT_EQ(counter->value(), 1) << "a change made through one pointer is seen through the other";
    received->Release();
    // Marshaling adds one reference, unmarshaling passes that same one on, and the Release above
    // drops it, which brings the count back to the baseline.
    EXPECT_EQ(referencesOf(original), before) << "a normal transfer hands its reference to the receiver";
}

TEST(FreeThreadedMarshaler, TableStrongDataHoldsItsReferenceUntilReleased)
{
    auto counter = ComObject<Counter>::make();
    ICounter* original = counter.get();
    auto marshal = comQuery<IMarshal>(original);
    const ULONG before = referencesOf(original);
    auto stream = createMemoryStream();
    ASSERT_EQ(marshal->MarshalInterface(stream, ICounter::iid, original, MSHCTX_CROSSCTX, nullptr, MSHLFLAGS_TABLESTRONG), S_OK);
    // The same data is read twice, as table data may be. Each received pointer gives up its own
    // reference at the end of its round, so one extra reference remains: the one that belongs to
    // the data.
    for (int i = 0; i < 2; ++i) {
        stream->Seek(start(), STREAM_SEEK_SET, nullptr);
        ComPtr<ICounter> received;
        ASSERT_EQ(marshal->UnmarshalInterface(stream, ICounter::iid, received.putVoid()), S_OK);
        EXPECT_EQ(received.get(), original);
    }
    EXPECT_EQ(referencesOf(original), before + 1);
    // ReleaseMarshalData also reads the data from the stream, so it needs the rewind too.
    stream->Seek(start(), STREAM_SEEK_SET, nullptr);
    EXPECT_EQ(marshal->ReleaseMarshalData(stream), S_OK);
    EXPECT_EQ(referencesOf(original), before);
}

TEST(FreeThreadedMarshaler, ContextsOutsideTheProcessAreLeftToTheObject)
{
    auto counter = ComObject<Counter>::make();
    auto marshal = comQuery<IMarshal>(static_cast<ICounter*>(counter.get()));
    auto stream = createMemoryStream();
    for (DWORD context : {MSHCTX_LOCAL, MSHCTX_NOSHAREDMEM, MSHCTX_DIFFERENTMACHINE}) {
        CLSID clsid{};
        DWORD size = 0;
        EXPECT_EQ(marshal->GetUnmarshalClass(ICounter::iid, counter.get(), context, nullptr, 0, &clsid), E_NOTIMPL);
        EXPECT_EQ(marshal->GetMarshalSizeMax(ICounter::iid, counter.get(), context, nullptr, 0, &size), E_NOTIMPL);
        EXPECT_EQ(marshal->MarshalInterface(stream, ICounter::iid, counter.get(), context, nullptr, 0), E_NOTIMPL);
    }
    // A refusal must not leave partial data in the stream.
    EXPECT_EQ(MemoryStream::bytesOf(stream)->size(), 0u);
}

TEST(FreeThreadedMarshaler, BadMarshalDataIsRefused)
{
    ComPtr<IUnknown> object;
    ASSERT_EQ(CoCreateFreeThreadedMarshaler(nullptr, object.put()), S_OK);
    auto marshal = comQuery<IMarshal>(object.get());
    const BYTE truncated[] = {0, 0, 0, 0, 1};
    const BYTE nullPointer[12] = {};
    // Starts as a non-null value, so the null found below proves that the failed call cleared it.
    void* answer = reinterpret_cast<void*>(1);
    EXPECT_EQ(marshal->UnmarshalInterface(createMemoryStream(truncated), ICounter::iid, &answer), STG_E_READFAULT);
    EXPECT_EQ(answer, nullptr);
    EXPECT_EQ(marshal->UnmarshalInterface(createMemoryStream(nullPointer), ICounter::iid, &answer), E_UNEXPECTED);
    EXPECT_EQ(marshal->UnmarshalInterface(nullptr, ICounter::iid, &answer), E_INVALIDARG);
    EXPECT_EQ(CoCreateFreeThreadedMarshaler(nullptr, nullptr), E_INVALIDARG);
}

TEST(FreeThreadedMarshaler, AggregatedObjectCreatesItWithTheOuterObjectAsController)
{
    auto holder = ComObject<Holder>::make();
    // The query passes through two levels: Holder delegates IMarshal to its Counter, whose
    // marshaler is created with the Counter's controlling unknown, the Holder. A marshaler tied to
    // the Counter alone would fail the identity check and could not answer IPersist.
    auto marshal = comQuery<IMarshal>(static_cast<IPersist*>(holder.get()));
    ASSERT_TRUE(marshal);
    EXPECT_TRUE(isSameObject(marshal, static_cast<IPersist*>(holder.get())));
    EXPECT_TRUE(comQuery<IPersist>(marshal.get())) << "the marshaler reaches the outer object's interfaces";
}
