#pragma once
// The DUVE report of the compressed page style: the sections of the normal report, the graph
// block half as tall, as its page is half as wide.

#include "print/qvtpr16/CSheetPress.h"

namespace qvtp {

class CSheetPressComp : public CSheetPress {
public:
    using CSheetPress::CSheetPress;

protected:
    void AdjustGraphSize(int& labelFont, int& block) override { Halve(labelFont, block); }
    void AdjustGraphBox(int& first, int& second) override { Halve(first, second); }
    void BeginGraphFont(CL_GRAPHIC& graph) override;
    void EndGraphFont(CL_GRAPHIC& graph) override;
    void EnsureSpaceForGraph(int height) override;

private:
    static void Halve(int& a, int& b)
    {
        a /= 2;
        b /= 2;
    }

    int m_savedFontShift = 0;
};

} // namespace qvtp
