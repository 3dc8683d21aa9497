/*
 * Stores the acquisition settings as plain fields behind pairs of COM getters and setters. Each
 * pair goes through the shared helpers getValue and putValue, or getText and putText for strings,
 * and touches just its own field, so no setter updates a related value. The two sub-objects are
 * the exception: finalConstruct creates them, and clients can fetch but not replace them.
 */
#pragma once

#include "files/SorCodec/SorCodec.h"
#include "files/SorCodec/SorObject.h"

// The fixed parameters of an acquisition ("FxdParams"). It owns its pulse-width collection and
// window coordinates, created with it by their classes.
class CFixedParameters : public SorObject<CFixedParameters, IFixedParameters> {
public:
    static constexpr CLSID kClsid = CLSID_FixedParameters;

    // Has to succeed before the object is used, since the getters of the two sub-objects hand out
    // what it created.
    HRESULT finalConstruct();

    // An unsigned 32-bit count of seconds, so it reaches into the year 2106 and cannot express a
    // time before 1970.
    HRESULT get_DateTime(ULONG* pVal) override { return getValue(m_dateTime, pVal); }
    HRESULT put_DateTime(ULONG newVal) override { return putValue(m_dateTime, newVal); }
    HRESULT get_UnitsOfDistance(BSTR* pVal) override { return getText(m_unitsOfDistance, pVal); }
    HRESULT put_UnitsOfDistance(BSTR newVal) override { return putText(m_unitsOfDistance, newVal); }
    // Clients see the stored unit, not nanometres: 1550 nm is passed as 15500. A SHORT ends at
    // 32767, which is 3276.7 nm.
    HRESULT get_ActualWavelength(SHORT* pVal) override { return getValue(m_actualWavelength, pVal); }
    HRESULT put_ActualWavelength(SHORT newVal) override { return putValue(m_actualWavelength, newVal); }
    HRESULT get_AcquisitionOffset(LONG* pVal) override { return getValue(m_acquisitionOffset, pVal); }
    HRESULT put_AcquisitionOffset(LONG newVal) override { return putValue(m_acquisitionOffset, newVal); }
    HRESULT get_AcquisitionOffsetDistance(LONG* pVal) override { return getValue(m_acquisitionOffsetDistance, pVal); }
    HRESULT put_AcquisitionOffsetDistance(LONG newVal) override { return putValue(m_acquisitionOffsetDistance, newVal); }
    // Setting this neither adds nor removes entries in the pulse width collection, and changing
    // the collection does not alter this number.
    HRESULT get_TotalNumberOfPulseWidthsUsed(SHORT* pVal) override { return getValue(m_totalNumberOfPulseWidthsUsed, pVal); }
    HRESULT put_TotalNumberOfPulseWidthsUsed(SHORT newVal) override { return putValue(m_totalNumberOfPulseWidthsUsed, newVal); }
    HRESULT get_GroupIndex(LONG* pVal) override { return getValue(m_groupIndex, pVal); }
    HRESULT put_GroupIndex(LONG newVal) override { return putValue(m_groupIndex, newVal); }
    HRESULT get_BackscatterCoefficient(SHORT* pVal) override { return getValue(m_backscatterCoefficient, pVal); }
    HRESULT put_BackscatterCoefficient(SHORT newVal) override { return putValue(m_backscatterCoefficient, newVal); }
    HRESULT get_NumberOfAverages(LONG* pVal) override { return getValue(m_numberOfAverages, pVal); }
    HRESULT put_NumberOfAverages(LONG newVal) override { return putValue(m_numberOfAverages, newVal); }
    HRESULT get_AveragingTime(USHORT* pVal) override { return getValue(m_averagingTime, pVal); }
    HRESULT put_AveragingTime(USHORT newVal) override { return putValue(m_averagingTime, newVal); }
    HRESULT get_AcquisitionRange(LONG* pVal) override { return getValue(m_acquisitionRange, pVal); }
    HRESULT put_AcquisitionRange(LONG newVal) override { return putValue(m_acquisitionRange, newVal); }
    HRESULT get_AcquisitionRangeDistance(LONG* pVal) override { return getValue(m_acquisitionRangeDistance, pVal); }
    HRESULT put_AcquisitionRangeDistance(LONG newVal) override { return putValue(m_acquisitionRangeDistance, newVal); }
    HRESULT get_FrontPanelOffset(LONG* pVal) override { return getValue(m_frontPanelOffset, pVal); }
    HRESULT put_FrontPanelOffset(LONG newVal) override { return putValue(m_frontPanelOffset, newVal); }
    // Unsigned, unlike the scale factor after it. The difference matters when a type is changed:
    // 40000 fits a USHORT but would turn into -25536 in a SHORT.
    HRESULT get_NoiseFloorLevel(USHORT* pVal) override { return getValue(m_noiseFloorLevel, pVal); }
    HRESULT put_NoiseFloorLevel(USHORT newVal) override { return putValue(m_noiseFloorLevel, newVal); }
    HRESULT get_NoiseFloorScaleFactor(SHORT* pVal) override { return getValue(m_noiseFloorScaleFactor, pVal); }
    HRESULT put_NoiseFloorScaleFactor(SHORT newVal) override { return putValue(m_noiseFloorScaleFactor, newVal); }
    HRESULT get_PowerOffsetFirstPoint(USHORT* pVal) override { return getValue(m_powerOffsetFirstPoint, pVal); }
    HRESULT put_PowerOffsetFirstPoint(USHORT newVal) override { return putValue(m_powerOffsetFirstPoint, newVal); }
    HRESULT get_LossThreshold(USHORT* pVal) override { return getValue(m_lossThreshold, pVal); }
    HRESULT put_LossThreshold(USHORT newVal) override { return putValue(m_lossThreshold, newVal); }
    HRESULT get_ReflectanceThreshold(USHORT* pVal) override { return getValue(m_reflectanceThreshold, pVal); }
    HRESULT put_ReflectanceThreshold(USHORT newVal) override { return putValue(m_reflectanceThreshold, newVal); }
    HRESULT get_EndOfFiberThreshold(USHORT* pVal) override { return getValue(m_endOfFiberThreshold, pVal); }
    HRESULT put_EndOfFiberThreshold(USHORT newVal) override { return putValue(m_endOfFiberThreshold, newVal); }
    HRESULT get_TraceType(BSTR* pVal) override { return getText(m_traceType, pVal); }
    HRESULT put_TraceType(BSTR newVal) override { return putText(m_traceType, newVal); }
    // Returns the object's own collection, so changes a client makes through it belong to these
    // parameters.
    HRESULT get_PulseWidthInfoCollection(IPulseWidthInfoCollection** pVal) override { return getObject(m_pulseWidths, pVal); }
    HRESULT get_WindowCoordinates(IWindowCoordinates** pVal) override { return getObject(m_windowCoordinates, pVal); }

private:
    // All numeric fields start at zero, so a new object reads as midnight of 1 January 1970 until
    // a date is set.
    ULONG m_dateTime = 0; // seconds since 1970, UTC
    Bstr m_unitsOfDistance;
    SHORT m_actualWavelength = 0; // tenths of a nm
    // The offset and its distance are independent fields; setting one leaves the other as it was.
    // The same holds for the acquisition range and its distance below.
    LONG m_acquisitionOffset = 0;
    LONG m_acquisitionOffsetDistance = 0;
    // Kept apart from the collection: only a save relates the two.
    SHORT m_totalNumberOfPulseWidthsUsed = 0;
    LONG m_groupIndex = 0;
    SHORT m_backscatterCoefficient = 0;
    LONG m_numberOfAverages = 0;
    USHORT m_averagingTime = 0;
    LONG m_acquisitionRange = 0;
    LONG m_acquisitionRangeDistance = 0;
    LONG m_frontPanelOffset = 0;
    // Kept exactly as set: this class never applies the scale factor to the level, so a reader
    // needs both values.
    USHORT m_noiseFloorLevel = 0;
    SHORT m_noiseFloorScaleFactor = 0;
    USHORT m_powerOffsetFirstPoint = 0;
    USHORT m_lossThreshold = 0;
    USHORT m_reflectanceThreshold = 0;
    USHORT m_endOfFiberThreshold = 0;
    Bstr m_traceType;
    // Both pointers are empty until finalConstruct has run, and the references are released with
    // this object.
    ComPtr<IPulseWidthInfoCollection> m_pulseWidths;
    ComPtr<IWindowCoordinates> m_windowCoordinates;
};
