// The "not saved" question answered with taps and keys, asked again on the same object, and
// translated through its elements.

#include "controls/XBaseKit/CConfirmNotSaved.h"

#include "controls/testing/ControlTesting.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComObject.h"
#include "platform/uitesting/LoopCall.h"
#include "platform/uitesting/RealInput.h"
#include "platform/win/WinApi.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class NotSavedQuestion : public ::testing::Test {
protected:
    void SetUp() override { m_question = ComObject<CConfirmNotSaved>::make(); }
    static HWND dialog(const char16_t* caption) { return ::FindWindowW(nullptr, caption); }
    EConfirmAnswer answer()
    {
        EConfirmAnswer value = ceaUndefined;
        m_question->get_Answer(&value);
        return value;
    }

    ComPtr<ComObject<CConfirmNotSaved>> m_question;
    duve::testing::LoopCalls m_loop;
};

TEST_F(NotSavedQuestion, EachShowAsksAgainAndTakesTheAnswerGiven)
{
    EXPECT_EQ(answer(), ceaUndefined);
    struct Round {
        std::function<void(HWND)> act;
        EConfirmAnswer expected;
    };
    const Round rounds[] = {
        {[](HWND box) { duve::testing::tap(::GetDlgItem(box, ConfirmForm::kDontSave)); }, ceaDontSave},
        {[](HWND) { duve::testing::pressKey(VK_RETURN); }, ceaSave},
        {[](HWND) { duve::testing::pressKey(VK_ESCAPE); }, ceaCancel},
        {[](HWND box) { ::PostMessageW(box, WM_CLOSE, 0, 0); }, ceaCancel},
        {[](HWND box) { duve::testing::tap(::GetDlgItem(box, ConfirmForm::kSave)); }, ceaSave},
    };
    for (const auto& round : rounds) {
        bool shown = false;
        m_loop.post([&] {
            const HWND box = dialog(u"Document not saved");
            shown = box != nullptr;
            if (box)
                round.act(box);
        });
        ASSERT_EQ(m_question->Show(), S_OK);
        EXPECT_TRUE(shown) << "a fresh dialog for every question";
        EXPECT_EQ(answer(), round.expected);
    }
}

TEST_F(NotSavedQuestion, TheElementsTranslateTheDialog)
{
    ComPtr<_XTranslationCollection> first;
    ComPtr<_XTranslationCollection> second;
    m_question->get_XControls(first.put());
    m_question->get_XControls(second.put());
    EXPECT_NE(first.get(), second.get()) << "a new collection each time";
    LONG count = 0;
    first->get_Count(&count);
    EXPECT_EQ(count, 6);

    VARIANT position = duve::testing::variantNumber(6);
    ComPtr<IDispatch> element;
    ASSERT_EQ(first->get_Item(&position, element.put()), S_OK);
    auto caption = element.as<_TranslationItem>();
    ASSERT_TRUE(caption);
    BSTR key = nullptr;
    caption->get_Key(&key);
    EXPECT_EQ(std::u16string(key), u"Caption");
    SysFreeString(key);
    Bstr german(u"Dokument nicht gespeichert");
    caption->put_Text(german.get());
    VARIANT saveKey = duve::testing::variantText(u"save");
    ASSERT_EQ(first->get_Item(&saveKey, element.put()), S_OK);
    Bstr speichern(u"Speichern");
    element.as<_TranslationItem>()->put_Text(speichern.get());
    VariantClear(&saveKey);

    std::u16string saveText;
    m_loop.post([&] {
        const HWND box = dialog(u"Dokument nicht gespeichert");
        ASSERT_TRUE(box) << "the caption was translated";
        char16_t text[64] = {};
        ::GetWindowTextW(::GetDlgItem(box, ConfirmForm::kSave), text, 64);
        saveText = text;
        duve::testing::pressKey(VK_ESCAPE);
    });
    m_question->Show();
    EXPECT_EQ(saveText, u"Speichern");
}

} // namespace
