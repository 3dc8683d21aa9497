#pragma once
// The eight records a whole setup binds to, held apart from any other test's.

#include "app/SetupModel/CSerializableMultipleSetupCable.h"
#include "app/SetupModel/CSerializableSetupAcceptance.h"
#include "app/SetupModel/CSerializableSetupEventTable.h"
#include "app/SetupModel/CSrzSetup.h"
#include "app/SetupModel/CSrzSetupAcquisition.h"
#include "app/SetupModel/CSrzSetupAcquisitionModulePart.h"
#include "app/SetupModel/CSrzSetupGeneral.h"
#include "app/SetupModel/CSrzSetupMode.h"
#include "app/SetupModel/CSrzSetupSwitch.h"

#include <initializer_list>
#include <utility>
#include <vector>

namespace setup_test {

// As the main window holds them.
struct SetupRecords {
    explicit SetupRecords(InstrumentRef instrument = {}) : specific(std::move(instrument)) { }

    CSrzSetup bind()
    {
        return CSrzSetup(&cables, &acceptance, &acquisition, &specific, &eventTable, &general, &mode, &switchPlan);
    }
    // Every part's own image, one after the other: equal before and after a refused load when
    // nothing changed.
    std::vector<BYTE> partsImage()
    {
        std::vector<BYTE> bytes;
        for (COTDRSerialize* part : std::initializer_list<COTDRSerialize*>{
                 &cables, &acceptance, &acquisition, &specific, &eventTable, &general, &mode, &switchPlan}) {
            const auto image = part->SaveImage();
            bytes.insert(bytes.end(), image.begin(), image.end());
        }
        return bytes;
    }

    CSerializableMultipleSetupCable cables;
    CSerializableSetupAcceptance acceptance;
    CSrzSetupAcquisition acquisition;
    CSrzSetupAcquisitionSpecific specific;
    CSerializableSetupEventTable eventTable;
    CSrzSetupGeneral general;
    CSrzSetupMode mode;
    CSrzSetupSwitch switchPlan;
};

} // namespace setup_test
