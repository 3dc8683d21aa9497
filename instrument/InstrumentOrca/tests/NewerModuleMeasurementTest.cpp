// The instrument over the newer family's own module controller: bound by moniker with the
// controller's ProgID, it measures the platform's newer-family module on its link, and the analysis
// finds the link's events.

#include "InstrumentTestSupport.h"

#include "modules/ModuleOrcaD/CModuleOrcaD.h"
#include "platform/modulebus/PlatformConfigFile.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace instrument_orca::testing {
namespace {

class NewerModuleMeasurement : public InstrumentTest {
protected:
    void SetUp() override
    {
        InstrumentTest::SetUp();
        // The default platform: the older module on slot 1, the newer one on slot 2 on its own link.
        modulebus::SimulatedPlatform::instance().configure(modulebus::defaultPlatformConfig(), m_clock);
        module_orcad::CModuleOrcaD::setEngineClockForNewObjects(m_clock);
    }
    void TearDown() override
    {
        InstrumentTest::TearDown();
        module_orcad::CModuleOrcaD::setEngineClockForNewObjects(nullptr);
    }
};

std::vector<double> newerModuleEventPositions(IInstrumentOrcaDispatch* instrument)
{
    std::vector<double> positions;
    for (LONG index = 1;; ++index) {
        SAFEARRAY* record = nullptr;
        if (FAILED(instrument->get_Event(1, index, &record)))
            return positions;
        VARIANT position;
        VariantInit(&position);
        LONG element = 0;
        SafeArrayGetElement(record, &element, &position);
        positions.push_back(position.dblVal);
        VariantClear(&position);
        SafeArrayDestroy(record);
    }
}

bool hasNewerModuleEventNear(const std::vector<double>& positions, double position, double tolerance)
{
    return std::any_of(positions.begin(), positions.end(),
        [&](double found) { return std::abs(found - position) <= tolerance; });
}

TEST_F(NewerModuleMeasurement, BoundWithTheNewerControllerMeasuresAndAnalysesItsLink)
{
    ASSERT_TRUE(bind(u"Rera.Instrument:addr(0.0.0.2):modctrl(Rera.ModuleOrcaD.ModuleOrcaD):no_hosted"));
    ASSERT_EQ(m_instrument->WaitForReady(120), S_OK) << threadErrorDescription();
    SHORT card = -1, link = -1, unit = -1, slot = -1;
    ASSERT_EQ(m_instrument->GetLocation(&card, &link, &unit, &slot), S_OK);
    EXPECT_EQ(slot, 2);

    ASSERT_EQ(m_instrument->SetSettings(1550e-9, 10000.0, 100e-9), S_OK) << threadErrorDescription();
    ASSERT_EQ(m_instrument->put_AcquisitionTime(5), S_OK);
    m_events.clear();
    ASSERT_EQ(m_instrument->Start(), S_OK) << threadErrorDescription();
    ASSERT_TRUE(m_events.waitFor(0x07, 1, kMeasurementTimeout)) << "no AcquisitionCompleted";
    ASSERT_EQ(m_instrument->WaitForReady(60), S_OK);

    LONG size = 0;
    ASSERT_EQ(m_instrument->get_TraceSizeResult(1, &size), S_OK);
    EXPECT_GT(size, 0);
    ASSERT_EQ(m_instrument->StartAnalysis(1), S_OK) << threadErrorDescription();
    const auto positions = newerModuleEventPositions(m_instrument.get());
    // The connector pair 2 km out (12 m apart, one event at this pulse), the first splice and the end.
    for (double position : {2000.0, 2412.0, 5912.0})
        EXPECT_TRUE(hasNewerModuleEventNear(positions, position, 60.0)) << "no event near " << position << " m";
}

} // namespace
} // namespace instrument_orca::testing
