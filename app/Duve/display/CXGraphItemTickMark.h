#pragma once
// An event tick mark: a short numbered segment on a trace at an event's sample.

#include "app/Duve/display/CXGraphItemPointer.h"
#include "platform/framework/CString.h"

class CXGraphItemTickMark : public CXGraphItemPointer {
public:
    CXGraphItemTickMark() { m_nLength = 30; }

    BOOL HitTest(const POINT* point) override;
    void SetPosition(POINT* point) override { m_ptPos = *point; }
    void Draw(CDC* dc) override;

    // Asks the graph window to place the tick at its trace's sample.
    void RequestPosition() { notify(kItemWantsPosition); }
    void SetTrace(int trace) { m_nTrace = trace; }
    int GetTrace() const { return m_nTrace; }
    void SetSample(int sample) { m_nSample = sample; }
    int GetSample() const { return m_nSample; }
    void SetLabel(const CString& label) { m_strLabel = label; }
    const CString& GetLabel() const { return m_strLabel; }
    void SetStyle(int style) { m_nStyle = style; }
    int GetStyle() const { return m_nStyle; }
    void SetFillColor(COLORREF color) { m_crFill = color; }
    void SetOffset(int offset) { m_nOffset = offset; }
    void SetLabelSide(int side) { m_nLabelSide = side; }
    // Half the tick's height on this context: screens scale by their height over 640 rows.
    int HalfHeight(HDC dc) const;
    // The label's rectangle on this context, moved `drop` pixels down from its place under the
    // tick; AboveDrop is the drop that puts it above the tick instead.
    RECT LabelRectAt(HDC dc, int drop) const;
    int AboveDrop(HDC dc) const;
    void SetLabelDrop(int drop) { m_nLabelDrop = drop; }
    // Where the label was drawn last; empty before that or without a label.
    const RECT& GetLabelRect() const { return m_rcLabel; }

private:
    void drawArrow(HDC dc, POINT at, int length) const;
    // The ends of the drawn segment, the offset included.
    int segmentTop(int half) const;
    int segmentBottom(int half) const;
    SIZE labelSize(HDC dc) const;

    int m_nTrace = 0;
    int m_nSample = 0;
    CString m_strLabel;
    int m_nStyle = 0;
    COLORREF m_crFill = RGB(255, 0, 0);
    int m_nGap = 10;
    int m_nOffset = 0;
    int m_nLabelSide = 2;
    int m_nLabelDrop = 0;
    RECT m_rcLabel{0, 0, 0, 0};
};
