#include "controls/XDirTree/CReraFolderTree.h"
#include "controls/XDirTree/DriveNodes.h"
#include "controls/XDirTree/FolderTreeLayout.h"
#include "controls/XDirTree/XDirTreeDispids.h"

#include "controls/OuterControls/CNode.h"
#include "controls/OuterControls/CTreeView.h"
#include "controls/testing/ControlTesting.h"
#include "platform/activex/CControlHost.h"
#include "platform/com/Bstr.h"
#include "platform/com/VariantValue.h"
#include "platform/controls/ControlConstants.h"
#include "platform/dispatch/DispatchSink.h"
#include "platform/testing/BuiltServers.h"
#include "platform/testing/TestPaths.h"
#include "platform/uitesting/RealInput.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace xdirtree;
using duve::testing::pumpQueued;

struct CaptionCase {
    const char* name;
    char16_t letter;
    long type;
    std::u16string volume;
    std::u16string caption;
    int image;
};

void PrintTo(const CaptionCase& c, std::ostream* out) { *out << c.name; }

class DriveCaptions : public ::testing::TestWithParam<CaptionCase> { };

TEST_P(DriveCaptions, FirstRuleThatApplies)
{
    EXPECT_EQ(DriveCaption(GetParam().letter, GetParam().type, GetParam().volume), GetParam().caption);
    EXPECT_EQ(DriveImage(GetParam().type), GetParam().image);
}

INSTANTIATE_TEST_SUITE_P(Cases, DriveCaptions,
    ::testing::Values(CaptionCase{"Floppy", u'a', 1, u"", u"3 1/2 Floppy Disk (A:)", kFloppyImage},
        CaptionCase{"CdRomBeforeItsLabel", u'D', 4, u"DISC", u"CD-ROM (D:)", kCdRomImage},
        CaptionCase{"Labelled", u'C', 2, u"SYSTEM", u"SYSTEM (C:)", kHardDiskImage},
        CaptionCase{"Unlabelled", u'c', 2, u"", u"Local Drive (C:)", kHardDiskImage},
        CaptionCase{"Network", u'X', 3, u"", u"Network Drive (X:)", kNetworkImage},
        CaptionCase{"RamDisk", u'R', 5, u"", u"Local Drive (R:)", kHardDiskImage},
        CaptionCase{"UnlabelledRemovable", u'E', 1, u"", u"Unknown Media (E:)", kFloppyImage}),
    [](const ::testing::TestParamInfo<CaptionCase>& info) { return std::string(info.param.name); });

TEST(DriveReadiness, FloppyLettersAreNotAsked)
{
    EXPECT_FALSE(ProbesReadiness(1, u'A'));
    EXPECT_FALSE(ProbesReadiness(1, u'b'));
    EXPECT_TRUE(ProbesReadiness(1, u'E'));
    EXPECT_TRUE(ProbesReadiness(2, u'A'));
}

TEST(FolderTreeArrangement, ButtonCentredAtTheFootAndTheTreeAboveIt)
{
    const FolderTreeLayout layout = ArrangeFolderTree(201, 300, SIZE{100, 45}, true);
    EXPECT_TRUE(layout.buttonShown);
    EXPECT_EQ(layout.button.x, 100 - 50);
    EXPECT_EQ(layout.button.y, 300 - 45 - 5);
    EXPECT_EQ(layout.tree.left, 4);
    EXPECT_EQ(layout.tree.right - layout.tree.left, 201 - 8);
    EXPECT_EQ(layout.tree.bottom - layout.tree.top, 300 - 45 - 14);
    const FolderTreeLayout alone = ArrangeFolderTree(201, 300, SIZE{100, 45}, false);
    EXPECT_FALSE(alone.buttonShown);
    EXPECT_EQ(alone.tree.bottom, 300);
    const FolderTreeLayout tiny = ArrangeFolderTree(5, 20, SIZE{100, 45}, true);
    EXPECT_EQ(tiny.tree.right, tiny.tree.left) << "no negative size";
}

class FolderTree : public ::testing::Test {
protected:
    static void SetUpTestSuite() { duve::testing::registerBuiltServers({"OuterControls", "ScriptingRuntime", "XDirTree"}); }
    void SetUp() override
    {
        // Under the build folder: every folder on the way is opened, and the system's temporary
        // folder may hold thousands.
        m_folder = duve::testing::buildDir() / ("folder-tree-" + std::to_string(std::random_device()()));
        for (const char* sub : {"beta", "alpha", "alpha/inner"})
            std::filesystem::create_directories(m_folder / sub);
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "form", WS_POPUP | WS_VISIBLE, 0, 0, 320, 420, nullptr, nullptr));
        HRESULT hr = E_FAIL;
        m_window = CControlHost::CreateControl("XDirTree.ReraFolderTree", &m_parent, CRect(0, 0, 300, 400), 1, nullptr,
            nullptr, &hr);
        ASSERT_EQ(hr, S_OK);
        m_folders = comQuery<_ReraFolderTree>(CControlHost::GetControlUnknown(m_window));
        m_control = static_cast<CReraFolderTree*>(m_folders.get());
        m_tree = static_cast<CTreeView*>(comQuery<_TreeView>(m_control->Tree()).get());
        m_sink = DispatchSink<__ReraFolderTree>::create();
        const auto keyOf = [](const EventArgs& a) {
            Bstr key;
            comQuery<INode>(a[0].pdispVal)->get_Key(key.put());
            return std::u16string(key.view());
        };
        m_sink->on(dispid::__ReraFolderTree::Expand, [this, keyOf](const EventArgs& a) { m_events.push_back(u"Expand " + keyOf(a)); });
        m_sink->on(dispid::__ReraFolderTree::NodeClick,
            [this, keyOf](const EventArgs& a) { m_events.push_back(u"NodeClick " + keyOf(a)); });
        m_sink->on(dispid::__ReraFolderTree::SelectClick, [this](const EventArgs&) { m_events.push_back(u"SelectClick"); });
        ASSERT_EQ(comQuery<IConnectionPointContainer>(m_folders.get())->FindConnectionPoint(IID___ReraFolderTree, &m_point), S_OK);
        ASSERT_EQ(m_point->Advise(static_cast<__ReraFolderTree*>(m_sink.get()), &m_cookie), S_OK);
    }
    void TearDown() override
    {
        m_point->Unadvise(m_cookie);
        m_parent.DestroyWindow();
        std::filesystem::remove_all(m_folder);
    }

    // The folder as a path on drive C:, the file-system root.
    std::u16string windowsPath(const std::filesystem::path& native) const
    {
        std::u16string path = u"C:" + native.u16string();
        for (char16_t& c : path)
            c = c == u'/' ? u'\\' : c;
        return path;
    }
    ComPtr<INode> node(const std::u16string& key)
    {
        ComPtr<INodes> nodes;
        m_tree->get_Nodes(nodes.put());
        Variant index(key.c_str());
        ComPtr<INode> found;
        nodes->get_Item(index.get(), found.put());
        return found;
    }
    std::vector<std::u16string> childKeys(const std::u16string& key)
    {
        std::vector<std::u16string> keys;
        ComPtr<INode> child;
        node(key)->get_Child(child.put());
        while (child) {
            Bstr name;
            child->get_Key(name.put());
            keys.emplace_back(name.view());
            ComPtr<INode> next;
            child->get_Next(next.put());
            child = next;
        }
        return keys;
    }
    void tapNode(const std::u16string& key)
    {
        RECT rect{};
        const HTREEITEM shown = m_tree->ItemOf(static_cast<CNode*>(node(key).get())->id());
        ::SendMessageW(m_tree->TreeWindow(), TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(shown));
        std::memcpy(static_cast<void*>(&rect), &shown, sizeof shown);
        ::SendMessageW(m_tree->TreeWindow(), TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&rect));
        duve::testing::tap(m_tree->TreeWindow(), POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
        pumpQueued();
    }
    bool expanded(const std::u16string& key)
    {
        VARIANT_BOOL open = VARIANT_FALSE;
        node(key)->get_Expanded(&open);
        return open != VARIANT_FALSE;
    }
    std::u16string selectedPath()
    {
        Bstr path;
        m_folders->get_SelectedPath(path.put());
        return std::u16string(path.view());
    }

    std::filesystem::path m_folder;
    CWnd m_parent;
    HWND m_window = nullptr;
    ComPtr<_ReraFolderTree> m_folders;
    CReraFolderTree* m_control = nullptr;
    CTreeView* m_tree = nullptr;
    ComPtr<DispatchSink<__ReraFolderTree>> m_sink;
    ComPtr<IConnectionPoint> m_point;
    DWORD m_cookie = 0;
    std::vector<std::u16string> m_events;
};

TEST_F(FolderTree, ThisSystemIsOpenWithTheRootDrive)
{
    ASSERT_TRUE(node(u"k0"));
    EXPECT_TRUE(expanded(u"k0"));
    const auto drives = childKeys(u"k0");
    EXPECT_NE(std::find(drives.begin(), drives.end(), u"C:\\"), drives.end());
    EXPECT_EQ(selectedPath(), u"C:\\");
}

TEST_F(FolderTree, SelectedPathOpensEachFolderOnTheWay)
{
    const std::u16string target = windowsPath(m_folder / "alpha");
    ASSERT_EQ(m_folders->put_SelectedPath(Bstr(target).get()), S_OK);
    EXPECT_EQ(selectedPath(), target);
    EXPECT_TRUE(expanded(target));
    VARIANT_BOOL selected = VARIANT_FALSE;
    node(target)->get_Selected(&selected);
    EXPECT_EQ(selected, VARIANT_TRUE);
    ASSERT_GE(m_events.size(), 2u);
    EXPECT_EQ(m_events[m_events.size() - 2], u"Expand " + target);
    EXPECT_EQ(m_events.back(), u"NodeClick " + target);
    EXPECT_EQ(m_events.front(), u"Expand C:\\");
    EXPECT_EQ(childKeys(windowsPath(m_folder)), (std::vector<std::u16string>{windowsPath(m_folder / "alpha"),
                                                    windowsPath(m_folder / "beta")}))
        << "sorted by name once opened";
}

TEST_F(FolderTree, APathThatDoesNotExistChangesNothing)
{
    m_folders->put_SelectedPath(Bstr(windowsPath(m_folder / "missing")).get());
    EXPECT_EQ(selectedPath(), u"C:\\");
    EXPECT_TRUE(m_events.empty());
}

TEST_F(FolderTree, TappingAFolderOpensItThenClosesItAndListsItsFoldersOnce)
{
    const std::u16string folder = windowsPath(m_folder);
    m_folders->put_SelectedPath(Bstr(folder).get());
    const std::u16string alpha = windowsPath(m_folder / "alpha");
    tapNode(alpha);
    EXPECT_TRUE(expanded(alpha));
    EXPECT_EQ(selectedPath(), alpha);
    EXPECT_EQ(childKeys(alpha), (std::vector<std::u16string>{windowsPath(m_folder / "alpha" / "inner")}));
    tapNode(u"k0");
    tapNode(alpha);
    EXPECT_FALSE(expanded(alpha));
    tapNode(u"k0");
    tapNode(alpha);
    EXPECT_TRUE(expanded(alpha));
    EXPECT_EQ(childKeys(alpha).size(), 1u) << "no second copy";
}

TEST_F(FolderTree, TappingThisSystemKeepsItOpenAndSelectsC)
{
    m_folders->put_SelectedPath(Bstr(windowsPath(m_folder)).get());
    tapNode(u"k0");
    EXPECT_TRUE(expanded(u"k0"));
    EXPECT_EQ(selectedPath(), u"C:\\");
}

// A folder chooser renames nothing: a tap on the selected drive, once the time of a double click
// has passed, opens no editor on its label.
TEST_F(FolderTree, ATapOnTheSelectedDriveEditsNoLabel)
{
    tapNode(u"C:\\");
    // A second tap on the label, a little beside the first: no double click.
    RECT rect {};
    const HTREEITEM shown = m_tree->ItemOf(static_cast<CNode*>(node(u"C:\\").get())->id());
    std::memcpy(static_cast<void*>(&rect), &shown, sizeof shown);
    ::SendMessageW(m_tree->TreeWindow(), TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&rect));
    duve::testing::tap(m_tree->TreeWindow(), POINT {rect.left + 3, (rect.top + rect.bottom) / 2});
    pumpQueued();
    // The tree's own wait for a second press (its timer 1), over.
    ::SendMessageW(m_tree->TreeWindow(), WM_TIMER, 1, 0);
    pumpQueued();
    EXPECT_EQ(::SendMessageW(m_tree->TreeWindow(), TVM_GETEDITCONTROL, 0, 0), 0) << "an editor on the drive's label";
    EXPECT_EQ(selectedPath(), u"C:\\");
}

TEST_F(FolderTree, TheSelectButtonIsReportedAndGoesWithShowSelect)
{
    duve::testing::tap(m_control->SelectButton());
    pumpQueued();
    EXPECT_EQ(m_events, (std::vector<std::u16string>{u"SelectClick"}));
    m_folders->put_ShowSelect(VARIANT_FALSE);
    EXPECT_FALSE(::IsWindowVisible(m_control->SelectButton()));
    const RECT tree = duve::testing::rectIn(m_tree->TreeWindow(), m_window);
    EXPECT_EQ(tree.left, 0);
    EXPECT_EQ(tree.bottom - tree.top, 400);
}

} // namespace
