#pragma once
// The gallery's lower band: the owner-drawn buttons (up, down, disabled, rounded, two sets,
// connectors), the big list, the grid and the custom sheet, each in its usual states.

#include "ruro/Ruro/CBigList.h"
#include "ruro/Ruro/CButtonConnector.h"
#include "ruro/Ruro/CButtonGraph2s.h"
#include "ruro/Ruro/CCustomSheet.h"
#include "ruro/Ruro/CGrid.h"

#include "platform/framework/CFont.h"
#include "platform/framework/MessageMap.h"

#include <array>
#include <vector>

class TouchPanel : public CWnd {
public:
    static constexpr int kWidth = 1150;
    static constexpr int kHeight = 390;
    // Shared with the screenshot test: the faces of the graphic buttons.
    static constexpr COLORREF kFaceUp = RGB(200, 220, 255);
    static constexpr COLORREF kFaceDown = RGB(90, 120, 200);
    static constexpr COLORREF kSetOneFace = RGB(120, 200, 120);

    bool create(CWnd* parent, CPoint origin);
    void OnPaint();

    DECLARE_MESSAGE_MAP()

private:
    void createButtons();
    void createLists();
    void createSheet();

    CFont m_font;
    std::array<CButtonGraph, 4> m_buttons;
    CButtonGraph2s m_twoSets;
    std::array<CButtonConnector, 3> m_connectors;
    CBigList m_bigList;
    CGrid m_grid;
    CCustomSheet m_sheet;
    std::array<CCustomPage, 3> m_pages;
    std::vector<WORD> m_pageTemplate;
};
