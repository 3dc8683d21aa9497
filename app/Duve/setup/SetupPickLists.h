#pragma once
// The main window's pick lists of the cable and job fields: the locations, which start from the
// string table's sixteen location texts, and the seven lists the user grows, each then loaded
// from its file in the configuration folder (a missing file leaves a list as made).

#include "app/Duve/setup/CDuveSetupSheet.h"
#include "app/SetupModel/CSerializableSetupLocation.h"
#include "app/SetupModel/CSetupPickLists.h"

#include "platform/framework/CString.h"

#include <vector>

class SetupPickLists {
public:
    SetupPickLists();

    // Each list from its file in the folder.
    void Load(const CString& configFolder);

    // The string table's location texts, in their order.
    static std::vector<CString> InitialLocations();
    // The lists the setup dialog edits copies of.
    CDuveSetupSheet::Lists Lists();

    CSerializableSetupLocation m_location;
    CSerializableSetupCableMfr m_cableMfr;
    CSerializableSetupFiberType m_fiberType;
    CSrzSetupCableJobCustomer m_customers;
    CSrzSetupCableJobOperators m_operators;
    CSrzSetupCableJobJobID m_jobIds;
    CSrzSetupCableJobContractor m_contractors;
    CSrzSetupCableJobReason m_reasons;
};
