/*
 * Checks helper functions against fixed inputs and known answers: backscatter defaults, byte
 * search, sample thinning, path splitting, card tables and the codes of older events. Where a
 * helper changes its argument in place, as ThinSamples and ConvertOlderEventTable do, the test
 * looks at that argument after the call. The tests share no state, so their order does not matter.
 */
#include "files/TraceFileIO/LegacyCards.h"
#include "files/TraceFileIO/TraceFileHelpers.h"
#include "files/TraceFileIO/VersionFixups.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(DefaultBackscatterTest, FollowsTheTablesOfEachFibreCode)
{
    struct Case {
        double wavelength;
        std::int8_t code;
        double expected;
    };
    // Above a table's last wavelength its last value holds, below its first the line extends.
    const double below = -79.445 + (-78.802 + 79.445) * (1.2e-6 - 1.31e-6) / (1.25e-6 - 1.31e-6);
    // At 1200 nm the line through 1250 and 1310 nm goes on: -79.445 + 0.643 * 0.11 / 0.06 is about
    // -78.266. Code 6 gives 0.0, and code 5 agrees with code 0 at 1550 nm.
    for (const auto& c : { Case { 1550, 0, -81.866 }, Case { 1700, 0, -82.821 }, Case { 1310, 6, 0.0 },
             Case { 1310, 1, -73.7 }, Case { 1200, 0, below }, Case { 1550, 5, -81.866 } })
        EXPECT_NEAR(DefaultBackscatter(c.wavelength, c.code), c.expected, 1e-9) << c.wavelength << "/" << int(c.code);
}

TEST(FindBytesTest, AMatchOnTheLastBytesIsNotFound)
{
    const std::uint8_t buffer[] = { 1, 2, 3, 4 };
    const std::uint8_t last[] = { 3, 4 };
    const std::uint8_t middle[] = { 2, 3 };
    // This pair starts at 2 and ends on the buffer's last byte, so the answer is -1, while { 2, 3
    // } ends one byte earlier and is found at 1.
    EXPECT_EQ(FindBytes(buffer, last), -1);
    EXPECT_EQ(FindBytes(buffer, middle), 1);
    EXPECT_EQ(FindBytes(buffer, buffer), -1);
}

TEST(ThinSamplesTest, KeepsEverySecondSampleOfSixtyFiveThousand)
{
    std::vector<std::uint16_t> samples(65000);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::uint16_t>(i);
    // Step 1 would leave 65000 samples, over the 32700 allowed; step 2 leaves 32500. The vector
    // itself is thinned, so place 3 then holds the old sample 6.
    const auto result = ThinSamples(samples, 32700);
    EXPECT_EQ(result.step, 2u);
    EXPECT_EQ(result.count, 32500u);
    EXPECT_EQ(samples[3], 6);
}

TEST(SplitPathTest, NetworkPathsTakeServerAndShareAsTheDrive)
{
    const auto parts = SplitPath("\\\\srv\\data\\traces\\a.trc");
    EXPECT_EQ(parts.drive, "\\\\srv\\data");
    EXPECT_EQ(parts.folder, "\\traces\\");
    EXPECT_EQ(parts.name, "a");
    EXPECT_EQ(parts.extension, ".trc");
    const auto local = SplitPath("/tmp/x/name.tar.sor");
    EXPECT_EQ(local.folder, "/tmp/x/");
    EXPECT_EQ(local.name, "name.tar");
}

TEST(LegacyCardTest, LevelsAndBackscatterOfTheCards)
{
    EXPECT_NEAR(CardLevel(1000, 1310, 0, 1, 0), 20.3, 1e-9);
    EXPECT_NEAR(CardLevel(1000, 1310, 0, 0, 0), 18.3, 1e-9);
    EXPECT_NEAR(CardLevel(10, 850, 7, 0, 2), 9.03, 1e-9);
    EXPECT_EQ(CardLevel(10, 850, 9, 0, 0), 0.0);
    EXPECT_NEAR(CardBackscatter(1000, 1310, 2), 10 * std::log10(1.04e-5), 1e-9);
    EXPECT_EQ(CardModelName(9), "");
    // The hex escape stops at the m, which is no hex digit, so a single byte 0xE6 stands before
    // it.
    EXPECT_EQ(CardDescription(3), "850 nm Multimode Card (50.0 \xE6m)");
}

TEST(LegacyCardTest, NoiseLevelsByModel)
{
    EXPECT_EQ(OlderNoiseLevel({ 1000, 20000, 0, 5 }), 2560u);
    EXPECT_EQ(OlderNoiseLevel({ 1000, 20000, 0, 10 }), 6656u);
    EXPECT_EQ(OlderNoiseLevel({ 1000, 20000, 0, 254 }), 4096u);
    EXPECT_EQ(OlderNoiseLevel({ 1000, 20000, 0, 5 }, 9, 9), 0u); // classes beyond the tables
}

TEST(OlderEventConversionTest, StatusAndTypeTakeTheirCurrentCodes)
{
    EXPECT_EQ(OlderEventStatus(0x2402, 5), 0x5A);
    EXPECT_EQ(OlderEventStatus(0x1800, 4), 0x1800);
    EXPECT_EQ(OlderEventType(13), 5);
    EXPECT_EQ(OlderEventType(29), 7);
    EXPECT_EQ(OlderEventType(40), 0);
}

// A table that cannot be converted is emptied; the other acquisitions keep theirs.
TEST(OlderEventConversionTest, AnUnconvertibleTableTouchesNoOtherAcquisition)
{
    TraceFileData trace;
    // Type 34 has no conversion and comes first, so the second acquisition also shows that the
    // work goes on after a table is emptied.
    for (std::uint16_t type : { 34, 7 }) {
        auto entry = NewAcquisition();
        entry->events[0] = std::make_unique<EventEntry>();
        entry->events[0]->record.Type = type;
        entry->header.EventCount = 1;
        trace.acquisitions.push_back(std::move(entry));
    }
    ConvertOlderEventTable(trace);
    EXPECT_EQ(+trace.acquisitions[0]->header.EventCount, 0);
    EXPECT_EQ(+trace.acquisitions[1]->header.EventCount, 1);
    EXPECT_EQ(+trace.acquisitions[1]->events[0]->record.Type, 1);
}

} // namespace
