#pragma once
// The cells of an event row as the tables, the result list and the event dialogs write them:
// one formatter per main frame, holding the setups and the threshold slot its users choose. The
// plain-text report has one of its own per table, in the report's form: numbers two wide, a
// bidirectional number without its "?" or "*", and ">" before a saturated reflectance (the
// screen's tables mark a reflectance over the fail threshold instead).

#include "model/TraceStore/TraceStore.h"

#include <string>

class CDistanceUnit;
class CSerializableSetupAcceptance;
class CSrzSetupGeneral;

class CEventRowFormatter {
public:
    enum class Form { Screen, Report };

    CEventRowFormatter(CSerializableSetupAcceptance* acceptance, CSrzSetupGeneral* general, const CDistanceUnit* unit,
        Form form = Form::Screen)
        : m_pAcceptance(acceptance), m_pGeneral(general), m_pUnit(unit), m_form(form)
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
    // The screen's reflectance, written as the report's.
    void FormatThresholdValue(IEvent* event, std::string& out) const;
    void FormatSubEventThreshold(ISubEvent* subEvent, std::string& out) const;
    // The reflectance of a reflective event or sub-event: " >" (a lower bound) when it saturated
    // the receiver; empty for the other types.
    void FormatReflectance(IEvent* event, std::string& out) const;
    void FormatSubEventReflectance(ISubEvent* subEvent, std::string& out) const;
    void FormatTraceMeasurement(IEvent* event, IUnknown* measurements, std::string& out) const;

    int LossDecimals() const;
    int ReflectanceDecimals() const;
    int AttenuationDecimals() const;
    int DistanceDecimals() const;

private:
    void Number(int& number, LONG status, bool marked, std::string& out) const;
    // A sub-event's reflectance, rounded half away from zero to the reflectance decimals.
    double SubEventReflectance(ISubEvent* subEvent) const;

    CSerializableSetupAcceptance* m_pAcceptance;
    CSrzSetupGeneral* m_pGeneral;
    const CDistanceUnit* m_pUnit;
    Form m_form;
    int m_nThresholdIndex = 0;
};

// The wavelength slot of a trace: its wavelength in whole nanometres, by the acceptance setup.
int WavelengthSlotOf(ITrace* trace);
