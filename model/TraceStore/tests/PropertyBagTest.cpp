#include "TraceStoreTestSupport.h"

#include "platform/com/SafeArrayValue.h"

namespace trace_store_test {
namespace {

HRESULT saveBag(IUnknown* object, TestPropertyBag* bag, BOOL clearDirty = FALSE)
{
    return comQuery<IPersistPropertyBag>(object)->Save(bag, clearDirty, TRUE);
}

HRESULT loadBag(IUnknown* object, TestPropertyBag* bag)
{
    return comQuery<IPersistPropertyBag>(object)->Load(bag, nullptr);
}

std::string text(BSTR value)
{
    return toUtf8(value);
}

TEST(JobInformationBag, WritesTheSixTextsInOrder)
{
    auto job = create<IJobInformation>(CLSID_JobInformation);
    job->put_CompanyName(Bstr(u"Rera"));
    auto bag = TestPropertyBag::make();
    ASSERT_EQ(saveBag(job, bag), S_OK);
    EXPECT_EQ(bag->names(), (std::vector<std::u16string>{u"Identifier", u"MaintenanceReason", u"UserNameA", u"UserNameB",
                                u"CustomerName", u"CompanyName"}));
    EXPECT_EQ(bag->value(u"Identifier").vt(), VT_BSTR);
    EXPECT_EQ(bag->value(u"Identifier").bstrValue(), nullptr) << "a null text is written as a null string";
    EXPECT_EQ(text(bag->value(u"CompanyName").bstrValue()), "Rera");
}

TEST(JobInformationBag, ReadsTheCompanyNameUnderItsOldNameOnlyWhenTheNewOneIsMissing)
{
    const struct {
        const char* name;
        const char16_t* current;
        const char16_t* old;
        std::string expected;
    } cases[] = {
        {"old name only", nullptr, u"Old Co", "Old Co"},
        {"both names", u"New Co", u"Old Co", "New Co"},
        {"neither", nullptr, nullptr, "kept"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto bag = TestPropertyBag::make();
        if (c.current)
            bag->put(u"CompanyName", Variant(c.current));
        if (c.old)
            bag->put(u"CompagnyName", Variant(c.old));
        auto job = create<IJobInformation>(CLSID_JobInformation);
        job->put_CompanyName(Bstr(u"kept"));
        ASSERT_EQ(loadBag(job, bag), S_OK);
        Bstr company;
        job->get_CompanyName(company.put());
        EXPECT_EQ(company.utf8(), c.expected);

        auto saved = TestPropertyBag::make();
        ASSERT_EQ(saveBag(job, saved), S_OK);
        EXPECT_FALSE(saved->has(u"CompagnyName"));
    }
}

TEST(BagLoad, AnEmptyBagChangesNothingAndKeepsTheDirtyState)
{
    auto job = create<IJobInformation>(CLSID_JobInformation);
    job->put_UserNameA(Bstr(u"Ann"));
    const auto before = saveImage(job);
    ASSERT_EQ(loadBag(job, TestPropertyBag::make()), S_OK);
    EXPECT_EQ(saveImage(job), before);
    EXPECT_EQ(isDirty(job), S_OK);

    auto clean = create<IUnknown>(CLSID_Fiber);
    ASSERT_EQ(loadBag(clean, TestPropertyBag::make()), S_OK);
    EXPECT_EQ(isDirty(clean), S_FALSE);
}

TEST(BagSave, ClearsOnlyTheObjectItself)
{
    auto fiber = create<IFiber>(CLSID_Fiber);
    fiber->put_Type(Bstr(u"G.652"));
    auto bag = TestPropertyBag::make();
    ASSERT_EQ(saveBag(fiber, bag, FALSE), S_OK);
    EXPECT_EQ(isDirty(fiber), S_OK);
    ASSERT_EQ(saveBag(fiber, bag, TRUE), S_OK);
    EXPECT_EQ(isDirty(fiber), S_FALSE);
}

TEST(DocumentBag, ANewDocumentWritesNoChildrenANullBlockAndVersionOne)
{
    auto bag = TestPropertyBag::make();
    ASSERT_EQ(saveBag(create<IUnknown>(CLSID_TraceStore), bag), S_OK);
    EXPECT_EQ(bag->names(), (std::vector<std::u16string>{u"BinaryBlock", u"Version", u"SaveSoftwareVersion"}));
    EXPECT_EQ(bag->value(u"BinaryBlock").vt(), VT_ARRAY | VT_UI1);
    EXPECT_EQ(bag->value(u"BinaryBlock").arrayValue(), nullptr);
    EXPECT_EQ(bag->value(u"Version").vt(), VT_I4);
    EXPECT_EQ(bag->value(u"Version").int32Value(), 1);
    EXPECT_EQ(bag->value(u"SaveSoftwareVersion").vt(), VT_BSTR);
    EXPECT_EQ(bag->value(u"SaveSoftwareVersion").bstrValue(), nullptr);
}

TEST(DocumentBag, VersionIsTakenFromTheBagOrKept)
{
    auto document = create<ITraceStore>(CLSID_TraceStore);
    auto bag = TestPropertyBag::make();
    bag->put(u"Version", Variant(std::int32_t{7}));
    ASSERT_EQ(loadBag(document, bag), S_OK);
    ASSERT_EQ(loadBag(document, TestPropertyBag::make()), S_OK);
    LONG version = 0;
    document->get_Version(&version);
    EXPECT_EQ(version, 7);
    auto saved = TestPropertyBag::make();
    ASSERT_EQ(saveBag(document, saved), S_OK);
    EXPECT_EQ(saved->value(u"Version").int32Value(), 7);
}

TEST(DocumentBag, BinaryBlockValuesOfOtherTypesAreRefused)
{
    const struct {
        const char* name;
        Variant value;
        HRESULT expected;
    } cases[] = {
        {"a number", Variant(std::int32_t{3}), E_INVALIDARG},
        {"an array of 16-bit values", Variant(SafeArrayValue::fromSpan<std::int16_t>(std::vector<std::int16_t>{1, 2}).detach()),
            E_INVALIDARG},
        {"bytes", Variant(SafeArrayValue::fromSpan<BYTE>(std::vector<BYTE>{9, 8}).detach()), S_OK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto bag = TestPropertyBag::make();
        bag->put(u"BinaryBlock", c.value);
        auto document = create<IUnknown>(CLSID_TraceStore);
        EXPECT_EQ(loadBag(document, bag), c.expected);
    }
}

TEST(DocumentBag, ARealisticDocumentRoundTripsValueForValue)
{
    auto document = create<ITraceStore>(CLSID_TraceStore);
    auto fibers = create<IFiberCollection>(CLSID_FiberCollection);
    for (const char16_t* colour : {u"blue", u"orange"}) {
        auto fiber = create<IFiber>(CLSID_Fiber);
        fiber->put_Color(Bstr(colour));
        fiber->put_Origin(Bellcore_200);
        comQuery<IMobileData>(fiber.get())->put_Ipid1(Bstr(u"ipid"));
        auto block = SafeArrayValue::fromSpan<BYTE>(std::vector<BYTE>{1, 2, 3});
        comQuery<IBinaryBlock>(fiber.get())->put_BinaryBlock(block.get());
        fibers->Add(fiber);
    }
    document->put_Fibers(fibers);
    document->put_SaveSoftwareVersion(Bstr(u"DUVE 4.2"));

    auto bag = TestPropertyBag::make();
    ASSERT_EQ(saveBag(document, bag), S_OK);
    ASSERT_NE(bag->nested(u"Fibers"), nullptr);
    EXPECT_EQ(bag->nested(u"Fibers")->names(), (std::vector<std::u16string>{u"CLSID", u"Count", u"Fiber0", u"Fiber1"}));

    auto copy = create<IUnknown>(CLSID_TraceStore);
    ASSERT_EQ(loadBag(copy, bag), S_OK);
    EXPECT_EQ(saveImage(copy), saveImage(document));
}

TEST(CollectionBag, ACountWithMissingItemsLeavesEmptySlots)
{
    auto bag = TestPropertyBag::make();
    bag->put(u"Count", Variant(std::int32_t{3}));
    Variant fiber(create<IUnknown>(CLSID_Fiber).get());
    ASSERT_EQ(bag->Write(u"Fiber0", fiber.get()), S_OK);
    ASSERT_EQ(bag->Write(u"Fiber2", fiber.get()), S_OK);

    auto list = create<IFiberCollection>(CLSID_FiberCollection);
    ASSERT_EQ(loadBag(list, bag), S_OK);
    LONG count = 0;
    list->get_Count(&count);
    EXPECT_EQ(count, 3);
    ComPtr<IFiber> item;
    EXPECT_EQ(list->get_Item(1, item.put()), S_OK);
    EXPECT_FALSE(item);
    EXPECT_EQ(list->get_Item(2, item.put()), S_OK);
    EXPECT_TRUE(item);
}

TEST(CollectionBag, CountDecidesWhetherTheListIsReplaced)
{
    const struct {
        const char* name;
        Variant count;
        HRESULT expected;
        LONG items;
    } cases[] = {
        {"no Count keeps the list", Variant(), S_OK, 2},
        {"Count 0 empties it", Variant(std::int32_t{0}), S_OK, 0},
        {"a negative Count is refused", Variant(std::int32_t{-1}), E_INVALIDARG, 2},
        {"a huge Count is refused", Variant(std::int32_t{0x7FFFFFFF}), E_INVALIDARG, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto list = create<IFiberCollection>(CLSID_FiberCollection);
        list->Add(create<IFiber>(CLSID_Fiber));
        list->Add(create<IFiber>(CLSID_Fiber));
        auto bag = TestPropertyBag::make();
        if (c.count.vt() != VT_EMPTY)
            bag->put(u"Count", c.count);
        Variant fiber(create<IUnknown>(CLSID_Fiber).get());
        ASSERT_EQ(bag->Write(u"Fiber0", fiber.get()), S_OK);
        EXPECT_EQ(loadBag(list, bag), c.expected);
        LONG count = -1;
        list->get_Count(&count);
        EXPECT_EQ(count, c.items);
    }
}

} // namespace
} // namespace trace_store_test
