#include "modules/ModuleOrcaD/CEepromCalibration.h"

namespace module_orcad {

namespace {

template <class I>
ComPtr<I> requireChild(IUnknown* child)
{
    auto answer = comQuery<I>(child);
    if (!answer)
        ThrowError(E_POINTER);
    return answer;
}

BYTE outputPortOf(IEepromOptical3* optical)
{
    BYTE port = 0;
    throwIfFailed(optical->get_OutputPort(&port), optical);
    return port;
}

// The port of an APD or laser still on port 0 and on the given fibre becomes `port`.
template <class Part>
void moveToPort(Part* part, EFiberCode fiber, BYTE port)
{
    BYTE current = 0;
    EFiberCode partFiber = FiberB;
    throwIfFailed(part->get_OutputPort(&current), part);
    throwIfFailed(part->get_FiberCode(&partFiber), part);
    if (current == 0 && partFiber == fiber)
        throwIfFailed(part->put_OutputPort(port), part);
}

LONG countOf(auto* list)
{
    LONG count = 0;
    throwIfFailed(list->get_Count(&count), list);
    return count;
}

} // namespace

void CEepromCalibration::loadStream(StreamReader& in, DWORD version)
{
    CalibrationObject<CEepromCalibration>::loadStream(in, version);
    if (!kFields[kSupportedFiberCodes].inVersion(version))
        supportFiberBAlone();
    AssignOutputPorts();
}

void CEepromCalibration::loadBag(IPropertyBag* bag, IErrorLog* log)
{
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
    auto first = requireChild<IEepromOptical3>(fields().child(kOptical).get());
    const BYTE firstPort = outputPortOf(first.get());
    if (firstPort != 0 || outputPortOf(second.get()) != firstPort)
        return;
    throwIfFailed(second->put_OutputPort(1), second.get());
    EFiberCode fiber = FiberB;
    throwIfFailed(second->get_FiberCode(&fiber), second.get());
    const BYTE port = outputPortOf(second.get());

    auto receiver = requireChild<IEepromRxSection>(fields().child(kRxSection).get());
    ComPtr<IEepromApdCollection> apds;
    throwIfFailed(receiver->get_ApdList(apds.put()), receiver.get());
    for (LONG i = 0; apds && i < countOf(apds.get()); ++i) {
        ComPtr<IEepromApd> item;
        throwIfFailed(apds->get_Item(i, item.put()), apds.get());
        moveToPort(requireChild<IEepromApd3>(item.get()).get(), fiber, port);
    }

    auto transmitter = requireChild<IEepromTxSection>(fields().child(kTxSection).get());
    ComPtr<IEepromPulsorCollection> pulsors;
    throwIfFailed(transmitter->get_PulsorList(pulsors.put()), transmitter.get());
    for (LONG i = 0; pulsors && i < countOf(pulsors.get()); ++i) {
        ComPtr<IEepromPulsor> pulsor;
        throwIfFailed(pulsors->get_Item(i, pulsor.put()), pulsors.get());
        if (!pulsor)
            ThrowError(E_POINTER);
        ComPtr<IEepromLaser> laser;
        throwIfFailed(pulsor->get_Laser(laser.put()), pulsor.get());
        if (auto newest = comQuery<IEepromLaser4>(laser.get()))
            moveToPort(newest.get(), fiber, port);
    }
}

} // namespace module_orcad
