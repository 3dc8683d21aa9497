#pragma once
// The DUVE report of the compressed page style: the sections of the normal report, the graph
// block half as tall, as its page is half as wide.

#include "print/qvtpr16/CSheetPress.h"

namespace qvtp {

class CSheetPressComp : public CSheetPress {
public:
    using CSheetPress::CSheetPress;

protected:
    void AdjustGraphSize(int& block, int& plot) override
    {
        block /= 2;
        plot /= 2;
    }
};

} // namespace qvtp
