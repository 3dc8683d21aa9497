/*
 * A child window that holds its fonts, controls, pictures and status bar items as members, so they
 * live as long as the panel; the icon is owned through a unique_ptr. Members are destroyed in
 * reverse order of declaration, so the controls go before the two fonts and the knob items above
 * them. Keep that order when adding a control that uses a font.
 */
#pragma once
// The gallery's second column: the selection knob, arrow buttons, icon with caption, custom
// statics, window slider, resource pictures and the item-drawn status bar, each in its usual
// states, and the selection list.

#include "ruro/Ruro/CAdvSliderCtrl.h"
#include "ruro/Ruro/CCustomStatic.h"
#include "ruro/Ruro/CCustomStatusBar.h"
#include "ruro/Ruro/CDib.h"
#include "ruro/Ruro/CIconText.h"
#include "ruro/Ruro/CSelButton.h"
#include "ruro/Ruro/CSelList.h"
#include "ruro/Ruro/CStatusItemProgress.h"
#include "ruro/Ruro/CTransparentBitmap.h"
#include "ruro/Ruro/CTriangleButton.h"

#include "platform/framework/CFont.h"
#include "platform/framework/MessageMap.h"

#include <array>
#include <memory>

class PicturePanel : public CWnd {
public:
    static constexpr int kWidth = 500;
    static constexpr int kHeight = 500;
    static constexpr UINT kPictureId = 300;

    PicturePanel();
    ~PicturePanel() override;

    bool create(CWnd* parent, CPoint origin);
    void OnPaint();

    DECLARE_MESSAGE_MAP()

private:
    void createKnobs();
    void createArrows();
    void createStatics();
    void createStatusBar();
    void createSelection();
    void drawPictures(CDC* dc);

    CFont m_font;
    CFont m_smallFont;
    std::array<structSelButtonItem, 4> m_items{};
    std::array<structSelButtonItem, 4> m_disabledItems{};
    CSelButton m_knob;
    CSelButton m_disabledKnob;
    std::array<CTriangleButton, 6> m_arrows;
    std::unique_ptr<CIconText> m_icon;
    std::array<CCustomStatic, 4> m_statics;
    CAdvSliderCtrl m_slider;
    CSelList m_selection;
    CDib m_picture;
    CDib m_recoloured;
    CTransparentBitmap m_transparent;
    CCustomStatusBar m_bar{16};
    CStatusItemText m_ready{1, "Ready", 70, DT_LEFT | DT_VCENTER | DT_SINGLELINE};
    CStatusItemProgress m_gauge{2, 120, 100, RGB(0, 0, 160), 10};
    CStatusItemColorProgress m_level{3, 200, 100, 10, 4, 7};
    // The first number repeats the one given to the matching item above: 70 for m_ready, 120 for
    // m_gauge and 200 for m_level.
    CStatusItemList m_textList{70, 0};
    CStatusItemList m_gaugeList{120, 0};
    CStatusItemList m_levelList{200, 0};
    // These point at this object's own members; m_icon, a unique_ptr, already prevents a copy
    // whose pointers would lead back to the first panel.
    CStatusItemList* m_lists[3] = {&m_textList, &m_gaugeList, &m_levelList};
};
