// The summed words of the newer module's signal model: an FPGA with a phase DCM delivers its
// phases with the even ones first, in the order the engine puts them back; a reflection's echo
// lasts as long as the chain's slowest stage makes it.

#include "platform/modulebus/NewerModuleSetup.h"
#include "platform/modulebus/NewerSignalModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace modulebus::testing {
namespace {

using Words = std::vector<std::uint32_t>;

// Light on a realistic chain without noise, summed often enough that neighbouring phases differ.
NewerAcquisitionSetup litSetup(std::uint32_t phases, bool dcmOrder)
{
    NewerAcquisitionSetup s;
    s.epp = 8;
    s.ep = 64;
    s.averages = 1000;
    s.phases = phases;
    s.dcmPhaseOrder = dcmOrder;
    s.emitting = true;
    s.wavelength = 1310e-9;
    s.pulseWidth = 1e-7;
    s.incidentPower = 1e-5;
    s.drive = 1.0;
    s.apdGain = 10.0;
    s.feedbackResistor = 1e4;
    s.tzSaturation = 5.0;
    s.vampGain = 1.0;
    s.vampSaturation = 5.0;
    s.adcC0 = -1.0;
    s.adcC1 = 2.0 / 4096;
    s.adcNoise = 0.0;
    return s;
}

std::vector<Words> blocksOf(const Words& words, std::uint32_t phases)
{
    const std::size_t size = words.size() / phases;
    std::vector<Words> blocks;
    for (std::uint32_t k = 0; k < phases; ++k)
        blocks.emplace_back(words.begin() + k * size, words.begin() + (k + 1) * size);
    return blocks;
}

struct PhaseOrderCase {
    const char* name;
    std::uint32_t phases;
    std::vector<std::uint32_t> timePhaseOfBlock;
};

void PrintTo(const PhaseOrderCase& c, std::ostream* out)
{
    *out << c.name << " phases";
}

class PhaseOrder : public ::testing::TestWithParam<PhaseOrderCase> { };

TEST_P(PhaseOrder, DcmBlocksHoldTheEvenPhasesFirst)
{
    const auto& c = GetParam();
    const auto link = defaultNewerModuleSetup().link;
    const auto straight = blocksOf(NewerSignalModel(link, 1).acquire(litSetup(c.phases, false), 0), c.phases);
    const auto dcm = blocksOf(NewerSignalModel(link, 1).acquire(litSetup(c.phases, true), 0), c.phases);
    ASSERT_NE(straight[0], straight[1]) << "the phases cannot be told apart";
    for (std::uint32_t k = 0; k < c.phases; ++k)
        EXPECT_EQ(dcm[k], straight[c.timePhaseOfBlock[k]]) << "block " << k;
}

INSTANTIATE_TEST_SUITE_P(Phases, PhaseOrder,
    ::testing::Values(PhaseOrderCase{"Three", 3, {0, 2, 1}}, PhaseOrderCase{"Four", 4, {0, 2, 1, 3}},
        PhaseOrderCase{"Five", 5, {0, 3, 1, 4, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

// A 10 ns pulse on a -40 dB connector 50 m out, sampled every 3.125 ns: how many samples the
// echo stands above half its height over the backscatter, on a chain of the given bandwidth.
std::size_t echoWidth(double bandwidth)
{
    simulation::Link link;
    link.elements = {simulation::LinkElement::section(50), simulation::LinkElement::connector(0.3, -40),
        simulation::LinkElement::section(200), simulation::LinkElement::end(-60)};
    constexpr std::uint32_t kPhases = 8;
    NewerAcquisitionSetup setup = litSetup(kPhases, false);
    setup.pulseWidth = 1e-8;
    setup.bandwidth = bandwidth;
    const auto blocks = blocksOf(NewerSignalModel(link, 1).acquire(setup, 0), kPhases);
    std::vector<double> trace;
    for (std::size_t i = setup.epp; i < blocks[0].size(); ++i)
        for (const Words& phase : blocks)
            trace.push_back(double(phase[i]));
    const auto peak = std::max_element(trace.begin(), trace.end());
    const double backscatter = *(peak - 4);
    const double half = (*peak + backscatter) / 2.0;
    return std::size_t(std::count_if(peak - 4, trace.end(), [&](double w) { return w > half; }));
}

TEST(ChainBandwidth, AnEchoLastsLongerOnASlowerChain)
{
    const std::size_t fast = echoWidth(40e6);
    const std::size_t slow = echoWidth(8e6);
    EXPECT_GE(fast, 2u) << "the pulse covers three samples";
    EXPECT_GE(slow, 2 * fast) << "an 8 MHz chain stretches the echo over its 20 ns time constant";
}

} // namespace
} // namespace modulebus::testing
