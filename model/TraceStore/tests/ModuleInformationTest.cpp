/*
 * Pins the stream images, property bags, error reports and script names of the two module
 * information classes, called the older and the newer family here. Both are driven through the
 * common IModuleInformation where possible, so many tests run the same steps for two CLSIDs.
 * Expected images are built by hand from the header, strings and numbers, and older or refused
 * images are made by patching the version at offset 16 of a saved one. Text, date and fiber code
 * rules are shared, while the fields after the fiber code differ by family.
 */
#include "TraceTestSupport.h"

#include <functional>

namespace trace_store_test {
namespace {

// Writes a text as the stream holds it: a byte count that includes the two-byte terminator, then
// the UTF-16 units low byte first, then the terminator. u"OR" gives the count 2 * 2 + 2 = 6 and
// the bytes 4F 00 52 00 00 00. An empty text has the count 2, which keeps it apart from a null
// one, stored as a bare count of 0.
void appendString(std::vector<BYTE>& image, std::u16string_view text)
{
    appendU32(image, static_cast<DWORD>(text.size() * 2 + 2));
    for (char16_t c : text) {
        image.push_back(static_cast<BYTE>(c & 0xFF));
        image.push_back(static_cast<BYTE>(c >> 8));
    }
    image.push_back(0);
    image.push_back(0);
}

// Reads one text property, chosen by member pointer, as UTF-8. It also checks on each use that the
// getter succeeds and returns a real string, even when the stored text is null.
std::string textOf(HRESULT (IModuleInformation::*get)(BSTR*), IModuleInformation* module)
{
    Bstr text;
    EXPECT_EQ((module->*get)(text.put()), S_OK);
    EXPECT_FALSE(text.isNull()) << "a getter never hands out a null string";
    return toUtf8(text.get());
}

// Both images share the first 44 bytes: header 20, three null strings 12, date 8 and fiber code 4.
// The older family adds four 4-byte fields for 60 bytes. The newer one adds four null strings, a
// date and four more null strings, 16 + 8 + 16, for 84.
TEST(ModuleInformation, NewObjectsSaveTheirGoldenImages)
{
    const struct {
        const char* name;
        CLSID clsid;
        DWORD version;
        int stringsBeforeDate;
        int stringsAfterCode;
        size_t size;
    } cases[] = {
        {"older family", CLSID_ModuleOrcaInformation, 1, 3, 1, 60},
        {"newer family", CLSID_ModuleOrcaDInformation, 2, 3, 4, 84},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto module = create<IModuleInformation>(c.clsid);
        EXPECT_EQ(isDirty(module), S_FALSE);
        std::vector<BYTE> expected = ImageBuilder().header(c.clsid, c.version).nullStrings(c.stringsBeforeDate).take();
        appendDouble(expected, 0.0);
        appendU32(expected, FiberB);
        if (c.clsid == CLSID_ModuleOrcaInformation) {
            appendU32(expected, 0); // AnalogPcbNumber
            appendU32(expected, 0); // ModelNumber
            // PcbRevision and HardwareRevision, both null strings.
            appendU32(expected, 0);
            appendU32(expected, 0);
        } else {
            // FpgaVersion, PcbVersion, PcbSerialNumber and ProductVersion, followed by
            // LastCalibrationDate.
            for (int i = 0; i < 4; ++i)
                appendU32(expected, 0);
            appendDouble(expected, 0.0);
            // The two CPU board texts and the two power meter texts, the 16 bytes that version 2
            // adds.
            for (int i = 0; i < 4; ++i)
                appendU32(expected, 0);
        }
        const auto image = saveImage(module);
        EXPECT_EQ(image.size(), c.size);
        EXPECT_EQ(toHex(image), toHex(expected));
        ULARGE_INTEGER size{};
        comQuery<IPersistStreamInit>(module.get())->GetSizeMax(&size);
        EXPECT_EQ(size.QuadPart, c.size);
    }
}

// With distinct values in most fields, a swap of two fields shows up here, which the nearly
// all-zero image of a new object could not reveal. SerialNumber, AnalogPcbNumber and PcbRevision
// are left alone and appear as zeros between the others.
TEST(ModuleInformation, AFilledOlderFamilyImageHoldsItsFieldsInOrder)
{
    auto module = create<IModuleOrcaInformation>(CLSID_ModuleOrcaInformation);
    module->put_ModelName(bstr(u"OR"));
    // An empty text that was put stays empty and is not turned into null, so it takes six bytes in
    // the image and not four.
    module->put_ModelType(bstr(u""));
    module->put_ManufacturingDate(38000.5);
    module->put_FiberCode(FiberA);
    module->put_ModelNumber(7324);
    module->put_HardwareRevision(bstr(u"B"));
    std::vector<BYTE> expected = ImageBuilder().header(CLSID_ModuleOrcaInformation, 1).take();
    appendString(expected, u"OR");
    appendString(expected, u"");
    appendU32(expected, 0);
    appendDouble(expected, 38000.5);
    appendU32(expected, FiberA);
    appendU32(expected, 0);
    appendU32(expected, 7324);
    appendU32(expected, 0);
    appendString(expected, u"B");
    // TRUE asks the save to clear the dirty state that the puts above have set.
    const auto image = saveImage(module, TRUE);
    EXPECT_EQ(toHex(image), toHex(expected));
    EXPECT_EQ(isDirty(module), S_FALSE);

    auto copy = create<IModuleOrcaInformation>(CLSID_ModuleOrcaInformation);
    ASSERT_EQ(loadImage(copy, image), S_OK);
    // Saving the copy must give back the same bytes, so the load has kept the difference between
    // the empty ModelType and the null SerialNumber.
    EXPECT_EQ(saveImage(copy), image);
    EXPECT_EQ(isDirty(copy), S_FALSE) << "a load changes no counter";
}

// The range check sits in the put alone. An object loaded from a stream or a bag can hold 7, and
// the getter hands it out unchanged, so readers must not use the code as an index without checking
// it.
TEST(ModuleInformation, FiberCodePutAcceptsZeroToFiveOnlyButLoadsTakeAnyValue)
{
    for (CLSID clsid : {CLSID_ModuleOrcaInformation, CLSID_ModuleOrcaDInformation}) {
        const struct {
            LONG code;
            HRESULT expected;
        } cases[] = {{0, S_OK}, {5, S_OK}, {6, E_INVALIDARG}, {-1, E_INVALIDARG}};
        for (const auto& c : cases) {
            auto module = create<IModuleInformation>(clsid);
            // Gives the object a known code and a clean state, so that a refused put can be shown
            // to change neither of them.
            module->put_FiberCode(FiberD);
            saveImage(module, TRUE);
            EXPECT_EQ(module->put_FiberCode(static_cast<EFiberCode>(c.code)), c.expected) << c.code;
            EFiberCode code{};
            module->get_FiberCode(&code);
            EXPECT_EQ(code, c.expected == S_OK ? c.code : FiberD) << c.code;
            EXPECT_EQ(isDirty(module), c.expected == S_OK ? S_OK : S_FALSE) << c.code;
            // Error information is looked at just for the refused codes, since a successful put is
            // not expected to leave any.
            if (FAILED(c.expected)) {
                EXPECT_EQ(takeError().iid, IID_IModuleInformation);
            }
        }
        auto source = create<IModuleInformation>(clsid);
        auto image = saveImage(source);
        // Offset 40 of the image: the 20-byte header, three null strings of 4 bytes each and the
        // 8-byte date. This holds only while the three texts are null, because a text that is set
        // makes its field longer.
        putU32(image, 20 + 3 * 4 + 8, 7);
        auto loaded = create<IModuleInformation>(clsid);
        ASSERT_EQ(loadImage(loaded, image), S_OK);
        EFiberCode code{};
        loaded->get_FiberCode(&code);
        EXPECT_EQ(code, 7);

        // The same out-of-range code by way of a property bag, which must be as tolerant as the
        // stream.
        auto bag = TestPropertyBag::make();
        bag->put(u"FiberCode", Variant(std::int32_t{7}));
        auto fromBag = create<IModuleInformation>(clsid);
        ASSERT_EQ(loadFromBag(fromBag, bag), S_OK);
        fromBag->get_FiberCode(&code);
        EXPECT_EQ(code, 7);
    }
}

// Texts end at their first NUL even though a BSTR can carry one inside. Putting null is allowed
// and reads back as an empty string.
TEST(ModuleInformation, StringsAreCutAtTheirFirstNulAndComeBackEmptyWhenNull)
{
    auto module = create<IModuleOrcaDInformation2>(CLSID_ModuleOrcaDInformation);
    EXPECT_EQ(textOf(&IModuleInformation::get_ModelName, module), "");
    // The length 9 covers "OTDR", the NUL and "junk". Without it, the literal would be taken to
    // end at the NUL and the cut would not be tested.
    Bstr withNul(std::u16string_view(u"OTDR\0junk", 9));
    module->put_ModelName(withNul);
    EXPECT_EQ(textOf(&IModuleInformation::get_ModelName, module), "OTDR");
    module->put_ModelName(nullptr);
    EXPECT_EQ(textOf(&IModuleInformation::get_ModelName, module), "");
}

// The error names the interface that declares the property, whichever pointer was used for the
// call. ManufacturingDate, called through IModuleOrcaDInformation2, is reported against
// IID_IModuleInformation, while the source names the concrete class.
TEST(ModuleInformation, ANullOutPointerIsReportedAgainstTheDeclaringInterface)
{
    auto older = create<IModuleOrcaInformation>(CLSID_ModuleOrcaInformation);
    auto newer = create<IModuleOrcaDInformation2>(CLSID_ModuleOrcaDInformation);
    const struct {
        const char* member;
        std::function<HRESULT()> call;
        IID iid;
        const char* source;
    } cases[] = {
        {"ModelName", [&] { return older->get_ModelName(nullptr); }, IID_IModuleInformation,
            "Rera.TraceStore.ModuleOrcaInformation.1"},
        {"ModelNumber", [&] { return older->get_ModelNumber(nullptr); }, IID_IModuleOrcaInformation,
            "Rera.TraceStore.ModuleOrcaInformation.1"},
        {"ManufacturingDate", [&] { return newer->get_ManufacturingDate(nullptr); }, IID_IModuleInformation,
            "Rera.TraceStore.ModuleOrcaDInformation.1"},
        {"LastCalibrationDate", [&] { return newer->get_LastCalibrationDate(nullptr); }, IID_IModuleOrcaDInformation,
            "Rera.TraceStore.ModuleOrcaDInformation.1"},
        {"PowerMeterVersion", [&] { return newer->get_PowerMeterVersion(nullptr); }, IID_IModuleOrcaDInformation2,
            "Rera.TraceStore.ModuleOrcaDInformation.1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.call(), E_POINTER) << c.member;
        const auto error = takeError();
        EXPECT_EQ(error.iid, c.iid) << c.member;
        EXPECT_EQ(error.source, c.source) << c.member;
    }
}

// The rest of the image is valid and comes from the same class, so the version number alone causes
// the refusal. Version 2 is refused by the older family although the newer one saves it, so the
// limit belongs to the class.
TEST(ModuleInformation, OnlyTheVersionsTheClassKnowsLoad)
{
    const struct {
        const char* name;
        CLSID clsid;
        DWORD version;
        HRESULT expected;
        const char* description;
    } cases[] = {
        {"older family, version 2", CLSID_ModuleOrcaInformation, 2, kInvalidStreamVersion,
            "The given stream version (2) is invalid."},
        {"newer family, version 3", CLSID_ModuleOrcaDInformation, 3, kInvalidStreamVersion,
            "The given stream version (3) is invalid."},
        {"newer family, version 0", CLSID_ModuleOrcaDInformation, 0, kInvalidStreamVersion,
            "The given stream version (0) is invalid."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto module = create<IModuleInformation>(c.clsid);
        auto image = saveImage(module);
        // Overwrites the version, which follows the 16-byte CLSID.
        putU32(image, 16, c.version);
        EXPECT_EQ(loadImage(module, image), c.expected);
        EXPECT_EQ(takeError().description, c.description);
    }
}

// A newer family image of version 1 ends after LastCalibrationDate. Loading it must replace the
// fields it holds and leave the four texts it lacks as they were.
TEST(ModuleInformation, AVersionOneNewerFamilyImageKeepsTheFourLaterTexts)
{
    auto source = create<IModuleOrcaDInformation2>(CLSID_ModuleOrcaDInformation);
    source->put_ProductVersion(bstr(u"2.1"));
    source->put_LastCalibrationDate(40000.25);
    auto image = saveImage(source);
    // Drops the last four texts. They were not put on the source, so they are null and take 4
    // bytes each, 16 in all; with a text in one of them, this cut would fall in the wrong place.
    image.resize(image.size() - 16);
    putU32(image, 16, 1);

    auto module = create<IModuleOrcaDInformation2>(CLSID_ModuleOrcaDInformation);
    module->put_CpuPcbVersion(bstr(u"cpu"));
    module->put_PowerMeterSerialNumber(bstr(u"pm-1"));
    ASSERT_EQ(loadImage(module, image), S_OK);
    // The module's own ModelName was null before the load as well, so this checks no more than
    // that the image's null text reads as empty.
    EXPECT_EQ(textOf(&IModuleInformation::get_ModelName, module), "");
    Bstr text;
    module->get_ProductVersion(text.put());
    EXPECT_EQ(toUtf8(text.get()), "2.1");
    module->get_CpuPcbVersion(text.put());
    EXPECT_EQ(toUtf8(text.get()), "cpu");
    module->get_PowerMeterSerialNumber(text.put());
    EXPECT_EQ(toUtf8(text.get()), "pm-1");
    DATE date = 0.0;
    module->get_LastCalibrationDate(&date);
    EXPECT_EQ(date, 40000.25);
}

// Pins property names, their order and their variant types. The first five names are common to
// both families.
TEST(ModuleInformation, BagsHoldEveryFieldInOrderWithItsType)
{
    const struct {
        const char* name;
        CLSID clsid;
        std::vector<std::u16string> names;
    } cases[] = {
        {"older family", CLSID_ModuleOrcaInformation,
            {u"ModelName", u"ModelType", u"SerialNumber", u"ManufacturingDate", u"FiberCode", u"AnalogPcbNumber",
                u"ModelNumber", u"PcbRevision", u"HardwareRevision"}},
        {"newer family", CLSID_ModuleOrcaDInformation,
            {u"ModelName", u"ModelType", u"SerialNumber", u"ManufacturingDate", u"FiberCode", u"FpgaVersion",
                u"PcbVersion", u"PcbSerialNumber", u"ProductVersion", u"LastCalibrationDate", u"CpuPcbVersion",
                u"CpuPcbSerialNumber", u"PowerMeterVersion", u"PowerMeterSerialNumber"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto module = create<IModuleInformation>(c.clsid);
        module->put_ManufacturingDate(39000.0);
        auto bag = TestPropertyBag::make();
        // TRUE clears the dirty state, so a save to a bag can count as a full save just like one
        // to a stream.
        ASSERT_EQ(saveToBag(module, bag, TRUE), S_OK);
        EXPECT_EQ(isDirty(module), S_FALSE);
        EXPECT_EQ(bag->names(), c.names);
        EXPECT_EQ(bag->value(u"ModelName").vt(), VT_BSTR);
        EXPECT_EQ(bag->value(u"ModelName").bstrValue(), nullptr) << "a null text is written as a null string";
        // Dates are stored as VT_DATE and not as plain doubles, although both hold the same 8-byte
        // number.
        EXPECT_EQ(bag->value(u"ManufacturingDate").vt(), VT_DATE);
        EXPECT_EQ(bag->value(u"ManufacturingDate").get()->date, 39000.0);
        EXPECT_EQ(bag->value(u"FiberCode").vt(), VT_I4);

        auto copy = create<IModuleInformation>(c.clsid);
        ASSERT_EQ(loadFromBag(copy, bag), S_OK);
        EXPECT_EQ(saveImage(copy), saveImage(module));
        // The copy was clean when created, and a load does not count as a change.
        EXPECT_EQ(isDirty(copy), S_FALSE);
    }
}

// Loading merges the bag into the object: SerialNumber is replaced, while the two values put
// beforehand survive. A caller that wants defaults for absent properties must start from a new
// object.
TEST(ModuleInformation, ABagWithoutAPropertyLeavesItsField)
{
    for (CLSID clsid : {CLSID_ModuleOrcaInformation, CLSID_ModuleOrcaDInformation}) {
        auto module = create<IModuleInformation>(clsid);
        module->put_ModelName(bstr(u"kept"));
        module->put_ManufacturingDate(41000.0);
        auto bag = TestPropertyBag::make();
        bag->put(u"SerialNumber", Variant(u"SN-9"));
        ASSERT_EQ(loadFromBag(module, bag), S_OK);
        EXPECT_EQ(textOf(&IModuleInformation::get_ModelName, module), "kept");
        EXPECT_EQ(textOf(&IModuleInformation::get_SerialNumber, module), "SN-9");
        DATE date = 0.0;
        module->get_ManufacturingDate(&date);
        EXPECT_EQ(date, 41000.0);
    }
}

// Scripts bind by name and compiled clients may store the number, so both are fixed here. The
// numbers rise by two per property: FiberCode is the fifth, which gives 0x60020000 + 4 * 2 =
// 0x60020008. The two power meter texts can be reached through IModuleOrcaDInformation2 but have
// no script name.
TEST(ModuleInformation, TheNewerFamilysPowerMeterTextsAreNotScriptable)
{
    auto module = create<IDispatch>(CLSID_ModuleOrcaDInformation);
    const struct {
        const char16_t* name;
        HRESULT expected;
        DISPID dispid;
    } cases[] = {
        {u"ModelName", S_OK, 0x60020000}, {u"FiberCode", S_OK, 0x60020008}, {u"LastCalibrationDate", S_OK, 0x60020012},
        {u"CpuPcbSerialNumber", S_OK, 0x60020016}, {u"PowerMeterVersion", DISP_E_UNKNOWNNAME, DISPID_UNKNOWN},
        {u"PowerMeterSerialNumber", DISP_E_UNKNOWNNAME, DISPID_UNKNOWN},
    };
    for (const auto& c : cases) {
        // GetIDsOfNames takes pointers to non-const strings, hence the cast.
        LPOLESTR name = const_cast<LPOLESTR>(c.name);
        // Starts at 0, so an unknown name must actively set it to DISPID_UNKNOWN (-1).
        DISPID dispid = 0;
        EXPECT_EQ(module->GetIDsOfNames(IID_NULL, &name, 1, 0, &dispid), c.expected) << utf16ToUtf8(c.name);
        EXPECT_EQ(dispid, c.dispid) << utf16ToUtf8(c.name);
    }
    // HardwareRevision is the ninth property of the older family: 8 * 2 = 16, or 0x10.
    auto older = create<IDispatch>(CLSID_ModuleOrcaInformation);
    LPOLESTR name = const_cast<LPOLESTR>(u"HardwareRevision");
    DISPID dispid = 0;
    ASSERT_EQ(older->GetIDsOfNames(IID_NULL, &name, 1, 0, &dispid), S_OK);
    EXPECT_EQ(dispid, 0x60020010);
}

// Code that handles either family should use IModuleInformation. The specific interfaces do not
// overlap, so a query for one of them tells the families apart.
TEST(ModuleInformation, BothFamiliesAnswerTheCommonInterface)
{
    auto newer = create<IUnknown>(CLSID_ModuleOrcaDInformation);
    EXPECT_TRUE(comQuery<IModuleInformation>(newer.get()));
    EXPECT_TRUE(comQuery<IModuleOrcaDInformation>(newer.get()));
    EXPECT_FALSE(comQuery<IModuleOrcaInformation>(newer.get()));
    auto older = create<IUnknown>(CLSID_ModuleOrcaInformation);
    EXPECT_TRUE(comQuery<IModuleInformation>(older.get()));
    EXPECT_FALSE(comQuery<IModuleOrcaDInformation>(older.get()));
}

} // namespace
} // namespace trace_store_test
