/*
 * Visits one dialog value, a flag and the four edges of a rectangle, all 0 at first. The flag and
 * the edges are set by separate calls, and neither call changes what the other stores.
 */
#pragma once
// Where the trace-spacing dialog was last placed, in the main window's client coordinates.

#include "app/SetupModel/COTDRSerialize.h"

class CSrzTraceSpacing : public SetupRecord<CSrzTraceSpacing> {
public:
    static constexpr WORD kVersion = 2;

    CSrzTraceSpacing() : SetupRecord("File Header Trace Spacing Rera", kVersion) { }

    const char* RecordName() const override { return "CSrzTraceSpacing"; }
    void VisitFields(FieldVisitor& fields) override
    {
        fields.int32("dialogValue", m_dialogValue, 0);
        fields.flag32("positionStored", m_positionStored, 0);
        fields.int32("top", m_top, 0);
        fields.int32("bottom", m_bottom, 0);
        fields.int32("left", m_left, 0);
        fields.int32("right", m_right, 0);
    }

    // The navigator stores 0 whatever it is given.
    void ClearDialogValue(LONG) { m_dialogValue = 0; }
    LONG GetDialogValue() const { return m_dialogValue; }
    void SetPositionStored(BYTE stored) { m_positionStored = stored; }
    BYTE GetPositionStored() const { return m_positionStored; }
    // The order is top, bottom, left, right, not that of a Windows RECT: (10, 210, 40, 340) is 200
    // high and 300 wide.
    void SetPosition(LONG top, LONG bottom, LONG left, LONG right)
    {
        m_top = top;
        m_bottom = bottom;
        m_left = left;
        m_right = right;
    }

    LONG m_dialogValue = 0;
    BYTE m_positionStored = 0;
    LONG m_top = 0;
    LONG m_bottom = 0;
    LONG m_left = 0;
    LONG m_right = 0;
};
