#pragma once
// The side menu's "General" page: the tabs' height, right margin and spacing, and the Help and
// Exit buttons' captions and pictures, the Help button's enabled state and visibility. It loads
// from and applies to the first selected menu, by member name.

#include "controls/XEdgeMenu/EdgeMenuModule.h"
#include "platform/activex/COlePropertyPage.h"
#include "platform/activex/CPictureBox.h"
#include "platform/activex/PageFields.h"

namespace xedgemenu {

class CGeneralPage : public COlePropertyPage, public CPictureBoxEvents, public EdgeMenuObject {
public:
    // Field ids; the Select and Clear buttons of the Help picture come first, the Exit ones after.
    enum Field : UINT {
        kTabHeight = 10,
        kTabMargin,
        kTabSpacing,
        kHelpCaption,
        kHelpPicture,
        kHelpSelect,
        kExitSelect,
        kHelpClear,
        kExitClear,
        kHelpEnabled,
        kHelpVisible,
        kExitCaption,
        kExitPicture,
    };

    CGeneralPage();

    HWND Field(UINT id) const { return ::GetDlgItem(m_pageWindow, static_cast<int>(id)); }
    IPictureDisp* HelpPicture() const { return m_helpPicture.GetPicture(); }
    IPictureDisp* ExitPicture() const { return m_exitPicture.GetPicture(); }

protected:
    void OnCreatePage() override;
    void OnSelectionChanged() override;
    HRESULT OnApplyChanges() override;
    bool OnPageMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void addButtonFrame(const page_fields::TwipsRect& frame, const char16_t* title, UINT caption, CPictureBox& picture, UINT pictureId,
        UINT select, UINT clear);
    void selectPicture(CPictureBox& box);
    void clearPicture(CPictureBox& box);

    HWND m_pageWindow = nullptr;
    CPictureBox m_helpPicture{*this};
    CPictureBox m_exitPicture{*this};
};

} // namespace xedgemenu
