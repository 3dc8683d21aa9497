#include "controls/XDocList/CXDocList.h"
#include "controls/XDocList/XDocList.h"
#include "controls/XDocList/XDocListDispids.h"

#include "controls/testing/ControlTesting.h"
#include "platform/activex/CControlHost.h"
#include "platform/com/Bstr.h"
#include "platform/controls/ControlConstants.h"
#include "platform/controls/ControlTypes.h"
#include "platform/dispatch/DispatchSink.h"
#include "platform/testing/BuiltServers.h"
#include "platform/uitesting/RealInput.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace xdoclist;
using duve::testing::pumpQueued;

class FileList : public ::testing::Test {
protected:
    static void SetUpTestSuite() { duve::testing::registerBuiltServers({"ScriptingRuntime", "XDocList"}); }
    void SetUp() override
    {
        m_folder = std::filesystem::temp_directory_path() / ("file-list-" + std::to_string(std::random_device()()));
        std::filesystem::create_directories(m_folder / "sub");
        std::filesystem::create_directories(m_folder / "empty");
        for (const char* name : {"a.txt", "b.TXT", "c.exe", "d.dll", ".hidden", "t.trc"})
            std::ofstream(m_folder / name) << "x";
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "form", WS_POPUP | WS_VISIBLE, 0, 0, 420, 300, nullptr, nullptr));
    }
    void TearDown() override
    {
        if (m_point)
            m_point->Unadvise(m_cookie);
        m_parent.DestroyWindow();
        std::filesystem::remove_all(m_folder);
    }

    ComPtr<_XDocList> host(IPropertyBag* bag = nullptr)
    {
        HRESULT hr = E_FAIL;
        m_window = CControlHost::CreateControl("XDocListLib.XDocList", &m_parent, CRect(0, 0, 400, 280), 1, bag, nullptr, &hr);
        EXPECT_EQ(hr, S_OK);
        auto list = comQuery<_XDocList>(CControlHost::GetControlUnknown(m_window));
        m_control = static_cast<CXDocList*>(list.get());
        m_sink = DispatchSink<__XDocList>::create();
        m_sink->on(dispid::__XDocList::ItemSelectionChanged,
            [this](const EventArgs& a) { m_events.push_back(u"Selected " + std::u16string(a.toBstr(0).view())); });
        m_sink->on(dispid::__XDocList::DoubleClick, [this](const EventArgs&) { m_events.push_back(u"DoubleClick"); });
        EXPECT_EQ(comQuery<IConnectionPointContainer>(list.get())->FindConnectionPoint(IID___XDocList, &m_point), S_OK);
        EXPECT_EQ(m_point->Advise(static_cast<__XDocList*>(m_sink.get()), &m_cookie), S_OK);
        return list;
    }
    std::vector<std::u16string> items()
    {
        std::vector<std::u16string> names;
        const int count = static_cast<int>(::SendMessageW(m_control->ListWindow(), LVM_GETITEMCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            char16_t buffer[128] = {};
            LVITEMW item;
            item.pszText = buffer;
            item.cchTextMax = 128;
            ::SendMessageW(m_control->ListWindow(), LVM_GETITEMTEXTW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
            names.emplace_back(buffer);
        }
        return names;
    }
    int imageOf(int row)
    {
        LVITEMW item;
        item.mask = LVIF_IMAGE;
        item.iItem = row;
        ::SendMessageW(m_control->ListWindow(), LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
        return item.iImage;
    }
    RECT rowRect(int row)
    {
        RECT place{};
        place.left = LVIR_BOUNDS;
        ::SendMessageW(m_control->ListWindow(), LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&place));
        return place;
    }
    Bstr folder(const char* sub = nullptr) const
    {
        return Bstr((sub ? m_folder / sub : m_folder).u16string());
    }

    std::filesystem::path m_folder;
    CWnd m_parent;
    HWND m_window = nullptr;
    CXDocList* m_control = nullptr;
    ComPtr<DispatchSink<__XDocList>> m_sink;
    ComPtr<IConnectionPoint> m_point;
    DWORD m_cookie = 0;
    std::vector<std::u16string> m_events;
};

TEST_F(FileList, ListsFilesOnlyAndSharesAnIconPerExtension)
{
    auto list = host();
    ASSERT_EQ(list->put_Path(folder().get()), S_OK);
    EXPECT_EQ(items(), (std::vector<std::u16string>{u"a.txt", u"b.TXT", u"c.exe", u"d.dll", u"t.trc"}));
    const auto& keys = m_control->ImageKeys();
    EXPECT_EQ(keys.count(u"txt"), 1u);
    EXPECT_EQ(keys.count(u"c.exe"), 1u);
    EXPECT_EQ(keys.count(u"d.dll"), 1u);
    EXPECT_EQ(imageOf(0), imageOf(1)) << "b.TXT shows the icon of a.txt";
    EXPECT_NE(imageOf(2), imageOf(3));
    EXPECT_TRUE(m_events.empty()) << "the list selects nothing by itself";
}

TEST_F(FileList, TheFilterIsOnePattern)
{
    auto list = host();
    list->put_Path(folder().get());
    list->put_FileFilter(Bstr(u"*.trc;*.sor").get());
    EXPECT_TRUE(items().empty());
    list->put_FileFilter(Bstr(u"*.TRC").get());
    EXPECT_EQ(items(), (std::vector<std::u16string>{u"t.trc"}));
}

TEST_F(FileList, AFolderWithoutMatchesEmptiesTheListQuietly)
{
    auto list = host();
    list->put_Path(folder().get());
    list->put_Path(folder("empty").get());
    EXPECT_TRUE(items().empty());
    list->put_Path(folder("missing").get());
    EXPECT_TRUE(items().empty());
    EXPECT_TRUE(m_events.empty());
}

TEST_F(FileList, ATappedFileIsReportedByNameAndADoubleTapToo)
{
    auto list = host();
    list->put_Path(folder().get());
    const RECT place = rowRect(2);
    const POINT middle{(place.left + place.right) / 2, (place.top + place.bottom) / 2};
    duve::testing::tap(m_control->ListWindow(), middle);
    pumpQueued();
    EXPECT_EQ(m_events, (std::vector<std::u16string>{u"Selected c.exe"}));
    m_events.clear();
    duve::testing::doubleTap(m_control->ListWindow(), middle);
    pumpQueued();
    EXPECT_NE(std::find(m_events.begin(), m_events.end(), u"DoubleClick"), m_events.end());
}

TEST_F(FileList, TheFilterIsStoredUnderFilter)
{
    auto bag = ComObject<duve::testing::MemoryBag>::make();
    VARIANT wrongKey{};
    wrongKey.vt = VT_BSTR;
    wrongKey.bstrVal = SysAllocString(u"*.exe");
    bag->Write(u"FileFilter", &wrongKey);
    VariantClear(&wrongKey);
    auto list = host(bag.get());
    Bstr filter;
    list->get_FileFilter(filter.put());
    EXPECT_EQ(std::u16string(filter.view()), u"*.*");
    list->put_FileFilter(Bstr(u"*.txt").get());
    auto saved = ComObject<duve::testing::MemoryBag>::make();
    comQuery<IPersistPropertyBag>(list.get())->Save(saved.get(), TRUE, TRUE);
    EXPECT_EQ(saved->m_values.count(u"Filter"), 1u);
    EXPECT_EQ(saved->m_values.count(u"FileFilter"), 0u);
    EXPECT_EQ(saved->m_values.count(u"Path"), 0u) << "still the library's folder";
}

TEST_F(FileList, ANewListStartsInTheLibrarysFolder)
{
    auto list = host();
    Bstr path;
    list->get_Path(path.put());
    EXPECT_EQ(std::u16string(path.view()), CXDocList::LibraryFolder());
    EXPECT_TRUE(items().empty()) << "nothing is listed until asked";
}

} // namespace
