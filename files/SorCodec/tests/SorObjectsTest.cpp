/*
 * Exercises the codec's COM objects through their public interfaces, as a client would: each is
 * created from its ProgID, filled through put methods and read back through get methods. The tests
 * fix the rules clients rely on, namely the state of a new object, which arguments are refused
 * with which HRESULT, and whether a value is copied or the same object is kept. Failed calls also
 * leave error information on the thread, which takeThreadError collects, so it has to be called
 * before another failure can replace it.
 */
#include "files/SorCodec/tests/SorComTestSupport.h"

#include <vector>

namespace {

using namespace sor_test;

class SorObjects : public SorComTest { };

// Ties a ProgID to the class it must resolve to and to the main interface that class must answer.
// Several rows may share a class, since it can be registered under more than one name.
struct RegisteredClass {
    const char16_t* progId;
    CLSID clsid;
    IID iid;
};

// Every class by its ProgID and by its version-independent ProgID; two are cut short and the
// landmark's is spelt "LandMark", as the maker's clients ask for them.
const RegisteredClass kRegisteredClasses[] = {
    { u"RERA.SorCodec.SorCodecData.1", CLSID_SorCodecData, IID_ISorCodecData },
    { u"RERA.SorCodec.SorCodecData", CLSID_SorCodecData, IID_ISorCodecData },
    { u"RERA.SorCodec.GeneralParameters.1", CLSID_GeneralParameters, IID_IGeneralParameters },
    { u"RERA.SorCodec.SuppliersParameters.1", CLSID_SuppliersParameters, IID_ISuppliersParameters },
    { u"RERA.SorCodec.FixedParameters.1", CLSID_FixedParameters, IID_IFixedParameters },
    { u"RERA.SorCodec.KeyEvents.1", CLSID_KeyEvents, IID_IKeyEvents },
    { u"RERA.SorCodec.KeyEvent.1", CLSID_KeyEvent, IID_IKeyEvent },
    { u"RERA.SorCodec.LinkParameters.1", CLSID_LinkParameters, IID_ILinkParameters },
    { u"RERA.SorCodec.LandMark.1", CLSID_Landmark, IID_ILandmark },
    { u"RERA.SorCodec.LandMark", CLSID_Landmark, IID_ILandmark },
    { u"RERA.SorCodec.LandmarkCollection.1", CLSID_LandmarkCollection, IID_ILandmarkCollection },
    { u"RERA.SorCodec.DataPoints.1", CLSID_DataPoints, IID_IDataPoints },
    { u"RERA.SorCodec.ScaleFactor.1", CLSID_ScaleFactor, IID_IScaleFactor },
    { u"RERA.SorCodec.ScaleFactorCollecti.1", CLSID_ScaleFactorCollection, IID_IScaleFactorCollection },
    { u"RERA.SorCodec.ScaleFactorCollection", CLSID_ScaleFactorCollection, IID_IScaleFactorCollection },
    { u"RERA.SorCodec.PulseWidthInfo.1", CLSID_PulseWidthInfo, IID_IPulseWidthInfo },
    { u"RERA.SorCodec.PulseWidthInfoCollecti.1", CLSID_PulseWidthInfoCollection, IID_IPulseWidthInfoCollection },
    { u"RERA.SorCodec.PulseWidthInfoCollection", CLSID_PulseWidthInfoCollection, IID_IPulseWidthInfoCollection },
    { u"RERA.SorCodec.WindowCoordinates.1", CLSID_WindowCoordinates, IID_IWindowCoordinates },
    { u"RERA.SorCodec.SpecialProprietary.1", CLSID_SpecialProprietary, IID_ISpecialProprietary },
    { u"RERA.SorCodec.CheckSum.1", CLSID_CheckSum, IID_ICheckSum },
};

// Follows the path of a late-bound client: name to CLSID, CLSID to object, then QueryInterface for
// the class's own interface and for IDispatch.
TEST_F(SorObjects, EveryClassIsCreatedByItsProgIdAndAnswersItsInterfaceAndIDispatch)
{
    for (const auto& entry : kRegisteredClasses) {
        SCOPED_TRACE(utf16ToUtf8(entry.progId));
        CLSID clsid {};
        ASSERT_EQ(CLSIDFromProgID(entry.progId, &clsid), S_OK);
        EXPECT_EQ(clsid, entry.clsid);
        ComPtr<IUnknown> object;
        ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IUnknown, object.putVoid()), S_OK);
        ComPtr<IUnknown> answer;
        EXPECT_EQ(object->QueryInterface(entry.iid, answer.putVoid()), S_OK);
        EXPECT_EQ(object->QueryInterface(IID_IDispatch, answer.putVoid()), S_OK);
        auto support = object.as<ISupportErrorInfo>();
        ASSERT_TRUE(support);
        // COM clients ask this before they use the thread's error object; without S_OK for the
        // interface they would ignore the error text.
        EXPECT_EQ(support->InterfaceSupportsErrorInfo(entry.iid), S_OK);
    }
}

TEST_F(SorObjects, NewGeneralParametersHoldNullTextsAndZeros)
{
    auto general = create<IGeneralParameters>(u"RERA.SorCodec.GeneralParameters.1");
    Bstr text;
    EXPECT_EQ(general->get_CableID(text.put()), S_OK);
    EXPECT_TRUE(text.isNull());
    // Starting from -1 shows that the getter really writes the zero; a variable that began at 0
    // would pass untouched.
    SHORT fiberType = -1;
    EXPECT_EQ(general->get_FiberType(&fiberType), S_OK);
    EXPECT_EQ(fiberType, 0);
    // A null output pointer is reported as E_POINTER, and the object does not write through it.
    EXPECT_EQ(general->get_FiberType(nullptr), E_POINTER);
}

// Both child objects exist from creation, so a client can fetch the collection and add to it
// without putting one first.
TEST_F(SorObjects, NewFixedParametersOwnAnEmptyPulseWidthCollectionAndZeroWindow)
{
    auto fixed = create<IFixedParameters>(u"RERA.SorCodec.FixedParameters.1");
    ComPtr<IPulseWidthInfoCollection> pulses;
    ASSERT_EQ(fixed->get_PulseWidthInfoCollection(pulses.put()), S_OK);
    ASSERT_TRUE(pulses);
    LONG count = -1;
    EXPECT_EQ(pulses->get_Count(&count), S_OK);
    EXPECT_EQ(count, 0);

    ComPtr<IWindowCoordinates> window;
    ASSERT_EQ(fixed->get_WindowCoordinates(window.put()), S_OK);
    ASSERT_TRUE(window);
    // These getters' results are not checked, so the -1 values stand guard: a getter that failed
    // without writing would leave one behind and break the comparison.
    LONG values[4] = { -1, -1, -1, -1 };
    window->get_XCoordinate(&values[0]);
    window->get_YCoordinate(&values[1]);
    window->get_X2Coordinate(&values[2]);
    window->get_Y2Coordinate(&values[3]);
    EXPECT_EQ(std::vector<LONG>(values, values + 4), std::vector<LONG>(4, 0));
}

TEST_F(SorObjects, TextsAreKeptAsCopiesAndNullStaysNull)
{
    auto event = create<IKeyEvent>(u"RERA.SorCodec.KeyEvent.1");
    Bstr code = bstr("1F9999");
    ASSERT_EQ(event->put_Code(code), S_OK);
    // The caller's string is replaced after the put. If the event had kept the pointer and not a
    // copy, the read below could not give "1F9999".
    code = bstr("changed");
    Bstr read;
    ASSERT_EQ(event->get_Code(read.put()), S_OK);
    EXPECT_EQ(read.utf8(), "1F9999");

    // Null is a valid text and clears the earlier one; it is read back as null, which the test
    // keeps apart from an empty string.
    ASSERT_EQ(event->put_Code(nullptr), S_OK);
    ASSERT_EQ(event->get_Code(read.put()), S_OK);
    EXPECT_TRUE(read.isNull());
}

// One refused access: how many items to add first, and the index to ask for. Valid indexes run
// from 0 to items - 1.
struct BadIndex {
    LONG items;
    LONG index;
    const char* reason;
};

TEST_F(SorObjects, CollectionItemOutsideZeroToCountIsInvalidArgument)
{
    const BadIndex cases[] = {
        { 0, 0, "nothing to index in an empty collection" },
        { 2, 2, "an index equal to Count" },
        { 2, -1, "a negative index" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        // A new collection for every case keeps items from an earlier case from making the index
        // valid.
        auto events = create<IKeyEvents>(u"RERA.SorCodec.KeyEvents.1");
        for (LONG i = 0; i < c.items; ++i)
            ASSERT_EQ(events->Add(create<IKeyEvent>(u"RERA.SorCodec.KeyEvent.1")), S_OK);
        ComPtr<IKeyEvent> item;
        EXPECT_EQ(events->get_Item(c.index, item.put()), E_INVALIDARG);
        // The output must stay null on failure, so a caller that releases it anyway does no harm.
        EXPECT_FALSE(item);
    }
}

// The null is refused when it is added, with E_INVALIDARG, so get_Item has no empty place to hand
// out later.
TEST_F(SorObjects, EveryCollectionRefusesANullItem)
{
    auto events = create<IKeyEvents>(u"RERA.SorCodec.KeyEvents.1");
    auto landmarks = create<ILandmarkCollection>(u"RERA.SorCodec.LandmarkCollection.1");
    auto factors = create<IScaleFactorCollection>(u"RERA.SorCodec.ScaleFactorCollecti.1");
    auto pulses = create<IPulseWidthInfoCollection>(u"RERA.SorCodec.PulseWidthInfoCollecti.1");
    EXPECT_EQ(events->Add(nullptr), E_INVALIDARG);
    EXPECT_EQ(landmarks->Add(nullptr), E_INVALIDARG);
    EXPECT_EQ(factors->Add(nullptr), E_INVALIDARG);
    EXPECT_EQ(pulses->Add(nullptr), E_INVALIDARG);
}

TEST_F(SorObjects, ACollectionHoldsTheVeryObjectsAdded)
{
    auto events = create<IKeyEvents>(u"RERA.SorCodec.KeyEvents.1");
    auto event = create<IKeyEvent>(u"RERA.SorCodec.KeyEvent.1");
    ASSERT_EQ(events->Add(event), S_OK);
    // Adding the same event twice is allowed and makes two places, so Count is 2 although there is
    // one object.
    ASSERT_EQ(events->Add(event), S_OK);
    LONG count = 0;
    SHORT number = 0;
    events->get_Count(&count);
    events->get_NumberOfKeyEvents(&number);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(number, 2);

    ComPtr<IKeyEvent> first;
    ComPtr<IKeyEvent> second;
    ASSERT_EQ(events->get_Item(0, first.put()), S_OK);
    ASSERT_EQ(events->get_Item(1, second.put()), S_OK);
    // Equal pointers show that the collection hands out the object it was given. The change of
    // Loss through one pointer must then be seen through the other.
    EXPECT_EQ(first.get(), second.get());
    first->put_Loss(250);
    SHORT loss = 0;
    second->get_Loss(&loss);
    EXPECT_EQ(loss, 250);

    ASSERT_EQ(events->Clear(), S_OK);
    events->get_Count(&count);
    EXPECT_EQ(count, 0);
}

TEST_F(SorObjects, MarkerLocationsHaveFivePlacesAndRefuseAnyOtherIndex)
{
    auto event = create<IKeyEvent>(u"RERA.SorCodec.KeyEvent.1");
    // Places 0 to 4 receive 100 to 104. Different values would reveal a setter or getter that
    // ignores its index.
    for (SHORT i = 0; i < 5; ++i)
        ASSERT_EQ(event->put_MarkerLocation(i, 100 + i), S_OK);
    for (SHORT i = 0; i < 5; ++i) {
        LONG marker = 0;
        ASSERT_EQ(event->get_MarkerLocation(i, &marker), S_OK);
        EXPECT_EQ(marker, 100 + i);
    }
    LONG marker = 0;
    EXPECT_EQ(event->put_MarkerLocation(5, 1), E_INVALIDARG);
    EXPECT_EQ(event->get_MarkerLocation(-1, &marker), E_INVALIDARG);
    // The error object names the interface that failed. It is read straight after the refused get,
    // the latest failure on this thread.
    EXPECT_EQ(takeThreadError().iid, IID_IKeyEvent);
}

TEST_F(SorObjects, SamplesCountTheirElementsAndNullReleasesThem)
{
    auto factor = create<IScaleFactor>(u"RERA.SorCodec.ScaleFactor.1");
    auto samples = u16Array(std::vector<std::uint16_t>(100, 7));
    ASSERT_EQ(factor->put_Samples(samples.get()), S_OK);
    // The total is not put by the client; it follows from the array, 100 elements here and 0 once
    // the array is released.
    LONG total = 0;
    factor->get_TotalDataPointsUsingScaleFactorX(&total);
    EXPECT_EQ(total, 100);
    EXPECT_EQ(samplesOf(factor.get()), std::vector<std::uint16_t>(100, 7));

    ASSERT_EQ(factor->put_Samples(nullptr), S_OK);
    factor->get_TotalDataPointsUsingScaleFactorX(&total);
    EXPECT_EQ(total, 0);
    SafeArrayValue none;
    // Having no samples is not an error: the getter succeeds and returns a null array, which
    // callers must check before reading elements.
    ASSERT_EQ(factor->get_Samples(none.put()), S_OK);
    EXPECT_FALSE(none);
}

TEST_F(SorObjects, ArraysOfAnotherElementTypeAreRefusedAndChangeNothing)
{
    const std::vector<std::int32_t> wrong { 1, 2, 3 };
    // Three 32-bit integers fit neither property, as one takes bytes and the other 16-bit samples.
    auto wrongArray = SafeArrayValue::fromSpan(std::span<const std::int32_t>(wrong));

    auto special = create<ISpecialProprietary>(u"RERA.SorCodec.SpecialProprietary.1");
    const std::vector<std::uint8_t> bytes { 1, 2, 3, 4 };
    auto byteArray = SafeArrayValue::fromSpan(std::span<const std::uint8_t>(bytes));
    ASSERT_EQ(special->put_ProprietaryBlock(byteArray.get()), S_OK);
    EXPECT_EQ(special->put_ProprietaryBlock(wrongArray.get()), E_INVALIDARG);
    // Null is refused here, whereas put_Samples takes it as a request to release the samples.
    EXPECT_EQ(special->put_ProprietaryBlock(nullptr), E_POINTER);
    // The four bytes put first must survive both refused calls, so a put has to check its argument
    // before it lets go of the old array.
    EXPECT_EQ(proprietaryBytesOf(special.get()), bytes);

    auto factor = create<IScaleFactor>(u"RERA.SorCodec.ScaleFactor.1");
    EXPECT_EQ(factor->put_Samples(wrongArray.get()), E_INVALIDARG);
}

TEST_F(SorObjects, AnArrayWithoutElementTypeIsTakenByItsElementWidth)
{
    // SafeArrayAllocDescriptor records no element type, so the width in cbElements is all the
    // receiver can go by.
    SAFEARRAY* untyped = nullptr;
    ASSERT_EQ(SafeArrayAllocDescriptor(1, &untyped), S_OK);
    untyped->cbElements = 2;
    // Three elements with lower bound 0. Width and bounds must be set before SafeArrayAllocData,
    // which works out the memory from them: 3 * 2 = 6 bytes.
    untyped->rgsabound[0] = { 3, 0 };
    ASSERT_EQ(SafeArrayAllocData(untyped), S_OK);
    SafeArrayValue owner(untyped);
    {
        // The inner scope ends this access before the array is handed to put_Samples.
        SafeArrayValue::Access data(untyped);
        auto* values = static_cast<std::uint16_t*>(data.data());
        values[0] = 5;
        values[1] = 6;
        values[2] = 7;
    }
    auto factor = create<IScaleFactor>(u"RERA.SorCodec.ScaleFactor.1");
    ASSERT_EQ(factor->put_Samples(untyped), S_OK);
    EXPECT_EQ(samplesOf(factor.get()), (std::vector<std::uint16_t> { 5, 6, 7 }));

    auto special = create<ISpecialProprietary>(u"RERA.SorCodec.SpecialProprietary.1");
    // The same array fails here because its elements are two bytes wide and a proprietary block
    // needs elements of one byte.
    EXPECT_EQ(special->put_ProprietaryBlock(untyped), E_INVALIDARG);
}

TEST_F(SorObjects, RootPropertiesHoldTheObjectsPutAndRefuseNull)
{
    auto codec = create<ISorCodecData>(u"RERA.SorCodec.SorCodecData.1");
    ComPtr<IGeneralParameters> none;
    // An unset property is read with S_OK and a null pointer, so success alone does not mean there
    // is an object.
    ASSERT_EQ(codec->get_GeneralParameters(none.put()), S_OK);
    EXPECT_FALSE(none);
    // Null gives E_POINTER on a root property, while the collections answer a null item with
    // E_INVALIDARG; clients can tell the two apart, so the codes should not be merged.
    EXPECT_EQ(codec->put_GeneralParameters(nullptr), E_POINTER);
    const auto error = takeThreadError();
    EXPECT_EQ(error.iid, IID_ISorCodecData);
    EXPECT_EQ(error.source, utf16ToUtf8(errorSourceName(CLSID_SorCodecData)));

    auto general = create<IGeneralParameters>(u"RERA.SorCodec.GeneralParameters.1");
    ASSERT_EQ(codec->put_GeneralParameters(general), S_OK);
    ComPtr<IGeneralParameters> held;
    ASSERT_EQ(codec->get_GeneralParameters(held.put()), S_OK);
    // The root hands back the same object, so later changes made through either pointer reach the
    // data the codec holds.
    EXPECT_EQ(held.get(), general.get());

    LONG version = -1;
    ASSERT_EQ(codec->get_Version(&version), S_OK);
    EXPECT_EQ(version, 0);
}

TEST_F(SorObjects, MembersAreReachedThroughIDispatchByTheirNames)
{
    auto codec = create<ISorCodecData>(u"RERA.SorCodec.SorCodecData.1");
    auto dispatch = codec.as<IDispatch>();
    ASSERT_TRUE(dispatch);
    const char16_t* names[] = { u"Load", u"Save", u"GeneralParameters", u"Version" };
    // Clients may store these numbers when they are built and call Invoke without asking for the
    // name again, so renumbering a member would break them even if its name stayed.
    const DISPID expected[] = { 1, 2, 3, 10 };
    for (std::size_t i = 0; i < std::size(names); ++i) {
        // GetIDsOfNames takes an array of non-const names. The cast is for its signature; the name
        // is an input and is not written to.
        LPOLESTR name = const_cast<LPOLESTR>(names[i]);
        DISPID id = 0;
        ASSERT_EQ(dispatch->GetIDsOfNames(IID_NULL, &name, 1, 0, &id), S_OK);
        EXPECT_EQ(id, expected[i]) << utf16ToUtf8(names[i]);
    }
}

} // namespace
