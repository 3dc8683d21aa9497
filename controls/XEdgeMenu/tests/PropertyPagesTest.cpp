/*
 * Drives the General and Tabs pages the way a user would, by setting texts and clicking buttons in
 * a property frame, then compares the page, the tab collection and the menu's own windows. Each
 * test places a menu and prepares it first, then calls openPages, since the pages read their
 * values when they are given the menu. The common dialog is replaced by a step that returns
 * m_answer, so no test waits for a user. Positions in the collection and on the page count from 1,
 * while the menu's tab windows count from 0.
 */
#include "controls/XEdgeMenu/tests/SideMenuFixture.h"

#include "controls/OuterControls/CCommonDialog.h"
#include "controls/XEdgeMenu/CTab.h"
#include "controls/XEdgeMenu/CTabs.h"
#include "controls/XEdgeMenu/GeneralPage.h"
#include "controls/XEdgeMenu/TabsPage.h"
#include "controls/testing/ControlTesting.h"
#include "platform/activex/CPropertyFrame.h"
#include "platform/com/Bstr.h"
#include "platform/com/VariantValue.h"
#include "platform/controls/DialogApi.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace xedgemenu;
using duve::testing::click;
using xedgemenu::testing::SideMenuTest;

// Reads at most 255 characters and returns them as UTF-8, so that results compare with plain
// literals.
std::string windowText(HWND window)
{
    WCHAR text[256] = {};
    ::GetWindowTextW(window, text, 256);
    return Bstr(std::u16string_view(text)).utf8();
}

// Setting an edit field's text notifies its parent as typing does, which is what marks the page
// changed.
void type(HWND field, const char16_t* text) { ::SetWindowTextW(field, text); }

// The menu's pages in a hidden property frame, and the file the common dialog answers with.
class SideMenuPages : public SideMenuTest {
protected:
    void SetUp() override
    {
        SideMenuTest::SetUp();
        ASSERT_TRUE(m_files.isValid());
        // The step captures this fixture, so TearDown must put the previous one back before the
        // fixture goes away. An empty m_answer stands for a cancelled dialog.
        m_previousStep = CCommonDialog::SetOpenStep([this](const CCommonDialog::OpenRequest& request) {
            m_dialogTitle = request.title;
            return m_answer;
        });
    }
    void TearDown() override
    {
        CCommonDialog::SetOpenStep(m_previousStep);
        // The frame goes before the base class destroys the parent window it was created on.
        m_frame.reset();
        SideMenuTest::TearDown();
    }

    // Asks the menu for its pages as a container would and opens them all on that one object. May
    // be called again within a test once m_frame has been reset.
    void openPages()
    {
        CAUUID pages;
        ASSERT_EQ(comQuery<ISpecifyPropertyPages>(m_menuObject.get())->GetPages(&pages), S_OK);
        m_pageIds.assign(pages.pElems, pages.pElems + pages.cElems);
        // GetPages allocates the array and leaves it to the caller, so the ids are copied out
        // before it is freed.
        CoTaskMemFree(pages.pElems);
        IUnknown* objects[] = {m_menuObject.get()};
        m_frame = std::make_unique<CPropertyFrame>();
        ASSERT_EQ(m_frame->Create(m_parent.m_hWnd, "Side Menu Properties", objects, m_pageIds, false), S_OK);
        // These casts depend on the page order, General then Tabs, and on the pages being made
        // from this program's own classes.
        m_general = static_cast<CGeneralPage*>(m_frame->GetPage(0));
        m_tabsPage = static_cast<CTabsPage*>(m_frame->GetPage(1));
    }
    // Writes a file for the dialog to answer with, either a 16 x 16 red bitmap or plain text under
    // a .bmp name, so that the second fails on its content and not on a missing file.
    std::u16string pictureFile(bool readable)
    {
        const QString path = m_files.filePath(readable ? "icon.bmp" : "broken.bmp");
        if (readable) {
            QImage image(16, 16, QImage::Format_RGB32);
            image.fill(Qt::red);
            image.save(path, "BMP");
        } else {
            QFile file(path);
            file.open(QIODevice::WriteOnly);
            file.write("not a picture");
        }
        return path.toStdU16String();
    }
    bool fieldEnabled(UINT id) const { return ::IsWindowEnabled(m_tabsPage->Field(id)) != FALSE; }
    // Counts in the menu's collection, independently of what the page shows.
    LONG count() const
    {
        LONG n = 0;
        tabs()->get_Count(&n);
        return n;
    }

    QTemporaryDir m_files;
    CCommonDialog::OpenStep m_previousStep;
    std::optional<std::u16string> m_answer;
    std::u16string m_dialogTitle;
    std::vector<CLSID> m_pageIds;
    std::unique_ptr<CPropertyFrame> m_frame;
    CGeneralPage* m_general = nullptr;
    CTabsPage* m_tabsPage = nullptr;
};

// Also guards the order that openPages relies on when it casts pages 0 and 1.
TEST_F(SideMenuPages, TheMenuListsGeneralTabsAndTheStandardFontPage)
{
    place();
    openPages();
    ASSERT_EQ(m_pageIds.size(), 3u);
    EXPECT_EQ(m_pageIds[0], CLSID_General);
    EXPECT_EQ(m_pageIds[1], CLSID_Tabs);
    EXPECT_EQ(m_pageIds[2], CLSID_StockFontPage);
    EXPECT_EQ(m_frame->GetPageCount(), 3);
}

TEST_F(SideMenuPages, GeneralShowsTheMenusSettings)
{
    auto menu = place();
    menu->put_TabSpacing(2.5f);
    menu->put_HelpVisible(VARIANT_FALSE);
    // Removes one icon and leaves the other, so the page has to show both a missing picture and
    // the built-in one.
    menu->putref_ExitIcon(nullptr);
    openPages();
    EXPECT_EQ(windowText(m_general->Field(CGeneralPage::kTabHeight)), "55");
    EXPECT_EQ(windowText(m_general->Field(CGeneralPage::kTabSpacing)), "2.5");
    EXPECT_EQ(windowText(m_general->Field(CGeneralPage::kHelpCaption)), "Help");
    EXPECT_EQ(windowText(m_general->Field(CGeneralPage::kExitCaption)), "Exit");
    EXPECT_EQ(::SendMessageW(m_general->Field(CGeneralPage::kHelpEnabled), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(::SendMessageW(m_general->Field(CGeneralPage::kHelpVisible), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_NE(m_general->HelpPicture(), nullptr);
    EXPECT_EQ(m_general->ExitPicture(), nullptr);
}

// Four valid fields and one bad one are applied together. The valid ones reach the menu and stay
// there although the apply as a whole fails; nothing is rolled back. After the height is
// corrected, a second apply succeeds.
TEST_F(SideMenuPages, GeneralAppliesFieldByFieldAndStopsAtATextThatIsNoNumber)
{
    auto menu = place();
    openPages();
    type(m_general->Field(CGeneralPage::kHelpCaption), u"Aide");
    type(m_general->Field(CGeneralPage::kExitCaption), u"Fin");
    type(m_general->Field(CGeneralPage::kTabSpacing), u"4");
    type(m_general->Field(CGeneralPage::kTabMargin), u"6");
    type(m_general->Field(CGeneralPage::kTabHeight), u"abc");
    ASSERT_TRUE(m_frame->IsApplyEnabled());
    EXPECT_TRUE(FAILED(m_frame->ApplyNow()));
    EXPECT_TRUE(m_frame->IsApplyEnabled()) << "the page keeps its changes";
    Bstr help, exit;
    menu->get_HelpCaption(help.put());
    menu->get_ExitCaption(exit.put());
    float spacing = 0, margin = 0, height = 0;
    menu->get_TabSpacing(&spacing);
    menu->get_TabMargin(&margin);
    menu->get_TabHeight(&height);
    EXPECT_EQ(help.utf8(), "Aide");
    EXPECT_EQ(exit.utf8(), "Fin");
    EXPECT_EQ(spacing, 4);
    EXPECT_EQ(margin, 6);
    EXPECT_EQ(height, 55) << "the field that failed";
    type(m_general->Field(CGeneralPage::kTabHeight), u"40");
    // The box starts checked, so one click turns Help off.
    click(m_general->Field(CGeneralPage::kHelpVisible));
    EXPECT_EQ(m_frame->ApplyNow(), S_OK);
    menu->get_TabHeight(&height);
    EXPECT_EQ(height, 40);
    VARIANT_BOOL helpVisible = VARIANT_TRUE;
    menu->get_HelpVisible(&helpVisible);
    EXPECT_EQ(helpVisible, VARIANT_FALSE);
}

// Filling a page's fields marks it changed; the Tabs page's arrows clear the mark.
TEST_F(SideMenuPages, PicturesAreChosenWithTheCommonDialogOrCleared)
{
    struct Case {
        const char* what;
        // No value means the dialog is cancelled; otherwise it tells whether the chosen file can
        // be read as a picture.
        std::optional<bool> readableFile;
        bool pictureChanged;
        bool pageChanged;
    };
    const Case cases[] = {
        {"the user cancels", std::nullopt, false, false},
        {"a picture file", true, true, true},
        {"a file that is no picture", false, false, true},
    };
    auto menu = place();
    addTabs(1);
    for (const auto& c : cases) {
        openPages();
        // With a single tab there is nowhere to move: the target 2 is above the count of 1. The
        // click still clears the changed mark left by filling the fields, so what follows measures
        // the picture button alone.
        click(m_tabsPage->Field(CTabsPage::kNext));
        ASSERT_EQ(m_tabsPage->IsPageDirty(), S_FALSE) << c.what;
        m_answer = c.readableFile ? std::optional(pictureFile(*c.readableFile)) : std::nullopt;
        IPictureDisp* before = m_tabsPage->TabPicture();
        click(m_tabsPage->Field(CTabsPage::kSelectPicture));
        EXPECT_EQ(m_dialogTitle, u"Select Picture") << c.what;
        EXPECT_EQ(m_tabsPage->TabPicture() != before, c.pictureChanged) << c.what;
        EXPECT_EQ(m_tabsPage->IsPageDirty() == S_OK, c.pageChanged) << c.what;
        // Closed without an apply, so a picture chosen in one case does not reach the tab and the
        // next case starts from the same state.
        m_frame.reset();
    }
    openPages();
    click(m_general->Field(CGeneralPage::kHelpClear));
    EXPECT_EQ(m_general->HelpPicture(), nullptr);
    ASSERT_EQ(m_frame->ApplyNow(), S_OK);
    ComPtr<IPictureDisp> helpIcon;
    menu->get_HelpIcon(helpIcon.put());
    EXPECT_FALSE(helpIcon) << "a cleared picture applies as none";
}

// Position 0 must leave the fields empty and disabled, the starting text "Tab" included, while Add
// Tab remains usable.
TEST_F(SideMenuPages, TabsOnAnEmptyListOffersOnlyAddTab)
{
    place();
    openPages();
    EXPECT_EQ(m_tabsPage->CurrentTab(), 0);
    EXPECT_EQ(windowText(m_tabsPage->IndexNumber()), "0");
    EXPECT_EQ(windowText(m_tabsPage->Field(CTabsPage::kCaption)), "");
    for (UINT id : {CTabsPage::kCaption, CTabsPage::kKey, CTabsPage::kEnabled, CTabsPage::kVisible,
             CTabsPage::kSelectPicture, CTabsPage::kClearPicture, CTabsPage::kPrevious, CTabsPage::kNext,
             CTabsPage::kRemoveTab})
        EXPECT_FALSE(fieldEnabled(id)) << "field " << id;
    for (HWND label : m_tabsPage->Labels())
        EXPECT_FALSE(::IsWindowEnabled(label));
    EXPECT_TRUE(fieldEnabled(CTabsPage::kAddTab));
}

TEST_F(SideMenuPages, AddTabAppendsATabTheMenuShowsAtOnce)
{
    place();
    addTabs(2);
    openPages();
    EXPECT_EQ(m_tabsPage->CurrentTab(), 1) << "raised from 0 to the first tab";
    click(m_tabsPage->Field(CTabsPage::kAddTab));
    EXPECT_EQ(count(), 3);
    EXPECT_EQ(m_tabsPage->CurrentTab(), 3);
    EXPECT_EQ(windowText(m_tabsPage->IndexNumber()), "3");
    EXPECT_EQ(windowText(m_tabsPage->Field(CTabsPage::kCaption)), "Tab");
    EXPECT_EQ(::SendMessageW(m_tabsPage->Field(CTabsPage::kVisible), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_TRUE(fieldEnabled(CTabsPage::kRemoveTab));
    // The page refreshes the menu itself, without an apply, so the third tab already has a window,
    // at index 2.
    ASSERT_EQ(m_menu->TabElementCount(), 3);
    EXPECT_EQ(caption(2), "Tab");
    EXPECT_TRUE(visible(m_menu->TabWindow(2)));
}

// Whatever position was removed, the page goes back to tab 1, or to 0 when nothing is left.
// Removing the second of three therefore shows "Tab 1" and not the tab that moved up into position
// 2.
TEST_F(SideMenuPages, RemoveShowsTheFirstTabOrNone)
{
    struct Case {
        const char* what;
        int tabs;
        int removeAt;
        LONG current;
        std::string shown;
    };
    const Case cases[] = {
        {"the only tab", 1, 1, 0, ""},
        {"the second of three", 3, 2, 1, "Tab 1"},
    };
    for (const auto& c : cases) {
        place();
        addTabs(c.tabs);
        openPages();
        // The page opens on tab 1, so removeAt - 1 clicks reach the wanted one: a single click for
        // position 2.
        for (int i = 1; i < c.removeAt; ++i)
            click(m_tabsPage->Field(CTabsPage::kNext));
        click(m_tabsPage->Field(CTabsPage::kRemoveTab));
        EXPECT_EQ(count(), c.tabs - 1) << c.what;
        EXPECT_EQ(m_tabsPage->CurrentTab(), c.current) << c.what;
        EXPECT_EQ(windowText(m_tabsPage->Field(CTabsPage::kCaption)), c.shown) << c.what;
        EXPECT_EQ(fieldEnabled(CTabsPage::kCaption), c.current > 0) << c.what;
        // The frame is released before the menu's window is destroyed, and the next case places a
        // new menu.
        m_frame.reset();
        ::DestroyWindow(m_window);
    }
}

TEST_F(SideMenuPages, MovingToAnotherTabDropsEditsNotApplied)
{
    place();
    addTabs(2);
    openPages();
    type(m_tabsPage->Field(CTabsPage::kCaption), u"Edited");
    EXPECT_EQ(m_tabsPage->IsPageDirty(), S_OK);
    click(m_tabsPage->Field(CTabsPage::kNext));
    EXPECT_EQ(windowText(m_tabsPage->Field(CTabsPage::kCaption)), "Tab 2");
    EXPECT_EQ(m_tabsPage->IsPageDirty(), S_FALSE) << "Apply has nothing of this page to apply";
    // The target 3 is above the count of 2, so the position stays.
    click(m_tabsPage->Field(CTabsPage::kNext));
    EXPECT_EQ(m_tabsPage->CurrentTab(), 2) << "no tab beyond the last";
    click(m_tabsPage->Field(CTabsPage::kPrevious));
    EXPECT_EQ(windowText(m_tabsPage->Field(CTabsPage::kCaption)), "Tab 1") << "the edit was never applied";
}

// Edits the second tab, then checks its item in the collection and afterwards the menu's tab
// window, which changes through the refresh at the end of the apply.
TEST_F(SideMenuPages, ApplySetsTheShownItemAndRefreshesTheMenu)
{
    place();
    addTabs(2);
    openPages();
    click(m_tabsPage->Field(CTabsPage::kNext));
    type(m_tabsPage->Field(CTabsPage::kCaption), u"Scope");
    type(m_tabsPage->Field(CTabsPage::kKey), u"scope");
    // Added tabs start enabled, so this click disables the tab.
    click(m_tabsPage->Field(CTabsPage::kEnabled));
    m_answer = pictureFile(true);
    click(m_tabsPage->Field(CTabsPage::kSelectPicture));
    ASSERT_EQ(m_frame->ApplyNow(), S_OK);
    Bstr text;
    tabs()->get_TabItemCaption(2, text.put());
    EXPECT_EQ(text.utf8(), "Scope");
    VARIANT_BOOL itemEnabled = VARIANT_TRUE;
    tabs()->get_TabItemEnabled(2, &itemEnabled);
    EXPECT_EQ(itemEnabled, VARIANT_FALSE);
    ComPtr<IPictureDisp> icon;
    tabs()->get_TabItemIcon(2, icon.put());
    EXPECT_TRUE(icon);
    // Window index 1 belongs to collection position 2.
    EXPECT_EQ(caption(1), "Scope") << "the menu refreshed";
    EXPECT_FALSE(enabled(1));
}

// The page still stands at position 2 when the collection is emptied from outside. Fetching that
// item fails, so the apply reports an error before it has put a value.
TEST_F(SideMenuPages, ATabRemovedBehindThePageFailsItsApply)
{
    place();
    addTabs(2);
    openPages();
    click(m_tabsPage->Field(CTabsPage::kNext));
    type(m_tabsPage->Field(CTabsPage::kCaption), u"Late");
    tabs()->Clear();
    EXPECT_TRUE(FAILED(m_frame->ApplyNow()));
}

} // namespace
