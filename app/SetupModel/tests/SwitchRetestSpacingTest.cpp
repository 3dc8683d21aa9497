/*
 * Checks the saved bytes and the reloading of three small records: the switch plan, the retest
 * channels and the trace spacing. The switch tests share the plan built by switchPlan(), whose
 * image also feeds the variants and the case with a damaged count. Round trips compare the image
 * saved after loading with the one loaded, so a field lost on the way shows as a difference in
 * bytes.
 */
#include "SetupTestSupport.h"

#include "app/SetupModel/CSrzRetestChannels.h"
#include "app/SetupModel/CSrzSetupSwitch.h"
#include "app/SetupModel/CSrzTraceSpacing.h"

#include <gtest/gtest.h>

using namespace setup_test;

namespace {

CSrzSetupSwitch switchPlan()
{
    CSrzSetupSwitch plan;
    // The number after each channel name marks it as selected: 1 and 12 are, 2 is not. The current
    // list therefore has two entries, and its index 1 gives channel 12.
    CSrzSetupSwitch::Entry first{"OSW-12", "Twelve ports", 1, 12, 0, {{"1", 1}, {"2", 0}, {"12", 1}}};
    CSrzSetupSwitch::Entry second{"OSW-4 µ", "Four", 1, 4, 1, {{"3", 1}}};
    plan.SetSwitches({first, second});
    plan.SetLoops(25);
    BOOL found = 0;
    plan.SelectSwitch("OSW-12", found);
    return plan;
}

} // namespace

TEST(SwitchRecord, DefaultBytes)
{
    EXPECT_EQ(ToHex(CSrzSetupSwitch().SaveImage()), "07 00 00 00 00 00 02 00 00 00 01 00 00 00 00 00 00 00 00 00 00");
}

TEST(SwitchRecord, SelectedChannelsOfTheCurrentSwitch)
{
    auto plan = switchPlan();
    ASSERT_EQ(plan.GetCurrentChannelCount(), 2);
    EXPECT_EQ(plan.GetCurrentChannelName(0), CString("1"));
    EXPECT_EQ(plan.GetCurrentChannelNumber(1), 12);
    BOOL found = 0;
    plan.SelectSwitch("Unknown", found);
    // An unknown name clears found and leaves the former switch and its channels current.
    EXPECT_EQ(found, 0);
    EXPECT_EQ(plan.GetCurrentSwitchName(), CString("OSW-12"));
    EXPECT_EQ(plan.GetCurrentChannelCount(), 2);
}

TEST(SwitchRecord, RoundTripRebuildsTheChannelList)
{
    auto plan = switchPlan();
    CSrzSetupSwitch loaded;
    ASSERT_TRUE(loaded.LoadImage(plan.SaveImage()));
    EXPECT_EQ(loaded.SaveImage(), plan.SaveImage());
    EXPECT_EQ(loaded.GetCurrentChannelCount(), 2);
    EXPECT_EQ(loaded.GetSwitches()[1].name, CString("OSW-4 µ"));
}

TEST(SwitchRecord, HostileChannelCountIsRefused)
{
    auto image = switchPlan().SaveImage();
    // The first entry's channel count follows its name, description, ports and flag.
    const std::size_t channelCount = 2 + 2 + 2 + 4 + 2 + 2 + 2 + 7 + 4 + 7 + 13 + 4 + 4 + 2;
    // The terms add up to 57. A text takes one length byte and its characters, so OSW-12 counts 7
    // and Twelve ports 13. The 3 is the number of channels in the first entry.
    ASSERT_EQ(image[channelCount], 3);
    // The count takes four bytes, low byte first, so 03 00 01 00 now reads as 65539.
    image[channelCount + 2] = 1;
    auto plan = switchPlan();
    EXPECT_FALSE(plan.LoadImage(image));
    ASSERT_TRUE(plan.GetLoadError());
    EXPECT_EQ(plan.GetLoadError()->offset(), channelCount);
    EXPECT_EQ(plan.GetSwitches().size(), 2u);
}

TEST(SwitchRecord, VariantsPinTheirSettings)
{
    // From the same image the automatic variant gets no current channels and the template variant
    // two; the automatic one also holds its repetition at 0.
    CAutoSrzSetupSwitch automatic;
    automatic.SetRepetition(2);
    EXPECT_EQ(automatic.GetRepetition(), 0);
    ASSERT_TRUE(automatic.LoadImage(switchPlan().SaveImage()));
    EXPECT_EQ(automatic.GetCurrentChannelCount(), 0);
    CTemplateSrzSetupSwitch templ;
    ASSERT_TRUE(templ.LoadImage(switchPlan().SaveImage()));
    EXPECT_EQ(templ.GetCurrentChannelCount(), 2);
}

TEST(RetestChannels, DefaultBytesAndRoundTrip)
{
    CSrzRetestChannels retest;
    EXPECT_EQ(ToHex(retest.SaveImage()), "02 00 00 00 01 00 00 00 01 00 00 00 01 00 00 00");
    retest.m_retestBy = 1;
    retest.m_retestWarning = 0;
    CSrzRetestChannels loaded;
    ASSERT_TRUE(loaded.LoadImage(retest.SaveImage()));
    EXPECT_EQ(loaded.SaveImage(), retest.SaveImage());
}

TEST(TraceSpacing, AnyNonZeroFlagReadsAsOne)
{
    EXPECT_EQ(ToHex(CSrzTraceSpacing().SaveImage()),
        "02 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
    CSrzTraceSpacing spacing;
    // The 05 at offset 6 loads as 1 and is saved as 01, so an accepted image need not come back
    // byte for byte.
    ASSERT_TRUE(spacing.LoadImage(Hex("02 00 00 00 00 00 05 00 00 00 0A 00 00 00 14 00 00 00 1E 00 00 00 28 00 00 00")));
    EXPECT_EQ(spacing.GetPositionStored(), 1);
    EXPECT_EQ(spacing.m_bottom, 20);
    EXPECT_EQ(ToHex(spacing.SaveImage()),
        "02 00 00 00 00 00 01 00 00 00 0A 00 00 00 14 00 00 00 1E 00 00 00 28 00 00 00");
}
