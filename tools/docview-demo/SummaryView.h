#pragma once
// The text beside the graph: span, cursor and loss to the cursor.

#include "platform/framework/CView.h"

class CSummaryView : public CView {
    DECLARE_DYNCREATE(CSummaryView)

public:
    void OnDraw(CDC* dc) override;
};
