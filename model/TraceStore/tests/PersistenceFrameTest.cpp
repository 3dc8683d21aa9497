/*
 * Checks the stream format shared by the classes of the trace store: header, strings, child
 * objects, collections and byte blocks, together with truncation, nesting depth, size and dirty
 * state. Most tests either save an object and look at fixed offsets of the image, or build an
 * image piece by piece, load it and check the result code and the fields. An image starts with the
 * CLSID and the version, and a child is a CLSID followed by a whole image of its own, so the same
 * rules apply at each level of a document.
 */
#include "TraceStoreTestSupport.h"

#include "model/TraceStore/TraceStoreModule.h"
#include "platform/com/SafeArrayValue.h"

namespace trace_store_test {
namespace {

// One new object and the image it must save. The name also becomes part of the test name, and the
// header is left out of the fields because the test adds it from the CLSID.
struct NewObjectImage {
    const char* name;
    CLSID clsid;
    std::string fields; // after the CLSID and the version
};

class NewObjectImages : public ::testing::TestWithParam<NewObjectImage> { };

TEST_P(NewObjectImages, AreTheClassHeaderAndTheDefaultFields)
{
    const auto& c = GetParam();
    auto object = create<IUnknown>(c.clsid);
    ASSERT_TRUE(object);
    // All the listed classes save version 1, written low byte first. Passing the text through
    // fromHex and toHex evens out the spacing, so the rows can group digits as they like.
    const auto expected = hexOf(c.clsid) + " 01 00 00 00 " + c.fields;
    EXPECT_EQ(toHex(saveImage(object)), toHex(fromHex(expected)));
}

// The last argument builds the test names. GoogleTest needs these to be unique and made of
// letters, digits or underscores, which a new row has to respect.
INSTANTIATE_TEST_SUITE_P(EveryBuiltClass, NewObjectImages,
    ::testing::Values(
        // 44 bytes: six null strings.
        NewObjectImage{"JobInformation", CLSID_JobInformation, "00000000 00000000 00000000 00000000 00000000 00000000"},
        // 64 bytes: no fibres, no bidirectional fibres, no block, Version 1, no software version.
        NewObjectImage{"TraceStore", CLSID_TraceStore,
            "00000000000000000000000000000000 00000000000000000000000000000000 00000000 01000000 00000000"},
        // No trace list, six null strings, FiberB, Rera, two strings, no block, two strings, port -1.
        NewObjectImage{"Fiber", CLSID_Fiber,
            "00000000000000000000000000000000 00000000 00000000 00000000 00000000 00000000 00000000"
            " 00000000 01000000 00000000 00000000 00000000 00000000 00000000 ffffffff"},
        NewObjectImage{"FiberCollection", CLSID_FiberCollection, "00000000"}),
    [](const auto& info) { return std::string(info.param.name); });

// The sums are 20 + 6 * 4 = 44 bytes and 20 + 2 * 16 + 3 * 4 = 64 bytes.
TEST(NewObjectImageSizes, MatchTheDocumentedSizes)
{
    EXPECT_EQ(saveImage(create<IUnknown>(CLSID_JobInformation)).size(), 44u);
    EXPECT_EQ(saveImage(create<IUnknown>(CLSID_TraceStore)).size(), 64u);
}

// A text and its stored form in hex: a byte count, then UTF-16 with a terminator that the count
// includes.
struct StringCase {
    const char* name;
    Bstr text;
    std::string encoding;
};

// Null and empty are different values in the stream, though the getter returns an empty string for
// both. For "abc" the count is 3 * 2 + 2 = 8.
TEST(StringEncoding, NullEmptyAndTextSaveAndLoadBack)
{
    const StringCase cases[] = {
        {"null", Bstr(), "00000000"},
        {"empty", Bstr(u""), "02000000 0000"},
        {"abc", Bstr(u"abc"), "08000000 6100 6200 6300 0000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto job = create<IJobInformation>(CLSID_JobInformation);
        ASSERT_EQ(job->put_Identifier(c.text), S_OK);
        const auto image = saveImage(job);
        const auto expected = fromHex(c.encoding);
        // Must stop the test when it fails, because subspan past the end of the image is undefined
        // behaviour.
        ASSERT_GE(image.size(), 20 + expected.size());
        EXPECT_EQ(toHex(std::span(image).subspan(20, expected.size())), toHex(expected));

        auto copy = create<IJobInformation>(CLSID_JobInformation);
        // Gives the copy an old text, so that loading null or empty has to replace it and cannot
        // pass by leaving the field alone.
        ASSERT_EQ(copy->put_Identifier(Bstr(u"previous")), S_OK);
        ASSERT_EQ(loadImage(copy, image), S_OK);
        // The getter turns null into empty, so compare the saved image of the copy instead.
        EXPECT_EQ(saveImage(copy), image);
    }
}

// A count has to be 0, or an even number of at least 2 that fits in the rest of the stream. Here 1
// cannot hold the terminator, 3 would split a UTF-16 unit and 0xFFFFFFF0 runs far past the end.
TEST(StringEncoding, MalformedCountsAreRefused)
{
    const struct {
        const char* name;
        DWORD count;
        std::vector<BYTE> bytes;
    } cases[] = {
        {"shorter than the terminator", 1, {0x00}},
        {"odd", 3, {0x61, 0x00, 0x00}},
        {"beyond the stream", 0xFFFFFFF0u, {0x61, 0x00}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Five null strings complete the six fields of the class, so the bad count is the one
        // thing wrong with the image.
        auto image = ImageBuilder().header(CLSID_JobInformation, 1).u32(c.count).bytes(c.bytes).nullStrings(5).take();
        auto job = create<IJobInformation>(CLSID_JobInformation);
        EXPECT_EQ(loadImage(job, image), E_FAIL);
    }
}

// The first CLSID tells the reader which class to create, and the second opens the child's own
// image. A null GUID means no child and has nothing after it.
TEST(ChildEncoding, AMissingChildIsGuidNullAndAPresentOneItsClsidTwice)
{
    auto document = create<ITraceStore>(CLSID_TraceStore);
    auto empty = saveImage(document);
    // Offset 20 is the first field after the header, the announcement of the fibre list.
    EXPECT_EQ(toHex(std::span(empty).subspan(20, 16)), hexOf(GUID_NULL));

    ASSERT_EQ(document->put_Fibers(create<IFiberCollection>(CLSID_FiberCollection)), S_OK);
    auto full = saveImage(document);
    EXPECT_EQ(toHex(std::span(full).subspan(20, 16)), hexOf(CLSID_FiberCollection));
    EXPECT_EQ(toHex(std::span(full).subspan(36, 16)), hexOf(CLSID_FiberCollection));
    // The announcement replaces the null GUID at the same size, so the growth is just the empty
    // list's image: 20 for its header and 4 for its count.
    EXPECT_EQ(full.size(), 64u + 24) << "the child image follows its announcement";

    auto reloaded = create<ITraceStore>(CLSID_TraceStore);
    ASSERT_EQ(loadImage(reloaded, full), S_OK);
    ComPtr<IFiberCollection> fibers;
    ASSERT_EQ(reloaded->get_Fibers(fibers.put()), S_OK);
    EXPECT_TRUE(fibers);

    // Loads an image without a child over a document that has one. The old list must go and not
    // survive the load.
    ASSERT_EQ(loadImage(reloaded, empty), S_OK);
    ASSERT_EQ(reloaded->get_Fibers(fibers.put()), S_OK);
    EXPECT_FALSE(fibers);
}

// A child of the wrong class is created and loaded, so that the stream moves past its bytes, and
// is then discarded without an error. The version 7 after it shows that reading went on at the
// right place.
TEST(ChildEncoding, AStoredChildOfAnotherKindIsReadPastAndDropped)
{
    auto job = saveImage(create<IUnknown>(CLSID_JobInformation));
    auto image = ImageBuilder()
                     .header(CLSID_TraceStore, 1)
                     .guid(CLSID_JobInformation)
                     .bytes(job)
                     .guid(GUID_NULL)
                     .u32(0)
                     .u32(7)
                     .u32(0)
                     .take();
    auto document = create<ITraceStore>(CLSID_TraceStore);
    ASSERT_EQ(loadImage(document, image), S_OK);
    ComPtr<IFiberCollection> fibers;
    ASSERT_EQ(document->get_Fibers(fibers.put()), S_OK);
    EXPECT_FALSE(fibers);
    LONG version = 0;
    ASSERT_EQ(document->get_Version(&version), S_OK);
    EXPECT_EQ(version, 7);
}

// Without the class, the length of the child's data is unknown, so it cannot be skipped as in the
// test above. The load fails with the creation error, and the CLSID in the error source tells
// which class could not be created.
TEST(ChildEncoding, AnUnregisteredClassFailsWithTheCreationErrorNamingTheClsid)
{
    const CLSID unknown = makeGuid("{0BADC0DE-0000-4000-8000-000000000001}");
    auto image = ImageBuilder().header(CLSID_TraceStore, 1).guid(unknown).bytes(fromHex("00 11 22 33")).take();
    auto document = create<ITraceStore>(CLSID_TraceStore);
    EXPECT_EQ(loadImage(document, image), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(takeError().source, guidToString(unknown));
}

// Loading replaces the content of a collection and does not append to it: five old items and two
// loaded ones leave two, not seven.
TEST(CollectionEncoding, TwoItemsLoadedIntoFiveLeaveExactlyTwo)
{
    auto two = create<IFiberCollection>(CLSID_FiberCollection);
    for (const char16_t* name : {u"one", u"two"}) {
        auto fiber = create<IFiber>(CLSID_Fiber);
        fiber->put_Identifier(Bstr(name));
        ASSERT_EQ(two->Add(fiber), S_OK);
    }
    const auto image = saveImage(two);
    // The count is at offset 20, the first item's announcement at 24 and that item's own header at
    // 40.
    EXPECT_EQ(toHex(std::span(image).subspan(20, 4)), "02 00 00 00");
    EXPECT_EQ(toHex(std::span(image).subspan(24, 16)), hexOf(CLSID_Fiber));
    EXPECT_EQ(toHex(std::span(image).subspan(40, 16)), hexOf(CLSID_Fiber));

    auto five = create<IFiberCollection>(CLSID_FiberCollection);
    for (int i = 0; i < 5; ++i)
        five->Add(create<IFiber>(CLSID_Fiber));
    ASSERT_EQ(loadImage(five, image), S_OK);
    LONG count = 0;
    five->get_Count(&count);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(saveImage(five), image);
}

// The image ends right after the count, so none of the announced items can be there.
TEST(CollectionEncoding, ACountBeyondTheStreamIsRefusedBeforeAllocating)
{
    auto image = ImageBuilder().header(CLSID_FiberCollection, 1).u32(0x7FFFFFFF).take();
    auto list = create<IFiberCollection>(CLSID_FiberCollection);
    EXPECT_EQ(loadImage(list, image), E_FAIL);
}

// A count with the top bit set is negative as a signed 32-bit number. It is treated like zero,
// with no data bytes after it, and is not refused, unlike a positive count that is too large.
TEST(ByteBlockEncoding, CountsOfZeroOrWithTheTopBitEmptyTheBlock)
{
    for (DWORD count : {0u, 0x80000000u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(count);
        auto image = ImageBuilder().header(CLSID_TraceStore, 1).guid(GUID_NULL).guid(GUID_NULL).u32(count).u32(1).u32(0).take();
        auto document = create<IBinaryBlock>(CLSID_TraceStore);
        // Loads a two-byte block first, so that the null at the end proves that the second load
        // emptied it.
        auto filled = ImageBuilder().header(CLSID_TraceStore, 1).guid(GUID_NULL).guid(GUID_NULL).u32(2).bytes(fromHex("aa bb")).u32(1).u32(0).take();
        ASSERT_EQ(loadImage(document, filled), S_OK);
        ASSERT_EQ(loadImage(document, image), S_OK);
        // A non-null start value that is not a real array and must not be used; it shows that the
        // getter writes null itself.
        SAFEARRAY* block = reinterpret_cast<SAFEARRAY*>(1);
        ASSERT_EQ(document->get_BinaryBlock(&block), S_OK);
        EXPECT_EQ(block, nullptr);
    }
}

// The count asks for 0x10000000 bytes and one follows. The top bit is clear, so it is taken as a
// real length and refused.
TEST(ByteBlockEncoding, ALengthBeyondTheStreamIsRefused)
{
    auto image = ImageBuilder().header(CLSID_TraceStore, 1).guid(GUID_NULL).guid(GUID_NULL).u32(0x10000000).bytes(fromHex("aa")).take();
    EXPECT_EQ(loadImage(create<IUnknown>(CLSID_TraceStore), image), E_FAIL);
}

// The name serves both as the test name and as the middle part of the expected error source, so it
// must match the class's registered name exactly.
struct HeaderCase {
    const char* name;
    CLSID clsid;
};

class ImageHeaders : public ::testing::TestWithParam<HeaderCase> { };

// A foreign CLSID and an unknown version give different error codes and texts, so a caller can
// tell a wrong kind of data from an unsupported version.
TEST_P(ImageHeaders, AnotherClassOrVersionIsRefusedWithTheServerMessages)
{
    const auto& c = GetParam();
    auto object = create<IUnknown>(c.clsid);
    auto image = saveImage(object);

    auto versionTwo = image;
    // Byte 16 is the low byte of the version, so this turns 1 into 2.
    versionTwo[16] = 2;
    EXPECT_EQ(loadImage(object, versionTwo), E_INVALID_STREAM_VERSION);
    auto error = takeError();
    EXPECT_EQ(error.description, "The given stream version (2) is invalid.");
    EXPECT_EQ(error.iid, IID_IPersistStreamInit);
    EXPECT_EQ(error.source, std::string("Rera.TraceStore.") + c.name + ".1");

    auto other = image;
    // Flipping all bits of one byte is certain to give a different CLSID, whatever the class.
    other[0] ^= 0xFF;
    EXPECT_EQ(loadImage(object, other), E_INVALID_STREAM_FORMAT);
    EXPECT_EQ(takeError().description, "The given stream format is invalid.");
}

INSTANTIATE_TEST_SUITE_P(EveryBuiltClass, ImageHeaders,
    ::testing::Values(HeaderCase{"JobInformation", CLSID_JobInformation}, HeaderCase{"TraceStore", CLSID_TraceStore},
        HeaderCase{"Fiber", CLSID_Fiber}, HeaderCase{"FiberCollection", CLSID_FiberCollection}),
    [](const auto& info) { return std::string(info.param.name); });

// The image offers "a" as the Identifier, count 4 and bytes 61 00 00 00. A load that read fields
// before checking the version would replace "kept" with it.
TEST(ImageHeaders, AWrongVersionChangesNoField)
{
    auto job = create<IJobInformation>(CLSID_JobInformation);
    job->put_Identifier(Bstr(u"kept"));
    auto image = ImageBuilder().header(CLSID_JobInformation, 7).u32(4).bytes(fromHex("61 00 00 00")).take();
    EXPECT_EQ(loadImage(job, image), E_INVALID_STREAM_VERSION);
    EXPECT_EQ(takeError().description, "The given stream version (7) is invalid.");
    Bstr text;
    job->get_Identifier(text.put());
    EXPECT_EQ(text.utf8(), "kept");
}

// A realistic document: two fibres with texts, blocks and one empty trace-less slot each.
ComPtr<ITraceStore> sampleDocument()
{
    // The tests need a document that covers the nested parts of the format, with a list in the
    // document, items in the list, texts and byte blocks. Changing its content is harmless to
    // them, as none relies on its exact size.
    auto document = create<ITraceStore>(CLSID_TraceStore);
    auto fibers = create<IFiberCollection>(CLSID_FiberCollection);
    for (const char16_t* colour : {u"blue", u"orange"}) {
        auto fiber = create<IFiber>(CLSID_Fiber);
        fiber->put_Color(Bstr(colour));
        fiber->put_Cable(Bstr(u"C-12"));
        fiber->put_FiberCode(FiberA);
        comQuery<IMobileData>(fiber.get())->put_PortNumber(3);
        const BYTE bytes[] = {1, 2, 3};
        SafeArrayValue block = SafeArrayValue::fromSpan<BYTE>(bytes);
        comQuery<IBinaryBlock>(fiber.get())->put_BinaryBlock(block.get());
        fibers->Add(fiber);
    }
    document->put_Fibers(fibers);
    document->put_SaveSoftwareVersion(Bstr(u"DUVE 4.2"));
    return document;
}

// Cuts the image at each length from 0 to one byte short, so the end falls inside headers, counts,
// texts, blocks and children in turn. A cut in a nested child must come out as the same E_FAIL as
// one at the top.
TEST(Truncation, EveryShortenedImageFailsCleanly)
{
    const auto image = saveImage(sampleDocument());
    for (size_t length = 0; length < image.size(); ++length) {
        SCOPED_TRACE(length);
        // A new object for each length keeps the leftovers of one failed load out of the next.
        auto document = create<IUnknown>(CLSID_TraceStore);
        HRESULT hr = loadImage(document, std::span(image).first(length));
        EXPECT_EQ(hr, E_FAIL);
    }
    // The uncut image has to load, which shows that the failures above come from the cuts and not
    // from the image itself.
    auto whole = create<IUnknown>(CLSID_TraceStore);
    ASSERT_EQ(loadImage(whole, image), S_OK);
    EXPECT_EQ(saveImage(whole), image);
}

// Lists may contain lists, so loading recurses once per level. The image is well formed down to
// the empty innermost list, which leaves its depth as the reason for the refusal. At 40 bytes a
// level, 10000 levels take just 400,000 bytes, so a limit on size would not catch this.
TEST(Truncation, DeeplyNestedImagesAreRefusedWithoutExhaustingTheStack)
{
    ImageBuilder builder;
    const int depth = 10000;
    for (int i = 0; i < depth; ++i)
        builder.header(CLSID_FiberCollection, 1).u32(1).guid(CLSID_FiberCollection);
    auto image = builder.header(CLSID_FiberCollection, 1).u32(0).take();
    auto list = create<IUnknown>(CLSID_FiberCollection);
    EXPECT_EQ(loadImage(list, image), E_FAIL);
}

// Callers may reserve exactly this many bytes before saving, so the size has to include nested
// children as well as texts and blocks. sampleDocument covers that case.
TEST(SizeMax, IsExactlyTheLengthSaveWrites)
{
    const ComPtr<IUnknown> objects[] = {
        create<IUnknown>(CLSID_TraceStore),
        sampleDocument(),
        create<IUnknown>(CLSID_JobInformation),
        create<IUnknown>(CLSID_Fiber),
    };
    for (const auto& object : objects) {
        ULARGE_INTEGER size{};
        ASSERT_EQ(comQuery<IPersistStreamInit>(object.get())->GetSizeMax(&size), S_OK);
        EXPECT_EQ(size.QuadPart, saveImage(object).size());
    }
}

TEST(DirtyState, FollowsChangesSavesAndChildren)
{
    // The sample is built through puts, so it starts out dirty.
    auto document = sampleDocument();
    EXPECT_EQ(isDirty(document), S_OK);
    saveImage(document, FALSE);
    EXPECT_EQ(isDirty(document), S_OK) << "a save that does not clear leaves it dirty";
    saveImage(document, TRUE);
    EXPECT_EQ(isDirty(document), S_FALSE) << "a clearing save cleans the children too";

    ComPtr<IFiberCollection> fibers;
    document->get_Fibers(fibers.put());
    ComPtr<IFiber> fiber;
    fibers->get_Item(1, fiber.put());
    // The change is made on the fibre itself, two levels below the document, without a put on the
    // list or the document.
    fiber->put_Ribbon(Bstr(u"R2"));
    EXPECT_EQ(isDirty(document), S_OK) << "a dirty grandchild makes the document dirty";

    auto clean = create<IUnknown>(CLSID_TraceStore);
    // The source document is dirty at this point, but the state is not part of the image and so
    // does not reach the new object.
    ASSERT_EQ(loadImage(clean, saveImage(document)), S_OK);
    EXPECT_EQ(isDirty(clean), S_FALSE) << "a load leaves a clean object clean";

    // A load neither sets nor clears the dirty state. Code that reuses a changed object for a load
    // must clear it with a save, or start from a new object.
    auto changed = create<IJobInformation>(CLSID_JobInformation);
    changed->put_CustomerName(Bstr(u"x"));
    ASSERT_EQ(loadImage(changed, saveImage(create<IUnknown>(CLSID_JobInformation))), S_OK);
    EXPECT_EQ(isDirty(changed), S_OK) << "a load leaves a changed object dirty";
}

} // namespace
} // namespace trace_store_test
