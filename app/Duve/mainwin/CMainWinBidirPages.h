#pragma once
// The bidirectional frame's side bar: Save, Print and Close follow the current pair.

#include "app/Duve/mainwin/CMainWinEnhancedToolBar.h"

class CMainWinBidirPages : public CMainWinEnhancedToolBar {
    DECLARE_DYNCREATE(CMainWinBidirPages)

public:
    // Side-bar indexes of the commands that need a pair with its event table.
    static constexpr int kSaveButton = 4;
    static constexpr int kCloseButton = 5;
    static constexpr int kPrintButton = 7;

    void ApplyUserRights() override;
};
