/*
 * Copies a box description, read getter by getter through COM interfaces, into the plain
 * structures of the engine. The conversion goes from the model information to the identification
 * parameters and then to the ports, each port bringing its records and each record its events and
 * fibre end. The result is built in a local object and returned only when complete, so an
 * exception on the way drops the partial copy.
 */
#include "analysis/EventSolver/ReceiveFibersBoxConversion.h"

#include "analysis/EventSolver/DataObjects.h"

#include <cstdio>

namespace event_solver {

namespace rfb = ReceiveFibersBox;

namespace {

// A null BSTR gives no value, while a non-null one of zero length gives an engaged, empty text;
// the two stay distinct in the model.
std::optional<std::string> AnsiText(IReceiveFibersBoxInformation* info, HRESULT (IReceiveFibersBoxInformation::*getter)(BSTR*))
{
    Bstr text = get(info, getter);
    if (!text.get())
        return std::nullopt;
    return text.utf8();
}

void ReadModelInformation(IReceiveFibersBoxInformation* info, rfb::CModelInformation& model)
{
    using I = IReceiveFibersBoxInformation;
    Deref(info);
    model.ModelName = AnsiText(info, &I::get_ModelName);
    model.ModelId = AnsiText(info, &I::get_ModelId);
    model.ModelDescription = AnsiText(info, &I::get_ModelDescription);
    model.DesignDate = FormatBoxDate(get(info, &I::get_DesignDate));
    model.LastRevision = FormatBoxDate(get(info, &I::get_LastRevision));
    model.FiberCode = get(info, &I::get_FiberCode);
}

void ReadParameters(IReceiveFibersBoxPortIdentificationParameters* p, rfb::CPortIdentificationParameters& model)
{
    using P = IReceiveFibersBoxPortIdentificationParameters;
    model.MinDynamicRange = get(p, &P::get_MinDynamicRange);
    model.MinRange = get(p, &P::get_MinRange);
    model.MaxRange = get(p, &P::get_MaxRange);
    model.MinDuration = get(p, &P::get_MinDuration);
    model.MinPulse = get(p, &P::get_MinPulse);
    model.MaxPulse = get(p, &P::get_MaxPulse);
    forEachItem(get(p, &P::get_WavelengthInfoList), [&](IReceiveFibersBoxWavelengthInfo* info) {
        using W = IReceiveFibersBoxWavelengthInfo;
        // The arguments are positional: wavelength, index of refraction, backscatter.
        model.AddWavelengthInfo(get(info, &W::get_Wavelength), get(info, &W::get_Ior), get(info, &W::get_Rbs));
    });
}

rfb::CIdentificationParameters ReadRecord(IReceiveFibersBoxIdentificationParameters* q)
{
    using Q = IReceiveFibersBoxIdentificationParameters;
    rfb::CIdentificationParameters record;
    record.Wavelength = get(q, &Q::get_Wavelength);
    record.ReflectanceTolerance = get(q, &Q::get_ReflectanceTolerance);
    record.ReflectanceDistanceTolerance = get(q, &Q::get_ReflectanceDistanceTolerance);
    record.LossTolerance = get(q, &Q::get_LossTolerance);
    record.LossDistanceTolerance = get(q, &Q::get_LossDistanceTolerance);
    forEachItem(get(q, &Q::get_EventList), [&](IReceiveFibersBoxEvent* e) {
        using E = IReceiveFibersBoxEvent;
        // Aggregate initialisation goes by position, so this order has to follow the field order
        // of the event structure.
        record.Events.push_back(
            {get(e, &E::get_PositionFromEndOfFiber), get(e, &E::get_Loss), get(e, &E::get_Reflectance)});
    });
    // Held in a local so that the object stays alive for the three reads below.
    auto end = get(q, &Q::get_EndOfFiberDescription);
    record.EndOfFiberLoss = get(end.get(), &IReceiveFibersBoxEndOfFiberDescription::get_Loss);
    record.EndOfFiberReflectance = get(end.get(), &IReceiveFibersBoxEndOfFiberDescription::get_Reflectance);
    record.EndOfFiberABMinDistanceForLoss = get(end.get(), &IReceiveFibersBoxEndOfFiberDescription::get_ABMinDistanceForLoss);
    return record;
}

rfb::CPort ReadPort(IReceiveFibersBoxPort* p)
{
    using P = IReceiveFibersBoxPort;
    rfb::CPort port;
    port.Identifier = get(p, &P::get_Identifier);
    port.TotalLength = get(p, &P::get_TotalLength);
    port.TotalLengthTolerance = get(p, &P::get_TotalLengthTolerance);
    forEachItem(get(p, &P::get_IdentificationParametersList), [&](IReceiveFibersBoxIdentificationParameters* q) {
        port.IdentificationParameters.Records.push_back(ReadRecord(q));
    });
    return port;
}

} // namespace

std::optional<std::string> FormatBoxDate(DATE date)
{
    SYSTEMTIME time{};
    // Day 0 is a valid date: 0.0 gives 1899-12-30T00:00:00 and not an empty result, and 2.5 gives
    // 1900-01-01T12:00:00.
    if (!VariantTimeToSystemTime(date, &time))
        return std::nullopt;
    char text[64];
    // A four-digit year makes 19 characters and the terminator, well within the buffer, and
    // snprintf cuts off at its size in any case.
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", time.wYear, time.wMonth, time.wDay, time.wHour,
        time.wMinute, time.wSecond);
    return std::string(text);
}

std::unique_ptr<rfb::CBoxData> ConvertReceiveFibersBox(IReceiveFibersBoxData* description)
{
    auto box = std::make_unique<rfb::CBoxData>();
    // Deref comes first, so a null description raises before anything is read. The pointers taken
    // with get() come from temporaries that live until the end of the full call, which covers the
    // whole read.
    ReadModelInformation(get(Deref(description), &IReceiveFibersBoxData::get_ModelInformation).get(),
        box->ModelInformation);
    ReadParameters(get(description, &IReceiveFibersBoxData::get_PortIdentificationParameters).get(),
        box->PortIdentificationParameters);
    forEachItem(get(description, &IReceiveFibersBoxData::get_PortList),
        [&](IReceiveFibersBoxPort* port) { box->PortList.Ports.push_back(ReadPort(port)); });
    return box;
}

} // namespace event_solver
