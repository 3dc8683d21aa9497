/*
 * Copies and visits the measurement mode settings. Assignment lists its members by hand, so a new
 * field needs a line there as well as one in VisitFields if it is to be stored.
 */
#include "app/SetupModel/CSrzSetupMode.h"

CSrzSetupMode::CSrzSetupMode() : SetupRecord("File Header Setup Mode Rera", kVersion) { }

CSrzSetupMode& CSrzSetupMode::operator=(const CSrzSetupMode& other)
{
    // Assigning an object with flag 0 to one with flag 1 leaves 1. The defaulted copy constructor
    // does take the flag over, so a copy constructed from the same object starts with 0.
    const BYTE enabled = m_templateEnabled;
    SetupRecord::operator=(other);
    m_mode = other.m_mode;
    m_lastNonTemplateMode = other.m_lastNonTemplateMode;
    m_editCurrentTraceSettings = other.m_editCurrentTraceSettings;
    m_alwaysStartInAuto = other.m_alwaysStartInAuto;
    m_eventsToKeep = other.m_eventsToKeep;
    m_applyReferenceSpan = other.m_applyReferenceSpan;
    m_switchToTemplate = other.m_switchToTemplate;
    m_switchAfterCount = other.m_switchAfterCount;
    m_templateSubMode = other.m_templateSubMode;
    m_text = other.m_text;
    m_templateEnabled = enabled;
    return *this;
}

void CSrzSetupMode::VisitFields(FieldVisitor& fields)
{
    fields.int16("mode", m_mode, Advanced);
    fields.int16("lastNonTemplateMode", m_lastNonTemplateMode, Advanced);
    fields.int32("editCurrentTraceSettings", m_editCurrentTraceSettings, 0);
    fields.int32("alwaysStartInAuto", m_alwaysStartInAuto, 0);
    fields.int16("eventsToKeep", m_eventsToKeep, 1);
    fields.int32("applyReferenceSpan", m_applyReferenceSpan, 1);
    fields.int32("switchToTemplate", m_switchToTemplate, 1);
    fields.int32("switchAfterCount", m_switchAfterCount, 1);
    fields.int32("templateSubMode", m_templateSubMode, 1);
}
