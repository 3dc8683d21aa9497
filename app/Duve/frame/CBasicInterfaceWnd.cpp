/*
 * Builds the frame's bars in a fixed order: base window, creation of both bars, their
 * initialization, then the lookup of the two status panes. The derived frame supplies the bars
 * through virtual functions, and this layer deletes them. The pane lists found at creation are
 * kept for later use, and are null if the bar is not a CCustomStatusBar.
 */
#include "app/Duve/frame/CBasicInterfaceWnd.h"

#include "app/Duve/frame/CXQvtButtonBar.h"
#include "platform/framework/CStatusBar.h"
#include "ruro/Ruro/CBasicButton.h"
#include "ruro/Ruro/CCustomStatusBar.h"
#include "ruro/Ruro/CStatusItemList.h"
#include "ruro/Ruro/CStatusItemProgress.h"

#include <chrono>
#include <thread>

namespace {

// Single line at the bottom, no prefix processing; the second one centred.
constexpr UINT kBottomLineFormat = 2088;
constexpr UINT kCentredBottomLineFormat = 2089;

constexpr UINT kProgressSegments = 10;
// A COLORREF has blue in its high byte (0x00BBGGRR), so this is pure blue and takes the place of
// the gauge's green.
constexpr COLORREF kProgressColour = 0xFF0000;
constexpr UINT kProgressStyle = 5;

} // namespace

BEGIN_MESSAGE_MAP(CBasicInterfaceWnd, CBasicModuleWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

CBasicInterfaceWnd::CBasicInterfaceWnd()
    : m_statusText1(1, "", 0, kBottomLineFormat), m_statusText2(1, "", 0, kCentredBottomLineFormat),
      m_statusText3(0, "", 0, kBottomLineFormat)
{
    m_statusText3.SetCalcMethod(TRUE);
}

CBasicInterfaceWnd::~CBasicInterfaceWnd()
{
    // The destructor body runs before the members are destroyed, so the bars go while the status
    // items and fonts still exist.
    delete m_pStatusBar;
    delete m_pButtonBar;
}

int CBasicInterfaceWnd::OnCreate(LPCREATESTRUCT cs)
{
    if (CBasicModuleWnd::OnCreate(cs) == -1)
        return -1;
    // The base versions return TRUE without making a bar, so success does not imply a bar and both
    // pointers are tested below.
    if (!CreateStatusBar() || !CreateButtonBar())
        return -1;
    if (m_pButtonBar)
        InitButtonBar();
    if (m_pStatusBar) {
        InitStatusBar();
        // The lookup follows InitStatusBar so that panes set up there can be found.
        takeStatusPanes();
    }
    return 0;
}

void CBasicInterfaceWnd::takeStatusPanes()
{
    auto* bar = dynamic_cast<CCustomStatusBar*>(m_pStatusBar);
    m_nPane1Id = GetStatusPaneId1();
    m_pPane1 = bar ? bar->GetListFromPaneID(m_nPane1Id) : nullptr;
    m_nPane2Id = GetStatusPaneId2();
    m_pPane2 = bar ? bar->GetListFromPaneID(m_nPane2Id) : nullptr;
}

CStatusItemColorProgress* CBasicInterfaceWnd::CreateProgressItem(UINT maximum)
{
    // The item made before is destroyed here, so pointers to it from an earlier call become
    // invalid.
    m_pProgressItem = std::make_unique<CStatusItemColorProgress>(1, 0, maximum, kProgressSegments, 0, 0);
    m_pProgressItem->ChangeGreenColor(kProgressColour);
    m_pProgressItem->ChangeStyle(kProgressStyle);
    return m_pProgressItem.get();
}

void CBasicInterfaceWnd::ClearStatusPane1()
{
    if (!m_pPane1)
        return;
    m_pPane1->RemoveAll();
    if (auto* bar = dynamic_cast<CCustomStatusBar*>(m_pStatusBar))
        bar->DisplayList(m_nPane1Id);
}

void CBasicInterfaceWnd::AnimateButtonPress(CBasicButton* button)
{
    // Drawn at once (a button paints without the message loop), held for the press time.
    button->SetState(TRUE, TRUE);
    // The calling thread sleeps, 250 ms by default, and handles no messages meanwhile.
    std::this_thread::sleep_for(std::chrono::milliseconds(m_nButtonPressTime));
    button->ChangeState();
    // RDW_UPDATENOW paints the new face before the button is released.
    button->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    button->SetState(FALSE, TRUE);
}
