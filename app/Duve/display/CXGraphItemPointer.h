#pragma once
// A pointer: a short vertical segment that rides on the current trace at its column.

#include "app/Duve/display/CXGraphItemMarker.h"

class CXGraphItemPointer : public CXGraphItemMarker {
public:
    void Draw(CDC* dc) override;
    void Track(POINT* point) override;
    void SetPosition(POINT* point) override;
    void Invalidate(CWnd* wnd, BOOL force) override;
    void SetLength(int length) { m_nLength = length; }
    int GetLength() const { return m_nLength; }

protected:
    int m_nLength = 120;
};
