/*
 * Keeps four LONG coordinates behind IWindowCoordinates, each accessor passing its own field to
 * getValue or putValue. The values are not compared with one another, so X2 may be set below X.
 */
#pragma once

#include "files/SorCodec/SorCodec.h"
#include "files/SorCodec/SorObject.h"

// The display window the trace was last shown in.
class CWindowCoordinates : public SorObject<CWindowCoordinates, IWindowCoordinates> {
public:
    static constexpr CLSID kClsid = CLSID_WindowCoordinates;

    HRESULT get_XCoordinate(LONG* pVal) override { return getValue(m_x, pVal); }
    HRESULT put_XCoordinate(LONG newVal) override { return putValue(m_x, newVal); }
    HRESULT get_YCoordinate(LONG* pVal) override { return getValue(m_y, pVal); }
    HRESULT put_YCoordinate(LONG newVal) override { return putValue(m_y, newVal); }
    HRESULT get_X2Coordinate(LONG* pVal) override { return getValue(m_x2, pVal); }
    HRESULT put_X2Coordinate(LONG newVal) override { return putValue(m_x2, newVal); }
    HRESULT get_Y2Coordinate(LONG* pVal) override { return getValue(m_y2, pVal); }
    HRESULT put_Y2Coordinate(LONG newVal) override { return putValue(m_y2, newVal); }

private:
    // The initializers matter: a LONG member without one would hold an indeterminate value until
    // its setter ran.
    LONG m_x = 0;
    LONG m_y = 0;
    LONG m_x2 = 0;
    LONG m_y2 = 0;
};
