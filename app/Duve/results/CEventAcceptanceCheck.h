#pragma once
// The verdict on one event or fibre section: which loss, reflectance or attenuation test fails
// or reaches the warning level, kept as flag bits that the tables colour their cells with.

#include "model/TraceStore/TraceStore.h"

class CSerializableSetupAcceptance;
class CSerializableSetupEventTable;
class CSrzSetupGeneral;

class CEventAcceptanceCheck {
public:
    enum Flag : unsigned {
        ConnectorFail = 0x01,
        ConnectorWarning = 0x02,
        SpliceFail = 0x04,
        SpliceWarning = 0x08,
        ReflectanceFail = 0x10,
        ReflectanceWarning = 0x20,
        AttenuationFail = 0x40,
        AttenuationWarning = 0x80,
    };

    CEventAcceptanceCheck(const CSrzSetupGeneral* general, CSerializableSetupAcceptance* acceptance,
        const CSerializableSetupEventTable* eventTable)
        : m_pGeneral(general), m_pAcceptance(acceptance), m_pEventTable(eventTable)
    {
    }

    unsigned Evaluate(IEvent* event, double spanStart, double spanEnd, int wavelengthIndex);
    unsigned EvaluateBidir(IBidirectionalEvent* event, int wavelengthIndex);
    unsigned GetFlags() const { return m_nFlags; }

    // 2 fail, 1 warning, 0 pass.
    int GetConnectorLossState() const { return State(ConnectorFail, ConnectorWarning); }
    int GetSpliceLossState() const { return State(SpliceFail, SpliceWarning); }
    int GetReflectanceState() const { return State(ReflectanceFail, ReflectanceWarning); }
    int GetAttenuationState() const { return State(AttenuationFail, AttenuationWarning); }
    int GetLossState() const;

private:
    int State(unsigned fail, unsigned warning) const { return (m_nFlags & fail) ? 2 : (m_nFlags & warning) ? 1 : 0; }
    // Sets the fail flag, or else the warning flag, of test `test` for the value.
    void Judge(int test, double value, int decimals, double scale, unsigned fail, unsigned warning, int slot);
    bool Switch(int field) const;
    int Decimals(int kind) const;

    const CSrzSetupGeneral* m_pGeneral;
    CSerializableSetupAcceptance* m_pAcceptance;
    const CSerializableSetupEventTable* m_pEventTable;
    unsigned m_nFlags = 0;
};
