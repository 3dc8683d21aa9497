#pragma once
// The bidirectional frame's side bar: Save, Print and Close follow the current pair.

#include "app/Duve/mainwin/CMainWinEnhancedToolBar.h"

class CMainWinBidirPages : public CMainWinEnhancedToolBar {
    DECLARE_DYNCREATE(CMainWinBidirPages)

public:
    void ApplyUserRights() override;
};
