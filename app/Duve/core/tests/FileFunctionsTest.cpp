// Folders, file names, the scan for the end of a trace above the noise, distances of samples and
// the list of module models.

#include "app/Duve/core/FileFunctions.h"

#include "platform/testing/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

constexpr std::uint16_t kAbove = 4000; // above the threshold of level 0 (3072)
constexpr std::uint16_t kBelow = 1000;

std::vector<std::uint16_t> samples(std::size_t count, std::size_t aboveUpTo)
{
    std::vector<std::uint16_t> values(count, kBelow);
    for (std::size_t i = 0; i <= aboveUpTo && i < count; ++i)
        values[i] = kAbove;
    return values;
}

TEST(FindLastSampleAbove, ScansBackInTenthsAndAnswersTheEndOfTheStepFound)
{
    // Visits 900, 800, 700: 700 is above.
    EXPECT_EQ(FindLastSampleAbove(0.0, samples(1000, 750)), 799);
    // Only indexes below 100 above: no visited index is, the last index is answered.
    EXPECT_EQ(FindLastSampleAbove(0.0, samples(1000, 50)), 999);
    // The level raises the threshold: 4000 is not above 3072 + 1024.
    EXPECT_EQ(FindLastSampleAbove(1.0, samples(1000, 750)), 999);
}

TEST(FindLastSampleAbove, EndsOnTracesTooShortForAStep)
{
    for (std::size_t count = 1; count < 10; ++count)
        EXPECT_EQ(FindLastSampleAbove(0.0, samples(count, count)), static_cast<std::int32_t>(count) - 1) << count;
    EXPECT_EQ(FindLastSampleAbove(0.0, {}), -1);
}

TEST(IsValidFileName, TakesOneToEightyCharactersWithoutReservedOnes)
{
    EXPECT_TRUE(IsValidFileName(std::string(80, 'a')));
    EXPECT_FALSE(IsValidFileName(std::string(81, 'a')));
    EXPECT_FALSE(IsValidFileName(""));
    for (const char* bad : {"a\\b", "a/b", "a:b", "a*b", "a=b", "a?b", "a\"b", "a<b", "a>b", "a|b"})
        EXPECT_FALSE(IsValidFileName(bad)) << bad;
    EXPECT_TRUE(IsValidFileName("fibre 12.trc"));
}

TEST(IsUnlistedModelNumber, LooksAtTheLowByteOnly)
{
    EXPECT_TRUE(IsUnlistedModelNumber(24));
    EXPECT_FALSE(IsUnlistedModelNumber(23));
    EXPECT_TRUE(IsUnlistedModelNumber(256 + 24));
    EXPECT_FALSE(IsUnlistedModelNumber(136));
    EXPECT_FALSE(IsUnlistedModelNumber(110));
    EXPECT_TRUE(IsUnlistedModelNumber(112));
}

TEST(SampleToDistance, IsTheOneWayDistanceOfTheSample)
{
    // 10 ns samples at group index 1.5: light goes 0.999 m one way in each.
    EXPECT_NEAR(SampleToDistance(1000, 1e-8, 1.5, 0.0, 0), 999.30819333, 1e-6);
    EXPECT_NEAR(SampleToDistance(1000, 1e-8, 1.5, 1.0, 0), 999.30819333 * 0.99, 1e-6);
    EXPECT_NEAR(SampleToDistance(0, 1e-8, 1.5, 0.0, 10), SampleToDistance(10, 1e-8, 1.5, 0.0, 0), 1e-12);
}

TEST(EnsureDirectoryExists, CreatesEachMissingLevel)
{
    const std::filesystem::path root = duve::testing::inBuild("DuveCore_tests-work/ensure-directory");
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    EnsureDirectoryExists((root / "second" / "third").string() + "/");
    EXPECT_TRUE(std::filesystem::is_directory(root / "second" / "third"));
    EnsureDirectoryExists((root / "second" / "third").string());
    EXPECT_TRUE(std::filesystem::is_directory(root / "second" / "third"));
}

} // namespace
