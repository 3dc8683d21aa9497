/*
 * Checks the parts that a receive-fibres box is described with: its model information, its
 * wavelengths, the port parameters and the ports with their lists. Most tests compare sizes that
 * can be worked out from the format: 20 header bytes, then the values, then the child list as a
 * complete image of its own. An entry in a list costs its image plus 16 bytes for a class id in
 * front. The other tests show which changes make an object dirty and what a bag load replaces.
 */
#include "TraceTestSupport.h"

namespace trace_store_test {
namespace {

// The size comes from the object's own calculation and not from a save, so tests can compare the
// two. A failure is recorded with EXPECT because ASSERT cannot be used in a function that returns
// a value; the result is then whatever the call left, 0 if nothing.
ULONGLONG sizeOf(IUnknown* object)
{
    ULARGE_INTEGER size{};
    EXPECT_EQ(comQuery<IPersistStreamInit>(object)->GetSizeMax(&size), S_OK);
    return size.QuadPart;
}

TEST(ReceiveFibersBoxInformation, SavesFiftyTwoBytesAndSixMoreForATwoLetterName)
{
    auto info = create<IReceiveFibersBoxInformation>(CLSID_ReceiveFibersBoxInformation);
    EXPECT_EQ(sizeOf(info), 52u);
    // Both dates start at -1 so that the zeros must come from the object.
    DATE design = -1.0, revision = -1.0;
    info->get_DesignDate(&design);
    info->get_LastRevision(&revision);
    EXPECT_EQ(design, 0.0);
    EXPECT_EQ(revision, 0.0);
    info->put_ModelName(Bstr(u"RB"));
    // The two letters take four bytes as 16-bit units, and the stored text has two bytes more: 52
    // + 6 = 58.
    EXPECT_EQ(sizeOf(info), 58u);
    EXPECT_EQ(isDirty(info), S_OK);

    // Putting null clears the name, but the getter then returns an empty string and not a null
    // one, so callers may use the result directly.
    info->put_ModelName(nullptr);
    Bstr name;
    ASSERT_EQ(info->get_ModelName(name.put()), S_OK);
    EXPECT_FALSE(name.isNull());
    // Byte 20 is the first one after the header, where the length of the name begins.
    EXPECT_EQ(saveImage(info).at(20), 0) << "an absent text has the length 0";
}

TEST(ReceiveFibersBoxInformation, AFiberCodeOutsideTheEnumerationIsKept)
{
    auto info = create<IReceiveFibersBoxInformation>(CLSID_ReceiveFibersBoxInformation);
    // The put, the save and the load all pass the number through unchecked, so code that switches
    // on a fibre code has to cope with values that have no name.
    ASSERT_EQ(info->put_FiberCode(static_cast<EFiberCode>(7)), S_OK);
    auto copy = create<IReceiveFibersBoxInformation>(CLSID_ReceiveFibersBoxInformation);
    ASSERT_EQ(loadImage(copy, saveImage(info)), S_OK);
    EFiberCode code{};
    copy->get_FiberCode(&code);
    EXPECT_EQ(code, 7);
}

TEST(ReceiveFibersBoxInformation, ADateReadFromABagIsConvertedOrLeft)
{
    const struct {
        bool present;
        DATE expected;
    } cases[] = {{true, 2.0}, {false, 100.0}};
    for (const auto& c : cases) {
        auto bag = TestPropertyBag::make();
        if (c.present)
            bag->put(u"DesignDate", Variant(std::int32_t{2}));
        auto info = create<IReceiveFibersBoxInformation>(CLSID_ReceiveFibersBoxInformation);
        info->put_DesignDate(100.0);
        ASSERT_EQ(loadFromBag(info, bag), S_OK);
        DATE date = 0.0;
        info->get_DesignDate(&date);
        EXPECT_EQ(date, c.expected);
    }
}

TEST(ReceiveFibersBoxInformation, ATextCutShortFailsTheLoad)
{
    auto info = create<IReceiveFibersBoxInformation>(CLSID_ReceiveFibersBoxInformation);
    info->put_ModelName(Bstr(u"model"));
    auto image = saveImage(info);
    // The cut falls inside the name: its five letters alone need ten bytes, and they come after
    // the 20 header bytes and the length.
    image.resize(30);
    EXPECT_EQ(loadImage(create<IUnknown>(CLSID_ReceiveFibersBoxInformation), image), E_FAIL);
}

TEST(ReceiveFibersBoxWavelengthInfo, PutsNeverMakeItDirty)
{
    auto info = create<IReceiveFibersBoxWavelengthInfo>(CLSID_ReceiveFibersBoxWavelengthInfo);
    ASSERT_EQ(info->put_Wavelength(1.55e-6), S_OK);
    ASSERT_EQ(info->put_Ior(1.4682), S_OK);
    // A clean state does not mean that nothing was set. The new values are still in the image, as
    // the copy below shows, but code that asks isDirty first would not save them.
    EXPECT_EQ(isDirty(info), S_FALSE);
    EXPECT_EQ(sizeOf(info), 44u);
    auto copy = create<IReceiveFibersBoxWavelengthInfo>(CLSID_ReceiveFibersBoxWavelengthInfo);
    ASSERT_EQ(loadImage(copy, saveImage(info)), S_OK);
    double ior = 0.0;
    copy->get_Ior(&ior);
    EXPECT_EQ(ior, 1.4682);
}

// Fills the list that the parameters already hold, so nothing has to be put back afterwards. The
// wavelengths start at 1.31e-6 m in steps of 0.24e-6, which gives 1.31e-6 and 1.55e-6 for two.
ComPtr<IReceiveFibersBoxPortIdentificationParameters> parametersWith(int wavelengths)
{
    auto parameters =
        create<IReceiveFibersBoxPortIdentificationParameters>(CLSID_ReceiveFibersBoxPortIdentificationParameters);
    ComPtr<IReceiveFibersBoxWavelengthInfoCollection> list;
    EXPECT_EQ(parameters->get_WavelengthInfoList(list.put()), S_OK);
    for (int i = 0; i < wavelengths; ++i) {
        auto info = create<IReceiveFibersBoxWavelengthInfo>(CLSID_ReceiveFibersBoxWavelengthInfo);
        info->put_Wavelength(1.31e-6 + i * 0.24e-6);
        EXPECT_EQ(list->Add(info.get()), S_OK);
    }
    return parameters;
}

TEST(ReceiveFibersBoxPortIdentificationParameters, SavesItsValuesAndItsListWithoutPrefix)
{
    const struct {
        int wavelengths;
        ULONGLONG size;
    } cases[] = {{0, 88}, {2, 208}};
    for (const auto& c : cases) {
        auto parameters = parametersWith(c.wavelengths);
        const auto image = saveImage(parameters);
        EXPECT_EQ(image.size(), c.size);
        EXPECT_EQ(sizeOf(parameters), c.size);
        // The values end at 20 + 44 = 64, and the class id of the list has to start right there.
        EXPECT_EQ(toHex(std::span(image).subspan(64, 16)), hexOf(CLSID_ReceiveFibersBoxWavelengthInfoCollection));
        auto copy = create<IUnknown>(CLSID_ReceiveFibersBoxPortIdentificationParameters);
        ASSERT_EQ(loadImage(copy, image), S_OK);
        EXPECT_EQ(toHex(saveImage(copy)), toHex(image));
    }
}

TEST(ReceiveFibersBoxPortIdentificationParameters, OnlyItsListMakesItDirty)
{
    auto parameters = parametersWith(0);
    // The parameters' own values are stored without being counted as changes; the Add below is
    // what turns the list dirty, and the parameters with it.
    parameters->put_MinRange(100.0);
    parameters->put_MinDuration(30);
    EXPECT_EQ(isDirty(parameters), S_FALSE);
    ComPtr<IReceiveFibersBoxWavelengthInfoCollection> list;
    parameters->get_WavelengthInfoList(list.put());
    list->Add(create<IReceiveFibersBoxWavelengthInfo>(CLSID_ReceiveFibersBoxWavelengthInfo).get());
    EXPECT_EQ(isDirty(list), S_OK);
    EXPECT_EQ(isDirty(parameters), S_OK);
}

TEST(ReceiveFibersBoxPortIdentificationParameters, ABagListReplacesTheHeldOneOnlyWhenItIsAList)
{
    auto source = parametersWith(1);
    auto bag = TestPropertyBag::make();
    ASSERT_EQ(saveToBag(source, bag), S_OK);
    EXPECT_EQ(bag->names().back(), u"WavelengthInfoList");
    auto parameters = parametersWith(0);
    ASSERT_EQ(loadFromBag(parameters, bag), S_OK);
    ComPtr<IReceiveFibersBoxWavelengthInfoCollection> list;
    parameters->get_WavelengthInfoList(list.put());
    LONG count = 0;
    list->get_Count(&count);
    EXPECT_EQ(count, 1);

    auto wrong = TestPropertyBag::make();
    auto infoBag = TestPropertyBag::make();
    ASSERT_EQ(saveToBag(create<IUnknown>(CLSID_ReceiveFibersBoxWavelengthInfo), infoBag), S_OK);
    // The class id makes the nested bag describe a complete wavelength object, so it is refused
    // for being the wrong kind and not for being unreadable.
    infoBag->put(u"CLSID", Variant(Bstr(guidToWide(CLSID_ReceiveFibersBoxWavelengthInfo))));
    wrong->putNested(u"WavelengthInfoList", infoBag);
    ASSERT_EQ(loadFromBag(parameters, wrong), S_OK);
    ComPtr<IReceiveFibersBoxWavelengthInfoCollection> kept;
    parameters->get_WavelengthInfoList(kept.put());
    EXPECT_EQ(kept.get(), list.get()) << "the list is kept so that the object can still be saved";
    // The kept list still has the one wavelength from the first bag, hence 60 bytes on top of the
    // empty size.
    EXPECT_EQ(saveImage(parameters).size(), 88u + 60u);
}

TEST(ReceiveFibersBoxWavelengthInfoCollection, ItemsAreWrittenIntoABagAsDispatch)
{
    auto list = create<IReceiveFibersBoxWavelengthInfoCollection>(CLSID_ReceiveFibersBoxWavelengthInfoCollection);
    list->Add(create<IReceiveFibersBoxWavelengthInfo>(CLSID_ReceiveFibersBoxWavelengthInfo).get());
    auto bag = TestPropertyBag::make();
    ASSERT_EQ(saveToBag(list, bag), S_OK);
    EXPECT_EQ(bag->names(), (std::vector<std::u16string>{u"Count", u"Item0"}));
    EXPECT_NE(bag->nested(u"Item0"), nullptr);
    ComPtr<IReceiveFibersBoxWavelengthInfo> item;
    // Indices start at 0, so 1 is already past the end of a list with one item.
    EXPECT_EQ(list->get_Item(1, item.put()), E_INVALIDARG);
    EXPECT_EQ(takeError().iid, IID_IReceiveFibersBoxWavelengthInfoCollection);
    EXPECT_EQ(list->Add(nullptr), E_INVALIDARG);
}

TEST(ReceiveFibersBoxPort, PutsDoNotCountButItsListDoes)
{
    auto port = create<IReceiveFibersBoxPort>(CLSID_ReceiveFibersBoxPort);
    ASSERT_EQ(port->put_TotalLength(1250.0), S_OK);
    double length = 0.0;
    port->get_TotalLength(&length);
    EXPECT_EQ(length, 1250.0);
    EXPECT_EQ(isDirty(port), S_FALSE);
    // The size is made up of 20 header bytes, 4 for the identifier, two doubles for the length and
    // its tolerance, and 24 for the empty list: 64.
    EXPECT_EQ(sizeOf(port), 64u);
}

TEST(ReceiveFibersBoxPortCollection, KeepsPortsInOrderWhateverTheirIdentifiers)
{
    auto list = create<IReceiveFibersBoxPortCollection>(CLSID_ReceiveFibersBoxPortCollection);
    EXPECT_EQ(sizeOf(list), 24u);
    // The two ports share an identifier on purpose: the list neither refuses nor merges
    // duplicates, so an identifier cannot serve as a unique key.
    for (LONG identifier : {4, 4}) {
        auto port = create<IReceiveFibersBoxPort>(CLSID_ReceiveFibersBoxPort);
        port->put_Identifier(identifier);
        ASSERT_EQ(list->Add(port.get()), S_OK);
    }
    // Each port takes 16 + 64 = 80 bytes, so the list has 24 + 2 × 80 = 184.
    EXPECT_EQ(sizeOf(list), 184u);
    auto copy = create<IReceiveFibersBoxPortCollection>(CLSID_ReceiveFibersBoxPortCollection);
    ASSERT_EQ(loadImage(copy, saveImage(list)), S_OK);
    LONG count = 0;
    copy->get_Count(&count);
    EXPECT_EQ(count, 2);
}

TEST(ReceiveFibersBoxPort, ABagKeepsTheListUnderItsName)
{
    auto source = create<IReceiveFibersBoxPort>(CLSID_ReceiveFibersBoxPort);
    auto bag = TestPropertyBag::make();
    ASSERT_EQ(saveToBag(source, bag), S_OK);
    EXPECT_EQ(bag->names(), (std::vector<std::u16string>{u"Identifier", u"TotalLength", u"TotalLengthTolerance",
                                u"IdentificationParametersList"}));
    auto port = create<IReceiveFibersBoxPort>(CLSID_ReceiveFibersBoxPort);
    ComPtr<IReceiveFibersBoxIdentificationParametersCollection> before, after;
    // Both pointers stay held until the comparison. If the old list were released, a new one could
    // be given the same address and look like the same object.
    port->get_IdentificationParametersList(before.put());
    ASSERT_EQ(loadFromBag(port, bag), S_OK);
    port->get_IdentificationParametersList(after.put());
    EXPECT_TRUE(after);
    EXPECT_NE(before.get(), after.get()) << "the bag's list replaces the one made with the port";
}

} // namespace
} // namespace trace_store_test
