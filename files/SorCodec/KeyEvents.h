/*
 * Combines a list of key events with the summary figures of the whole trace. Add, Clear, get_Count
 * and get_Item work on the list, whereas the summary properties read and write plain fields. The
 * two halves are not linked: adding an event does not recompute a loss or move a marker, so
 * whoever fills the object sets both.
 */
#pragma once

#include "files/SorCodec/SorCodec.h"
#include "files/SorCodec/SorItemList.h"
#include "files/SorCodec/SorObject.h"

// The key events of a trace ("KeyEvents"): the events themselves and the end-to-end summary.
class CKeyEvents : public SorObject<CKeyEvents, IKeyEvents> {
public:
    static constexpr CLSID kClsid = CLSID_KeyEvents;

    HRESULT get_NumberOfKeyEvents(SHORT* pVal) override
    {
        // The number comes from the list itself, so there is no stored count to keep in step and
        // no put for it. get_Count gives the same number as a LONG.
        return getValue(static_cast<SHORT>(m_events.count()), pVal);
    }
    HRESULT get_EndToEndLoss(LONG* pVal) override { return getValue(m_endToEndLoss, pVal); }
    HRESULT put_EndToEndLoss(LONG newVal) override { return putValue(m_endToEndLoss, newVal); }
    HRESULT get_StartMarkerPositionEndToEnd(LONG* pVal) override { return getValue(m_startEndToEnd, pVal); }
    HRESULT put_StartMarkerPositionEndToEnd(LONG newVal) override { return putValue(m_startEndToEnd, newVal); }
    HRESULT get_FinishMarkerPositionEndToEnd(LONG* pVal) override { return getValue(m_finishEndToEnd, pVal); }
    HRESULT put_FinishMarkerPositionEndToEnd(LONG newVal) override { return putValue(m_finishEndToEnd, newVal); }
    HRESULT get_OpticalReturnLoss(USHORT* pVal) override { return getValue(m_opticalReturnLoss, pVal); }
    HRESULT put_OpticalReturnLoss(USHORT newVal) override { return putValue(m_opticalReturnLoss, newVal); }
    HRESULT get_StartMarkerPositionOpticalReturnLoss(LONG* pVal) override { return getValue(m_startReturnLoss, pVal); }
    HRESULT put_StartMarkerPositionOpticalReturnLoss(LONG newVal) override { return putValue(m_startReturnLoss, newVal); }
    HRESULT get_FinishMarkerPositionOpticalReturnLoss(LONG* pVal) override { return getValue(m_finishReturnLoss, pVal); }
    HRESULT put_FinishMarkerPositionOpticalReturnLoss(LONG newVal) override { return putValue(m_finishReturnLoss, newVal); }
    HRESULT Add(IKeyEvent* Event) override
    {
        return frame([&] { m_events.add(Event); });
    }
    HRESULT Clear() override
    {
        // Only the events go; the losses and marker positions keep their values.
        return frame([&] { m_events.clear(); });
    }
    HRESULT get_Count(LONG* pVal) override { return getValue(m_events.count(), pVal); }
    HRESULT get_Item(LONG Index, IKeyEvent** pVal) override
    {
        // Which indexes are accepted is decided by the list, not here.
        return frame([&] { m_events.item(Index, pVal); });
    }

private:
    SorItemList<IKeyEvent> m_events;
    // A value of 12345 stands for 12.345 dB.
    LONG m_endToEndLoss = 0; // thousandths of a dB
    LONG m_startEndToEnd = 0;
    LONG m_finishEndToEnd = 0;
    // Unsigned, which extends the range to 65.535 dB; 40 dB is 40000 and would not fit a SHORT.
    USHORT m_opticalReturnLoss = 0; // thousandths of a dB
    // This marker pair belongs to the return loss and is separate from the end-to-end pair above,
    // so the two spans may differ.
    LONG m_startReturnLoss = 0;
    LONG m_finishReturnLoss = 0;
};
