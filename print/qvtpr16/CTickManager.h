#pragma once
// The event tick marks over a spectrum graph: it owns them, draws them with one red pen and tells
// its window which one a point hits.

#include "print/qvtpr16/CGraphItem.h"
#include "print/qvtpr16/CGraphItemTickMark.h"

#include "platform/framework/CPen.h"

#include <memory>
#include <string>
#include <vector>

namespace qvtp {

class CTickManager : public CGraphItem {
public:
    // Sent to the owner window with wParam kHitCode and the tick mark hit as lParam.
    static constexpr UINT kHitMessage = 1561;
    static constexpr WPARAM kHitCode = 8;

    CTickManager();
    void HitTest(POINT point) override;
    void Draw(CDC& dc) override;
    CGraphItemTickMark* AddTickMark(int kind, const std::string& label, POINT position, int identifier, int value, int placement);
    CGraphItemTickMark* FindTickMark(int identifier, int kind) const;
    CGraphItemTickMark* GetTickMarkAt(int index, int kind) const;
    void RemoveAllTickMarks() { m_marks.clear(); }
    std::size_t Count() const { return m_marks.size(); }

private:
    std::vector<std::unique_ptr<CGraphItemTickMark>> m_marks;
    CPen m_pen;
};

} // namespace qvtp
