#pragma once
// The main view of the bidirectional mode: the same sheet, its graph page with the bidirectional
// data view.

#include "app/Duve/mainwin/CMainView.h"

class CMainViewBidir : public CMainView {
    DECLARE_DYNCREATE(CMainViewBidir)

public:
    CMainViewBidir() { GetGraphPage().SetBidirectional(true); }
};
