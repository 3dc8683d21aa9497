#pragma once
// The value record handed to the report library and to the plain-text export: the documents to
// report on, their references, the pass/fail, event-table and general setups, the distance unit,
// the pulse display mode and one selection value. Each copy holds its own document references
// and its own copies of the setups.

#include "app/Duve/core/CDistanceUnit.h"
#include "app/SetupModel/CSerializableSetupAcceptance.h"
#include "app/SetupModel/CSerializableSetupAcceptanceThreshold.h"
#include "app/SetupModel/CSerializableSetupEventTable.h"
#include "app/SetupModel/CSrzSetupGeneral.h"
#include "model/TraceStore/TraceStore.h"

#include <vector>

class CDuveGateway {
public:
    static constexpr std::size_t kFileNameSize = 260;

    struct Document {
        ComPtr<ITraceStore> document;
        char fileName[kFileNameSize] = {};

        Document() = default;
        // At most 259 bytes of the name are kept, cut at a character's start; false when cut.
        Document(ITraceStore* store, const std::string& name, bool* whole = nullptr);
        bool SetFileName(const std::string& name);
    };

    CDuveGateway();
    CDuveGateway(const CDuveGateway& other);
    CDuveGateway& operator=(const CDuveGateway& other);
    virtual ~CDuveGateway() = default;

    std::vector<Document> m_documents;
    std::vector<Document> m_references;
    CSerializableSetupAcceptanceThreshold m_threshold;
    CDistanceUnit m_unit;
    CSerializableSetupAcceptance m_acceptance;
    CSerializableSetupEventTable m_eventTable;
    int m_nPulseDisplayMode = 0;
    CSrzSetupGeneral m_general;
    int m_nSelection = -1;
};
