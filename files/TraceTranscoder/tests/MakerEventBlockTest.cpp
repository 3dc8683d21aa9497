/*
 * Checks the decoder of the maker's key-event block against bodies put together in memory, with no
 * file or COM object involved. A test describes events and a trailer, makerBlockBody turns them
 * into bytes, and decode hands those bytes to DecodeMakerEventBlock together with a revision. The
 * assertions then cover trailer fields, the regrouping of revision 100 events, the status bits and
 * bodies cut short.
 */
#include "MakerBlockBuilder.h"

#include "files/TraceTranscoder/MakerEventBlock.h"

#include <gtest/gtest.h>

using namespace transcoder;
using namespace transcoder_test;

namespace {

// The revision travels beside the bytes, so a test must give the builder and this call the same
// number.
MakerEventBlock decode(const LittleEndianBytes& body, int revision)
{
    return DecodeMakerEventBlock(body.data(), revision);
}

TEST(MakerEventBlock, BlockSizeTellsTheTwoTrailerLayoutsApart)
{
    struct Case {
        bool instrument;
        int revision;
        MakerTrailerLayout layout;
        double injectionCorrection;
        double spliceLossThreshold;
    };
    // Two things vary independently here: the injection correction of 0.5 is expected from the
    // instrument trailer and 0 from the other, while the splice threshold of 0.07 is expected at
    // revision 200 and 0 at revision 100, whatever the trailer.
    const Case cases[] = {
        { true, 100, MakerTrailerLayout::Instrument, 0.5, 0.0 },
        { true, 200, MakerTrailerLayout::Instrument, 0.5, 0.07 },
        { false, 100, MakerTrailerLayout::FileAccess, 0.0, 0.0 },
        { false, 200, MakerTrailerLayout::FileAccess, 0.0, 0.07 },
    };
    for (const auto& c : cases) {
        MakerTrailerSpec trailer;
        // Set away from its default of 0, so that the second stitch position is seen to come from
        // the body.
        trailer.secondStitch = 321;
        const auto body = makerBlockBody({ { 2, 0, 300, 300, 301 } }, trailer, c.instrument, c.revision);
        const auto block = decode(body, c.revision);
        SCOPED_TRACE(std::to_string(c.revision) + (c.instrument ? " instrument" : " file access"));
        EXPECT_EQ(block.layout, c.layout);
        EXPECT_EQ(block.moduleModelName, "ORCA-8000");
        EXPECT_EQ(block.moduleModelNumber, 200);
        EXPECT_EQ(block.stitchPositions[0], 100);
        EXPECT_EQ(block.stitchPositions[1], 321);
        EXPECT_FLOAT_EQ(block.injectionCorrection, c.injectionCorrection);
        EXPECT_DOUBLE_EQ(block.spliceLossThreshold, c.spliceLossThreshold);
        EXPECT_FLOAT_EQ(block.saturationLevels[1], 41.0f);
        EXPECT_FLOAT_EQ(block.displayRange, 33.0f);
        ASSERT_EQ(block.events.size(), 1u);
        EXPECT_EQ(block.events[0].cursorA, 300);
    }
}

TEST(MakerEventBlock, NoEventsPutsTheTrailerAtOffsetTwo)
{
    const auto block = decode(makerBlockBody({}, {}, true, 100), 100);
    EXPECT_TRUE(block.events.empty());
    EXPECT_FLOAT_EQ(block.softwareVersion, 3.2f);
    EXPECT_EQ(block.softwareLetter, 1);
    EXPECT_EQ(block.userNameB, "Bob");
    EXPECT_EQ(block.fiberType, "G652");
}

TEST(MakerEventBlock, Revision1EventsAreGroupedIntoTheInternalForm)
{
    struct Case {
        const char* what;
        std::vector<MakerEventSpec> events;
        std::vector<int> types;
    };
    // In the first case four records give two entries, 3 and 5: the members at 100 and 110 lie
    // within the 100 to 120 of record 13 and do not appear at the top level. A 23 at 105 vanishes
    // in the same way, while a 23 with no group around it comes out as 3.
    const Case cases[] = {
        { "a reflective group folds its members", { { 12, 0, 0, 0, 0 }, { 5, 0, 100, 0, 101 }, { 5, 0, 110, 0, 111 },
            { 13, 0, 100, 0, 120 } }, { 3, 5 } },
        { "a section inside a group is dropped", { { 12, 0, 0, 0, 0 }, { 5, 0, 100, 0, 101 }, { 23, 0, 105, 0, 106 },
            { 13, 0, 100, 0, 120 } }, { 3, 5 } },
        { "a section outside a group stays", { { 23, 0, 0, 0, 0 }, { 2, 0, 300, 0, 301 } }, { 3, 6 } },
        { "code 35 anywhere empties the table", { { 12, 0, 0, 0, 0 }, { 35, 0, 10, 0, 11 } }, {} },
    };
    for (const auto& c : cases) {
        const auto block = decode(makerBlockBody(c.events, {}, true, 100), 100);
        std::vector<int> types;
        for (const auto& event : block.events)
            types.push_back(event.code);
        EXPECT_EQ(types, c.types) << c.what;
    }
}

TEST(MakerEventBlock, GroupTakesTheReflectanceNearestZeroOfItsMembers)
{
    // Of -40 and -30 the group takes -30; the -1000 that record 13 has by default does not count.
    // The reference of 7 comes from the first member, as record 13 itself carries 0.
    const auto block = decode(makerBlockBody({ { 12, 0, 0, 0, 0 }, { 5, 0, 100, 7, 101, -40.0f },
                                                 { 5, 0, 110, 0, 111, -30.0f }, { 13, 0, 100, 0, 120 } },
                                  {}, true, 100),
        100);
    ASSERT_EQ(block.events.size(), 2u);
    const auto& group = block.events[1];
    ASSERT_EQ(group.subEvents.size(), 2u);
    EXPECT_EQ(group.subEvents[0].type, 4);
    EXPECT_EQ(group.subEvents[1].positionIndex, 110);
    EXPECT_DOUBLE_EQ(group.reflectance, -30.0);
    EXPECT_EQ(group.reference, 7);
}

TEST(MakerEventBlock, LaunchLevelCursorsMoveOnePlace)
{
    const auto block = decode(makerBlockBody({ { 11, 0, 10, 12, 20 } }, {}, true, 100), 100);
    ASSERT_EQ(block.events.size(), 1u);
    // Record 11 holds 10, 12 and 20 as cursor A, reference and cursor B. The reference becomes
    // cursor A, the old cursor A becomes cursor B, and 20 ends up in the sub-cursor.
    EXPECT_EQ(block.events[0].code, 8);
    EXPECT_EQ(block.events[0].cursorA, 12);
    EXPECT_EQ(block.events[0].cursorB, 10);
    EXPECT_EQ(block.events[0].subCursorB, 20);
}

TEST(MakerEventBlock, StatusBitsFromFlags)
{
    struct Case {
        int flags;
        int code;
        int status;
    };
    // Status depends on the code as well as on the flags: code 2 with no flags still gives 0x2.
    const Case cases[] = {
        { 0x1800, 12, 0x1800 }, { 0x400, 5, 0x42 }, { 0x2000, 12, 0x8 }, { 0x2, 4, 0x10 }, { 0, 2, 0x2 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(StatusFromBlockFlags(c.flags, c.code), c.status) << c.flags << " " << c.code;
}

TEST(MakerEventBlock, ShortOrEmptyBodiesAreReadWithoutGoingPastThem)
{
    auto body = makerBlockBody({ { 2, 0, 300, 300, 301 } }, {}, true, 200).data();
    // Sizes 0 and 1 are shorter than the two bytes in front of the trailer of an empty block, and
    // the last size cuts into the trailer, behind the event. One event was written, so more than
    // one would have been made up from missing bytes.
    for (size_t size : { size_t(0), size_t(1), size_t(2), size_t(100), body.size() - 7 }) {
        const std::vector<std::uint8_t> cut(body.begin(), body.begin() + static_cast<long>(size));
        const auto block = DecodeMakerEventBlock(cut, 200);
        EXPECT_LE(block.events.size(), 1u) << size;
    }
}

} // namespace
