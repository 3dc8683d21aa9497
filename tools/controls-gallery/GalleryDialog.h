#pragma once
// The gallery: one dialog with each control, picture and palette the programs' windows use,
// so that a person can judge how they look. The standard controls come from the template, the
// common controls are made through their wrappers.

#include "platform/framework/CAnimateCtrl.h"
#include "platform/framework/CBitmap.h"
#include "platform/framework/CButton.h"
#include "platform/framework/CComboBox.h"
#include "platform/framework/CDialog.h"
#include "platform/framework/CEdit.h"
#include "platform/framework/CImageList.h"
#include "platform/framework/CListBox.h"
#include "platform/framework/CListCtrl.h"
#include "platform/framework/CPalette.h"
#include "platform/framework/CProgressCtrl.h"
#include "platform/framework/CSliderCtrl.h"
#include "platform/framework/CSpinButtonCtrl.h"
#include "platform/framework/CStatic.h"
#include "platform/framework/CTabCtrl.h"
#include "platform/framework/CToolTipCtrl.h"
#include "platform/framework/CTreeCtrl.h"

#include <array>

class CGalleryDialog : public CDialog {
public:
    // Posted once the dialog is up: replays the input, then takes the screenshot.
    static constexpr UINT WM_TAKE_SCREENSHOT = WM_APP + 1;

    CGalleryDialog();

    BOOL OnInitDialog() override;
    // The gallery is a modeless dialog: closing it destroys it, which ends the program.
    void OnOK() override { DestroyWindow(); }
    void OnCancel() override { DestroyWindow(); }

protected:
    void OnPaint();
    void OnAcquire();
    void OnSummary();
    BOOL PreTranslateMessage(MSG* msg) override;
    LRESULT OnTakeScreenshot(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    CRect dialogRect(int left, int top, int width, int height);
    void attachStandardControls();
    void fillStandardControls();
    void makePictures();
    void makeCommonControls();
    void makeEventList(const CRect& pages);
    void makeLinkTree(const CRect& area);
    void makeToolTips();
    void paintPalette(CDC& dc);

    std::array<CStatic, 5> m_systemIcons;
    CButton m_acquireButton;
    CButton m_averaging;
    CButton m_metres;
    CEdit m_name;
    CEdit m_remarks;
    CComboBox m_wavelength;
    CListBox m_fibres;
    CBitmap m_acquire;
    CImageList m_events;
    CPalette m_palette;
    CSpinButtonCtrl m_pulsesSpin;
    CSliderCtrl m_level;
    CProgressCtrl m_progress;
    CTabCtrl m_pages;
    CListCtrl m_eventList;
    CTreeCtrl m_links;
    CAnimateCtrl m_busy;
    CToolTipCtrl m_tips;
};
