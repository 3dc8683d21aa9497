// The image list and the system-information control as their hosts create and use them.

#include "controls/OuterControls/CListImages.h"
#include "controls/OuterControls/OuterControls.h"

#include "platform/activex/CControlHost.h"
#include "platform/activex/OleObjects.h"
#include "platform/activex/RaiseError.h"
#include "platform/activex/ScaleUnits.h"
#include "platform/com/Bstr.h"
#include "platform/com/VariantValue.h"
#include "platform/framework/CWnd.h"
#include "platform/gdi/GdiApi.h"
#include "platform/testing/BuiltServers.h"
#include "platform/win/WinApi.h"

#include <gtest/gtest.h>

namespace {

ComPtr<IPictureDisp> pictureOfSize(int width, int height)
{
    PICTDESC description;
    description.picType = PICTYPE_BITMAP;
    description.hbitmap = CreateBitmap(width, height, 1, 32, nullptr);
    ComPtr<IPictureDisp> picture;
    EXPECT_EQ(OleCreatePictureIndirect(&description, IID_IPictureDisp, TRUE, picture.putVoid()), S_OK);
    return picture;
}

class InvisibleControls : public ::testing::Test {
protected:
    static void SetUpTestSuite() { duve::testing::registerBuiltServers({"OuterControls"}); }
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "container", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
    }
    void TearDown() override { m_parent.DestroyWindow(); }

    HWND place(LPCTSTR progId)
    {
        HRESULT hr = E_FAIL;
        HWND window = CControlHost::CreateControl(progId, &m_parent, CRect(10, 10, 42, 42), 20, nullptr, nullptr, &hr);
        EXPECT_EQ(hr, S_OK) << progId;
        return window;
    }

    CWnd m_parent;
};

TEST_F(InvisibleControls, TheSystemInformationGivesTheScrollBarWidthInTwips)
{
    HWND window = place("SysInfoLib.SysInfo");
    auto info = comQuery<_SysInfo>(CControlHost::GetControlUnknown(window));
    ASSERT_TRUE(info);
    float size = 0;
    ASSERT_EQ(info->get_ScrollBarSize(&size), S_OK);
    EXPECT_FLOAT_EQ(size, static_cast<float>(GetSystemMetrics(SM_CXVSCROLL) * TwipsPerPixelX()));
    EXPECT_GT(size, 0.0f);
}

class ImageList : public InvisibleControls {
protected:
    void SetUp() override
    {
        InvisibleControls::SetUp();
        auto list = comQuery<_ImageList>(CControlHost::GetControlUnknown(place("MSComctlLib.ImageListCtrl")));
        ASSERT_TRUE(list);
        m_list = list;
        ASSERT_EQ(m_list->get_ListImages(m_images.put()), S_OK);
    }

    HRESULT add(const Variant& index, const Variant& key, const Variant& picture)
    {
        ComPtr<IListImage> added;
        return m_images->Add(const_cast<VARIANT*>(index.get()), const_cast<VARIANT*>(key.get()),
            const_cast<VARIANT*>(picture.get()), added.put());
    }

    std::u16string keys()
    {
        LONG count = 0;
        m_images->get_Count(&count);
        std::u16string text;
        for (LONG i = 1; i <= count; ++i) {
            ComPtr<IListImage> image;
            Variant index(std::int32_t{i});
            m_images->get_Item(index.get(), image.put());
            Bstr key;
            image->get_Key(key.put());
            SHORT position = 0;
            image->get_Index(&position);
            text += std::u16string(key.get()) + u"=" + static_cast<char16_t>(u'0' + position) + u";";
        }
        return text;
    }

    ComPtr<_ImageList> m_list;
    ComPtr<IListImages> m_images;
};

TEST_F(ImageList, KeepsPicturesByPositionAndKeyWithTheFirstOnesSize)
{
    const Variant none;
    const Variant folder(static_cast<IDispatch*>(pictureOfSize(24, 16).get()));
    ASSERT_EQ(add(none, Variant(u"Closed"), folder), S_OK);
    ASSERT_EQ(add(none, Variant(u"Open"), Variant(static_cast<IDispatch*>(pictureOfSize(32, 32).get()))), S_OK);
    ASSERT_EQ(add(Variant(std::int32_t{1}), none, folder), S_OK) << "before the first, without a key";
    EXPECT_EQ(keys(), u"=1;Closed=2;Open=3;") << "positions follow insertions";
    SHORT width = 0, height = 0;
    m_list->get_ImageWidth(&width);
    m_list->get_ImageHeight(&height);
    EXPECT_EQ(width, 24);
    EXPECT_EQ(height, 16);

    ComPtr<IListImage> open;
    Variant key(u"OPEN");
    ASSERT_EQ(m_images->get_Item(key.get(), open.put()), S_OK) << "keys without regard to case";
    ComPtr<IPictureDisp> picture;
    ASSERT_EQ(open->get_Picture(picture.put()), S_OK);
    EXPECT_EQ(PictureSizeInPixels(picture.get()).cx, 32);

    ASSERT_EQ(m_images->Remove(Variant(u"closed").get()), S_OK);
    EXPECT_EQ(keys(), u"=1;Open=2;") << "renumbered after a removal";
    ASSERT_EQ(m_images->Clear(), S_OK);
    EXPECT_EQ(keys(), u"");
}

TEST_F(ImageList, RefusesWithTheCommonControlsErrors)
{
    const Variant none;
    const Variant picture(static_cast<IDispatch*>(pictureOfSize(16, 16).get()));
    ASSERT_EQ(add(none, Variant(u"Node"), picture), S_OK);
    struct Case {
        Variant index;
        Variant key;
        Variant picture;
        HRESULT expected;
        const char* why;
    };
    const Case cases[] = {
        {none, Variant(u"node"), picture, CListImages::kKeyNotUnique, "a key already used"},
        {Variant(std::int32_t{3}), none, picture, CListImages::kIndexOutOfBounds, "past the end"},
        {none, Variant(std::int32_t{7}), picture, CListImages::kInvalidKey, "a key must be a text"},
        {none, none, none, CListImages::kInvalidPicture, "no picture"},
        {none, none, Variant(u"x"), CListImages::kInvalidPicture, "not a picture"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(add(c.index, c.key, c.picture), c.expected) << c.why;
        EXPECT_FALSE(TakeErrorText().description.empty()) << c.why;
    }
    ComPtr<IListImage> image;
    EXPECT_EQ(m_images->get_Item(Variant(std::int32_t{0}).get(), image.put()), CListImages::kIndexOutOfBounds);
    EXPECT_EQ(m_images->get_Item(Variant(u"Leaf").get(), image.put()), CListImages::kElementNotFound);
    EXPECT_EQ(m_images->Remove(Variant(std::int32_t{2}).get()), CListImages::kIndexOutOfBounds);
    LONG count = 0;
    m_images->get_Count(&count);
    EXPECT_EQ(count, 1) << "nothing added or removed by a refused call";
}

} // namespace
