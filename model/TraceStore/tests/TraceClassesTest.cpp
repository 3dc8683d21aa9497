/*
 * Runs the same three checks on each class in one table: its registry entries, its error and
 * interface support, and its marshalling by value. A table row supplies the name, class
 * identifier, interfaces and registry flag that the parameterised tests read through GetParam. The
 * registry test reads the machine's real class keys, so the classes must be registered before the
 * tests run.
 */
#include "TraceTestSupport.h"

#include "platform/registry/RegistryHelpers.h"

namespace trace_store_test {
namespace {

struct TraceClass {
    // Completes the ProgID and the class description, and also names the test instance, so it must
    // be unique and a valid test name.
    const char* name;
    CLSID clsid;
    // Interfaces that must both report error support and be answered by QueryInterface.
    std::vector<IID> errorInterfaces;
    // Whether the class key must have a Programmable subkey; false requires that the subkey is
    // absent.
    bool programmable;
};

const TraceClass kTraceClasses[] = {
    {"SinglePulseTrace", CLSID_SinglePulseTrace,
        {IID__ISinglePulseTrace, IID_ITrace, IID_ITrace2, IID_ITrace3, IID_ITrace4, IID_ISinglePulseTrace,
            IID_ISinglePulseTrace2, IID_IEventDetectionThresholds, IID_IAcquisitionSettings, IID_ITemplateInformation,
            IID_IRawSamples, IID_IBinaryBlock},
        false},
    {"TraceCollection", CLSID_TraceCollection, {IID__ITraceCollection, IID_ITraceCollection}, false},
    {"SubEvent", CLSID_SubEvent, {IID__ISubEvent, IID_ISubEvent, IID_ISubEvent2}, false},
    {"SubEventCollection", CLSID_SubEventCollection, {IID__ISubEventCollection, IID_ISubEventCollection}, false},
    {"SoftwareContext", CLSID_SoftwareContext,
        {IID__ISoftwareContext, IID_ISoftwareContext, IID_IGraphicContext, IID_IGraphicContext2}, false},
    {"TailingCorrection", CLSID_TailingCorrection, {IID_ITailingCorrection}, true},
    {"ReceiveFibersBoxInformation", CLSID_ReceiveFibersBoxInformation, {IID_IReceiveFibersBoxInformation}, true},
    {"ReceiveFibersBoxPortIdentificationParameters", CLSID_ReceiveFibersBoxPortIdentificationParameters,
        {IID_IReceiveFibersBoxPortIdentificationParameters}, true},
    {"ReceiveFibersBoxWavelengthInfo", CLSID_ReceiveFibersBoxWavelengthInfo, {IID_IReceiveFibersBoxWavelengthInfo}, true},
    {"ReceiveFibersBoxWavelengthInfoCollection", CLSID_ReceiveFibersBoxWavelengthInfoCollection,
        {IID_IReceiveFibersBoxWavelengthInfoCollection}, true},
};

class TraceClasses : public ::testing::TestWithParam<TraceClass> { };

TEST_P(TraceClasses, AreRegisteredWithTheirProgIdsAndTheProgrammableKeyWhereMarked)
{
    const auto clsid = guidToString(GetParam().clsid);
    const std::string progId = std::string("Rera.TraceStore.") + GetParam().name;
    EXPECT_EQ(registry::readString(HKEY_CLASSES_ROOT, "CLSID\\" + clsid),
        std::string("RERA TraceStore ") + GetParam().name + " Class");
    // The class key points to the versioned ProgID, and the CurVer key of the plain ProgID leads
    // to the same one: SubEvent resolves to SubEvent.1.
    EXPECT_EQ(registry::readString(HKEY_CLASSES_ROOT, "CLSID\\" + clsid + "\\ProgID"), progId + ".1");
    EXPECT_EQ(registry::readString(HKEY_CLASSES_ROOT, progId + "\\CurVer"), progId + ".1");
    EXPECT_EQ(registry::keyExists(HKEY_CLASSES_ROOT, "CLSID\\" + clsid + "\\Programmable"), GetParam().programmable);
}

TEST_P(TraceClasses, SupportErrorInfoForTheirOwnInterfacesAndThePersistenceOnes)
{
    auto object = create<IUnknown>(GetParam().clsid);
    auto support = comQuery<ISupportErrorInfo>(object.get());
    ASSERT_TRUE(support);
    for (const auto& iid : GetParam().errorInterfaces) {
        EXPECT_EQ(support->InterfaceSupportsErrorInfo(iid), S_OK) << guidToString(iid);
        ComPtr<IUnknown> answer;
        EXPECT_EQ(object->QueryInterface(iid, answer.putVoid()), S_OK) << guidToString(iid);
    }
    for (const auto& iid : {IID_IPersist, IID_IPersistStreamInit, IID_IPersistPropertyBag, IID_IMarshal})
        EXPECT_EQ(support->InterfaceSupportsErrorInfo(iid), S_OK);
    // Error support is not claimed for everything: plain IDispatch is answered with S_FALSE.
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_IDispatch), S_FALSE);
    ComPtr<IUnknown> answer;
    // Persistence is offered as IPersistStreamInit, and asking for the related IPersistStream must
    // fail.
    EXPECT_EQ(object->QueryInterface(IID_IPersistStream, answer.putVoid()), E_NOINTERFACE);
}

TEST_P(TraceClasses, TravelByValueAsAnIndependentCleanCopy)
{
    auto original = create<IUnknown>(GetParam().clsid);
    auto stream = createMemoryStream();
    ULONG sizeMax = 0;
    ASSERT_EQ(CoGetMarshalSizeMax(&sizeMax, IID_IUnknown, original, MSHCTX_LOCAL, nullptr, MSHLFLAGS_NORMAL), S_OK);
    ASSERT_EQ(CoMarshalInterface(stream, IID_IUnknown, original, MSHCTX_LOCAL, nullptr, MSHLFLAGS_NORMAL), S_OK);
    // The announced size must match the bytes written exactly, although COM itself asks only for
    // an upper bound.
    EXPECT_EQ(MemoryStream::bytesOf(stream)->size(), sizeMax);
    LARGE_INTEGER zero{};
    // Marshalling leaves the stream position behind the written data, so unmarshalling needs it
    // back at the start.
    stream->Seek(zero, STREAM_SEEK_SET, nullptr);
    ComPtr<IUnknown> copy;
    ASSERT_EQ(CoUnmarshalInterface(stream, IID_IUnknown, copy.putVoid()), S_OK);
    // Standard marshalling within one apartment would return the original object. A different
    // IUnknown pointer shows that a new object was built, and the equal images show that it holds
    // the same state.
    EXPECT_NE(copy.get(), original.get());
    EXPECT_EQ(saveImage(copy), saveImage(original));
    EXPECT_EQ(isDirty(copy), S_FALSE);
}

INSTANTIATE_TEST_SUITE_P(Built, TraceClasses, ::testing::ValuesIn(kTraceClasses),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace trace_store_test
