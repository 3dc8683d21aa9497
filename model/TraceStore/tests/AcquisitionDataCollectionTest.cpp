/*
 * Exercises the list of acquisition records through its typed and its dispatch interface: search
 * by gain mode, removal, refusal of foreign objects, persistence and the dirty state. Most tests
 * start from threeRecords, whose first and last record share a gain mode, so that position and
 * order matter. Where the dirty state is checked, a clearing save comes first, because filling the
 * list is itself a change.
 */
#include "TraceTestSupport.h"

namespace trace_store_test {
namespace {

ComPtr<IAcquisitionData> recordOf(EGainMode mode)
{
    auto record = create<IAcquisitionData>(CLSID_AcquisitionData);
    record->put_GainMode(mode);
    return record;
}

// Normal, High, Normal, as a module of the newer family adds them.
ComPtr<IAcquisitionDataCollection> threeRecords()
{
    auto list = create<IAcquisitionDataCollection>(CLSID_AcquisitionDataCollection);
    for (EGainMode mode : {NormalGain, HighGain, NormalGain})
        list->Add(recordOf(mode));
    return list;
}

LONG countOf(IAcquisitionDataCollection* list)
{
    // Starting from -1 keeps a get_Count that writes nothing from passing for an empty list.
    LONG count = -1;
    list->get_Count(&count);
    return count;
}

TEST(AcquisitionDataCollection, FindsTheFirstRecordOfAGainMode)
{
    auto list = threeRecords();
    const struct {
        EGainMode mode;
        LONG expected; // position, -1 for none
    } cases[] = {{NormalGain, 0}, {HighGain, 1}, {LowGain, -1}};
    for (const auto& c : cases) {
        ComPtr<IAcquisitionData> found;
        ASSERT_EQ(list->FindAcquisitionData(c.mode, found.put()), S_OK) << c.mode;
        // A gain mode that no record has is not an error: the call returns S_OK and leaves the
        // result null.
        if (c.expected < 0) {
            EXPECT_FALSE(found) << c.mode;
            continue;
        }
        ComPtr<IAcquisitionData> item;
        list->get_Item(c.expected, item.put());
        EXPECT_TRUE(isSameObject(found, item)) << c.mode;
    }
    auto dual = comQuery<_IAcquisitionDataCollection>(list.get());
    ComPtr<IDispatch> found;
    ASSERT_EQ(dual->FindAcquisitionData(HighGain, found.put()), S_OK);
    EXPECT_TRUE(found);
    EXPECT_EQ(dual->FindAcquisitionData(HighGain, nullptr), E_POINTER);
    EXPECT_EQ(takeError().iid, IID__IAcquisitionDataCollection);
}

TEST(AcquisitionDataCollection, RemoveAtShiftsTheLaterRecordsDown)
{
    auto list = threeRecords();
    // The clearing save makes the list clean, so the S_FALSE below shows that the two refused
    // removals changed nothing. With three records the valid positions are 0 to 2, which makes 3
    // the first one refused.
    saveImage(list, TRUE);
    EXPECT_EQ(list->RemoveAt(3), E_INVALIDARG);
    EXPECT_EQ(list->RemoveAt(-1), E_INVALIDARG);
    EXPECT_EQ(isDirty(list), S_FALSE);
    ComPtr<IAcquisitionData> second;
    list->get_Item(1, second.put());
    ASSERT_EQ(list->RemoveAt(0), S_OK);
    ComPtr<IAcquisitionData> first;
    list->get_Item(0, first.put());
    EXPECT_TRUE(isSameObject(first, second));
    EXPECT_EQ(countOf(list), 2);
    EXPECT_EQ(isDirty(list), S_OK);
}

TEST(AcquisitionDataCollection, RefusesWhatIsNoRecord)
{
    auto list = create<IAcquisitionDataCollection>(CLSID_AcquisitionDataCollection);
    ComPtr<IAcquisitionData> item;
    EXPECT_EQ(list->get_Item(0, item.put()), E_INVALIDARG);
    EXPECT_EQ(list->Add(nullptr), E_INVALIDARG);
    // The cast lets a fibre pose as a record, so the list has to ask the object for the interface
    // and cannot rely on the pointer's type.
    EXPECT_EQ(list->Add(reinterpret_cast<IAcquisitionData*>(create<IUnknown>(CLSID_Fiber).get())), E_INVALIDARG);
    auto dual = comQuery<_IAcquisitionDataCollection>(list.get());
    EXPECT_EQ(dual->Add(create<IDispatch>(CLSID_Fiber).get()), E_INVALIDARG);
    EXPECT_EQ(countOf(list), 0);
    // The same record may stand in the list twice. Removal goes by position, so taking out
    // position 0 leaves the other entry in place.
    auto record = recordOf(HighGain);
    list->Add(record);
    list->Add(record);
    EXPECT_EQ(countOf(list), 2);
    list->RemoveAt(0);
    ComPtr<IAcquisitionData> left;
    list->get_Item(0, left.put());
    EXPECT_TRUE(isSameObject(left, record));
}

TEST(AcquisitionDataCollection, PersistsAsAStandardList)
{
    auto list = threeRecords();
    // An empty list takes 24 bytes: 16 for the class id, 4 for the version and 4 for the count.
    // Each record adds 16 bytes and its own 396-byte image, so three records give 24 + 3 * 412 =
    // 1260.
    EXPECT_EQ(saveImage(create<IUnknown>(CLSID_AcquisitionDataCollection)).size(), 24u);
    const auto image = saveImage(list);
    EXPECT_EQ(image.size(), 24u + 3 * (16 + 396));
    auto copy = create<IAcquisitionDataCollection>(CLSID_AcquisitionDataCollection);
    ASSERT_EQ(loadImage(copy, image), S_OK);
    EXPECT_EQ(toHex(saveImage(copy)), toHex(image));

    auto bag = TestPropertyBag::make();
    ASSERT_EQ(saveToBag(list, bag), S_OK);
    EXPECT_EQ(bag->names(),
        (std::vector<std::u16string>{u"Count", u"AcquisitionData0", u"AcquisitionData1", u"AcquisitionData2"}));
    auto bagged = create<IAcquisitionDataCollection>(CLSID_AcquisitionDataCollection);
    ASSERT_EQ(loadFromBag(bagged, bag), S_OK);
    EXPECT_EQ(toHex(saveImage(bagged)), toHex(image));
    auto empty = TestPropertyBag::make();
    ASSERT_EQ(loadFromBag(bagged, empty), S_OK);
    EXPECT_EQ(countOf(bagged), 3) << "a bag without Count changes nothing";
}

TEST(AcquisitionDataCollection, AVersionTwoImageIsRefusedAndTheRecordsKept)
{
    auto list = threeRecords();
    // The image is well formed apart from its version and announces no records. A load that
    // emptied the list before checking the version would leave a count of 0.
    auto image = ImageBuilder().header(CLSID_AcquisitionDataCollection, 2).u32(0).take();
    EXPECT_EQ(loadImage(list, image), kInvalidStreamVersion);
    EXPECT_EQ(countOf(list), 3);
}

TEST(AcquisitionDataCollection, ARecordChangedAfterItWasAddedMakesTheListDirty)
{
    auto list = threeRecords();
    saveImage(list, TRUE);
    ComPtr<IAcquisitionData> record;
    list->get_Item(2, record.put());
    // The list itself is not touched after the clearing save, so its answer has to come from the
    // state of the record it holds.
    record->put_RangeEnd(1.0);
    EXPECT_EQ(isDirty(list), S_OK);
}

} // namespace
} // namespace trace_store_test
