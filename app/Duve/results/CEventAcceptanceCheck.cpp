/*
 * Judges one event by comparing its loss, reflectance or attenuation with the fail and warning
 * thresholds of a wavelength slot. Evaluate and EvaluateBidir clear the flags, read the values
 * that suit the event's interface and type, and pass each one to Judge, which sets at most one
 * bit. The flags stay until the next evaluation, so the state getters have to be read before the
 * object is used for another event.
 */
#include "app/Duve/results/CEventAcceptanceCheck.h"

#include "app/Duve/core/CUnit.h"
#include "platform/server/ObjectCalls.h"
#include "app/Duve/results/CThresholdSnapshot.h"
#include "app/SetupModel/CSerializableSetupAcceptance.h"
#include "app/SetupModel/CSerializableSetupEventTable.h"
#include "app/SetupModel/CSrzSetupGeneral.h"

#include <algorithm>
#include <cmath>

using object_calls::Query;

namespace {

enum DecimalKind { LossKind, ReflectanceKind, AttenuationKind };

// A level fails when the rounded value exceeds the rounded threshold; the tolerance absorbs
// what the decimal rounding leaves in the last bit.
bool Exceeds(double value, double threshold, int decimals)
{
    // Equality passes. With a threshold of 0.3 and 3 decimals, 0.3004 rounds to 0.300 and passes,
    // while 0.3006 rounds to 0.301 and exceeds.
    return !(RoundToDecimals(threshold, decimals) + 1e-12 >= RoundToDecimals(value, decimals));
}

} // namespace

bool CEventAcceptanceCheck::Switch(int field) const
{
    // Without an event table every switch reads as off, which leaves span start and end events and
    // fibre sections unjudged.
    return m_pEventTable && m_pEventTable->Get(static_cast<CSerializableSetupEventTable::Field>(field)) == 1;
}

int CEventAcceptanceCheck::Decimals(int kind) const
{
    if (kind == LossKind)
        return m_pGeneral ? m_pGeneral->GetLossDecimals() : 3;
    if (kind == ReflectanceKind)
        return m_pGeneral ? m_pGeneral->GetReflectanceDecimals() : 1;
    return m_pGeneral ? m_pGeneral->GetAttenuationDecimals() : 3;
}

int CEventAcceptanceCheck::GetLossState() const
{
    // The states are ordered 0, 1, 2, so the maximum is the worse one. The event type selects
    // either the connector or the splice test, so at most one of the two is above 0 after an
    // evaluation.
    return std::max(GetConnectorLossState(), GetSpliceLossState());
}

void CEventAcceptanceCheck::Judge(int test, double value, int decimals, double scale, unsigned fail,
    unsigned warning, int slot)
{
    // A missing measurement sets no flag and therefore reads as a pass.
    if (!std::isfinite(value))
        return;
    const auto failLevel = CThresholdSnapshot::Take(*m_pAcceptance, CThresholdSnapshot::Fail, slot);
    if (failLevel.enabled[test] && Exceeds(value, failLevel.threshold[test] * scale, decimals)) {
        m_nFlags |= fail;
        // Returning here keeps the two bits of a test exclusive: a loss of 0.6 against fail 0.5
        // and warning 0.3 sets the fail bit alone.
        return;
    }
    const auto warningLevel = CThresholdSnapshot::Take(*m_pAcceptance, CThresholdSnapshot::Warning, slot);
    // Only the threshold is scaled, so the caller must pass the value already in the scaled unit.
    // An attenuation threshold of 250 with scale 0.001 is compared as 0.25.
    if (warningLevel.enabled[test] && Exceeds(value, warningLevel.threshold[test] * scale, decimals))
        m_nFlags |= warning;
}

unsigned CEventAcceptanceCheck::Evaluate(IEvent* event, double spanStart, double spanEnd, int wavelengthIndex)
{
    using T = CThresholdSnapshot;
    using E = CSerializableSetupEventTable;
    m_nFlags = 0;
    if (!m_pAcceptance || !event)
        return m_nFlags;
    if (auto physical = Query<IPhysicalEvent>(event)) {
        LONG status = 0;
        EEventType type = PositiveSplice;
        throwIfFailed(physical->get_Status(&status), physical.get());
        // An event that is both span start and span end is judged only if both switches are on.
        // Skipping drops its reflectance test as well as its loss test.
        const bool skipped = ((status & SpanStart) && !Switch(E::IncludeSpanStartLoss))
            || ((status & SpanEnd) && !Switch(E::IncludeSpanEndLoss));
        if (!skipped) {
            throwIfFailed(physical->get_Type(&type), physical.get());
            double loss = NAN;
            throwIfFailed(physical->get_Loss(&loss), physical.get());
            if (type == Reflection) {
                double reflectance = NAN, position = NAN;
                throwIfFailed(physical->get_Reflectance(&reflectance), physical.get());
                throwIfFailed(physical->get_Position(&position), physical.get());
                // The span limits apply to reflectance alone; connector loss is judged wherever
                // the event lies. Both ends count as inside.
                if (position >= spanStart && position <= spanEnd)
                    Judge(T::Reflectance, reflectance, Decimals(ReflectanceKind), 1.0, ReflectanceFail,
                        ReflectanceWarning, wavelengthIndex);
                Judge(T::ConnectorLoss, loss, Decimals(LossKind), 1.0, ConnectorFail, ConnectorWarning,
                    wavelengthIndex);
            } else {
                Judge(T::SpliceLoss, loss, Decimals(LossKind), 1.0, SpliceFail, SpliceWarning, wavelengthIndex);
            }
        }
    }
    if (auto section = Query<IFiberSection>(event); section && Switch(E::ShowFiberSections)) {
        double attenuation = NAN, position = NAN;
        throwIfFailed(section->get_Attenuation(&attenuation), section.get());
        throwIfFailed(section->get_Position(&position), section.get());
        // Here the end is exclusive, unlike the reflectance test: a section positioned exactly at
        // the span end is left out.
        if (position >= spanStart && position < spanEnd)
            Judge(T::Attenuation, attenuation * 1000.0, Decimals(AttenuationKind), 0.001, AttenuationFail,
                AttenuationWarning, wavelengthIndex);
    }
    return m_nFlags;
}

unsigned CEventAcceptanceCheck::EvaluateBidir(IBidirectionalEvent* event, int wavelengthIndex)
{
    using T = CThresholdSnapshot;
    m_nFlags = 0;
    if (!m_pAcceptance || !event)
        return m_nFlags;
    if (auto physical = Query<IBidirectionalPhysicalEvent>(event)) {
        EEventType type = PositiveSplice;
        double loss = NAN;
        throwIfFailed(physical->get_Type(&type), physical.get());
        throwIfFailed(physical->get_MeanLoss(&loss), physical.get());
        // Every type other than Reflection is judged by the splice thresholds.
        if (type == Reflection)
            Judge(T::ConnectorLoss, loss, Decimals(LossKind), 1.0, ConnectorFail, ConnectorWarning, wavelengthIndex);
        else
            Judge(T::SpliceLoss, loss, Decimals(LossKind), 1.0, SpliceFail, SpliceWarning, wavelengthIndex);
    }
    auto section = Query<IBidirectionalFiberSection>(event);
    if (section && Switch(CSerializableSetupEventTable::ShowFiberSections)) {
        double attenuation = NAN;
        throwIfFailed(section->get_MeanAttenuation(&attenuation), section.get());
        Judge(T::Attenuation, attenuation * 1000.0, Decimals(AttenuationKind), 0.001, AttenuationFail,
            AttenuationWarning, wavelengthIndex);
    }
    return m_nFlags;
}
