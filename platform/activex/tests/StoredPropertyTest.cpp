// The one-line stored properties: each type kept as its member holds it and handed back as the
// interface gives it, and what a put does after the store.

#include "platform/activex/StoredProperty.h"
#include "platform/activex/OleObjects.h"
#include "platform/activex/tests/StoredSample.h"
#include "platform/com/ComObject.h"
#include "platform/com/ObjectRoot.h"
#include "platform/dispatch/DispatchImpl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class StoredSample : public ObjectRoot, public DispatchImpl<IStoredSample> {
public:
    using Interfaces = InterfaceList<IStoredSample, Entry<IDispatch, IStoredSample>>;

    DUVE_STORED_PROPERTY(IStoredSample, Width, m_width, changed("Width"))
    DUVE_STORED_PROPERTY(IStoredSample, Shown, m_shown, note("Shown"), note("redrawn"))
    DUVE_STORED_PROPERTY(IStoredSample, Caption, m_caption)
    DUVE_STORED_PROPERTY_REF(IStoredSample, Picture, m_picture, note("Picture"))
    DUVE_STORED_PROPERTY(IStoredSample, Shade, m_shade, m_refusal)
    DUVE_STORED_PROPERTY(IStoredSample, Backdrop, m_backdrop)

    std::vector<std::string> m_heard;
    // What changed() answers, as a put that fails after its store returns its failure.
    HRESULT m_refusal = S_OK;

private:
    HRESULT changed(const char* name)
    {
        note(name);
        return m_refusal;
    }
    // Records the width it sees, so that a test knows the change ran after the store.
    void note(const char* what) { m_heard.push_back(std::string(what) + " " + std::to_string(m_width)); }

    LONG m_width = 0;
    bool m_shown = false;
    std::u16string m_caption;
    ComPtr<IPictureDisp> m_picture;
    SampleShade m_shade = ShadeLight;
    // As a property exchange keeps an enumeration.
    LONG m_backdrop = 0;
};

ComPtr<IPictureDisp> emptyPicture()
{
    PICTDESC description;
    description.picType = PICTYPE_NONE;
    ComPtr<IPictureDisp> picture;
    OleCreatePictureIndirect(&description, IID_IPictureDisp, TRUE, picture.putVoid());
    return picture;
}

TEST(StoredProperty, KeepsEachTypeAsItsMemberHoldsItAndHandsItBack)
{
    auto sample = ComObject<StoredSample>::make();
    LONG width = 0;
    EXPECT_EQ(sample->put_Width(-7), S_OK);
    EXPECT_EQ(sample->get_Width(&width), S_OK);
    EXPECT_EQ(width, -7);

    // Any true VARIANT_BOOL reads back as VARIANT_TRUE.
    VARIANT_BOOL shown = VARIANT_FALSE;
    sample->put_Shown(1);
    EXPECT_EQ(sample->get_Shown(&shown), S_OK);
    EXPECT_EQ(shown, VARIANT_TRUE);
    sample->put_Shown(VARIANT_FALSE);
    sample->get_Shown(&shown);
    EXPECT_EQ(shown, VARIANT_FALSE);

    // The text is copied whole, embedded zero included; a null text is an empty one.
    const char16_t text[] = u"a\0b";
    BSTR given = SysAllocStringLen(text, 3);
    sample->put_Caption(given);
    SysFreeString(given);
    BSTR caption = nullptr;
    EXPECT_EQ(sample->get_Caption(&caption), S_OK);
    EXPECT_EQ(std::u16string(caption, SysStringLen(caption)), std::u16string(text, 3));
    SysFreeString(caption);
    sample->put_Caption(nullptr);
    sample->get_Caption(&caption);
    EXPECT_EQ(SysStringLen(caption), 0u);
    SysFreeString(caption);

    ComPtr<IPictureDisp> picture = emptyPicture();
    ASSERT_TRUE(picture);
    EXPECT_EQ(sample->putref_Picture(picture.get()), S_OK);
    ComPtr<IPictureDisp> back;
    EXPECT_EQ(sample->get_Picture(back.put()), S_OK);
    EXPECT_EQ(back.get(), picture.get());

    SampleShade shade = ShadeLight;
    sample->put_Shade(ShadeDark);
    sample->get_Shade(&shade);
    EXPECT_EQ(shade, ShadeDark);
    sample->put_Backdrop(ShadeDark);
    shade = ShadeLight;
    sample->get_Backdrop(&shade);
    EXPECT_EQ(shade, ShadeDark);
}

TEST(StoredProperty, GetWithoutAnOutPointerIsRefused)
{
    auto sample = ComObject<StoredSample>::make();
    EXPECT_EQ(sample->get_Width(nullptr), E_POINTER);
    EXPECT_EQ(sample->get_Shown(nullptr), E_POINTER);
    EXPECT_EQ(sample->get_Caption(nullptr), E_POINTER);
    EXPECT_EQ(sample->get_Picture(nullptr), E_POINTER);
    EXPECT_EQ(sample->get_Shade(nullptr), E_POINTER);
    EXPECT_EQ(sample->get_Backdrop(nullptr), E_POINTER);
}

TEST(StoredProperty, ChangesRunAfterTheStoreInOrderAndGiveThePutsResult)
{
    auto sample = ComObject<StoredSample>::make();
    sample->put_Width(3);
    sample->put_Shown(VARIANT_TRUE);
    sample->putref_Picture(nullptr);
    EXPECT_EQ(sample->m_heard, (std::vector<std::string>{"Width 3", "Shown 3", "redrawn 3", "Picture 3"}));

    // The value stays stored when the change fails, as a hand-written put left it.
    sample->m_refusal = E_FAIL;
    EXPECT_EQ(sample->put_Width(9), E_FAIL);
    LONG width = 0;
    sample->get_Width(&width);
    EXPECT_EQ(width, 9);
    EXPECT_EQ(sample->put_Shade(ShadeDark), E_FAIL);
    sample->m_refusal = S_OK;
    EXPECT_EQ(sample->put_Caption(nullptr), S_OK);
}

} // namespace
