/*
 * Lists the display settings for the record visitors and names the distance unit. The third
 * argument of each visit repeats the member's initial value in the header, so the two have to
 * change together.
 */
#include "app/SetupModel/CSrzSetupGeneral.h"

CSrzSetupGeneral::CSrzSetupGeneral() : SetupRecord("File Header Setup General Rera", kVersion) { }

void CSrzSetupGeneral::VisitFields(FieldVisitor& fields)
{
    fields.int32("grid", m_grid, 1);
    fields.int32("zoomWindow", m_zoomWindow, 1);
    fields.int16("traceDisplayMode", m_traceDisplayMode, 0);
    fields.int16("distanceUnit", m_distanceUnit, 0);
    fields.choice16("pulseWidthDisplay", m_pulseWidthDisplay, 0, 1);
    fields.int16("configurationSource", m_configurationSource, 1);
    fields.text("savedSetupName", m_savedSetupName, "");
    fields.int32("invertedColours", m_invertedColours, 0);
    fields.int32("lossDecimals", m_lossDecimals, 3);
    fields.int32("reflectanceDecimals", m_reflectanceDecimals, 1);
    fields.int32("attenuationDecimals", m_attenuationDecimals, 3);
    fields.int32("distanceDecimals", m_distanceDecimals, 4);
    fields.int32("orlDecimals", m_orlDecimals, 2);
    fields.choice16("lossMethods", m_lossMethods, 0, 2);
    fields.choice16("attenuationMethods", m_attenuationMethods, 0, 2);
}

CString CSrzSetupGeneral::GetDistanceUnitName() const
{
    // The setter stores any number, so a unit outside 0 to 2 gives an empty name here.
    switch (m_distanceUnit) {
    case 0: return "Kilometer";
    case 1: return "Miles";
    case 2: return "Kilofeet";
    default: return {};
    }
}
