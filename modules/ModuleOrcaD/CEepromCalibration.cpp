/*
 * Completes a loaded calibration tree whose data is older than its newest fields. Both loaders let
 * the base fill the rows first, then set the fibre codes if the data had none, and last assign
 * output ports. The port step works through the COM interfaces of the child objects, so the
 * sections must already be in place.
 */
#include "modules/ModuleOrcaD/CEepromCalibration.h"

#include "modules/ModuleOrcaD/ObjectCalls.h"

namespace module_orcad {

namespace {

BYTE outputPortOf(IEepromOptical3* optical)
{
    BYTE port = 0;
    call(optical, &IEepromOptical3::get_OutputPort, &port);
    return port;
}

// The port of an APD or laser still on port 0 and on the given fibre becomes `port`.
template <class Part>
void moveToPort(Part* part, EFiberCode fiber, BYTE port)
{
    BYTE current = 0;
    EFiberCode partFiber = FiberB;
    call(part, &Part::get_OutputPort, &current);
    call(part, &Part::get_FiberCode, &partFiber);
    // A part with a port of its own keeps it. For fibre A and port 1, an APD on port 0 and fibre A
    // moves to port 1, while one on port 0 and fibre B stays.
    if (current == 0 && partFiber == fiber)
        call(part, &Part::put_OutputPort, port);
}

} // namespace

void CEepromCalibration::loadStream(StreamReader& in, DWORD version)
{
    // The class name keeps this call on the base version; without it the method would call itself
    // without end.
    CalibrationObject<CEepromCalibration>::loadStream(in, version);
    if (!kFields[kSupportedFiberCodes].inVersion(version))
        supportFiberBAlone();
    AssignOutputPorts();
}

void CEepromCalibration::loadBag(IPropertyBag* bag, IErrorLog* log)
{
    // A bag load is given no version to test, so the presence of the row itself decides.
    if (!loadBagRows(bag, log)[kSupportedFiberCodes])
        supportFiberBAlone();
    AssignOutputPorts();
}

void CEepromCalibration::supportFiberBAlone()
{
    fields().string(kSupportedFiberCodes) = Bstr(u"B");
}

// Data from before output ports were stored has every port 0: a second optical block then goes
// on port 1, with the APDs and lasers on its fibre.
void CEepromCalibration::AssignOutputPorts()
{
    auto second = comQuery<IEepromOptical3>(fields().child(kOptical2).get());
    if (!second)
        return;
    auto first = requireInterface<IEepromOptical3>(fields().child(kOptical).get());
    const BYTE firstPort = outputPortOf(first.get());
    // The work goes on for ports 0 and 0. With 0 and 1, as after an earlier run, or with 2 and 2,
    // the stored ports stand.
    if (firstPort != 0 || outputPortOf(second.get()) != firstPort)
        return;
    call(second.get(), &IEepromOptical3::put_OutputPort, BYTE{1});
    EFiberCode fiber = FiberB;
    call(second.get(), &IEepromOptical3::get_FiberCode, &fiber);
    // Read after the put, so the parts below get the port the block now reports.
    const BYTE port = outputPortOf(second.get());

    auto receiver = requireInterface<IEepromRxSection>(fields().child(kRxSection).get());
    auto apds = childOf<IEepromApdCollection>(receiver.get(), &IEepromRxSection::get_ApdList);
    for (LONG i = 0; i < countOf(apds.get()); ++i) {
        ComPtr<IEepromApd> item;
        call(apds.get(), &IEepromApdCollection::get_Item, i, item.put());
        moveToPort(requireInterface<IEepromApd3>(item.get()).get(), fiber, port);
    }

    auto transmitter = requireInterface<IEepromTxSection>(fields().child(kTxSection).get());
    auto pulsors = childOf<IEepromPulsorCollection>(transmitter.get(), &IEepromTxSection::get_PulsorList);
    for (LONG i = 0; i < countOf(pulsors.get()); ++i) {
        ComPtr<IEepromPulsor> pulsor;
        call(pulsors.get(), &IEepromPulsorCollection::get_Item, i, pulsor.put());
        ComPtr<IEepromLaser> laser;
        call(requireInterface<IEepromPulsor>(pulsor.get()).get(), &IEepromPulsor::get_Laser, laser.put());
        // A laser that does not offer IEepromLaser4 has no port to set and is skipped.
        if (auto newest = comQuery<IEepromLaser4>(laser.get()))
            moveToPort(newest.get(), fiber, port);
    }
}

} // namespace module_orcad
