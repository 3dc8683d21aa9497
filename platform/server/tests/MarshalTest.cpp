/*
 * Marshals test objects into memory streams and reads them back, covering the ways an object can
 * travel: as a copy made by its own IMarshal, or as the same object within this process. Each test
 * writes with CoMarshalInterface, rewinds, then unmarshals or releases the data. Object identity
 * and the server's DllCanUnloadNow answer show whether a copy was made and who still holds a
 * reference. The last tests feed in altered streams and expect a specific error with no object
 * returned.
 */
#include "ServerTestSupport.h"

#include "platform/com/ComObject.h"
#include "platform/com/FreeThreadedMarshaler.h"
#include "platform/com/MemoryStream.h"

namespace {

using ServerMarshal = ServerTest;

// Marshalling leaves the position behind the data it wrote, so a stream must be rewound before it
// is unmarshalled or released.
void rewind(IStream* stream)
{
    LARGE_INTEGER zero{};
    stream->Seek(zero, STREAM_SEEK_SET, nullptr);
}

// Leaves the stream at its end: a caller that needs the current position must read it first, and
// one that wants to read data must rewind afterwards.
ULONGLONG sizeOf(IStream* stream)
{
    ULARGE_INTEGER end{};
    LARGE_INTEGER zero{};
    stream->Seek(zero, STREAM_SEEK_END, &end);
    return end.QuadPart;
}

TEST_F(ServerMarshal, AnObjectWithIMarshalTravelsByValue)
{
    ASSERT_EQ(call("DllRegisterServer"), S_OK);
    ComPtr<ISnapshot> original;
    ASSERT_EQ(createInstance(CLSID_TestSnapshot, original), S_OK);
    original->put_Value(42);

    auto stream = createMemoryStream();
    ULONG sizeMax = 0;
    ASSERT_EQ(CoGetMarshalSizeMax(&sizeMax, ISnapshot::iid, original, MSHCTX_DIFFERENTMACHINE, nullptr,
                  MSHLFLAGS_NORMAL),
        S_OK);
    ASSERT_EQ(CoMarshalInterface(stream, ISnapshot::iid, original, MSHCTX_DIFFERENTMACHINE, nullptr, MSHLFLAGS_NORMAL),
        S_OK);
    // COM promises only an upper bound for the size; this object's marshaller is expected to give
    // the exact number of bytes.
    EXPECT_EQ(sizeOf(stream), sizeMax);
    original->put_Value(7); // the copy was taken when marshalling

    rewind(stream);
    ComPtr<ISnapshot> copy;
    ASSERT_EQ(CoUnmarshalInterface(stream, ISnapshot::iid, copy.putVoid()), S_OK);
    LONG value = 0;
    copy->get_Value(&value);
    EXPECT_EQ(value, 42);
    EXPECT_FALSE(isSameObject(copy, original));
}

TEST_F(ServerMarshal, ReleasingMarshalDataReadsPastIt)
{
    ASSERT_EQ(call("DllRegisterServer"), S_OK);
    ComPtr<ISnapshot> original;
    ASSERT_EQ(createInstance(CLSID_TestSnapshot, original), S_OK);
    auto stream = createMemoryStream();
    ASSERT_EQ(CoMarshalInterface(stream, ISnapshot::iid, original, MSHCTX_DIFFERENTMACHINE, nullptr, MSHLFLAGS_NORMAL),
        S_OK);
    rewind(stream);
    EXPECT_EQ(CoReleaseMarshalData(stream), S_OK);
    ULARGE_INTEGER position{};
    LARGE_INTEGER zero{};
    // A seek by zero from the current position reports where the release stopped. It comes before
    // sizeOf, which moves the position to the end itself and would make the comparison
    // meaningless.
    stream->Seek(zero, STREAM_SEEK_CUR, &position);
    EXPECT_EQ(position.QuadPart, sizeOf(stream));
}

TEST_F(ServerMarshal, AnObjectWithoutIMarshalTravelsAsItself)
{
    ASSERT_EQ(call("DllRegisterServer"), S_OK);
    ComPtr<ICounter> original;
    ASSERT_EQ(createInstance(CLSID_TestCounter, original), S_OK);
    auto stream = createMemoryStream();
    ASSERT_EQ(CoMarshalInterface(stream, ICounter::iid, original, MSHCTX_INPROC, nullptr, MSHLFLAGS_NORMAL), S_OK);
    rewind(stream);
    ComPtr<IUnknown> same;
    // IID_NULL asks for whichever interface was marshalled, so the caller need not know it; the
    // pointer is then queried for ICounter below.
    ASSERT_EQ(CoUnmarshalInterface(stream, IID_NULL, same.putVoid()), S_OK);
    EXPECT_TRUE(isSameObject(same, original));
    EXPECT_TRUE(same.as<ICounter>());
}

// An object that hands its marshalling to an aggregated free-threaded marshaler.
class AgileObject : public ObjectRoot, public IPersist {
public:
    // Declared before the interface list, which names this member as the place to forward IMarshal
    // requests to.
    ComPtr<IUnknown> m_marshaler;
    using Interfaces = InterfaceList<IPersist, Delegate<IMarshal, &AgileObject::m_marshaler>>;

    // The marshaler is created with this object's controlling unknown as its outer, so both share
    // one identity. The member keeps the marshaler's inner unknown, through which IMarshal is
    // reached.
    HRESULT finalConstruct() { return CoCreateFreeThreadedMarshaler(controllingUnknown(), m_marshaler.put()); }
    HRESULT GetClassID(CLSID* clsid) override
    {
        *clsid = CLSID_NULL;
        return S_OK;
    }
};

TEST_F(ServerMarshal, AnObjectWithTheFreeThreadedMarshalerTravelsAsItselfInProcess)
{
    auto original = ComObject<AgileObject>::make();
    ASSERT_TRUE(original);
    auto stream = createMemoryStream();
    ASSERT_EQ(CoMarshalInterface(stream, IID_IPersist, static_cast<IPersist*>(original.get()), MSHCTX_INPROC, nullptr,
                  MSHLFLAGS_NORMAL),
        S_OK);
    rewind(stream);
    ComPtr<IPersist> same;
    ASSERT_EQ(CoUnmarshalInterface(stream, IID_IPersist, same.putVoid()), S_OK);
    EXPECT_EQ(same.get(), static_cast<IPersist*>(original.get()));
}

TEST_F(ServerMarshal, TableMarshallingUnmarshalsManyTimesUntilReleased)
{
    ASSERT_EQ(call("DllRegisterServer"), S_OK);
    ComPtr<ICounter> original;
    ASSERT_EQ(createInstance(CLSID_TestCounter, original), S_OK);
    auto stream = createMemoryStream();
    // With MSHLFLAGS_TABLESTRONG the marshalled data keeps its own reference through any number of
    // unmarshals, whereas normal data is good for one. It therefore has to be given up with
    // CoReleaseMarshalData.
    ASSERT_EQ(CoMarshalInterface(stream, ICounter::iid, original, MSHCTX_INPROC, nullptr, MSHLFLAGS_TABLESTRONG), S_OK);
    for (int i = 0; i < 2; ++i) {
        rewind(stream);
        ComPtr<ICounter> again;
        ASSERT_EQ(CoUnmarshalInterface(stream, ICounter::iid, again.putVoid()), S_OK);
        EXPECT_TRUE(isSameObject(again, original));
    }
    // The pointers from the loop are already gone, so after this the marshalled data holds the
    // last reference.
    original = nullptr;
    EXPECT_EQ(call("DllCanUnloadNow"), S_FALSE) << "the stream still holds the object";
    rewind(stream);
    EXPECT_EQ(CoReleaseMarshalData(stream), S_OK);
    EXPECT_EQ(call("DllCanUnloadNow"), S_OK);
}

TEST_F(ServerMarshal, AMarshalledPointerIsRefusedInAnotherProcess)
{
    ASSERT_EQ(call("DllRegisterServer"), S_OK);
    ComPtr<ICounter> original;
    ASSERT_EQ(createInstance(CLSID_TestCounter, original), S_OK);
    auto stream = createMemoryStream();
    ASSERT_EQ(CoMarshalInterface(stream, ICounter::iid, original, MSHCTX_LOCAL, nullptr, MSHLFLAGS_NORMAL), S_OK);
    auto bytes = MemoryStream::bytesOf(stream);
    ASSERT_TRUE(bytes);
    (*bytes)[32] ^= 0xFF; // the process id
    auto foreign = createMemoryStream(*bytes);
    void* object = nullptr;
    EXPECT_EQ(CoUnmarshalInterface(foreign, ICounter::iid, &object), CO_E_OBJNOTCONNECTED);
    EXPECT_EQ(object, nullptr);
    // The refused attempt used the altered bytes, so the reference taken by the original
    // marshalling is still outstanding and is given back here.
    rewind(stream);
    EXPECT_EQ(CoReleaseMarshalData(stream), S_OK);
}

struct DamagedCase {
    std::vector<BYTE> bytes;
    const char* why;
};

TEST_F(ServerMarshal, DamagedMarshalDataIsRefused)
{
    ASSERT_EQ(call("DllRegisterServer"), S_OK);
    ComPtr<ISnapshot> original;
    ASSERT_EQ(createInstance(CLSID_TestSnapshot, original), S_OK);
    auto stream = createMemoryStream();
    ASSERT_EQ(CoMarshalInterface(stream, ISnapshot::iid, original, MSHCTX_DIFFERENTMACHINE, nullptr, MSHLFLAGS_NORMAL),
        S_OK);
    // Each variant below starts from these valid bytes and changes one thing, so a refusal has a
    // single cause. Byte 24 and the cut at 30 both fall within the class id of the unmarshaller.
    const std::vector<BYTE> good = *MemoryStream::bytesOf(stream);
    std::vector<BYTE> badSignature = good;
    badSignature[0] ^= 1;
    std::vector<BYTE> badKind = good;
    badKind[4] = 9;
    std::vector<BYTE> unknownClass = good;
    unknownClass[24] ^= 1;

    const DamagedCase cases[] = {
        {{}, "empty stream"},
        {badSignature, "wrong signature"},
        {badKind, "unknown kind"},
        {std::vector<BYTE>(good.begin(), good.begin() + 30), "cut inside the unmarshal class"},
    };
    for (const auto& c : cases) {
        auto damaged = createMemoryStream(c.bytes);
        void* object = nullptr;
        EXPECT_EQ(CoUnmarshalInterface(damaged, IID_NULL, &object), RPC_E_INVALID_OBJREF) << c.why;
        EXPECT_EQ(object, nullptr) << c.why;
    }
    void* object = nullptr;
    // This stream is well formed but names a class nobody registered, so the error comes from
    // creating the unmarshaller and not from checking the format.
    EXPECT_EQ(CoUnmarshalInterface(createMemoryStream(unknownClass), IID_NULL, &object), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(CoUnmarshalInterface(nullptr, IID_NULL, &object), E_INVALIDARG);
}

} // namespace
