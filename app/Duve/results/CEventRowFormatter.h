#pragma once
// The cells of an event row as the tables, the result list and the event dialogs write them:
// one formatter per main frame, holding the setups and the threshold slot its users choose.

#include "model/TraceStore/TraceStore.h"

#include <string>

class CDistanceUnit;
class CSerializableSetupAcceptance;
class CSrzSetupGeneral;

class CEventRowFormatter {
public:
    CEventRowFormatter(CSerializableSetupAcceptance* acceptance, CSrzSetupGeneral* general, const CDistanceUnit* unit)
        : m_pAcceptance(acceptance), m_pGeneral(general), m_pUnit(unit)
    {
    }

    // A change of test mode replaces the records.
    void SetSetups(CSerializableSetupAcceptance* acceptance, CSrzSetupGeneral* general)
    {
        m_pAcceptance = acceptance;
        m_pGeneral = general;
    }
    CSerializableSetupAcceptance* GetAcceptanceSetup() const { return m_pAcceptance; }
    CSrzSetupGeneral* GetGeneralSetup() const { return m_pGeneral; }
    const CDistanceUnit* GetDistanceUnit() const { return m_pUnit; }
    void SetThresholdIndex(int index) { m_nThresholdIndex = index; }
    int GetThresholdIndex() const { return m_nThresholdIndex; }

    // Empty outside [spanStart, spanEnd] and for sections; the running number advances only for
    // a numbered event.
    void FormatEventNumber(IEvent* event, double spanStart, double spanEnd, int& number, std::string& out) const;
    void FormatBidirEventNumber(IBidirectionalEvent* event, int& number, std::string& out) const;
    void FormatEventLocation(IEvent* event, std::string& out) const;
    void FormatBidirEventLocation(IBidirectionalEvent* event, std::string& out) const;
    void FormatDistanceText(double metres, std::string& out) const;
    void FormatSectionLength(double metres, bool withUnit, std::string& out) const;
    void FormatEventAndSection(IEvent* event, std::string& out) const;
    void FormatSectionValue(IEvent* event, std::string& out) const;
    void FormatThresholdValue(IEvent* event, std::string& out) const;
    void FormatReflectance(double reflectance, std::string& out) const;
    void FormatTraceMeasurement(IEvent* event, IUnknown* measurements, std::string& out) const;

    int LossDecimals() const;
    int ReflectanceDecimals() const;
    int AttenuationDecimals() const;
    int DistanceDecimals() const;

private:
    static void Number(int number, LONG status, std::string& out);

    CSerializableSetupAcceptance* m_pAcceptance;
    CSrzSetupGeneral* m_pGeneral;
    const CDistanceUnit* m_pUnit;
    int m_nThresholdIndex = 0;
};

// The wavelength slot of a trace: its wavelength in whole nanometres, by the acceptance setup.
int WavelengthSlotOf(ITrace* trace);
