/*
 * Builds a CSrzSetup from an array of base-class pointers, taking each from its Part index and
 * casting it to the record type the constructor expects. The casts are not checked at run time, so
 * a slot must hold exactly the type its index stands for; a null slot stays null.
 */
#include "app/Duve/setup/WorkingSetup.h"

#include "app/SetupModel/CSerializableMultipleSetupCable.h"
#include "app/SetupModel/CSerializableSetupAcceptance.h"
#include "app/SetupModel/CSerializableSetupEventTable.h"
#include "app/SetupModel/CSrzSetupAcquisition.h"
#include "app/SetupModel/CSrzSetupAcquisitionModulePart.h"
#include "app/SetupModel/CSrzSetupGeneral.h"
#include "app/SetupModel/CSrzSetupMode.h"
#include "app/SetupModel/CSrzSetupSwitch.h"

std::unique_ptr<CSrzSetup> MakeSetupOver(const SetupParts& parts)
{
    // The record headers are included because a downcast from COTDRSerialize needs the complete
    // types.
    return std::make_unique<CSrzSetup>(static_cast<CSerializableMultipleSetupCable*>(parts[CSrzSetup::Cables]),
        static_cast<CSerializableSetupAcceptance*>(parts[CSrzSetup::Acceptance]),
        static_cast<CSrzSetupAcquisition*>(parts[CSrzSetup::Acquisition]),
        static_cast<CSrzSetupAcquisitionSpecific*>(parts[CSrzSetup::AcquisitionSpecific]),
        static_cast<CSerializableSetupEventTable*>(parts[CSrzSetup::EventTable]),
        static_cast<CSrzSetupGeneral*>(parts[CSrzSetup::General]), static_cast<CSrzSetupMode*>(parts[CSrzSetup::Mode]),
        static_cast<CSrzSetupSwitch*>(parts[CSrzSetup::Switch]));
}
