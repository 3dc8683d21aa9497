/*
 * Pins the byte layout and the load rules of the acceptance record: the default bytes, what a
 * round trip keeps and how other versions are treated. Where a load is checked, a second record is
 * often given different values first, so that loaded, kept and defaulted values can be told apart.
 * The byte positions used come from the default image, a head of 60 bytes followed by twenty
 * thresholds of 60 bytes, so a change of layout moves them. Two variants of the record with fixed
 * flags are checked at the end.
 */
#include "SetupTestSupport.h"

#include "app/SetupModel/CSerializableSetupAcceptance.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

using namespace setup_test;

namespace {

// DefaultBytes repeats these 60 bytes and version6Image takes the length of a pair from them, so
// both follow a change made here.
const std::string kDefaultThreshold
    = "01 00 00 00 00 00 00 00 00 00 E0 3F 00 00 00 00 00 00 F0 3F 00 00 00 00 00 00 44 C0 00 00 40 06 00 00 79 40 "
      "00 00 00 00 00 80 46 40 00 00 00 00 00 00 2E 40 00 00 00 00 00 00 00 00";

// The version 6 layout: no format flag and nine pairs.
std::vector<BYTE> version6Image(const CSerializableSetupAcceptance& record)
{
    auto image = const_cast<CSerializableSetupAcceptance&>(record).SaveImage();
    image[0] = 6;
    // Bytes 2 and 3 are the format flag, right after the version. A full image of 1260 bytes loses
    // these 2 and then the last pair of 120, which leaves 1138.
    image.erase(image.begin() + 2, image.begin() + 4);
    const std::size_t pair = 2 * Hex(kDefaultThreshold).size();
    image.resize(image.size() - pair);
    return image;
}

} // namespace

TEST(AcceptanceRecord, DefaultBytes)
{
    CSerializableSetupAcceptance acceptance;
    const auto image = acceptance.SaveImage();
    std::string expected = "07 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00 01 00 00 00 01 00 00 00 "
                           "01 00 00 00 01 00 00 00 01 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
                           "0A 00 00 00";
    // Ten slots with a fail and a warning threshold each make 20.
    for (int i = 0; i < 20; ++i)
        expected += " " + kDefaultThreshold;
    EXPECT_EQ(ToHex(image), expected);
}

TEST(AcceptanceRecord, AttenuationThresholdKeepsItsBits)
{
    CSerializableSetupAcceptance written;
    CSerializableSetupAcceptance loaded;
    // Any value but the default will do: it shows that the load really wrote the field. The bits
    // are compared because the default has low-order bits set that a rounded decimal would hide.
    loaded.GetFailThreshold(3).m_sectionAttenuation = 1.0;
    ASSERT_TRUE(loaded.LoadImage(written.SaveImage()));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(loaded.GetFailThreshold(3).m_sectionAttenuation), 0x4079000006400000u);
}

TEST(AcceptanceRecord, RoundTripKeepsSettingsAndEveryThreshold)
{
    CSerializableSetupAcceptance acceptance;
    acceptance.Set(CSerializableSetupAcceptance::FailActive, 1);
    acceptance.Set(CSerializableSetupAcceptance::ShowOnFail, 1);
    for (int slot = 0; slot < CSerializableSetupAcceptance::kSlotCount; ++slot) {
        // The values differ from slot to slot, 0.0 to 0.9 here and 0 to 9000 below, so a threshold
        // loaded into the wrong slot changes the second image.
        acceptance.GetFailThreshold(slot).m_spliceLoss = 0.1 * slot;
        acceptance.GetWarningThreshold(slot).m_spanLength = 1000.0 * slot;
    }
    CSerializableSetupAcceptance loaded;
    ASSERT_TRUE(loaded.LoadImage(acceptance.SaveImage()));
    EXPECT_EQ(loaded.SaveImage(), acceptance.SaveImage());
}

TEST(AcceptanceRecord, Version6LoadsNineSlotsAndDefaultsTheTenth)
{
    CSerializableSetupAcceptance written;
    for (int slot = 0; slot < CSerializableSetupAcceptance::kSlotCount; ++slot)
        written.GetFailThreshold(slot).m_spanLoss = 10.0 + slot;
    written.Set(CSerializableSetupAcceptance::WarningActive, 1);
    CSerializableSetupAcceptance loaded;
    // Neither this 99.0 nor the written 19.0 may remain in slot 9: version 6 has no pair for it,
    // so it takes the default 45.0. Slot 8 is the last one read, 10.0 + 8 = 18.0.
    loaded.GetFailThreshold(9).m_spanLoss = 99.0;
    ASSERT_TRUE(loaded.LoadImage(version6Image(written))) << loaded.GetLoadError()->what();
    EXPECT_EQ(loaded.GetLoadedVersion(), 6);
    EXPECT_EQ(loaded.Get(CSerializableSetupAcceptance::WarningActive), 1);
    EXPECT_EQ(loaded.GetFailThreshold(8).m_spanLoss, 18.0);
    EXPECT_EQ(loaded.GetFailThreshold(9).m_spanLoss, 45.0);
}

TEST(AcceptanceRecord, FormatFlagOtherThanZeroGivesTheDefaults)
{
    CSerializableSetupAcceptance written;
    written.Set(CSerializableSetupAcceptance::FailActive, 1);
    auto image = written.SaveImage();
    image[2] = 1;
    CSerializableSetupAcceptance loaded;
    loaded.Set(CSerializableSetupAcceptance::WarningActive, 1);
    // The load counts as a success, yet neither the flag in the file nor the one set before the
    // load survives.
    EXPECT_TRUE(loaded.LoadImage(image));
    EXPECT_EQ(loaded.Get(CSerializableSetupAcceptance::FailActive), 0);
    EXPECT_EQ(loaded.Get(CSerializableSetupAcceptance::WarningActive), 0);
}

// A threshold of another version leaves its bytes unread: the thresholds after it would be read
// from the wrong place, so the file is refused.
TEST(AcceptanceRecord, NestedThresholdOfAnotherVersionIsRefused)
{
    CSerializableSetupAcceptance written;
    auto image = written.SaveImage();
    // The head before the first threshold. The two bytes of the threshold's version are read
    // before the refusal, so the error stands at byte 62.
    const std::size_t firstPair = 60;
    image[firstPair] = 2;
    CSerializableSetupAcceptance loaded;
    loaded.GetWarningThreshold(0).m_spliceLoss = 0.25;
    EXPECT_FALSE(loaded.LoadImage(image));
    ASSERT_TRUE(loaded.GetLoadError());
    EXPECT_EQ(loaded.GetLoadError()->offset(), firstPair + 2);
    EXPECT_NE(loaded.GetLoadError()->reason().find("CSerializableSetupAcceptanceThreshold of version 2"),
        std::string::npos);
    EXPECT_EQ(loaded.GetWarningThreshold(0).m_spliceLoss, 0.25);
}

TEST(AcceptanceRecord, WavelengthSlotsAndTestFlags)
{
    EXPECT_EQ(CSerializableSetupAcceptance::WavelengthSlot(1550), 7);
    EXPECT_EQ(CSerializableSetupAcceptance::WavelengthSlot(850), 0);
    EXPECT_EQ(CSerializableSetupAcceptance::WavelengthSlot(1650), 9);
    CSerializableSetupAcceptance acceptance;
    EXPECT_EQ(acceptance.NoTestActive(), 0);
    // The loop counts through the enumeration, so the test settings must stay consecutive from
    // SpliceLossTest to SpanLengthTest.
    for (int test = CSerializableSetupAcceptance::SpliceLossTest; test <= CSerializableSetupAcceptance::SpanLengthTest;
         ++test)
        acceptance.Set(static_cast<CSerializableSetupAcceptance::Setting>(test), 0);
    EXPECT_EQ(acceptance.NoTestActive(), 1);
    CBidirSrzSetupAcceptance bidir;
    // A variant ignores a Set on a flag it fixes: reflectance stays 0 here, span loss stays 1
    // below.
    bidir.Set(CSerializableSetupAcceptance::ReflectanceTest, 1);
    EXPECT_EQ(bidir.Get(CSerializableSetupAcceptance::ReflectanceTest), 0);
    CAutoSrzSetupAcceptance automatic;
    automatic.Set(CSerializableSetupAcceptance::SpanLossTest, 0);
    EXPECT_EQ(automatic.Get(CSerializableSetupAcceptance::SpanLossTest), 1);
}
