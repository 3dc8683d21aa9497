// The field setups built from a link: the far end, a bend by wavelength, a launch cable, a box
// port; and the three gain acquisitions of one measurement.

#include "platform/simulation/GainAcquisitions.h"
#include "platform/simulation/LinkVariants.h"
#include "platform/simulation/Simulator.h"

#include <gtest/gtest.h>

#include <cmath>

namespace simulation {
namespace {

// Joints and sections alternate over 3000 + 2000 + 1000 m. The losses and lengths all differ, so
// an element that lands at the wrong index changes a checked number.
Link twoSplices()
{
    Link link;
    link.elements = {LinkElement::connector(0.3, -55.0), LinkElement::section(3000.0), LinkElement::splice(0.2),
        LinkElement::section(2000.0), LinkElement::connector(0.5, -45.0), LinkElement::section(1000.0),
        LinkElement::end(-14.0)};
    return link;
}

TEST(LinkVariants, TheFarEndSeesTheSameEventsInReverse)
{
    // The old end turns into the launch connector and keeps its -14 dB; the old launch connector
    // gives way to an end with the -50 dB passed in. The elements between them only change order.
    const Link reversed = reversedLink(twoSplices(), -50.0);
    ASSERT_TRUE(linkFault(reversed).empty()) << linkFault(reversed);
    ASSERT_EQ(reversed.elements.size(), 7u);
    EXPECT_EQ(reversed.elements[0].kind, ElementKind::Connector);
    EXPECT_DOUBLE_EQ(reversed.elements[0].reflectance, -14.0);
    EXPECT_DOUBLE_EQ(reversed.elements[1].length, 1000.0);
    EXPECT_DOUBLE_EQ(reversed.elements[2].loss, 0.5);
    EXPECT_DOUBLE_EQ(reversed.elements[4].loss, 0.2);
    EXPECT_DOUBLE_EQ(reversed.elements[5].length, 3000.0);
    EXPECT_DOUBLE_EQ(reversed.elements[6].reflectance, -50.0);
}

TEST(LinkVariants, ABendLosesOnlyAboveItsOnsetAndMoreAtLongerWavelengths)
{
    // The loss grows linearly above the onset: at 1625 nm it is (1625 - 1560) · 0.02 = 1.3 dB, and
    // at 1550 nm, below the onset, exactly 0.
    const MacroBend bend{2500.0, 1560e-9, 0.02};
    EXPECT_DOUBLE_EQ(bend.lossAt(1550e-9), 0.0);
    EXPECT_NEAR(bend.lossAt(1625e-9), 1.3, 1e-9);
    const Link at1625 = linkWithBend(twoSplices(), bend, 1625e-9);
    ASSERT_TRUE(linkFault(at1625).empty());
    // The bend at 2500 m cuts the first 3000 m section into 2500 m and 500 m with the loss between
    // them, which moves the later elements up by two.
    EXPECT_DOUBLE_EQ(at1625.elements[1].length, 2500.0);
    EXPECT_NEAR(at1625.elements[2].loss, 1.3, 1e-9);
    EXPECT_DOUBLE_EQ(at1625.elements[3].length, 500.0);
    // The link is 6000 m long, so a bend at 9000 m has no section to fall in.
    EXPECT_THROW(linkWithBend(twoSplices(), MacroBend{9000.0, 1560e-9, 0.02}, 1625e-9), std::invalid_argument);
}

TEST(LinkVariants, ALaunchCableComesBeforeTheLinkAndABoxPortAfterIt)
{
    const Link launched = withLaunchCable(twoSplices(), 500.0, 0.25, -50.0);
    ASSERT_TRUE(linkFault(launched).empty());
    EXPECT_DOUBLE_EQ(launched.elements[0].length, 500.0);
    EXPECT_DOUBLE_EQ(launched.elements[1].loss, 0.25);
    EXPECT_TRUE(linkFault(launchCableAlone(500.0, -14.0)).empty());
    // The box is entered from its far side, so its events come in reverse: 400 - 250 = 150 m, the
    // -45 dB event, 250 - 100 = 150 m, the -40 dB event, then the last 100 m. The link's end gives
    // way to a joint: 6 + 1 + 6 = 13 elements.
    const BoxPort port{3, 400.0, {{100.0, -40.0, 0.2}, {250.0, -45.0, 0.2}}, -14.0};
    const Link boxed = withBoxPort(twoSplices(), port, 0.3, -50.0);
    ASSERT_TRUE(linkFault(boxed).empty()) << linkFault(boxed);
    ASSERT_EQ(boxed.elements.size(), 13u);
    EXPECT_DOUBLE_EQ(boxed.elements[7].length, 150.0);
    EXPECT_DOUBLE_EQ(boxed.elements[8].reflectance, -45.0);
    EXPECT_DOUBLE_EQ(boxed.elements[9].length, 150.0);
    EXPECT_DOUBLE_EQ(boxed.elements[10].reflectance, -40.0);
    EXPECT_DOUBLE_EQ(boxed.elements[12].reflectance, -14.0);
}

TEST(GainAcquisitions, EachGainSumsTheSameSignalAtItsScaleClippedAtFullScale)
{
    Acquisition a;
    a.sampleCount = 2048;
    a.samplingPeriod = 40e-9;
    a.injectionLevel = 44.0;
    GainPlan plan;
    const GainMeasurement m = simulateGains(twoSplices(), a, plan);
    ASSERT_EQ(m.gains.size(), 3u);
    for (const auto& gain : m.gains) {
        ASSERT_EQ(gain.summed.size(), m.clean.size());
        EXPECT_EQ(gain.offsets.size(), 2048u);
        for (float v : gain.summed)
            EXPECT_LE(v, plan.fullScale);
    }
    const int i = 1000;
    for (const auto& gain : m.gains) {
        const double linear = gain.summed[i] * std::exp2(gain.normalizationExponent);
        // A clipped sum has lost its height and a small one is too coarse for 0.01 dB, about 0.5 %
        // in power, so only sums between the two are compared.
        if (gain.summed[i] < plan.fullScale && gain.summed[i] > 1000.0) {
            EXPECT_NEAR(5.0 * std::log10(linear), 5.0 * std::log10(m.clean[i]), 0.01) << gain.gainMode;
        }
    }
    EXPECT_EQ(m.gains[0].gainMode, 0);
    EXPECT_EQ(m.gains[2].gainMode, 2);
}

} // namespace
} // namespace simulation
