/*
 * Links described as JSON are written to SOR files in a scratch folder and the bytes read back, to
 * check the size and the opening bytes, that the seed decides the trace, and that a failed writer
 * throws its message. Each test first asks whether the route can run here and skips with the
 * reason when it cannot.
 */
#include "platform/testing/IndependentLinks.h"
#include "platform/testing/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace duve::testing {
namespace {

// Its 2000 points fix the file size the first test expects; the two events are a loss at 500 m and
// the reflecting end at 1500 m.
constexpr const char* kShortLink = R"({"points": 2000, "sampling_ns": 10, "pulse_ns": 100, "index": 1.4677,
  "attenuation_db_km": 0.33, "backscatter_1ns_db": -79.4, "injection_db": 40.0, "dynamic_range_db": 28.0,
  "saturation_db": 52.0, "wavelength_nm": 1310,
  "events": [{"position_m": 500.0, "loss_db": 0.3}, {"position_m": 1500.0, "loss_db": 0.0, "reflectance_db": -14.0, "end": true}]})";

TEST(IndependentLinks, WritesTheLinkAsASorFileOfItsPointCount)
{
    if (const auto missing = independentRouteMissing(); !missing.empty())
        GTEST_SKIP() << missing;
    ScratchFolder folder("independent-links");
    const auto sor = folder.file("link.sor");
    writeIndependentSor(kShortLink, 7, sor);
    const auto bytes = readWholeFile(sor);
    // 2000 samples of two bytes make 4000, and the headers must add something. Stopping here on a
    // short file also keeps the comparison below from reading past its end.
    ASSERT_GT(bytes.size(), 4000u);
    // The fourth byte compared is the literal's closing null, so the name must end there.
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.begin() + 4, "Map"));
    // Two bytes a sample, after the blocks before them.
    EXPECT_LT(bytes.size(), 4000u + 1000u);
}

TEST(IndependentLinks, TheSameSeedWritesTheSameTrace)
{
    if (const auto missing = independentRouteMissing(); !missing.empty())
        GTEST_SKIP() << missing;
    ScratchFolder folder("independent-links");
    writeIndependentSor(kShortLink, 7, folder.file("a.sor"));
    writeIndependentSor(kShortLink, 7, folder.file("b.sor"));
    // Another seed shows that equal files come from the equal seed and not from a trace that
    // ignores it.
    writeIndependentSor(kShortLink, 8, folder.file("c.sor"));
    EXPECT_EQ(readWholeFile(folder.file("a.sor")), readWholeFile(folder.file("b.sor")));
    EXPECT_NE(readWholeFile(folder.file("a.sor")), readWholeFile(folder.file("c.sor")));
}

TEST(IndependentLinks, AWriterFailureIsThrownWithItsMessage)
{
    if (const auto missing = independentRouteMissing(); !missing.empty())
        GTEST_SKIP() << missing;
    ScratchFolder folder("independent-links");
    try {
        writeIndependentSor(R"({"points": 10})", 1, folder.file("bad.sor"));
        FAIL() << "a link without its fields was written";
    } catch (const std::runtime_error& error) {
        // KeyError is Python's name for a missing dictionary key: finding it shows that the
        // writer's own error text reached the exception.
        EXPECT_NE(std::string(error.what()).find("KeyError"), std::string::npos) << error.what();
    }
}

} // namespace
} // namespace duve::testing
