/*
 * Lists the fields of one threshold set in file order, each with its default.
 */
#include "app/SetupModel/CSerializableSetupAcceptanceThreshold.h"

CSerializableSetupAcceptanceThreshold::CSerializableSetupAcceptanceThreshold()
    : SetupRecord("File Header Setup Acceptance Threshold Rera", kVersion)
{
}

void CSerializableSetupAcceptanceThreshold::VisitFields(FieldVisitor& fields)
{
    // These defaults repeat the member initialisers in the class; both must agree, or a new record
    // would differ from one reset by SetDefaults.
    fields.int16("reserved", m_reserved, 0);
    fields.real("spliceLoss", m_spliceLoss, 0.5);
    fields.real("connectorLoss", m_connectorLoss, 1.0);
    fields.real("reflectance", m_reflectance, -40.0);
    fields.real("sectionAttenuation", m_sectionAttenuation, kDefaultAttenuation);
    fields.real("spanLoss", m_spanLoss, 45.0);
    fields.real("spanOrl", m_spanOrl, 15.0);
    fields.real("spanLength", m_spanLength, 0.0);
}
