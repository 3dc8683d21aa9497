/*
 * Checks the conventions that the server's classes share, then a few that need a scene of their
 * own. A table of classes feeds the parameterised tests, which cover interface answers, error
 * support, registry entries and marshalling by value for each row. The separate tests follow error
 * objects from the failing call to the thread's error slot, compare marshalling inside and outside
 * the process, and aggregate an object under an outer one. Since a thread has one error slot,
 * takeError has to follow directly after the call it examines.
 */
#include "TraceStoreTestSupport.h"

#include "model/TraceStore/TraceStoreModule.h"
#include "platform/com/ErrorInfo.h"
#include "platform/registry/RegistryHelpers.h"

#include <thread>

namespace trace_store_test {
namespace {

// One row of expectations. The name is both the tail of the ProgID and the suffix of the test
// name, so it has to be unique and made of letters and digits.
struct ClassCase {
    const char* name;
    CLSID clsid;
    // The interfaces particular to the class for which it must claim error objects; those common
    // to the rows are checked in the test itself.
    std::vector<IID> errorInterfaces;
    // Rows that leave this out expect the Programmable key to be absent, not merely ignored.
    bool programmable = false;
};

// A class added here gets the whole parameterised suite. The name is the registered one and may
// differ from the CLSID constant: ReceiveFibersBoxEventIdentificationParameters goes with
// CLSID_ReceiveFibersBoxIdentificationParameters.
const ClassCase kClasses[] = {
    {"JobInformation", CLSID_JobInformation, {IID__IJobInformation, IID_IJobInformation}},
    {"TraceStore", CLSID_TraceStore, {IID__ITraceStore, IID_IBinaryBlock, IID_ITraceStore}},
    {"Fiber", CLSID_Fiber, {IID__IFiber, IID_IBinaryBlock, IID_IMobileData, IID_IFiber}},
    {"FiberCollection", CLSID_FiberCollection, {IID__IFiberCollection, IID_IFiberCollection}},
    {"PhysicalFiberSectionCharacteristics", CLSID_PhysicalFiberSectionCharacteristics,
        {IID__IPhysicalFiberSectionCharacteristics, IID_IPhysicalFiberSectionCharacteristics,
            IID_IPhysicalFiberSectionCharacteristics2}},
    {"PhysicalFiberSectionCharacteristicsCollection", CLSID_PhysicalFiberSectionCharacteristicsCollection,
        {IID__IPhysicalFiberSectionCharacteristicsCollection, IID_IPhysicalFiberSectionCharacteristicsCollection}, true},
    {"ModuleOrcaInformation", CLSID_ModuleOrcaInformation,
        {IID__IModuleOrcaInformation, IID_IModuleInformation, IID_IModuleOrcaInformation}},
    {"ModuleOrcaDInformation", CLSID_ModuleOrcaDInformation,
        {IID__IModuleOrcaDInformation, IID_IModuleInformation, IID_IModuleOrcaDInformation, IID_IModuleOrcaDInformation2},
        true},
    {"PhysicalEvent", CLSID_PhysicalEvent,
        {IID__IPhysicalEvent, IID_IEvent, IID_IPhysicalEvent, IID_IPhysicalEvent2, IID_IEventProbability, IID_IEventState}},
    {"FiberSection", CLSID_FiberSection, {IID__IFiberSection, IID_IEvent, IID_IFiberSection, IID_IFiberSection2, IID_IEventState}},
    {"EventCollection", CLSID_EventCollection, {IID__IEventCollection, IID_IEventCollection}},
    {"AcquisitionData", CLSID_AcquisitionData,
        {IID__IAcquisitionData, IID_IAcquisitionData, IID_IAcquisitionData2, IID_IAcquisitionData3, IID_IAcquisitionData4}},
    {"AcquisitionDataCollection", CLSID_AcquisitionDataCollection,
        {IID__IAcquisitionDataCollection, IID_IAcquisitionDataCollection}},
    {"AdcPatch", CLSID_AdcPatch, {IID_IAdcPatch, IID_IAdcPatch2}, true},
    {"MinimumRecoveryTime", CLSID_MinimumRecoveryTime, {IID_IMinimumRecoveryTime}, true},
    {"MinimumRecoveryTimeCollection", CLSID_MinimumRecoveryTimeCollection, {IID_IMinimumRecoveryTimeCollection}, true},
    {"BidirectionalTrace", CLSID_BidirectionalTrace, {IID__IBidirectionalTrace, IID_IBidirectionalTrace}, true},
    {"BidirectionalTraceCollection", CLSID_BidirectionalTraceCollection,
        {IID__IBidirectionalTraceCollection, IID_IBidirectionalTraceCollection}, true},
    {"BidirectionalFiber", CLSID_BidirectionalFiber, {IID__IBidirectionalFiber, IID_IBidirectionalFiber}},
    {"BidirectionalFiberCollection", CLSID_BidirectionalFiberCollection,
        {IID__IBidirectionalFiberCollection, IID_IBidirectionalFiberCollection}},
    {"BidirectionalPhysicalEvent", CLSID_BidirectionalPhysicalEvent,
        {IID__IBidirectionalPhysicalEvent, IID_IBidirectionalPhysicalEvent, IID_IBidirectionalEvent, IID_IEventState}},
    {"BidirectionalFiberSection", CLSID_BidirectionalFiberSection,
        {IID__IBidirectionalFiberSection, IID_IBidirectionalFiberSection, IID_IBidirectionalEvent}},
    {"BidirectionalEventCollection", CLSID_BidirectionalEventCollection,
        {IID__IBidirectionalEventCollection, IID_IBidirectionalEventCollection}},
    {"MacroBendingEvent", CLSID_MacroBendingEvent, {IID__IMacroBendingEvent, IID_IMacroBendingEvent}, true},
    {"MacroBendingEventCollection", CLSID_MacroBendingEventCollection,
        {IID__IMacroBendingEventCollection, IID_IMacroBendingEventCollection}, true},
    {"ReceiveFibersBoxData", CLSID_ReceiveFibersBoxData, {IID_IReceiveFibersBoxData}, true},
    {"ReceiveFibersBoxEvent", CLSID_ReceiveFibersBoxEvent, {IID_IReceiveFibersBoxEvent}, true},
    {"ReceiveFibersBoxEndOfFiberDescription", CLSID_ReceiveFibersBoxEndOfFiberDescription,
        {IID_IReceiveFibersBoxEndOfFiberDescription}, true},
    {"ReceiveFibersBoxEventCollection", CLSID_ReceiveFibersBoxEventCollection, {IID_IReceiveFibersBoxEventCollection}, true},
    {"ReceiveFibersBoxEventIdentificationParameters", CLSID_ReceiveFibersBoxIdentificationParameters,
        {IID_IReceiveFibersBoxIdentificationParameters}, true},
    {"ReceiveFibersBoxIdentificationParametersCollection", CLSID_ReceiveFibersBoxIdentificationParametersCollection,
        {IID_IReceiveFibersBoxIdentificationParametersCollection}, true},
};

// Holds no state; each test makes its own object from the row's CLSID, so the rows cannot
// influence one another.
class EveryClass : public ::testing::TestWithParam<ClassCase> { };

TEST_P(EveryClass, AnswersIPersistStreamInitAndIPersistButNotIPersistStream)
{
    auto object = create<IUnknown>(GetParam().clsid);
    ComPtr<IPersistStream> stream;
    // IPersistStreamInit does not derive from IPersistStream, so answering one does not imply the
    // other, and a client asking for the older interface must be turned away.
    EXPECT_EQ(object->QueryInterface(IID_IPersistStream, stream.putVoid()), E_NOINTERFACE);
    ComPtr<IPersist> persist;
    ComPtr<IPersistStreamInit> streamInit;
    ASSERT_EQ(object->QueryInterface(IID_IPersist, persist.putVoid()), S_OK);
    ASSERT_EQ(object->QueryInterface(IID_IPersistStreamInit, streamInit.putVoid()), S_OK);
    // Equal pointers show more than one object identity: IPersist is answered with the base part
    // of the IPersistStreamInit interface. With several bases that derive from IPersist, another
    // choice would give a different address.
    EXPECT_EQ(static_cast<IPersist*>(streamInit.get()), persist.get());
}

TEST_P(EveryClass, SupportsErrorInfoForItsTableOnly)
{
    auto support = create<ISupportErrorInfo>(GetParam().clsid);
    for (const auto& iid : GetParam().errorInterfaces)
        EXPECT_EQ(support->InterfaceSupportsErrorInfo(iid), S_OK);
    for (const auto& iid : {IID_IPersist, IID_IPersistStreamInit, IID_IPersistPropertyBag, IID_IMarshal})
        EXPECT_EQ(support->InterfaceSupportsErrorInfo(iid), S_OK);
    // S_FALSE is also a success code, so these checks compare exact values; a SUCCEEDED test could
    // not tell yes from no.
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_IDispatch), S_FALSE);
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_ISupportErrorInfo), S_FALSE);
}

TEST_P(EveryClass, IsRegisteredWithItsProgIdsAndTypeLibrary)
{
    const auto clsid = guidToString(GetParam().clsid);
    // For the Fiber row this gives "Rera.TraceStore.Fiber", and the versioned form adds ".1".
    const std::string progId = std::string("Rera.TraceStore.") + GetParam().name;
    EXPECT_EQ(registry::readString(HKEY_CLASSES_ROOT, "CLSID\\" + clsid + "\\ProgID"), progId + ".1");
    EXPECT_EQ(registry::readString(HKEY_CLASSES_ROOT, "CLSID\\" + clsid + "\\VersionIndependentProgID"), progId);
    EXPECT_EQ(registry::readString(HKEY_CLASSES_ROOT, "CLSID\\" + clsid + "\\InprocServer32", "ThreadingModel"), "Both");
    EXPECT_EQ(registry::readString(HKEY_CLASSES_ROOT, "CLSID\\" + clsid + "\\TypeLib"),
        "{7CA8BB11-5C8A-4223-B117-1B54723FBBD7}");
    // The way back: the plain ProgID leads to the versioned one, and that leads to the CLSID, so a
    // lookup by name ends at the class it started from.
    EXPECT_EQ(registry::readString(HKEY_CLASSES_ROOT, progId + "\\CurVer"), progId + ".1");
    EXPECT_EQ(registry::readString(HKEY_CLASSES_ROOT, progId + ".1\\CLSID"), clsid);
    // Compared with the flag in both directions, so an unexpected key fails as well as a missing
    // one.
    EXPECT_EQ(registry::keyExists(HKEY_CLASSES_ROOT, "CLSID\\" + clsid + "\\Programmable"), GetParam().programmable);
}

TEST_P(EveryClass, TravelsByValueToAnotherMachineAsAnIndependentCleanCopy)
{
    auto original = create<IUnknown>(GetParam().clsid);
    auto stream = createMemoryStream();
    ULONG sizeMax = 0;
    // The size must match the bytes written exactly. COM treats it as an upper bound, but here an
    // estimate that is merely large enough would fail.
    ASSERT_EQ(CoGetMarshalSizeMax(&sizeMax, IID_IUnknown, original, MSHCTX_DIFFERENTMACHINE, nullptr, MSHLFLAGS_NORMAL), S_OK);
    ASSERT_EQ(CoMarshalInterface(stream, IID_IUnknown, original, MSHCTX_DIFFERENTMACHINE, nullptr, MSHLFLAGS_NORMAL), S_OK);
    EXPECT_EQ(MemoryStream::bytesOf(stream)->size(), sizeMax);
    LARGE_INTEGER zero{};
    // Writing left the position at the end, and unmarshalling reads from the current position.
    stream->Seek(zero, STREAM_SEEK_SET, nullptr);
    ComPtr<IUnknown> copy;
    ASSERT_EQ(CoUnmarshalInterface(stream, IID_IUnknown, copy.putVoid()), S_OK);
    ASSERT_TRUE(copy);
    EXPECT_FALSE(isSameObject(copy, original));
    // Equal images stand for equal state, while the identity check before it shows that the state
    // lives in two separate objects.
    EXPECT_EQ(saveImage(copy), saveImage(original));
    EXPECT_EQ(isDirty(copy), S_FALSE);
}

// The row's name replaces the default index, so a failure reads as the class, such as the suffix
// Fiber, and not as a number.
INSTANTIATE_TEST_SUITE_P(Built, EveryClass, ::testing::ValuesIn(kClasses),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Registration, TheRootDocumentHasItsOwnDescription)
{
    // The root's description has no class part, whereas the others put their name between
    // "TraceStore" and "Class", as Fiber does below.
    EXPECT_EQ(registry::readString(HKEY_CLASSES_ROOT, "CLSID\\" + guidToString(CLSID_TraceStore)), "RERA TraceStore Class");
    EXPECT_EQ(registry::readString(HKEY_CLASSES_ROOT, "CLSID\\" + guidToString(CLSID_Fiber)), "RERA TraceStore Fiber Class");
    EXPECT_EQ(registry::readString(HKEY_CLASSES_ROOT, "TypeLib\\{7CA8BB11-5C8A-4223-B117-1B54723FBBD7}\\1.0"),
        "RERA TraceStore 1.0 Type Library");
}

TEST(ErrorObjects, ANullOutPointerNamesTheClassAndTheGettersInterface)
{
    auto fiber = create<IFiber>(CLSID_Fiber);
    // The five calls run while the array is being built, so by the time the loop starts just the
    // last call's error object could remain; the loop therefore compares result codes.
    const struct {
        const char* name;
        HRESULT hr;
        IID iid;
    } cases[] = {
        {"IFiber Type", fiber->get_Type(nullptr), IID_IFiber},
        {"IFiber FiberCode", fiber->get_FiberCode(nullptr), IID_IFiber},
        {"IMobileData Ipid1", comQuery<IMobileData>(fiber.get())->get_Ipid1(nullptr), IID_IMobileData},
        {"_IFiber Ipid2 reports as IMobileData", comQuery<_IFiber>(fiber.get())->get_Ipid2(nullptr), IID_IMobileData},
        {"_IFiber Traces", comQuery<_IFiber>(fiber.get())->get_Traces(static_cast<IDispatch**>(nullptr)), IID__IFiber},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.hr, E_POINTER);
    }
    // Each call replaces the thread's error object: check two kinds one at a time.
    EXPECT_EQ(fiber->get_Type(nullptr), E_POINTER);
    auto error = takeError();
    EXPECT_EQ(error.source, "Rera.TraceStore.Fiber.1");
    EXPECT_EQ(error.iid, IID_IFiber);
    EXPECT_EQ(error.description, "Invalid pointer");
    // The call goes through _IFiber, but the error must name IMobileData, so the reported
    // interface is not simply the one the caller holds.
    EXPECT_EQ(comQuery<_IFiber>(fiber.get())->get_Ipid2(nullptr), E_POINTER);
    EXPECT_EQ(takeError().iid, IID_IMobileData);
}

// A stream that fails every write with an error object of its own.
class FailingStream : public ObjectRoot, public IStream, public ISupportErrorInfo {
public:
    using Interfaces = InterfaceList<IStream, ISupportErrorInfo>;
    // The save under test is meant to fail in Write. The remaining methods refuse with a different
    // code, so a save that stumbled over one of them would not look like a full disk.
    HRESULT Read(void*, ULONG, ULONG*) override { return E_NOTIMPL; }
    HRESULT Write(const void*, ULONG, ULONG*) override
    {
        // The error object has to be in the thread's slot before the failure code is returned,
        // because the caller looks there after seeing the code.
        SetErrorInfo(0, makeErrorInfo(IID_IStream, u"Test.Disk", u"The disk is full."));
        return STG_E_MEDIUMFULL;
    }
    HRESULT Seek(LARGE_INTEGER, DWORD, ULARGE_INTEGER*) override { return E_NOTIMPL; }
    HRESULT SetSize(ULARGE_INTEGER) override { return E_NOTIMPL; }
    HRESULT CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override { return E_NOTIMPL; }
    HRESULT Commit(DWORD) override { return E_NOTIMPL; }
    HRESULT Revert() override { return E_NOTIMPL; }
    HRESULT LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
    HRESULT UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
    HRESULT Stat(STATSTG*, DWORD) override { return E_NOTIMPL; }
    HRESULT Clone(IStream**) override { return E_NOTIMPL; }
    // A caller should trust the thread's error object only if the failing object claims support
    // for that interface. Without this answer the text could be taken for a leftover from an
    // earlier call.
    HRESULT InterfaceSupportsErrorInfo(REFIID riid) override { return riid == IID_IStream ? S_OK : S_FALSE; }
};

TEST(ErrorObjects, AFailingStreamsOwnErrorReachesTheCaller)
{
    auto stream = ComObject<FailingStream>::make();
    auto job = create<IPersistStreamInit>(CLSID_JobInformation);
    // The cast selects the IStream base, as the class has two bases that derive from IUnknown.
    // Save must pass on the code unchanged and leave the stream's error object in place of one of
    // its own.
    EXPECT_EQ(job->Save(static_cast<IStream*>(stream.get()), TRUE), STG_E_MEDIUMFULL);
    auto error = takeError();
    EXPECT_EQ(error.source, "Test.Disk");
    EXPECT_EQ(error.description, "The disk is full.");
    EXPECT_EQ(job->IsDirty(), S_FALSE) << "a failed save leaves the counters as they were";
}

TEST(ErrorObjects, ANullStreamOrBagIsAnInvalidPointer)
{
    auto job = create<IPersistStreamInit>(CLSID_JobInformation);
    EXPECT_EQ(job->Load(nullptr), E_POINTER);
    EXPECT_EQ(job->Save(nullptr, FALSE), E_POINTER);
    auto bag = comQuery<IPersistPropertyBag>(job.get());
    // The error is read right after this call, so the interface found is that of the bag and not
    // of the two stream calls before it.
    EXPECT_EQ(bag->Load(nullptr, nullptr), E_POINTER);
    EXPECT_EQ(takeError().iid, IID_IPersistPropertyBag);
    CLSID clsid{};
    EXPECT_EQ(job->GetClassID(nullptr), E_POINTER);
    EXPECT_EQ(job->GetClassID(&clsid), S_OK);
    EXPECT_EQ(clsid, CLSID_JobInformation);
}

TEST(Marshalling, InsideTheProcessHandsOverTheSameObject)
{
    auto job = create<IJobInformation>(CLSID_JobInformation);
    auto stream = createMemoryStream();
    ASSERT_EQ(CoMarshalInterface(stream, IID_IJobInformation, job, MSHCTX_INPROC, nullptr, MSHLFLAGS_NORMAL), S_OK);
    LARGE_INTEGER zero{};
    stream->Seek(zero, STREAM_SEEK_SET, nullptr);
    ComPtr<IJobInformation> other;
    // The thread is joined in the same statement, so other is filled before it is read.
    // Unmarshalling on a second thread shows that the pointer is not tied to the thread that
    // marshalled it.
    std::thread([&] { EXPECT_EQ(CoUnmarshalInterface(stream, IID_IJobInformation, other.putVoid()), S_OK); }).join();
    ASSERT_TRUE(other);
    // A write through the second pointer is read through the first, which works only if both reach
    // one object.
    other->put_UserNameB(Bstr(u"Bob"));
    Bstr name;
    job->get_UserNameB(name.put());
    EXPECT_EQ(name.utf8(), "Bob");
}

TEST(Marshalling, TheCopyIsIndependentAndTheSenderKeepsItsDirtyState)
{
    auto original = create<IJobInformation>(CLSID_JobInformation);
    // Makes the sender dirty first; otherwise the check after marshalling could not show that the
    // flag was kept.
    original->put_Identifier(Bstr(u"J-1"));
    auto stream = createMemoryStream();
    // Another process on the same machine is enough to get a copy. Marshalling writes the state
    // out but is not a save, so the sender still has unsaved changes.
    ASSERT_EQ(CoMarshalInterface(stream, IID_IJobInformation, original, MSHCTX_LOCAL, nullptr, MSHLFLAGS_NORMAL), S_OK);
    EXPECT_EQ(isDirty(original), S_OK);
    LARGE_INTEGER zero{};
    stream->Seek(zero, STREAM_SEEK_SET, nullptr);
    ComPtr<IJobInformation> copy;
    ASSERT_EQ(CoUnmarshalInterface(stream, IID_IJobInformation, copy.putVoid()), S_OK);
    copy->put_Identifier(Bstr(u"J-2"));
    Bstr text;
    original->get_Identifier(text.put());
    EXPECT_EQ(text.utf8(), "J-1");
}

TEST(Marshalling, UnmarshallingAnotherClassesImageFails)
{
    // Calls the object's own IMarshal directly, so the Fiber image reaches the JobInformation
    // reader without COM choosing a class from the stream.
    auto job = create<IMarshal>(CLSID_JobInformation);
    auto stream = createMemoryStream(saveImage(create<IUnknown>(CLSID_Fiber)));
    ComPtr<IUnknown> result;
    EXPECT_EQ(job->UnmarshalInterface(stream, IID_IUnknown, result.putVoid()), E_INVALID_STREAM_FORMAT);
    EXPECT_FALSE(result);
}

TEST(Aggregation, TheInnerObjectAnswersThroughItsOuterIdentity)
{
    // A minimal controlling object that lives on the stack. Its fixed reference counts mean that
    // Release never destroys it.
    struct Outer : IUnknown {
        HRESULT QueryInterface(REFIID riid, void** ppv) override
        {
            // Everything but IUnknown goes to the inner object; forwarding IUnknown too would
            // expose the inner identity and break the rule that an aggregate has one identity.
            if (riid != IID_IUnknown)
                return inner->QueryInterface(riid, ppv);
            *ppv = this;
            return S_OK;
        }
        ULONG AddRef() override { return 2; }
        ULONG Release() override { return 1; }
        ComPtr<IUnknown> inner;
    } outer;
    // An aggregated creation must ask for IID_IUnknown. The pointer received is the inner object's
    // private IUnknown, the one that does not forward to the outer.
    ASSERT_EQ(CoCreateInstance(CLSID_JobInformation, &outer, CLSCTX_INPROC_SERVER, IID_IUnknown, outer.inner.putVoid()), S_OK);
    ComPtr<IJobInformation> job;
    ASSERT_EQ(outer.QueryInterface(IID_IJobInformation, job.putVoid()), S_OK);
    ComPtr<IUnknown> identity;
    job->QueryInterface(IID_IUnknown, identity.putVoid());
    EXPECT_EQ(identity.get(), static_cast<IUnknown*>(&outer));
    // The order matters: job points into the inner object, whose own reference is held by
    // outer.inner. That one goes last, so the inner object still exists when job is released.
    identity = nullptr;
    job = nullptr;
    outer.inner = nullptr;
}

} // namespace
} // namespace trace_store_test
