#include "analysis/EventSolver/ReceiveFibersBoxConversion.h"

#include "analysis/EventSolver/DataObjects.h"

#include <cstdio>

namespace event_solver {

namespace rfb = ReceiveFibersBox;

namespace {

std::optional<std::string> AnsiText(IReceiveFibersBoxInformation* info, HRESULT (IReceiveFibersBoxInformation::*getter)(BSTR*))
{
    Bstr text = GetText(info, getter);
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
    model.DesignDate = FormatBoxDate(Get(info, &I::get_DesignDate));
    model.LastRevision = FormatBoxDate(Get(info, &I::get_LastRevision));
    model.FiberCode = Get(info, &I::get_FiberCode);
}

void ReadParameters(IReceiveFibersBoxPortIdentificationParameters* p, rfb::CPortIdentificationParameters& model)
{
    using P = IReceiveFibersBoxPortIdentificationParameters;
    model.MinDynamicRange = Get(p, &P::get_MinDynamicRange);
    model.MinRange = Get(p, &P::get_MinRange);
    model.MaxRange = Get(p, &P::get_MaxRange);
    model.MinDuration = Get(p, &P::get_MinDuration);
    model.MinPulse = Get(p, &P::get_MinPulse);
    model.MaxPulse = Get(p, &P::get_MaxPulse);
    auto list = GetObject(p, &P::get_WavelengthInfoList);
    const LONG n = Get(list.get(), &IReceiveFibersBoxWavelengthInfoCollection::get_Count);
    for (LONG i = 0; i < n; ++i) {
        auto info = GetItem(list.get(), &IReceiveFibersBoxWavelengthInfoCollection::get_Item, i);
        model.AddWavelengthInfo(Get(Deref(info.get()), &IReceiveFibersBoxWavelengthInfo::get_Wavelength),
            Get(info.get(), &IReceiveFibersBoxWavelengthInfo::get_Ior),
            Get(info.get(), &IReceiveFibersBoxWavelengthInfo::get_Rbs));
    }
}

rfb::CIdentificationParameters ReadRecord(IReceiveFibersBoxIdentificationParameters* q)
{
    using Q = IReceiveFibersBoxIdentificationParameters;
    rfb::CIdentificationParameters record;
    record.Wavelength = Get(q, &Q::get_Wavelength);
    record.ReflectanceTolerance = Get(q, &Q::get_ReflectanceTolerance);
    record.ReflectanceDistanceTolerance = Get(q, &Q::get_ReflectanceDistanceTolerance);
    record.LossTolerance = Get(q, &Q::get_LossTolerance);
    record.LossDistanceTolerance = Get(q, &Q::get_LossDistanceTolerance);
    auto events = GetObject(q, &Q::get_EventList);
    const LONG n = Get(events.get(), &IReceiveFibersBoxEventCollection::get_Count);
    for (LONG i = 0; i < n; ++i) {
        auto e = GetItem(events.get(), &IReceiveFibersBoxEventCollection::get_Item, i);
        record.Events.push_back({Get(Deref(e.get()), &IReceiveFibersBoxEvent::get_PositionFromEndOfFiber),
            Get(e.get(), &IReceiveFibersBoxEvent::get_Loss), Get(e.get(), &IReceiveFibersBoxEvent::get_Reflectance)});
    }
    auto end = GetObject(q, &Q::get_EndOfFiberDescription);
    record.EndOfFiberLoss = Get(end.get(), &IReceiveFibersBoxEndOfFiberDescription::get_Loss);
    record.EndOfFiberReflectance = Get(end.get(), &IReceiveFibersBoxEndOfFiberDescription::get_Reflectance);
    record.EndOfFiberABMinDistanceForLoss = Get(end.get(), &IReceiveFibersBoxEndOfFiberDescription::get_ABMinDistanceForLoss);
    return record;
}

rfb::CPort ReadPort(IReceiveFibersBoxPort* p)
{
    using P = IReceiveFibersBoxPort;
    rfb::CPort port;
    port.Identifier = Get(p, &P::get_Identifier);
    port.TotalLength = Get(p, &P::get_TotalLength);
    port.TotalLengthTolerance = Get(p, &P::get_TotalLengthTolerance);
    auto list = GetObject(p, &P::get_IdentificationParametersList);
    const LONG n = Get(list.get(), &IReceiveFibersBoxIdentificationParametersCollection::get_Count);
    for (LONG i = 0; i < n; ++i) {
        auto q = GetItem(list.get(), &IReceiveFibersBoxIdentificationParametersCollection::get_Item, i);
        port.IdentificationParameters.Records.push_back(ReadRecord(Deref(q.get())));
    }
    return port;
}

} // namespace

std::optional<std::string> FormatBoxDate(DATE date)
{
    SYSTEMTIME time{};
    if (!VariantTimeToSystemTime(date, &time))
        return std::nullopt;
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", time.wYear, time.wMonth, time.wDay, time.wHour,
        time.wMinute, time.wSecond);
    return std::string(text);
}

std::unique_ptr<rfb::CBoxData> ConvertReceiveFibersBox(IReceiveFibersBoxData* description)
{
    auto box = std::make_unique<rfb::CBoxData>();
    ReadModelInformation(GetObject(Deref(description), &IReceiveFibersBoxData::get_ModelInformation).get(),
        box->ModelInformation);
    ReadParameters(GetObject(description, &IReceiveFibersBoxData::get_PortIdentificationParameters).get(),
        box->PortIdentificationParameters);
    auto ports = GetObject(description, &IReceiveFibersBoxData::get_PortList);
    const LONG n = Get(ports.get(), &IReceiveFibersBoxPortCollection::get_Count);
    for (LONG i = 0; i < n; ++i) {
        auto port = GetItem(ports.get(), &IReceiveFibersBoxPortCollection::get_Item, i);
        box->PortList.Ports.push_back(ReadPort(Deref(port.get())));
    }
    return box;
}

} // namespace event_solver
