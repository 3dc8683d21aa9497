/*
 * Answers calls that arrive as an entry point name plus a block of bytes by running them on a
 * DeviceModule or its CModuleOrcaD object and packing the result back into bytes. A call is
 * matched to a row of the wire operation table by name and request size, its fields are decoded as
 * that row lays them out, and the handler stored under the row's Op turns them into arguments.
 * Handlers fill an Answer and leave the encoding alone; the row's reply layout decides afterwards
 * which part of it is sent. Small factories build many handlers from a member pointer.
 */
#include "tools/device-agent/AgentEntryPoints.h"

#include "modules/ModuleOrcaD/CalibrationExchange.h"
#include "platform/com/ComError.h"
#include "platform/com/SafeArrayValue.h"
#include "platform/com/Variant.h"
#include "tools/device-agent/DeviceModule.h"

#include <new>
#include <type_traits>

namespace device_agent {

namespace {

namespace wire = module_orcad::rapi;
using module_orcad::CModuleOrcaD;
using wire::Op;
using wire::WireValue;
using Handler = AgentEntryPoints::Handler;
using Values = std::vector<WireValue>;

// A value of a member as the wire field carries it: a flag as 0 or 1.
template <class T>
WireValue wireValueOf(wire::WireType type, T value)
{
    // Whether a value is a flag is known only from the row at run time, because VARIANT_BOOL is a
    // plain SHORT to the templates. Without this test VARIANT_TRUE, which is -1, would travel as
    // -1 instead of 1.
    if (type == wire::WireType::Flag)
        return WireValue(std::int64_t(value != T {} ? 1 : 0));
    // Enumerations and every integer width take the second branch and are widened to 64 bits; the
    // layout's field type settles the width on the wire later.
    if constexpr (std::is_floating_point_v<T>)
        return WireValue(double(value));
    else
        return WireValue(std::int64_t(value));
}

// A request field as the member's argument: a flag as VARIANT_TRUE or VARIANT_FALSE.
template <class T>
T argumentOf(const Invocation& invocation, std::size_t index)
{
    // The checked access throws std::out_of_range when the request decoded to fewer values than
    // the member needs, for example when the row's request is not of the Fixed kind. answer()
    // turns that exception into E_UNEXPECTED, and the member is not called.
    const WireValue& value = invocation.values.at(index);
    // Any non-zero flag is normalised to VARIANT_TRUE, so a wire value of 1 reaches the member as
    // -1, the form COM code expects when it compares against VARIANT_TRUE.
    if (invocation.row.request.fields[index].type == wire::WireType::Flag)
        return T(wire::asInteger(value) != 0 ? VARIANT_TRUE : VARIANT_FALSE);
    // The cast to T has no range check, so T must be wide enough for the field in the row: an
    // integer of 300 taken as a BYTE would arrive as 44, which is 300 minus 256.
    if constexpr (std::is_floating_point_v<T>)
        return T(wire::asDouble(value));
    else
        return T(wire::asInteger(value));
}

// Builds a reply of one value, converted by the type of the row's first reply field. It may be
// called with a failing status too: the value is then still stored, but answer() drops it and
// returns the status alone. The row must have at least one reply field, because fields[0] is not
// checked.
template <class T>
Answer valueAnswer(const Invocation& invocation, HRESULT status, T value)
{
    Answer answer;
    answer.status = status;
    answer.values.push_back(wireValueOf(invocation.row.reply.fields[0].type, value));
    return answer;
}

// For members that give back nothing but their HRESULT. The values stay empty, so the row behind
// such a handler needs a reply layout that has no fields to fill.
Answer statusAnswer(HRESULT status)
{
    Answer answer;
    answer.status = status;
    return answer;
}

// The shapes most members take: a value read, a value written, an action.
template <class T>
Handler get(HRESULT (CModuleOrcaD::*member)(T*))
{
    // T is deduced from the member's own signature, so a getter for a double, a BYTE or an
    // enumeration needs no type written in the table. The pointer is captured by value, since the
    // handler outlives this call.
    return [member](DeviceModule& module, const Invocation& invocation) {
        // Value-initialised so that a member which fails without writing its output leaves zero
        // here and not an indeterminate value, which valueAnswer reads in either case.
        T value {};
        const HRESULT hr = (module.object().*member)(&value);
        return valueAnswer(invocation, hr, value);
    };
}

template <class T>
Handler put(HRESULT (CModuleOrcaD::*member)(T))
{
    // The argument is request field 0, converted to the type the member declares. A put_ member
    // that takes a VARIANT_BOOL gets its flag translated by argumentOf on the way, so flags need
    // no factory of their own.
    return [member](DeviceModule& module, const Invocation& invocation) {
        return statusAnswer((module.object().*member)(argumentOf<T>(invocation, 0)));
    };
}

// The request is ignored, so an action's row normally matches on an empty request; the lambda
// leaves the Invocation unnamed for that reason.
Handler action(HRESULT (CModuleOrcaD::*member)())
{
    return [member](DeviceModule& module, const Invocation&) { return statusAnswer((module.object().*member)()); };
}

// A value read with the request's one field as its argument.
template <class A, class T>
Handler query(HRESULT (CModuleOrcaD::*member)(A, T*))
{
    return [member](DeviceModule& module, const Invocation& invocation) {
        T value {};
        const HRESULT hr = (module.object().*member)(argumentOf<A>(invocation, 0), &value);
        return valueAnswer(invocation, hr, value);
    };
}

// Two request fields as the arguments of an action.
template <class A, class B>
Handler action2(HRESULT (CModuleOrcaD::*member)(A, B))
{
    // Field 0 becomes the first argument and field 1 the second. The two conversions may run in
    // either order, which does no harm because each one only reads from the invocation.
    return [member](DeviceModule& module, const Invocation& invocation) {
        return statusAnswer((module.object().*member)(argumentOf<A>(invocation, 0), argumentOf<B>(invocation, 1)));
    };
}

// An action switched by the state asked for.
Handler switchTo(HRESULT (CModuleOrcaD::*member)(VARIANT_BOOL), VARIANT_BOOL on)
{
    // The state is fixed when the table is built and not read from the request. This lets two
    // operations share one member, as LaserStart and LaserStop do with put_LaserEnable.
    return [member, on](DeviceModule& module, const Invocation&) { return statusAnswer((module.object().*member)(on)); };
}

// Turns a one-dimensional result into wire values. The status is passed by reference because a
// call that succeeded can still hand over an array that does not read as T; it is only ever
// changed to a failure here, so a failure set earlier is never cleared.
template <class T>
Values valuesOf(const SafeArrayValue& array, HRESULT& status)
{
    Values values;
    // A member may succeed without supplying an array. That counts as an empty list, and the
    // status is left as the member returned it.
    if (!array)
        return values;
    const auto elements = array.toVector<T>();
    if (!elements) {
        status = E_UNEXPECTED;
        return values;
    }
    // Both arms of the conditional are compiled for every T, which works because each of them
    // yields a WireValue. Integers are widened with their own signedness, so a USHORT of 40000
    // stays 40000.
    for (const T& element : *elements)
        values.push_back(std::is_floating_point_v<T> ? WireValue(double(element)) : WireValue(std::int64_t(element)));
    return values;
}

// A list read into one array, with the request's fields as the arguments before it.
template <class T, class Read>
Answer listAnswer(Read read)
{
    // The wrapper receives the array through put() and is a local, so it has to stay in scope
    // until valuesOf has copied the elements out.
    SafeArrayValue array;
    Answer answer;
    answer.status = read(array.put());
    // The output is looked at only after success. The conversion may then turn the status into
    // E_UNEXPECTED, so the caller must use answer.status and not the result of the read alone.
    if (SUCCEEDED(answer.status))
        answer.values = valuesOf<T>(array, answer.status);
    return answer;
}

// The three overloads of list differ in how many arguments come before the array, none, one or
// two, and the compiler picks one from the member's signature. Only the element type T has to be
// written in the table, since a SAFEARRAY** does not reveal it.
template <class T>
Handler list(HRESULT (CModuleOrcaD::*member)(SAFEARRAY**))
{
    return [member](DeviceModule& module, const Invocation&) {
        // Capturing by reference is fine here because listAnswer runs the lambda before it returns
        // and does not keep it.
        return listAnswer<T>([&](SAFEARRAY** array) { return (module.object().*member)(array); });
    };
}

template <class T, class A>
Handler list(HRESULT (CModuleOrcaD::*member)(A, SAFEARRAY**))
{
    return [member](DeviceModule& module, const Invocation& invocation) {
        return listAnswer<T>(
            [&](SAFEARRAY** array) { return (module.object().*member)(argumentOf<A>(invocation, 0), array); });
    };
}

template <class T, class A, class B>
Handler list(HRESULT (CModuleOrcaD::*member)(A, B, SAFEARRAY**))
{
    return [member](DeviceModule& module, const Invocation& invocation) {
        return listAnswer<T>([&](SAFEARRAY** array) {
            return (module.object().*member)(argumentOf<A>(invocation, 0), argumentOf<B>(invocation, 1), array);
        });
    };
}

// For members with two outputs. The reply carries the minimum first and the maximum second, and
// the row's layout must list them in that order.
Handler rangeLimits(HRESULT (CModuleOrcaD::*member)(double*, double*))
{
    return [member](DeviceModule& module, const Invocation&) {
        double minimum = 0.0;
        double maximum = 0.0;
        Answer answer;
        answer.status = (module.object().*member)(&minimum, &maximum);
        answer.values = {WireValue(minimum), WireValue(maximum)};
        return answer;
    };
}

// As rangeLimits, with request fields 0 and 1 as the arguments before the two outputs. A member
// with a single argument does not fit this signature, which is why ModuleRangeLimitsForFiberCode
// has its own lambda in the table.
template <class A, class B>
Handler rangeLimitsFor(HRESULT (CModuleOrcaD::*member)(A, B, double*, double*))
{
    return [member](DeviceModule& module, const Invocation& invocation) {
        double minimum = 0.0;
        double maximum = 0.0;
        Answer answer;
        answer.status = (module.object().*member)(argumentOf<A>(invocation, 0), argumentOf<B>(invocation, 1), &minimum,
            &maximum);
        answer.values = {WireValue(minimum), WireValue(maximum)};
        return answer;
    };
}

// The string goes into Answer::text and not into the values, so the row's reply must be of the
// Text kind to send it. It is converted while the Bstr that holds it is still in scope.
Handler text(HRESULT (CModuleOrcaD::*member)(BSTR*))
{
    return [member](DeviceModule& module, const Invocation&) {
        Bstr value;
        Answer answer;
        answer.status = (module.object().*member)(value.put());
        answer.text = module_orcad::ansiTextOf(value.get());
        return answer;
    };
}

// Members whose failure is raised rather than returned.
template <class Body>
Handler raising(Body body)
{
    // The body gets the Answer by reference and fills in what it has. If it returns normally, the
    // status stays as Answer initialises it; if it throws, nothing is caught here and answer()
    // maps the exception to a status code.
    return [body](DeviceModule& module, const Invocation& invocation) {
        Answer answer;
        body(module, invocation, answer);
        return answer;
    };
}

// Asks DeviceModule and not the object behind it. The state is written through a reference, so it
// starts at 0 in case the call fails before setting it.
Answer engineState(DeviceModule& module, const Invocation& invocation)
{
    std::int32_t state = 0;
    const HRESULT hr = module.EngineState(state);
    return valueAnswer(invocation, hr, state);
}

// The version is four numbers from one call, sent as four separate values in the order of the
// member's parameters. The row's reply needs four fields to match.
Answer fpgaVersion(DeviceModule& module, const Invocation&)
{
    LONG parts[4] = {};
    Answer answer;
    answer.status = module.object().GetFpgaVersion(&parts[0], &parts[1], &parts[2], &parts[3]);
    for (LONG part : parts)
        answer.values.push_back(WireValue(std::int64_t(part)));
    return answer;
}

Answer location(DeviceModule& module, const Invocation&)
{
    SHORT parts[4] = {};
    Answer answer;
    answer.status = module.object().GetLocation(&parts[0], &parts[1], &parts[2], &parts[3]);
    for (SHORT part : parts)
        answer.values.push_back(WireValue(std::int64_t(part)));
    return answer;
}

Answer productionDate(DeviceModule& module, const Invocation&)
{
    DATE date = 0.0;
    Answer answer;
    answer.status = module.object().get_ManufacturingDate(&date);
    // Splits the OLE date into year, month and day and drops the time of day: 45292.75, which is
    // 18:00 on 1 January 2024, is sent as 2024, 1, 1.
    SYSTEMTIME day {};
    // The order matters: the conversion runs only when the date was read. A date that does not
    // convert keeps the success status and sends the zeros, while a failed read keeps its failure
    // and answer() sends no values at all.
    if (FAILED(answer.status) || !VariantTimeToSystemTime(date, &day)) {
        // An unset date travels as zeros, which the desktop leaves alone.
        answer.values = {WireValue(std::int64_t(0)), WireValue(std::int64_t(0)), WireValue(std::int64_t(0))};
        return answer;
    }
    answer.values = {WireValue(std::int64_t(day.wYear)), WireValue(std::int64_t(day.wMonth)),
        WireValue(std::int64_t(day.wDay))};
    return answer;
}

// Selector 0 asks the module's fibre code, 1 the one in use for acquisitions.
Answer fiberCode(DeviceModule& module, const Invocation& invocation)
{
    EFiberCode code {};
    // Every selector other than 0 takes the second branch, not just 1. Both members fill the same
    // variable, so the reply looks the same whichever was asked.
    const HRESULT hr = wire::asInteger(invocation.values.at(0)) == 0 ? module.object().get_ModuleFiberCode(&code)
                                                                     : module.object().get_AcquisitionFiberCode(&code);
    return valueAnswer(invocation, hr, code);
}

Answer samples(DeviceModule& module, const Invocation&)
{
    SafeArrayValue array;
    Answer answer;
    answer.status = module.object().get_RawSamples(array.put());
    // The elements are read as USHORT here, whereas acquisitionSamples reads LONG. The type must
    // fit what the member puts in its array, otherwise the reply becomes E_UNEXPECTED.
    if (SUCCEEDED(answer.status))
        answer.values = valuesOf<USHORT>(array, answer.status);
    return answer;
}

Answer traceValues(DeviceModule& module, const Invocation&)
{
    const module_orcad::AcquisitionSnapshot& snapshot = module.Snapshot();
    Answer answer;
    // All seven values come from one snapshot object and not from separate property reads. Their
    // order is the order of the reply fields, and the two booleans are written as 0 or 1 by hand
    // because this path does not go through wireValueOf.
    answer.values = {WireValue(snapshot.Date), WireValue(snapshot.Wavelength), WireValue(std::int64_t(snapshot.FiberCode)),
        WireValue(snapshot.Range), WireValue(snapshot.Pulse), WireValue(std::int64_t(snapshot.RealTime ? 1 : 0)),
        WireValue(std::int64_t(snapshot.HighResolution ? 1 : 0))};
    return answer;
}

Handler traceStream(bool withSummedSamples)
{
    // The flag is captured when the table is built, so TraceData and TraceWithoutSummed share this
    // code and differ only in the argument to TraceStream.
    return raising([withSummedSamples](DeviceModule& module, const Invocation&, Answer& answer) {
        answer.image = module.TraceStream(withSummedSamples);
    });
}

Answer wavelengthsAndFiberCodes(DeviceModule& module, const Invocation&)
{
    SafeArrayValue wavelengths;
    SafeArrayValue fiberCodes;
    Answer answer;
    answer.status = module.object().WavelengthsAndFiberCodes(wavelengths.put(), fiberCodes.put());
    // Each array becomes one column, in the order given here. Braced lists are evaluated from left
    // to right and valuesOf never resets a failure, so one unreadable column makes the whole reply
    // fail even if the next converts well.
    if (SUCCEEDED(answer.status))
        answer.columns = {valuesOf<double>(wavelengths, answer.status), valuesOf<LONG>(fiberCodes, answer.status)};
    return answer;
}

Answer wavelengthsAndFiberCodesOutputPorts(DeviceModule& module, const Invocation&)
{
    SafeArrayValue wavelengths;
    SafeArrayValue fiberCodes;
    SafeArrayValue ports;
    Answer answer;
    answer.status = module.object().WavelengthsAndFiberCodesOutputPorts(wavelengths.put(), fiberCodes.put(), ports.put());
    // The same rule as for two columns applies to three: a failure in any conversion remains in
    // the status, and answer() then sends none of the columns.
    if (SUCCEEDED(answer.status))
        answer.columns = {valuesOf<double>(wavelengths, answer.status), valuesOf<LONG>(fiberCodes, answer.status),
            valuesOf<LONG>(ports, answer.status)};
    return answer;
}

// The startup flag: 1 starts the module's programs, 0 only powers it.
Answer startupMode(DeviceModule& module, const Invocation& invocation)
{
    const bool programs = wire::asInteger(invocation.values.at(0)) != 0;
    // The wire carries a plain flag while the member takes one of its own mode constants, so the
    // flag is mapped here and the constants' values never appear on the wire.
    return statusAnswer(module.object().put_StartupMode(programs ? NormalDsp : PowerOnOnly));
}

Answer writeCalibrationLastVersion(DeviceModule& module, const Invocation&)
{
    return statusAnswer(module.object().WriteCalibrationLastVersion());
}

Answer tecOn(DeviceModule& module, const Invocation& invocation)
{
    VARIANT_BOOL on = VARIANT_FALSE;
    const HRESULT hr = module.object().get_TecOn(argumentOf<BYTE>(invocation, 0), &on);
    // The VARIANT_BOOL goes through valueAnswer, which writes it as 0 or 1 if the row marks the
    // reply as a flag. Field 0 of the request chooses which one to read.
    return valueAnswer(invocation, hr, on);
}

// The member is an ordinary parameter here and not captured, so this is not a Handler by itself;
// the table wraps it in a lambda for ReadByte and again for ReadMultiplexByte.
Answer readByte(HRESULT (CModuleOrcaD::*member)(SHORT, BYTE*), DeviceModule& module, const Invocation& invocation)
{
    BYTE value = 0;
    const HRESULT hr = (module.object().*member)(argumentOf<SHORT>(invocation, 0), &value);
    return valueAnswer(invocation, hr, value);
}

Answer acquisitionParameters(DeviceModule& module, const Invocation& invocation)
{
    // Ten request fields map one to one onto the parameters, the first eight as LONG and the last
    // two as BYTE. Swapping two fields of equal type would still compile, so the order has to be
    // checked against the row's layout.
    return statusAnswer(module.object().SetAcquisitionParameters(argumentOf<LONG>(invocation, 0),
        argumentOf<LONG>(invocation, 1), argumentOf<LONG>(invocation, 2), argumentOf<LONG>(invocation, 3),
        argumentOf<LONG>(invocation, 4), argumentOf<LONG>(invocation, 5), argumentOf<LONG>(invocation, 6),
        argumentOf<LONG>(invocation, 7), argumentOf<BYTE>(invocation, 8), argumentOf<BYTE>(invocation, 9)));
}

Answer acquisitionSamples(DeviceModule& module, const Invocation&)
{
    SafeArrayValue array;
    Answer answer;
    answer.status = module.object().get_AcquisitionSamples(array.put());
    if (SUCCEEDED(answer.status))
        answer.values = valuesOf<LONG>(array, answer.status);
    return answer;
}

Answer apdGain(DeviceModule& module, const Invocation&)
{
    SHORT position = 0;
    double gain = 0.0;
    Answer answer;
    answer.status = module.object().GetApdGain(&position, &gain);
    // The two outputs have different types, so they are wrapped one by one: the position as an
    // integer, then the gain as a double.
    answer.values = {WireValue(std::int64_t(position)), WireValue(gain)};
    return answer;
}

// Shared by two conversions with the same signature, ConvertApdPowerToFpgaLsb and
// ConvertVampInvToApdPower. Five fields go in, one double comes out, and the table supplies the
// member.
Answer apdChainConversion(HRESULT (CModuleOrcaD::*member)(SHORT, double, BYTE, BYTE, double, double*),
    DeviceModule& module, const Invocation& invocation)
{
    double value = 0.0;
    const HRESULT hr = (module.object().*member)(argumentOf<SHORT>(invocation, 0), argumentOf<double>(invocation, 1),
        argumentOf<BYTE>(invocation, 2), argumentOf<BYTE>(invocation, 3), argumentOf<double>(invocation, 4), &value);
    return valueAnswer(invocation, hr, value);
}

Answer amplificationChainOffset(DeviceModule& module, const Invocation& invocation)
{
    // Takes the same first four argument types as apdChainConversion, but it changes the module
    // and returns no number, so only the status goes back.
    return statusAnswer(module.object().AdjustAmplificationChainOffset(argumentOf<SHORT>(invocation, 0),
        argumentOf<double>(invocation, 1), argumentOf<BYTE>(invocation, 2), argumentOf<BYTE>(invocation, 3)));
}

Answer dbDuveToApdPower(DeviceModule& module, const Invocation& invocation)
{
    double value = 0.0;
    // The operation ConvertDbDuveToApdPower is served by the member whose name ends in 2. The
    // fourth field travels as an integer and is cast to EGainMode without a check that it is one
    // of the enumerators.
    const HRESULT hr = module.object().ConvertDbDuveToApdPower2(argumentOf<double>(invocation, 0),
        argumentOf<double>(invocation, 1), argumentOf<double>(invocation, 2), argumentOf<EGainMode>(invocation, 3), &value);
    return valueAnswer(invocation, hr, value);
}

Answer startPwm(DeviceModule& module, const Invocation& invocation)
{
    // All five arguments are doubles, so the compiler cannot notice a changed order; field 0 to
    // field 4 must stay in step with the member's parameters.
    return statusAnswer(module.object().StartPWM(argumentOf<double>(invocation, 0), argumentOf<double>(invocation, 1),
        argumentOf<double>(invocation, 2), argumentOf<double>(invocation, 3), argumentOf<double>(invocation, 4)));
}

// Needed beside query, which passes a single argument. GetExpectedIop and GetExpectedVlas share
// this shape of a SHORT and a double in and a double out.
Handler pulsorQuery(HRESULT (CModuleOrcaD::*member)(SHORT, double, double*))
{
    return [member](DeviceModule& module, const Invocation& invocation) {
        double value = 0.0;
        const HRESULT hr =
            (module.object().*member)(argumentOf<SHORT>(invocation, 0), argumentOf<double>(invocation, 1), &value);
        return valueAnswer(invocation, hr, value);
    };
}

Answer customPhases(DeviceModule& module, const Invocation& invocation)
{
    return statusAnswer(
        module.object().SetCustomNumberOfPhases(argumentOf<LONG>(invocation, 0), argumentOf<LONG>(invocation, 1)));
}

} // namespace

// The module is kept by the name m_module and used on every call, so it must outlive this object
// if the member is a reference. The handlers themselves get the module as a parameter and do not
// hold it.
AgentEntryPoints::AgentEntryPoints(DeviceModule& module, std::filesystem::path fileFolder)
    : m_module(module), m_fileFolder(std::move(fileFolder))
{
    addHandlers();
}

// Builds the map from Op to handler. An operation that has a row in the wire table but no entry
// here is skipped by rowFor, and a call to it ends in E_INVALIDARG. To add an operation, its row's
// request and reply must agree with the fields the handler reads and the part of the Answer it
// fills.
void AgentEntryPoints::addHandlers()
{
    using C = CModuleOrcaD;
    const Handler state = engineState;
    m_handlers = {
        {Op::IsVflPresent, [](DeviceModule& module, const Invocation& invocation) {
             // The answer is known without an HRESULT, so S_OK is supplied and the boolean is made
             // a BYTE to pass through the same single-value path as the getters.
             return valueAnswer(invocation, S_OK, BYTE(module.VflPresent() ? 1 : 0));
         }},
        {Op::InitializeState, state},
        {Op::Initialize, [](DeviceModule& module, const Invocation&) { return statusAnswer(module.Initialize()); }},
        {Op::GetLocation, location},
        {Op::RestoreDefaultConfig, action(&C::RestoreDefaultConfig)},
        {Op::GetSerialNumber, text(&C::GetSerialNumber)},
        {Op::GetIdentifier, get(&C::GetIdentifier)},
        {Op::GetLights, get(&C::GetLights)},
        {Op::SetLights, put(&C::SetLights)},
        {Op::GetFpgaVersionText, fpgaVersion},
        {Op::ModelName, text(&C::get_ModuleName)},
        {Op::ManufacturingDate, productionDate},
        {Op::ModuleFiberCode, fiberCode},
        {Op::StartAcquisition, action(&C::StartAcquisition)},
        {Op::Stop, action(&C::Stop)},
        {Op::StartAutoSettings, action(&C::StartAutoSettings)},
        {Op::StartFirstConnectorCheck, action(&C::StartFirstConnectorCheck)},
        {Op::TimeRemaining, get(&C::get_TimeRemaining)},
        {Op::TimeElapsed, get(&C::get_TimeElapsed)},
        {Op::AcquisitionState, [](DeviceModule& module, const Invocation& invocation) {
             std::int32_t measurement = 0;
             // This state comes from DeviceModule, as it does in engineState, but from a different
             // method; InitializeState and AcquisitionState are two separate questions.
             const HRESULT hr = module.AcquisitionEngineState(measurement);
             return valueAnswer(invocation, hr, measurement);
         }},
        {Op::ReadApdOpticalPower, query(&C::ReadApdOpticalPower)},

        {Op::Samples, samples},
        {Op::NoiseFloorRms, get(&C::get_NoiseFloorRms)},
        {Op::SamplingPeriod, get(&C::get_SamplingPeriod)},
        {Op::DisplayRange, get(&C::get_DisplayRange)},
        {Op::ExpectedInjection, get(&C::get_ExpectedInjection)},
        {Op::TraceValues, traceValues},
        {Op::TraceData, traceStream(true)},
        {Op::TraceWithoutSummed, traceStream(false)},
        {Op::TraceIdentification,
            raising([](DeviceModule& module, const Invocation&, Answer& answer) { answer.image = module.IdentificationImage(); })},
        {Op::TraceCalibration,
            raising([](DeviceModule& module, const Invocation&, Answer& answer) { answer.image = module.CalibrationImage(); })},

        {Op::Wavelengths, list<double>(&C::get_Wavelengths)},
        {Op::Ranges, list<double>(&C::get_Ranges)},
        {Op::Pulses, list<double>(&C::get_Pulses)},
        {Op::ValidRanges, list<double>(&C::ValidRanges)},
        {Op::ValidPulses, list<double>(&C::ValidPulses)},
        {Op::WavelengthGet, get(&C::get_AcquisitionWavelength)},
        {Op::RangeGet, get(&C::get_Range)},
        {Op::PulseGet, get(&C::get_Pulse)},
        {Op::TimeGet, get(&C::get_Time)},
        {Op::TimePut, put(&C::put_Time)},
        {Op::NumberOfAveragesGet, get(&C::get_NumberOfAverages)},
        {Op::NumberOfAveragesPut, put(&C::put_NumberOfAverages)},
        {Op::ConnectorLossGet, get(&C::get_ConnectorLoss)},
        {Op::ConnectorLossPut, put(&C::put_ConnectorLoss)},
        {Op::ModeGet, get(&C::get_Mode)},
        {Op::ModePut, put(&C::put_Mode)},
        {Op::Settings, [](DeviceModule& module, const Invocation& invocation) {
             return statusAnswer(module.object().Settings(argumentOf<double>(invocation, 0),
                 argumentOf<double>(invocation, 1), argumentOf<double>(invocation, 2)));
         }},
        {Op::ModuleRangeLimits, rangeLimits(&C::ModuleRangeLimits)},
        {Op::RangeLimits, rangeLimitsFor(&C::RangeLimits)},
        {Op::HighResolutionGet, get(&C::get_HighResolution)},
        {Op::HighResolutionPut, put(&C::put_HighResolution)},
        {Op::AcquisitionOffsetGet, get(&C::get_AcquisitionOffset)},
        {Op::AcquisitionOffsetPut, put(&C::put_AcquisitionOffset)},
        {Op::EndOfFiberDefinitionGet, get(&C::get_EndOfFiberDefinition)},
        {Op::EndOfFiberDefinitionPut, put(&C::put_EndOfFiberDefinition)},
        {Op::WavelengthsAndFiberCodes, wavelengthsAndFiberCodes},
        {Op::RangesForFiberCode, list<double>(&C::get_RangesForFiberCode)},
        {Op::PulsesForFiberCode, list<double>(&C::get_PulsesForFiberCode)},
        {Op::ModuleRangeLimitsForFiberCode, [](DeviceModule& module, const Invocation& invocation) {
             double minimum = 0.0;
             double maximum = 0.0;
             Answer answer;
             // Only one argument precedes the outputs, so rangeLimitsFor does not fit. The fibre
             // code arrives as an integer and is cast to the enumeration, and the reply keeps the
             // order minimum, maximum.
             answer.status = module.object().ModuleRangeLimitsForFiberCode(argumentOf<EFiberCode>(invocation, 0),
                 &minimum, &maximum);
             answer.values = {WireValue(minimum), WireValue(maximum)};
             return answer;
         }},
        {Op::SupportedFiberCodes, list<LONG>(&C::get_SupportedFiberCodes)},
        {Op::RangeLimitsForWavelength, rangeLimitsFor(&C::RangeLimitsForWavelength)},
        {Op::WavelengthsAndFiberCodesOutputPorts, wavelengthsAndFiberCodesOutputPorts},
        {Op::AccurateReflectanceGet, get(&C::get_AccurateReflectanceInRealTime)},
        {Op::AccurateReflectancePut, put(&C::put_AccurateReflectanceInRealTime)},

        {Op::LaserStart, switchTo(&C::put_LaserEnable, VARIANT_TRUE)},
        {Op::LaserStop, switchTo(&C::put_LaserEnable, VARIANT_FALSE)},
        {Op::LaserModulationGet, get(&C::get_LaserModulation)},
        {Op::LaserModulationPut, put(&C::put_LaserModulation)},
        {Op::LaserModulationValueGet, get(&C::get_LaserModulationValue)},
        {Op::LaserModulationValuePut, put(&C::put_LaserModulationValue)},
        {Op::LaserWavelengthGet, get(&C::get_LaserWavelength)},
        {Op::LaserWavelengthPut, put(&C::put_LaserWavelength)},
        {Op::BlinkModulationGet, get(&C::get_LaserBlinkModulation)},
        {Op::BlinkModulationPut, put(&C::put_LaserBlinkModulation)},
        {Op::BlinkModulationValueGet, get(&C::get_LaserBlinkModulationValue)},
        {Op::BlinkModulationValuePut, put(&C::put_LaserBlinkModulationValue)},
        {Op::VflEnableGet, get(&C::get_VflEnable)},
        {Op::VflStart, switchTo(&C::put_VflEnable, VARIANT_TRUE)},
        {Op::VflStop, switchTo(&C::put_VflEnable, VARIANT_FALSE)},
        {Op::VflModulationGet, get(&C::get_VflModulation)},
        {Op::VflModulationPut, put(&C::put_VflModulation)},
        {Op::VflModulationValueGet, get(&C::get_VflModulationValue)},
        {Op::VflModulationValuePut, put(&C::put_VflModulationValue)},
        // The locator switched on for its calibration, without its calibrated level.
        {Op::VflCalibrationStart, switchTo(&C::put_VflCalibrationEnable, VARIANT_TRUE)},

        {Op::CalibrationGet,
            raising([](DeviceModule& module, const Invocation&, Answer& answer) { answer.image = module.CalibrationImage(); })},
        {Op::CalibrationPut, raising([](DeviceModule& module, const Invocation& invocation, Answer&) {
             // The request body is handed over as received, without decoding. For a row of the
             // Image kind it may be shorter than the layout's size, since rowFor treats that size
             // as an upper limit.
             module.SetCalibrationImage(invocation.bytes);
         })},
        {Op::IdentificationGet,
            raising([](DeviceModule& module, const Invocation&, Answer& answer) { answer.image = module.IdentificationImage(); })},
        {Op::ReadCalibration, action(&C::ReadCalibration)},
        {Op::WriteCalibration, action(&C::WriteCalibration)},
        {Op::WriteCalibrationLastVersion, writeCalibrationLastVersion},
        {Op::WriteCalibrationVersion, put(&C::WriteCalibrationVersion)},
        {Op::StartupMode, startupMode},

        {Op::WriteByte, action2(&C::WriteByte)},
        {Op::ReadByte, [](DeviceModule& module, const Invocation& invocation) {
             return readByte(&C::ReadByte, module, invocation);
         }},
        {Op::VlasDacGet, get(&C::get_VlasDac)},
        {Op::VlasDacPut, put(&C::put_VlasDac)},
        {Op::VapdDacGet, get(&C::get_VapdDac)},
        {Op::VapdDacPut, put(&C::put_VapdDac)},
        {Op::IdarkDacGet, get(&C::get_IdarkDac)},
        {Op::IdarkDacPut, put(&C::put_IdarkDac)},
        {Op::DitherAdcDacGet, get(&C::get_DitherAdcDac)},
        {Op::DitherAdcDacPut, put(&C::put_DitherAdcDac)},
        {Op::VflDacGet, get(&C::get_VflDac)},
        {Op::VflDacPut, put(&C::put_VflDac)},
        {Op::ApdTemperatureGet, get(&C::get_ApdTemperature)},
        {Op::TzCodeGet, get(&C::get_TzCode)},
        {Op::TzCodePut, put(&C::put_TzCode)},
        {Op::VampCodeGet, get(&C::get_VampCode)},
        {Op::VampCodePut, put(&C::put_VampCode)},
        {Op::SmallDitherAmplitudeGet, get(&C::get_SmallDitherAmplitude)},
        {Op::SmallDitherAmplitudePut, put(&C::put_SmallDitherAmplitude)},
        {Op::dPAQGet, get(&C::get_dPAQ)},
        {Op::dPAQPut, put(&C::put_dPAQ)},
        {Op::dEPPGet, get(&C::get_dEPP)},
        {Op::dEPPPut, put(&C::put_dEPP)},
        {Op::EPPGet, get(&C::get_EPP)},
        {Op::EPPPut, put(&C::put_EPP)},
        {Op::EPPdGet, get(&C::get_EPPd)},
        {Op::EPPdPut, put(&C::put_EPPd)},
        {Op::dEPGet, get(&C::get_dEP)},
        {Op::dEPPut, put(&C::put_dEP)},
        {Op::EPGet, get(&C::get_EP)},
        {Op::EPPut, put(&C::put_EP)},
        {Op::EPdGet, get(&C::get_EPd)},
        {Op::EPdPut, put(&C::put_EPd)},
        {Op::AveragesGet, get(&C::get_Averages)},
        {Op::AveragesPut, put(&C::put_Averages)},
        {Op::PhasesGet, get(&C::get_Phases)},
        {Op::PhasesPut, put(&C::put_Phases)},
        {Op::AddedSamplesGet, get(&C::get_AddedSamples)},
        {Op::AddedSamplesPut, put(&C::put_AddedSamples)},
        {Op::SetAcquisitionParameters, acquisitionParameters},
        {Op::PulserGet, get(&C::get_Pulser)},
        {Op::PulserPut, put(&C::put_Pulser)},
        {Op::PwcGet, get(&C::get_Pwc)},
        {Op::PwcPut, put(&C::put_Pwc)},
        {Op::PwfGet, get(&C::get_Pwf)},
        {Op::PwfPut, put(&C::put_Pwf)},

        {Op::PowerOnGet, get(&C::get_PowerOn)},
        {Op::PowerOnPut, put(&C::put_PowerOn)},
        {Op::VapdOnGet, get(&C::get_VapdOn)},
        {Op::VapdOnPut, put(&C::put_VapdOn)},
        {Op::VlasOnGet, get(&C::get_VlasOn)},
        {Op::VlasOnPut, put(&C::put_VlasOn)},
        {Op::VflOnGet, get(&C::get_VflOn)},
        {Op::VflOnPut, put(&C::put_VflOn)},
        {Op::TecOnGet, tecOn},
        {Op::TecOnPut, action2(&C::put_TecOn)},
        {Op::StartFpgaAcquisition, action(&C::StartFpgaAcquisition)},
        {Op::StopFpga, action(&C::StopFpga)},
        {Op::StartFpgaContinuousMode, action(&C::StartFpgaContinuousMode)},
        {Op::FpgaStatusGet, get(&C::get_FpgaStatus)},
        {Op::AcquisitionSamples, acquisitionSamples},
        {Op::WriteMultiplexByte, action2(&C::WriteMultiplexByte)},
        {Op::ReadMultiplexByte, [](DeviceModule& module, const Invocation& invocation) {
             return readByte(&C::ReadMultiplexByte, module, invocation);
         }},
        {Op::PhasesDecGet, get(&C::get_PhasesDec)},
        {Op::PhasesDecPut, put(&C::put_PhasesDec)},
        {Op::WaitForDataReady, query(&C::WaitForDataReady)},
        {Op::FpgaPLIDGet, get(&C::get_FpgaPLID)},
        {Op::ApdPowerGet, get(&C::get_ApdPower)},
        {Op::ApdPowerPut, put(&C::put_ApdPower)},
        {Op::GetApdGain, apdGain},
        {Op::SetApdGain, action2(&C::SetApdGain)},
        {Op::SortPhasesGet, get(&C::get_SortPhases)},
        {Op::SortPhasesPut, put(&C::put_SortPhases)},
        {Op::SavePgrFile, [this](DeviceModule& module, const Invocation& invocation) {
             // The name is taken from the raw bytes, while the number and the flag below come from
             // the decoded values, so this row's request must be of the Fixed kind for both to be
             // available.
             const std::u16string name = wire::decodeSavePgrFileName(invocation.bytes);
             // The check must stay before the join: with std::filesystem an absolute right-hand
             // path replaces the folder instead of being added to it. A refused name returns
             // E_INVALIDARG without calling the module.
             if (!rapi::isPlainDeviceFileName(name))
                 return statusAnswer(E_INVALIDARG);
             // The folder is read through the captured this pointer, so the AgentEntryPoints
             // object has to stay at its address for as long as its handlers are used. The Bstr is
             // a named local because the call below borrows its pointer.
             const Bstr path = Bstr::fromUtf8((m_fileFolder / utf16ToUtf8(name)).string());
             return statusAnswer(module.object().SavePgrFile(path.get(), argumentOf<LONG>(invocation, 0),
                 argumentOf<VARIANT_BOOL>(invocation, 1)));
         }},
        {Op::SaveAllAcquisitionGet, get(&C::get_SaveAllAcquisition)},
        {Op::SaveAllAcquisitionPut, put(&C::put_SaveAllAcquisition)},
        {Op::DitherAdcDacMinGet, get(&C::get_DitherAdcDacMin)},
        {Op::DitherAdcDacMaxGet, get(&C::get_DitherAdcDacMax)},
        {Op::ChangeDitherAdcDacLimits, action2(&C::ChangeDitherAdcDacLimits)},
        {Op::PowerManagementGet, get(&C::get_PowerManagement)},
        {Op::PowerManagementPut, put(&C::put_PowerManagement)},
        {Op::WriteCalibrationEepromTestPatern, action(&C::WriteCalibrationEepromTestPatern)},
        {Op::ReadCalibrationEepromTestPatern, get(&C::ReadCalibrationEepromTestPatern)},
        {Op::PerformModuleMemoryTest, get(&C::PerformModuleMemoryTest)},
        {Op::AdcOnGet, get(&C::get_AdcOn)},
        {Op::AdcOnPut, put(&C::put_AdcOn)},
        {Op::VapdScaleGet, get(&C::get_VapdScale)},
        {Op::VapdScalePut, put(&C::put_VapdScale)},
        {Op::SelectApd, action2(&C::SelectApd)},
        {Op::SelectedApdGet, get(&C::get_SelectedApd)},
        {Op::JigUpdateEnableGet, get(&C::get_JigUpdateEnable)},
        {Op::JigUpdateEnablePut, put(&C::put_JigUpdateEnable)},
        {Op::PerformModuleRegistersTest, action(&C::PerformModuleRegistersTest)},

        {Op::Tec2DacGet, get(&C::get_Tec2Dac)},
        {Op::Tec2DacPut, put(&C::put_Tec2Dac)},
        {Op::Tec3DacGet, get(&C::get_Tec3Dac)},
        {Op::Tec3DacPut, put(&C::put_Tec3Dac)},
        {Op::RxOnGet, get(&C::get_RxOn)},
        {Op::RxOnPut, put(&C::put_RxOn)},
        {Op::UseVapdDac16Get, get(&C::get_UseVapdDac16)},
        {Op::UseVapdDac16Put, put(&C::put_UseVapdDac16)},
        {Op::VapdDac16Get, get(&C::get_VapdDac16)},
        {Op::VapdDac16Put, put(&C::put_VapdDac16)},
        {Op::SetVApd, action2(&C::SetVApd)},
        {Op::ReadApdTemperature, query(&C::ReadApdTemperature)},
        {Op::ConvertApdPowerToFpgaLsb, [](DeviceModule& module, const Invocation& invocation) {
             return apdChainConversion(&C::ConvertApdPowerToFpgaLsb, module, invocation);
         }},
        {Op::AdjustAmplificationChainOffset, amplificationChainOffset},
        {Op::ConvertVampInvToApdPower, [](DeviceModule& module, const Invocation& invocation) {
             return apdChainConversion(&C::ConvertVampInvToApdPower, module, invocation);
         }},
        {Op::ConvertDbDuveToApdPower, dbDuveToApdPower},
        {Op::StartPWM, startPwm},
        {Op::StopPWM, action(&C::StopPWM)},
        {Op::VlasMaxGet, get(&C::get_VlasMax)},
        {Op::GetExpectedIop, pulsorQuery(&C::GetExpectedIop)},
        {Op::GetExpectedVlas, pulsorQuery(&C::GetExpectedVlas)},

        {Op::GainModeOptionGet, get(&C::get_GainModeOption)},
        {Op::GainModeOptionPut, put(&C::put_GainModeOption)},
        {Op::CustomGainModeGet, get(&C::get_CustomGainMode)},
        {Op::CustomGainModePut, put(&C::put_CustomGainMode)},
        {Op::RepetitionPeriodOptionGet, get(&C::get_RepetitionPeriodOption)},
        {Op::RepetitionPeriodOptionPut, put(&C::put_RepetitionPeriodOption)},
        {Op::CustomRepetitionPeriodGet, get(&C::get_CustomRepetitionPeriod)},
        {Op::CustomRepetitionPeriodPut, put(&C::put_CustomRepetitionPeriod)},
        {Op::NumericFilterGet, get(&C::get_NumericFilter)},
        {Op::NumericFilterPut, put(&C::put_NumericFilter)},
        {Op::GetOutputConnectorOffset, query(&C::GetOutputConnectorOffset)},
        {Op::SetOutputConnectorOffset, action2(&C::SetOutputConnectorOffset)},
        {Op::LaserDitheringGet, get(&C::get_LaserDithering)},
        {Op::LaserDitheringPut, put(&C::put_LaserDithering)},
        {Op::SamplingResolutionOptionGet, get(&C::get_SamplingResolutionOption)},
        {Op::SamplingResolutionOptionPut, put(&C::put_SamplingResolutionOption)},
        {Op::SetCustomNumberOfPhases, customPhases},
        {Op::CustomNumberOfPhasesGet, get(&C::get_CustomNumberOfPhases)},
        {Op::CustomNumberOfAddedSamplesGet, get(&C::get_CustomNumberOfAddedSamples)},
        {Op::TailingCorrectionGet, get(&C::get_TailingCorrection)},
        {Op::TailingCorrectionPut, put(&C::put_TailingCorrection)},
    };
}

// Finds the first row under this name that has a handler and whose request fits the size. Several
// rows may share a name, and the size is then what tells them apart, so two such rows of equal
// size would always resolve to the earlier one. Returns null when none fits.
const wire::RapiOperation* AgentEntryPoints::rowFor(std::u16string_view entryPoint, std::size_t requestSize) const
{
    for (const wire::RapiOperation* row : wire::operationsOf(entryPoint)) {
        // An Op is the row's index in the operation table: the fourth row gives Op(3). The table
        // and the enumeration must therefore keep the same order, and the row must point into that
        // table for the subtraction to be valid.
        const auto op = Op(row - wire::operations().data());
        if (!m_handlers.contains(op))
            continue;
        const wire::WireLayout& request = row->request;
        // Take a layout size of 8: an Image request fits with 0 to 8 bytes, while a Fixed one fits
        // with exactly 8 and not with 7 or 9. A row without a request accepts only an empty block.
        const bool fits = request.kind == wire::LayoutKind::Image ? requestSize <= request.size
            : request.kind == wire::LayoutKind::None             ? requestSize == 0
                                                                 : requestSize == request.size;
        if (fits)
            return row;
    }
    return nullptr;
}

// Handles one call from start to end: choose the row, decode, run the handler, encode. An
// exception derived from std::exception that a handler throws becomes a status code here, so the
// caller sees the same kind of reply as for a returned failure.
rapi::RapiServer::BlockReply AgentEntryPoints::answer(std::u16string_view entryPoint, const std::vector<std::uint8_t>& request)
{
    const wire::RapiOperation* row = rowFor(entryPoint, request.size());
    // An unknown name, a wrong request size and an operation without a handler all end here with
    // the same code, before the module is touched.
    if (!row)
        return {E_INVALIDARG, {}};
    Invocation invocation {*row, {}, request};
    // Other kinds leave the values empty, and their handlers must work from the raw bytes or need
    // no input at all.
    if (row->request.kind == wire::LayoutKind::Fixed)
        invocation.values = wire::decode(row->request, request);
    Answer reply;
    // Held in a named variable so that it lasts until the function returns, through both the
    // handler and the encoding. As an unnamed temporary it would end on this line.
    const auto use = m_module.Use();
    try {
        // The lookup cannot miss, because rowFor only returns rows whose Op is in the map.
        reply = m_handlers.at(Op(row - wire::operations().data()))(m_module, invocation);
    } catch (const ComError& error) {
        // The specific handlers stand before std::exception because the first match wins:
        // std::bad_alloc derives from it and would otherwise be reported as E_UNEXPECTED. A
        // ComError keeps the code it carries.
        reply = statusAnswer(error.code());
    } catch (const std::bad_alloc&) {
        reply = statusAnswer(E_OUTOFMEMORY);
    } catch (const std::exception&) {
        reply = statusAnswer(E_UNEXPECTED);
    }
    // A failing call sends its status and no body, so the defaults that handlers leave in their
    // outputs never reach the caller. Success codes other than S_OK, such as S_FALSE, pass this
    // test and are returned together with the encoded reply.
    if (FAILED(reply.status))
        return {reply.status, {}};
    return {reply.status, encodeAnswer(row->reply, reply)};
}

// The reply kind alone selects the part of the Answer that is read, and the other parts are
// ignored. A handler that fills values for a row of the Columns kind, for example, would have its
// values left out.
std::vector<std::uint8_t> encodeAnswer(const wire::WireLayout& layout, const Answer& answer)
{
    switch (layout.kind) {
    case wire::LayoutKind::None: return {};
    // The values are matched to the layout by position, so a handler must push them in the order
    // of the reply fields.
    case wire::LayoutKind::Fixed: return wire::encode(layout, answer.values);
    case wire::LayoutKind::List: return wire::encodeList(layout, answer.values);
    case wire::LayoutKind::Columns: return wire::encodeColumns(layout, answer.columns);
    case wire::LayoutKind::Text: return wire::encodeText(answer.text);
    case wire::LayoutKind::Image: return answer.image;
    }
    // Reached only if the kind holds none of the listed values; the reply then has an empty body.
    return {};
}

} // namespace device_agent
