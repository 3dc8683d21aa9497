// The keyboards as a user works them: taps on the keys type into the field, OK and Cancel give
// the caller the text or leave it, a mask keeps the masked single-line field, and the keypad's
// OK and Enter follow the field's number.

#include "controls/ReraVirtualKeyboard/CReraKeyboard.h"
#include "controls/ReraVirtualKeyboard/LetterKeyboardDialog.h"
#include "controls/ReraVirtualKeyboard/LetterKeys.h"
#include "controls/ReraVirtualKeyboard/NumericKeypadDialog.h"

#include "platform/com/Bstr.h"
#include "platform/com/ComObject.h"
#include "platform/controls/ControlConstants.h"
#include "platform/uitesting/LoopCall.h"
#include "platform/uitesting/RealInput.h"
#include "platform/vbrt/NumberLocale.h"
#include "platform/win/WinApi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using duve::testing::tap;

// A test names a key by its index, and the key's control id in the dialog is this base plus that
// index.
constexpr int kKey = LetterKeyboardDialog::kFirstKeyId;
// Rounds a check waits: behind the taps, the keys they send, and the characters of those keys.
constexpr int kBehindTheKeys = 3;

// ShowKeyboard returns only once its dialog is closed, so each test that opens one posts its steps
// to m_loop first. The dialog's own message loop then runs them, and the test body checks the
// results after the call returns.
class Keyboards : public ::testing::Test {
protected:
    void SetUp() override { m_keyboard = ComObject<CReraKeyboard>::make(); }

    // The dialog open now, by its title.
    static HWND dialog(const char16_t* title) { return ::FindWindowW(nullptr, title); }
    static HWND control(HWND dialog, int id) { return ::GetDlgItem(dialog, id); }
    // Holds up to 127 characters and cuts longer text. The zeroed buffer makes a window that
    // yields no text read as an empty string.
    static std::u16string textOf(HWND window)
    {
        char16_t text[128] = {};
        ::GetWindowTextW(window, text, 128);
        return text;
    }
    // The getter hands over a BSTR that the caller must free, so the text is copied out first. A
    // null BSTR counts as empty text.
    std::u16string entered()
    {
        BSTR text = nullptr;
        m_keyboard->get_EnteredText(&text);
        std::u16string out = text ? text : u"";
        SysFreeString(text);
        return out;
    }
    bool canceled()
    {
        VARIANT_BOOL flag = VARIANT_FALSE;
        m_keyboard->get_Canceled(&flag);
        return flag != VARIANT_FALSE;
    }
    // The taps are input that the dialog handles in later rounds of its loop. A check of what they
    // typed therefore has to be posted behind them with kBehindTheKeys, not made right after this
    // call.
    void tapKeys(HWND box, const std::vector<int>& keys)
    {
        for (int key : keys)
            tap(control(box, kKey + key));
    }

    ComPtr<ComObject<CReraKeyboard>> m_keyboard;
    duve::testing::LoopCalls m_loop;
};

TEST_F(Keyboards, TapsOnTheKeysTypeIntoTheField)
{
    // The posted steps write to this by reference. That holds because the test body is still
    // waiting in ShowKeyboard while they run.
    std::u16string shown;
    m_loop.post([&] {
        const HWND box = dialog(u"Keyboard");
        ASSERT_TRUE(box);
        // Shift counts for one key only: key 34 gives a capital H, key 22 after it a small i, and
        // the second Shift turns key 7 into an ampersand, which makes "Hi &".
        tapKeys(box, {letterkeys::kShiftLeft, 34, 22, letterkeys::kSpace, letterkeys::kShiftRight, 7});
        // box is captured by value because it is a local of the outer step, which has returned by
        // the time this one runs.
        m_loop.post(
            [&, box] {
                shown = textOf(control(box, 11));
                tap(control(box, IDOK));
            },
            kBehindTheKeys);
    });
    ASSERT_EQ(m_keyboard->ShowKeyboard(), S_OK);
    EXPECT_EQ(shown, u"Hi &");
    EXPECT_EQ(entered(), u"Hi &");
    EXPECT_FALSE(canceled());
}

TEST_F(Keyboards, CancelLeavesTheTextAsPassedIn)
{
    Bstr start(u"abc");
    m_keyboard->put_EnteredText(start.get());
    m_keyboard->put_KbdLayout(eKBD_AZERTY);
    std::u16string ampersandKey;
    m_loop.post([&] {
        const HWND box = dialog(u"Keyboard");
        ASSERT_TRUE(box);
        // The raw caption is read here. A button draws a doubled ampersand as one character, while
        // a single one would mark the next letter as its access key.
        ampersandKey = textOf(control(box, kKey + 1));
        // This tap gives Cancel an edit to throw away. Without it the text would stay "abc"
        // whichever button closed the dialog.
        tapKeys(box, {15});
        tap(control(box, IDCANCEL));
    });
    ASSERT_EQ(m_keyboard->ShowKeyboard(), S_OK);
    EXPECT_TRUE(canceled());
    EXPECT_EQ(entered(), u"abc");
    EXPECT_EQ(ampersandKey, u"&&") << "AZERTY sets its captions from the tags";
}

TEST_F(Keyboards, AMaskKeepsTheMaskedSingleLineFieldEvenWhenMultiLineIsAsked)
{
    // Two characters are passed, but the field is expected to mask with the first one alone.
    Bstr mask(u"*#");
    m_keyboard->put_PasswordChar(mask.get());
    m_keyboard->put_Multiline(VARIANT_TRUE);
    // Both flags start at the opposite of what is expected, so a step that never ran fails the
    // test.
    bool multiLineShown = true;
    bool singleLineShown = false;
    LRESULT maskShown = 0;
    m_loop.post([&] {
        const HWND box = dialog(u"Keyboard");
        ASSERT_TRUE(box);
        // In the letter keyboard, control 10 is the multi-line field and control 11 the
        // single-line one.
        multiLineShown = ::IsWindowVisible(control(box, 10));
        singleLineShown = ::IsWindowVisible(control(box, 11));
        maskShown = ::SendMessageW(control(box, 11), EM_GETPASSWORDCHAR, 0, 0);
        tapKeys(box, {15, 16});
        // Return closes the dialog, so it waits until the characters of keys 15 and 16 have
        // reached the field.
        m_loop.post([&, box] { tapKeys(box, {letterkeys::kReturn}); }, kBehindTheKeys);
    });
    ASSERT_EQ(m_keyboard->ShowKeyboard(), S_OK);
    EXPECT_FALSE(multiLineShown);
    EXPECT_TRUE(singleLineShown);
    EXPECT_EQ(maskShown, u'*');
    EXPECT_EQ(entered(), u"qw") << "Return on the single line confirms";
    EXPECT_FALSE(canceled());
}

TEST_F(Keyboards, ALayoutOutOfRangeShowsNothing)
{
    // The values 4 and -1 lie just outside the valid layouts 0 to 3, the same range as the bounds
    // of GetKbdList below. No steps are posted, since no dialog opens that would have to be
    // closed.
    for (auto layout : {static_cast<eKBD_LAYOUT>(4), static_cast<eKBD_LAYOUT>(-1)}) {
        m_keyboard->put_KbdLayout(layout);
        EXPECT_EQ(m_keyboard->ShowKeyboard(), E_INVALIDARG);
    }
    VARIANT list;
    ASSERT_EQ(m_keyboard->GetKbdList(&list), S_OK);
    ASSERT_EQ(list.vt, VT_ARRAY | VT_VARIANT);
    // Starting at -1 keeps a failed bounds call from passing as the expected 0 or 3.
    LONG low = -1;
    LONG high = -1;
    SafeArrayGetLBound(list.parray, 1, &low);
    SafeArrayGetUBound(list.parray, 1, &high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 3);
    // Frees the array together with the variants in it.
    VariantClear(&list);
}

TEST_F(Keyboards, TheKeypadEntersANumber)
{
    m_keyboard->put_KbdLayout(eKBD_NUMERIC);
    m_keyboard->put_NumericValue(7);
    // Taken from the current locale, so the test holds whether the decimal sign is a point or a
    // comma.
    const char16_t separator = vb::NumberLocale::current().m_decimal;
    std::u16string shown;
    m_loop.post([&] {
        const HWND box = dialog(u"Numeric KeyPad");
        ASSERT_TRUE(box);
        // 1, 2, the separator, 5: the first digit replaces the selected value.
        tapKeys(box, {6, 7, 10, 4});
        m_loop.post(
            [&, box] {
                // The keypad's entry field has id 10, which in the letter keyboard belongs to the
                // multi-line field.
                shown = textOf(control(box, 10));
                duve::testing::pressKey(VK_RETURN);
            },
            kBehindTheKeys);
    });
    ASSERT_EQ(m_keyboard->ShowKeyboard(), S_OK);
    EXPECT_EQ(shown, u"12" + std::u16string(1, separator) + u"5");
    double value = 0;
    m_keyboard->get_NumericValue(&value);
    EXPECT_DOUBLE_EQ(value, 12.5);
    EXPECT_FALSE(canceled());
}

TEST_F(Keyboards, WholeNumbersRefuseTheSeparatorAndEnterNeedsANumber)
{
    m_keyboard->put_KbdLayout(eKBD_NUMERIC);
    m_keyboard->put_NumericType(eKBD_LONG);
    // This value must still be there after Cancel, although the field was typed over and then
    // cleared.
    m_keyboard->put_NumericValue(3);
    const char16_t separator = vb::NumberLocale::current().m_decimal;
    bool separatorKeyEnabled = true;
    std::u16string afterTyping;
    bool stillOpen = false;
    bool okEnabled = true;
    m_loop.post([&] {
        const HWND box = dialog(u"Numeric KeyPad");
        ASSERT_TRUE(box);
        separatorKeyEnabled = ::IsWindowEnabled(control(box, kKey + 10));
        // With a point as the separator this types "42.5a". The field takes only the digits, which
        // leaves "425".
        duve::testing::typeText(u"42" + std::u16string(1, separator) + u"5a");
        m_loop.post(
            [&, box] {
                afterTyping = textOf(control(box, 10));
                tap(control(box, kKey + 11)); // clear
                duve::testing::pressKey(VK_RETURN);
                // A second wait is needed, because the clear key and Enter have to be handled
                // before the state of the dialog says anything.
                m_loop.post(
                    [&, box] {
                        stillOpen = ::IsWindow(box) && ::IsWindowVisible(box);
                        okEnabled = ::IsWindowEnabled(control(box, IDOK));
                        // Enter left the dialog open, so Cancel is what lets ShowKeyboard return.
                        tap(control(box, IDCANCEL));
                    },
                    kBehindTheKeys);
            },
            kBehindTheKeys);
    });
    ASSERT_EQ(m_keyboard->ShowKeyboard(), S_OK);
    EXPECT_FALSE(separatorKeyEnabled);
    EXPECT_EQ(afterTyping, u"425") << "the separator and the letter were refused";
    EXPECT_TRUE(stillOpen) << "Enter on an empty field does not confirm";
    EXPECT_FALSE(okEnabled);
    EXPECT_TRUE(canceled());
    double value = 0;
    m_keyboard->get_NumericValue(&value);
    EXPECT_DOUBLE_EQ(value, 3);
}

} // namespace
