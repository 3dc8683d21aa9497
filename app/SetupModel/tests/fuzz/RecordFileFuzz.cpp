/*
 * Runs checkRecord on a dozen kinds of record from a single fuzz target. The first input byte,
 * modulo the table size, chooses a factory from kRecords, and the remaining bytes are the image to
 * load. Changing the order or size of the table changes which record an existing corpus file
 * reaches.
 */
#include "FuzzSupport.h"

#include "app/SetupModel/CSerializableMultipleSetupCable.h"
#include "app/SetupModel/CSerializableSetupAcceptance.h"
#include "app/SetupModel/CSerializableSetupEventTable.h"
#include "app/SetupModel/CSerializableSetupLocation.h"
#include "app/SetupModel/CSetupPickLists.h"
#include "app/SetupModel/CSrzRetestChannels.h"
#include "app/SetupModel/CSrzSetupAcquisition.h"
#include "app/SetupModel/CSrzSetupGeneral.h"
#include "app/SetupModel/CSrzSetupMode.h"
#include "app/SetupModel/CSrzSetupSwitch.h"
#include "app/SetupModel/CSrzTraceSpacing.h"

namespace {

// Gives each record type a factory with one common signature, so that they fit in a single table.
template <class Record>
std::unique_ptr<COTDRSerialize> make()
{
    return std::make_unique<Record>();
}

// The record files; the input's first byte picks one (the corpus files begin with it).
const std::function<std::unique_ptr<COTDRSerialize>()> kRecords[] = {make<CSrzSetupGeneral>, make<CSrzSetupMode>,
    make<CSerializableMultipleSetupCable>, make<CSerializableSetupAcceptance>, make<CSerializableSetupEventTable>,
    make<CSrzSetupAcquisition>, make<CSrzSetupSwitch>, make<CSrzRetestChannels>, make<CSrzTraceSpacing>,
    make<CSerializableSetupCableMfr>, make<CSerializableSetupLocation>, make<CSrzSetupCableJobOperators>};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Without a first byte there is nothing to choose by, and size - 1 would wrap round.
    if (size == 0)
        return 0;
    // With twelve entries a first byte of 14 gives index 2, the cable list.
    const auto& make = kRecords[data[0] % std::size(kRecords)];
    setup_fuzz::checkRecord(make, std::span<const BYTE>(data + 1, size - 1));
    return 0;
}
