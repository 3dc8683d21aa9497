/*
 * Copies SOR data between the plain blocks of a CSorFile and the COM parameter objects that
 * clients use. FillObjects serves a load: it creates an object for each block held and sets its
 * properties. BuildBlocks serves a save: it reads the properties back into blocks through the
 * interfaces alone, so the objects may be a client's own implementations. Both go through small
 * helpers that call a getter or setter by member pointer and turn a failed HRESULT into an
 * exception, so a failure anywhere abandons the whole conversion. An absent block and a null
 * object stand for each other.
 */
#include "files/SorCodec/SorObjectMapping.h"

#include "files/SorCodec/SorArrays.h"
#include "files/SorCodec/SorCreation.h"
#include "files/SorCodec/SorText.h"
#include "platform/server/ObjectCalls.h"

#include <limits>
#include <type_traits>

namespace {

// T is deduced from the getter, so the result has the property's own type and any conversion
// happens where the caller assigns it. The value starts zeroed, so a getter that succeeds without
// writing yields zero and not garbage.
template <class I, class T>
T read(I* object, HRESULT (I::*getter)(T*))
{
    T value {};
    throwIfFailed((object->*getter)(&value), object);
    return value;
}

// type_identity_t keeps the value out of template deduction, so T comes from the setter alone and
// the value converts to it. Without it, passing a 16-bit block field to a setter that takes a LONG
// would deduce two different types and not compile.
template <class I, class T>
void write(I* object, HRESULT (I::*setter)(T), std::type_identity_t<T> value)
{
    throwIfFailed((object->*setter)(value), object);
}

// For text that goes through the ANSI conversion. The Bstr takes over the string the getter
// returns, so it is released even if the conversion throws.
template <class I>
std::string readText(I* object, HRESULT (I::*getter)(BSTR*))
{
    Bstr text;
    throwIfFailed((object->*getter)(text.put()), object);
    return toAnsiText(text);
}

// The temporary Bstr lives until the end of the full expression, so the pointer is valid during
// the call only. The setter has to copy the text, as putText in SorObject does.
template <class I>
void writeText(I* object, HRESULT (I::*setter)(BSTR), const std::string& text)
{
    write(object, setter, fromAnsiText(text).get());
}

// Used in place of readText for the landmark's sheath marker units and for the codes and the loss
// measurement technique. A property set with writeLowBytes has to be read with this one, or a load
// and save would convert it in two different ways.
template <class I>
std::string readLowBytes(I* object, HRESULT (I::*getter)(BSTR*))
{
    Bstr text;
    throwIfFailed((object->*getter)(text.put()), object);
    return toLowBytes(text);
}

template <class I>
void writeLowBytes(I* object, HRESULT (I::*setter)(BSTR), const std::string& text)
{
    write(object, setter, fromLowBytes(text).get());
}

// A client's object that hands out no sub-object or item is refused.
template <class Q>
ComPtr<Q> required(ComPtr<Q> object)
{
    // A getter can return success and still leave its out pointer null, so the HRESULT check alone
    // does not cover this.
    if (!object)
        throw ComError(E_POINTER);
    return object;
}

// The returned ComPtr owns the reference the getter added. Callers that use the result within one
// expression can pass the temporary's get(), since it lives until that expression ends.
template <class I, class Q>
ComPtr<Q> readObject(I* object, HRESULT (I::*getter)(Q**))
{
    ComPtr<Q> result;
    throwIfFailed((object->*getter)(result.put()), object);
    return required(std::move(result));
}

// Walks the items of a collection from 0 to Count - 1.
template <class Collection, class Item, class Visit>
void forEachItem(Collection* collection, HRESULT (Collection::*getItem)(LONG, Item**), Visit visit)
{
    // Count is read once, before the walk. Items added meanwhile are not visited, and if items are
    // removed the getter is still asked for the old indexes. A count of zero or less visits
    // nothing.
    const LONG count = read(collection, &Collection::get_Count);
    for (LONG i = 0; i < count; ++i) {
        ComPtr<Item> item;
        throwIfFailed((collection->*getItem)(i, item.put()), collection);
        // The item is held for the length of the visit only, so a visitor must copy out what it
        // needs and not keep the raw pointer.
        visit(required(std::move(item)).get());
    }
}

// ---------------------------------------------------------------- load

ComPtr<IGeneralParameters> makeGeneralParameters(const CGeneralParametersBlockObj& block)
{
    auto object = object_calls::Create<IGeneralParameters>(CLSID_GeneralParameters);
    auto* o = object.get();
    writeText(o, &IGeneralParameters::put_LanguageCode, block.LanguageCode);
    writeText(o, &IGeneralParameters::put_CableID, block.CableID);
    writeText(o, &IGeneralParameters::put_FiberID, block.FiberID);
    write(o, &IGeneralParameters::put_FiberType, block.FiberType);
    write(o, &IGeneralParameters::put_NominalWavelength, block.NominalWavelength);
    writeText(o, &IGeneralParameters::put_OriginatingLocation, block.OriginatingLocation);
    writeText(o, &IGeneralParameters::put_TerminatingLocation, block.TerminatingLocation);
    writeText(o, &IGeneralParameters::put_CableCode, block.CableCode);
    writeText(o, &IGeneralParameters::put_CurrentDataFlag, block.CurrentDataFlag);
    write(o, &IGeneralParameters::put_UserOffset, block.UserOffset);
    write(o, &IGeneralParameters::put_UserOffsetDistance, block.UserOffsetDistance);
    writeText(o, &IGeneralParameters::put_Operator, block.Operator);
    writeText(o, &IGeneralParameters::put_Comment, block.Comment);
    return object;
}

// Counterpart of suppliersBlock; all its properties are text and go through the ANSI conversion
// both ways.
ComPtr<ISuppliersParameters> makeSuppliersParameters(const CSuppliersParametersBlockObj& block)
{
    auto object = object_calls::Create<ISuppliersParameters>(CLSID_SuppliersParameters);
    auto* o = object.get();
    writeText(o, &ISuppliersParameters::put_Name, block.Name);
    writeText(o, &ISuppliersParameters::put_DUVEMainFrameID, block.DUVEMainFrameID);
    writeText(o, &ISuppliersParameters::put_DUVEMainFrameSerialNumber, block.DUVEMainFrameSerialNumber);
    writeText(o, &ISuppliersParameters::put_OpticalModuleID, block.OpticalModuleID);
    writeText(o, &ISuppliersParameters::put_OpticalModuleSerialNumber, block.OpticalModuleSerialNumber);
    writeText(o, &ISuppliersParameters::put_SoftwareRevision, block.SoftwareRevision);
    writeText(o, &ISuppliersParameters::put_Other, block.Other);
    return object;
}

// The item is filled before it is added, so the collection never holds a half-set entry if a
// setter fails. The local reference ends on return, so the collection has to keep its own.
void addPulseWidth(IPulseWidthInfoCollection* collection, const SorPulseWidthInfo& entry)
{
    auto info = object_calls::Create<IPulseWidthInfo>(CLSID_PulseWidthInfo);
    write(info.get(), &IPulseWidthInfo::put_Time, entry.Time);
    write(info.get(), &IPulseWidthInfo::put_DataSpacing, entry.DataSpacing);
    write(info.get(), &IPulseWidthInfo::put_NumberOfDataPoints, entry.NumberOfDataPoints);
    throwIfFailed(collection->Add(info.get()), collection);
}

// Fills an object that its parent already owns; there is no put for the window as a whole, so the
// values are set in place.
void fillWindowCoordinates(IWindowCoordinates* window, const SorWindowCoordinates& coordinates)
{
    write(window, &IWindowCoordinates::put_XCoordinate, coordinates.XCoordinate);
    write(window, &IWindowCoordinates::put_X2Coordinate, coordinates.X2Coordinate);
    write(window, &IWindowCoordinates::put_YCoordinate, coordinates.YCoordinate);
    write(window, &IWindowCoordinates::put_Y2Coordinate, coordinates.Y2Coordinate);
}

ComPtr<IFixedParameters> makeFixedParameters(const CFixedParametersBlockObj& block)
{
    auto object = object_calls::Create<IFixedParameters>(CLSID_FixedParameters);
    auto* o = object.get();
    write(o, &IFixedParameters::put_DateTime, block.DateTime);
    writeText(o, &IFixedParameters::put_UnitsOfDistance, block.UnitsOfDistance);
    write(o, &IFixedParameters::put_ActualWavelength, block.ActualWavelength);
    write(o, &IFixedParameters::put_AcquisitionOffset, block.AcquisitionOffset);
    write(o, &IFixedParameters::put_AcquisitionOffsetDistance, block.AcquisitionOffsetDistance);
    // Taken from the block as stored, not counted from the entries added below; fixedBlock
    // likewise reads the two separately.
    write(o, &IFixedParameters::put_TotalNumberOfPulseWidthsUsed, block.TotalNumberOfPulseWidthsUsed);
    // No put follows for the collection, so adding the entries works only because the getter hands
    // out the object's own collection and not a copy.
    auto pulseWidths = readObject(o, &IFixedParameters::get_PulseWidthInfoCollection);
    for (const auto& entry : block.PulseWidthInfoCollection)
        addPulseWidth(pulseWidths.get(), entry);
    write(o, &IFixedParameters::put_GroupIndex, block.GroupIndex);
    write(o, &IFixedParameters::put_BackscatterCoefficient, block.BackscatterCoefficient);
    write(o, &IFixedParameters::put_NumberOfAverages, block.NumberOfAverages);
    write(o, &IFixedParameters::put_AveragingTime, block.AveragingTime);
    write(o, &IFixedParameters::put_AcquisitionRange, block.AcquisitionRange);
    write(o, &IFixedParameters::put_AcquisitionRangeDistance, block.AcquisitionRangeDistance);
    write(o, &IFixedParameters::put_FrontPanelOffset, block.FrontPanelOffset);
    write(o, &IFixedParameters::put_NoiseFloorLevel, block.NoiseFloorLevel);
    write(o, &IFixedParameters::put_NoiseFloorScaleFactor, block.NoiseFloorScaleFactor);
    write(o, &IFixedParameters::put_PowerOffsetFirstPoint, block.PowerOffsetFirstPoint);
    write(o, &IFixedParameters::put_LossThreshold, block.LossThreshold);
    write(o, &IFixedParameters::put_ReflectanceThreshold, block.ReflectanceThreshold);
    write(o, &IFixedParameters::put_EndOfFiberThreshold, block.EndOfFiberThreshold);
    writeText(o, &IFixedParameters::put_TraceType, block.TraceType);
    // The temporary returned by readObject keeps the window object alive until the call has
    // finished.
    fillWindowCoordinates(readObject(o, &IFixedParameters::get_WindowCoordinates).get(), block.WindowCoordinates);
    return object;
}

// Sets the properties of one event and adds it to the collection last, once all of them have
// succeeded. keyEventRecord reads the same properties back.
void addKeyEvent(IKeyEvents* events, const SorKeyEvent& event)
{
    auto object = object_calls::Create<IKeyEvent>(CLSID_KeyEvent);
    auto* o = object.get();
    write(o, &IKeyEvent::put_Number, event.Number);
    write(o, &IKeyEvent::put_PropagationTime, event.PropagationTime);
    write(o, &IKeyEvent::put_AttenuationCoefficient, event.AttenuationCoefficient);
    write(o, &IKeyEvent::put_Loss, event.Loss);
    write(o, &IKeyEvent::put_Reflectance, event.Reflectance);
    // Code and LossMeasurementTechnique take the low-byte conversion, while the comment below
    // takes the ANSI one; keyEventRecord makes the same split.
    writeLowBytes(o, &IKeyEvent::put_Code, event.Code);
    writeLowBytes(o, &IKeyEvent::put_LossMeasurementTechnique, event.LossMeasurementTechnique);
    // The markers form an indexed property, set one element at a time. The index is a SHORT
    // because the interface method takes one, and the bound comes from the record's own array.
    for (SHORT i = 0; i < static_cast<SHORT>(event.MarkerLocation.size()); ++i)
        throwIfFailed(o->put_MarkerLocation(i, event.MarkerLocation[static_cast<std::size_t>(i)]), o);
    writeText(o, &IKeyEvent::put_Comment, event.Comment);
    throwIfFailed(events->Add(o), events);
}

// The IKeyEvents object is both the collection of events and the holder of the totals, so events
// are added straight to it, in block order.
ComPtr<IKeyEvents> makeKeyEvents(const CKeyEventsBlockObj& block)
{
    auto object = object_calls::Create<IKeyEvents>(CLSID_KeyEvents);
    auto* o = object.get();
    for (const auto& event : block.Events)
        addKeyEvent(o, event);
    write(o, &IKeyEvents::put_EndToEndLoss, block.EndToEndLoss);
    write(o, &IKeyEvents::put_StartMarkerPositionEndToEnd, block.StartMarkerPositionEndToEnd);
    write(o, &IKeyEvents::put_FinishMarkerPositionEndToEnd, block.FinishMarkerPositionEndToEnd);
    write(o, &IKeyEvents::put_OpticalReturnLoss, block.OpticalReturnLoss);
    write(o, &IKeyEvents::put_StartMarkerPositionOpticalReturnLoss, block.StartMarkerPositionOpticalReturnLoss);
    write(o, &IKeyEvents::put_FinishMarkerPositionOpticalReturnLoss, block.FinishMarkerPositionOpticalReturnLoss);
    return object;
}

void addScaleFactor(IScaleFactorCollection* collection, const SorScaleFactor& entry)
{
    auto object = object_calls::Create<IScaleFactor>(CLSID_ScaleFactor);
    write(object.get(), &IScaleFactor::put_ScaleFactor, entry.ScaleFactor);
    // The samples go over as an array of unsigned 16-bit elements, the type scaleFactorEntry asks
    // for on a save. The array belongs to this function, so put_Samples has to take a copy.
    SafeArrayValue samples(newArray(std::span<const std::uint16_t>(entry.Samples)));
    throwIfFailed(object->put_Samples(samples.get()), object.get());
    throwIfFailed(collection->Add(object.get()), collection);
}

ComPtr<IDataPoints> makeDataPoints(const CDataPointsBlockObj& block)
{
    auto object = object_calls::Create<IDataPoints>(CLSID_DataPoints);
    // The count is a LONG in the interface. A total above 2147483647 is refused here, before any
    // samples are copied, because the cast would otherwise change its value.
    const auto total = block.NumberOfDataPoints();
    if (total > std::numeric_limits<LONG>::max())
        throw ComError(E_INVALIDARG);
    write(object.get(), &IDataPoints::put_NumberOfDataPoints, static_cast<LONG>(total));
    // As with the pulse widths, entries go into the collection the object already owns, since
    // nothing is put back afterwards.
    auto scaleFactors = readObject(object.get(), &IDataPoints::get_ScaleFactorCollection);
    for (const auto& entry : block.ScaleFactorCollection)
        addScaleFactor(scaleFactors.get(), entry);
    return object;
}

// The block's bytes are passed on uninterpreted, as an array of 8-bit elements, together with the
// block's type as a number.
ComPtr<ISpecialProprietary> makeSpecialProprietary(const CSpecialProprietaryBlockObj& block)
{
    auto object = object_calls::Create<ISpecialProprietary>(CLSID_SpecialProprietary);
    write(object.get(), &ISpecialProprietary::put_ProprietaryBlockType, static_cast<LONG>(block.ProprietaryBlockType));
    SafeArrayValue bytes(newArray(std::span<const std::uint8_t>(block.ProprietaryBlock)));
    throwIfFailed(object->put_ProprietaryBlock(bytes.get()), object.get());
    return object;
}

// ---------------------------------------------------------------- save

CGeneralParametersBlockObj generalBlock(IGeneralParameters* o)
{
    CGeneralParametersBlockObj block;
    block.LanguageCode = readText(o, &IGeneralParameters::get_LanguageCode);
    block.CableID = readText(o, &IGeneralParameters::get_CableID);
    block.FiberID = readText(o, &IGeneralParameters::get_FiberID);
    block.FiberType = read(o, &IGeneralParameters::get_FiberType);
    block.NominalWavelength = read(o, &IGeneralParameters::get_NominalWavelength);
    block.OriginatingLocation = readText(o, &IGeneralParameters::get_OriginatingLocation);
    block.TerminatingLocation = readText(o, &IGeneralParameters::get_TerminatingLocation);
    block.CableCode = readText(o, &IGeneralParameters::get_CableCode);
    block.CurrentDataFlag = readText(o, &IGeneralParameters::get_CurrentDataFlag);
    block.UserOffset = read(o, &IGeneralParameters::get_UserOffset);
    block.UserOffsetDistance = read(o, &IGeneralParameters::get_UserOffsetDistance);
    block.Operator = readText(o, &IGeneralParameters::get_Operator);
    block.Comment = readText(o, &IGeneralParameters::get_Comment);
    return block;
}

CSuppliersParametersBlockObj suppliersBlock(ISuppliersParameters* o)
{
    CSuppliersParametersBlockObj block;
    block.Name = readText(o, &ISuppliersParameters::get_Name);
    block.DUVEMainFrameID = readText(o, &ISuppliersParameters::get_DUVEMainFrameID);
    block.DUVEMainFrameSerialNumber = readText(o, &ISuppliersParameters::get_DUVEMainFrameSerialNumber);
    block.OpticalModuleID = readText(o, &ISuppliersParameters::get_OpticalModuleID);
    block.OpticalModuleSerialNumber = readText(o, &ISuppliersParameters::get_OpticalModuleSerialNumber);
    block.SoftwareRevision = readText(o, &ISuppliersParameters::get_SoftwareRevision);
    block.Other = readText(o, &ISuppliersParameters::get_Other);
    return block;
}

// The braced list fills SorPulseWidthInfo by position, so the order here must follow the order of
// its members. Braces also make the compiler reject a getter type that would narrow.
SorPulseWidthInfo pulseWidthEntry(IPulseWidthInfo* o)
{
    return { read(o, &IPulseWidthInfo::get_Time), read(o, &IPulseWidthInfo::get_DataSpacing),
        read(o, &IPulseWidthInfo::get_NumberOfDataPoints) };
}

SorWindowCoordinates windowCoordinates(IWindowCoordinates* o)
{
    SorWindowCoordinates coordinates;
    coordinates.XCoordinate = read(o, &IWindowCoordinates::get_XCoordinate);
    coordinates.X2Coordinate = read(o, &IWindowCoordinates::get_X2Coordinate);
    coordinates.YCoordinate = read(o, &IWindowCoordinates::get_YCoordinate);
    coordinates.Y2Coordinate = read(o, &IWindowCoordinates::get_Y2Coordinate);
    return coordinates;
}

// Reads back what makeFixedParameters sets. A client's object that returns a null pulse width
// collection or window makes the save fail with E_POINTER; it is not treated as empty.
CFixedParametersBlockObj fixedBlock(IFixedParameters* o)
{
    CFixedParametersBlockObj block;
    block.DateTime = read(o, &IFixedParameters::get_DateTime);
    block.UnitsOfDistance = readText(o, &IFixedParameters::get_UnitsOfDistance);
    block.ActualWavelength = read(o, &IFixedParameters::get_ActualWavelength);
    block.AcquisitionOffset = read(o, &IFixedParameters::get_AcquisitionOffset);
    block.AcquisitionOffsetDistance = read(o, &IFixedParameters::get_AcquisitionOffsetDistance);
    block.TotalNumberOfPulseWidthsUsed = read(o, &IFixedParameters::get_TotalNumberOfPulseWidthsUsed);
    auto pulseWidths = readObject(o, &IFixedParameters::get_PulseWidthInfoCollection);
    // Entries keep the order of the collection. An empty collection leaves the block's list empty
    // and is no error.
    forEachItem(pulseWidths.get(), &IPulseWidthInfoCollection::get_Item,
        [&](IPulseWidthInfo* info) { block.PulseWidthInfoCollection.push_back(pulseWidthEntry(info)); });
    block.GroupIndex = read(o, &IFixedParameters::get_GroupIndex);
    block.BackscatterCoefficient = read(o, &IFixedParameters::get_BackscatterCoefficient);
    block.NumberOfAverages = read(o, &IFixedParameters::get_NumberOfAverages);
    block.AveragingTime = read(o, &IFixedParameters::get_AveragingTime);
    block.AcquisitionRange = read(o, &IFixedParameters::get_AcquisitionRange);
    block.AcquisitionRangeDistance = read(o, &IFixedParameters::get_AcquisitionRangeDistance);
    block.FrontPanelOffset = read(o, &IFixedParameters::get_FrontPanelOffset);
    block.NoiseFloorLevel = read(o, &IFixedParameters::get_NoiseFloorLevel);
    block.NoiseFloorScaleFactor = read(o, &IFixedParameters::get_NoiseFloorScaleFactor);
    block.PowerOffsetFirstPoint = read(o, &IFixedParameters::get_PowerOffsetFirstPoint);
    block.LossThreshold = read(o, &IFixedParameters::get_LossThreshold);
    block.ReflectanceThreshold = read(o, &IFixedParameters::get_ReflectanceThreshold);
    block.EndOfFiberThreshold = read(o, &IFixedParameters::get_EndOfFiberThreshold);
    block.TraceType = readText(o, &IFixedParameters::get_TraceType);
    block.WindowCoordinates = windowCoordinates(readObject(o, &IFixedParameters::get_WindowCoordinates).get());
    return block;
}

// The record is a plain copy, so it stays valid after forEachItem releases the event.
SorKeyEvent keyEventRecord(IKeyEvent* o)
{
    SorKeyEvent event;
    event.Number = read(o, &IKeyEvent::get_Number);
    event.PropagationTime = read(o, &IKeyEvent::get_PropagationTime);
    event.AttenuationCoefficient = read(o, &IKeyEvent::get_AttenuationCoefficient);
    event.Loss = read(o, &IKeyEvent::get_Loss);
    event.Reflectance = read(o, &IKeyEvent::get_Reflectance);
    // A null code reads as an empty one, which the record writes as zero bytes.
    event.Code = readLowBytes(o, &IKeyEvent::get_Code);
    event.LossMeasurementTechnique = readLowBytes(o, &IKeyEvent::get_LossMeasurementTechnique);
    // Each marker is read straight into its array element, so the element type must be exactly the
    // one the getter writes.
    for (SHORT i = 0; i < static_cast<SHORT>(event.MarkerLocation.size()); ++i)
        throwIfFailed(o->get_MarkerLocation(i, &event.MarkerLocation[static_cast<std::size_t>(i)]), o);
    event.Comment = readText(o, &IKeyEvent::get_Comment);
    return event;
}

CKeyEventsBlockObj keyEventsBlock(IKeyEvents* o)
{
    CKeyEventsBlockObj block;
    // The object is its own collection here, so it is walked directly and no sub-object is fetched
    // first.
    forEachItem(o, &IKeyEvents::get_Item, [&](IKeyEvent* event) { block.Events.push_back(keyEventRecord(event)); });
    block.EndToEndLoss = read(o, &IKeyEvents::get_EndToEndLoss);
    block.StartMarkerPositionEndToEnd = read(o, &IKeyEvents::get_StartMarkerPositionEndToEnd);
    block.FinishMarkerPositionEndToEnd = read(o, &IKeyEvents::get_FinishMarkerPositionEndToEnd);
    block.OpticalReturnLoss = read(o, &IKeyEvents::get_OpticalReturnLoss);
    block.StartMarkerPositionOpticalReturnLoss = read(o, &IKeyEvents::get_StartMarkerPositionOpticalReturnLoss);
    block.FinishMarkerPositionOpticalReturnLoss = read(o, &IKeyEvents::get_FinishMarkerPositionOpticalReturnLoss);
    return block;
}

// Used on a save only. The code and the sheath marker units are read as low bytes and the comment
// as ANSI text.
SorLandmark landmarkRecord(ILandmark* o)
{
    SorLandmark mark;
    mark.Number = read(o, &ILandmark::get_Number);
    mark.Code = readLowBytes(o, &ILandmark::get_Code);
    mark.Location = read(o, &ILandmark::get_Location);
    mark.RelatedEventNumber = read(o, &ILandmark::get_RelatedEventNumber);
    mark.Longitude = read(o, &ILandmark::get_Longitude);
    mark.Latitude = read(o, &ILandmark::get_Latitude);
    mark.FiberCorrectionfactor = read(o, &ILandmark::get_FiberCorrectionfactor);
    mark.SheathMarkerEnteringLandmark = read(o, &ILandmark::get_SheathMarkerEnteringLandmark);
    mark.SheathMarkerLeavingLandmark = read(o, &ILandmark::get_SheathMarkerLeavingLandmark);
    mark.UnitsofSheathMarkerLeavingLandmark = readLowBytes(o, &ILandmark::get_UnitsofSheathMarkerLeavingLandmark);
    mark.ModeFieldDiameterLeavingLandmark = read(o, &ILandmark::get_ModeFieldDiameterLeavingLandmark);
    mark.Comment = readText(o, &ILandmark::get_Comment);
    return mark;
}

// An object without landmarks still gives a block, with an empty list, so the block is written.
// Leaving it out altogether takes a null object.
CLinkParametersBlockObj linkBlock(ILinkParameters* o)
{
    CLinkParametersBlockObj block;
    auto landmarks = readObject(o, &ILinkParameters::get_LandmarkCollection);
    forEachItem(landmarks.get(), &ILandmarkCollection::get_Item,
        [&](ILandmark* mark) { block.LandmarkCollection.push_back(landmarkRecord(mark)); });
    return block;
}

// An absent array is an empty run; an array of another element type is refused.
template <class T>
std::vector<T> arrayProperty(SAFEARRAY* array)
{
    if (!array)
        return {};
    auto values = arrayElements<T>(array);
    if (!values)
        throw ComError(E_INVALIDARG);
    // The move is needed: *values is not a local variable's name, so a plain return would copy the
    // whole run of elements.
    return std::move(*values);
}

SorScaleFactor scaleFactorEntry(IScaleFactor* o)
{
    SorScaleFactor entry;
    entry.ScaleFactor = read(o, &IScaleFactor::get_ScaleFactor);
    SafeArrayValue samples;
    throwIfFailed(o->get_Samples(samples.put()), o);
    // Stored as given, as a load gives them: scaling them on the way (by 1000/1024, truncated)
    // shrank every level of a file by 2.34 % on each load and save and clipped those above 64 dB.
    // The unit of the samples is the file's, 0.001 dB, and its client's to convert into.
    entry.Samples = arrayProperty<std::uint16_t>(samples.get());
    return entry;
}

// The object's NumberOfDataPoints property is not read. The block offers its count as a method,
// not as a field to fill, so a client's own figure has no effect on what is saved.
CDataPointsBlockObj dataPointsBlock(IDataPoints* o)
{
    CDataPointsBlockObj block;
    auto scaleFactors = readObject(o, &IDataPoints::get_ScaleFactorCollection);
    forEachItem(scaleFactors.get(), &IScaleFactorCollection::get_Item,
        [&](IScaleFactor* factor) { block.ScaleFactorCollection.push_back(scaleFactorEntry(factor)); });
    return block;
}

// The object's kind is not consulted: only the native block is ever written.
CSpecialProprietaryBlockObj proprietaryBlock(ISpecialProprietary* o)
{
    CSpecialProprietaryBlockObj block;
    block.ProprietaryBlockType = ReraNewProprietaryBlock01;
    // A null array from the object gives an empty block, which is still added and written.
    SafeArrayValue bytes;
    throwIfFailed(o->get_ProprietaryBlock(bytes.put()), o);
    block.ProprietaryBlock = arrayProperty<std::uint8_t>(bytes.get());
    return block;
}

// A null object leaves the optional empty, and SerialiseSorFile then leaves that block out of the
// file. The interface and block types are deduced from all three arguments, so pairing a builder
// with the wrong object or slot does not compile.
template <class I, class Block>
void buildIfHeld(const ComPtr<I>& object, std::optional<Block>& block, Block (*build)(I*))
{
    if (object)
        block = build(object.get());
}

} // namespace

// Members without a block stay null. The result is a local, so if one object fails the exception
// releases those already made and the caller gets none.
SorParameterObjects FillObjects(const CSorFile& file)
{
    SorParameterObjects objects;
    if (file.GeneralParameters)
        objects.GeneralParameters = makeGeneralParameters(*file.GeneralParameters);
    if (file.SuppliersParameters)
        objects.SuppliersParameters = makeSuppliersParameters(*file.SuppliersParameters);
    if (file.FixedParameters)
        objects.FixedParameters = makeFixedParameters(*file.FixedParameters);
    if (file.KeyEvents)
        objects.KeyEvents = makeKeyEvents(*file.KeyEvents);
    // Only the presence of the block is carried over: the object is created as it comes, and no
    // landmarks are copied into it.
    if (file.LinkParameters)
        objects.LinkParameters = object_calls::Create<ILinkParameters>(CLSID_LinkParameters);
    if (file.DataPoints)
        objects.DataPoints = makeDataPoints(*file.DataPoints);
    // There is one object for proprietary data, so of several blocks only the first in Map order
    // is passed on.
    if (!file.proprietaryBlocks.empty())
        objects.SpecialProprietary = makeSpecialProprietary(file.proprietaryBlocks.front());
    return objects;
}

// Fills only the blocks. The revision stays at its default and the Map stays empty, since
// SerialiseSorFile takes the revision as an argument and works out the Map itself.
CSorFile BuildBlocks(const SorParameterObjects& objects)
{
    CSorFile file;
    buildIfHeld(objects.GeneralParameters, file.GeneralParameters, generalBlock);
    buildIfHeld(objects.SuppliersParameters, file.SuppliersParameters, suppliersBlock);
    buildIfHeld(objects.FixedParameters, file.FixedParameters, fixedBlock);
    buildIfHeld(objects.KeyEvents, file.KeyEvents, keyEventsBlock);
    buildIfHeld(objects.LinkParameters, file.LinkParameters, linkBlock);
    buildIfHeld(objects.DataPoints, file.DataPoints, dataPointsBlock);
    // At most one proprietary block is added, and it does not go through buildIfHeld because its
    // destination is a vector and not an optional.
    if (objects.SpecialProprietary)
        file.proprietaryBlocks.push_back(proprietaryBlock(objects.SpecialProprietary.get()));
    return file;
}
