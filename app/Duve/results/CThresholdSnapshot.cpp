/*
 * Copies one level's thresholds for one slot out of the setup into a plain value.
 */
#include "app/Duve/results/CThresholdSnapshot.h"

#include "app/SetupModel/CSerializableSetupAcceptance.h"


CThresholdSnapshot CThresholdSnapshot::Take(CSerializableSetupAcceptance& setup, Level level, int slot)
{
    using S = CSerializableSetupAcceptance;
    CThresholdSnapshot snapshot;
    // With the level off, the snapshot goes back as constructed and the slot is not looked up.
    if (setup.Get(level == Fail ? S::FailActive : S::WarningActive) == 0)
        return snapshot;
    const auto& record = level == Fail ? setup.GetFailThreshold(slot) : setup.GetWarningThreshold(slot);
    // Both arrays must follow the order of the Test enum, since one index pairs a switch with its
    // value. The test switches are shared by both levels; only the values differ.
    const std::array<S::Setting, TestCount> tests{S::SpliceLossTest, S::ConnectorLossTest, S::ReflectanceTest,
        S::SectionAttenuationTest, S::SpanLossTest, S::SpanLengthTest, S::SpanOrlTest};
    const std::array<double, TestCount> values{record.m_spliceLoss, record.m_connectorLoss, record.m_reflectance,
        record.m_sectionAttenuation, record.m_spanLoss, record.m_spanLength, record.m_spanOrl};
    for (int i = 0; i < TestCount; ++i) {
        snapshot.enabled[i] = setup.Get(tests[i]) != 0;
        // A disabled test stores 0.0, so only the enabled flag tells it from a real threshold of
        // 0.
        snapshot.threshold[i] = snapshot.enabled[i] ? values[i] : 0.0;
    }
    return snapshot;
}
