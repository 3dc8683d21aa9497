#include "app/SetupModel/CSrzSetupAcquisition.h"

CSrzSetupAcquisition::CSrzSetupAcquisition(bool multimodeModule)
    : SetupRecord("File Header Setup Acquisition Rera", kVersion), m_endOfFiberThreshold(multimodeModule ? 3.0 : 5.0),
      m_defaultEndOfFiber(m_endOfFiberThreshold)
{
}

void CSrzSetupAcquisition::VisitFields(FieldVisitor& fields)
{
    fields.int32("analyzeAfterAcquisition", m_analyzeAfterAcquisition, 1);
    fields.int32("firstConnectorCheck", m_firstConnectorCheck, 1);
    fields.int32("clearFiles", m_clearFiles, 1);
    fields.int32("beepWhenComplete", m_beepWhenComplete, 1);
    fields.int32("spanEndFromFiberEnd", m_spanEndFromFiberEnd, 1);
    fields.real("spanStart", m_spanStart, 0.0);
    fields.real("spanEnd", m_spanEnd, 0.0);
    fields.real("spliceLossThreshold", m_spliceLossThreshold, 0.02);
    fields.real("reflectanceThreshold", m_reflectanceThreshold, -72.0);
    fields.real("endOfFiberThreshold", m_endOfFiberThreshold, m_defaultEndOfFiber);
    fields.int32("autoRangeTimeIndex", m_autoRangeTimeIndex, 0);
    fields.list("valueLists", m_valueLists, kMostValueLists, 4,
        [](FieldVisitor& v, std::vector<double>& values) { v.realList(nullptr, values, kMostValues); });
    fields.realList("furtherList", m_furtherList, kMostValues);
}
