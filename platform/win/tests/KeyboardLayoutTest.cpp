// Keyboard layouts by name: the installed ones load and, asked to, become the active one; any
// other name fails and leaves the active layout as it was.

#include "platform/win/KeyboardLayoutApi.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// KL_NAMELENGTH has room for eight hexadecimal digits and the terminator. The buffer starts
// zeroed, so a call that writes nothing yields an empty name, which matches none of the expected
// ones.
std::u16string activeName()
{
    char16_t name[KL_NAMELENGTH] = {};
    GetKeyboardLayoutNameW(name);
    return name;
}

class KeyboardLayout : public testing::Test {
protected:
    // Makes the US layout active. TearDown runs it too, because the active layout would otherwise
    // carry over into later tests.
    void SetUp() override { ActivateKeyboardLayout(LoadKeyboardLayoutW(u"00000409", 0), 0); }
    void TearDown() override { SetUp(); }
};

TEST_F(KeyboardLayout, LoadingByName)
{
    // A name is matched whatever its case and reported in capitals. For names that fail, the last
    // column is the layout that SetUp activated.
    const struct {
        const char16_t* name;
        bool loads;
        const char16_t* active;
    } cases[] = {
        { u"0000040C", true, u"0000040C" },
        { u"0000040c", true, u"0000040C" },
        { u"00000809", true, u"00000809" },
        { u"00000419", false, u"00000409" },
        { u"0001040C", false, u"00000409" },
        { u"40C", false, u"00000409" },
        { u"0000040C ", false, u"00000409" },
        { u"", false, u"00000409" },
        { u"azerty", false, u"00000409" },
    };
    for (const auto& c : cases) {
        // Resets the layout for each row. Without it the first failing name would find 00000809
        // still active from the row before.
        SetUp();
        const HKL layout = LoadKeyboardLayoutW(c.name, KLF_ACTIVATE);
        const std::u16string name(c.name);
        EXPECT_EQ(layout != nullptr, c.loads) << std::string(name.begin(), name.end());
        EXPECT_EQ(activeName(), c.active) << std::string(name.begin(), name.end());
    }
    EXPECT_EQ(LoadKeyboardLayoutW(nullptr, KLF_ACTIVATE), nullptr);
}

TEST_F(KeyboardLayout, LoadedWithoutActivatingItStaysInactiveUntilActivated)
{
    const HKL french = LoadKeyboardLayoutW(u"0000040C", 0);
    ASSERT_NE(french, nullptr);
    EXPECT_EQ(activeName(), u"00000409");
    const HKL previous = ActivateKeyboardLayout(french, 0);
    // The return value is the layout that was active before, and loading a name again gives the
    // same handle, so the two can be compared.
    EXPECT_EQ(previous, LoadKeyboardLayoutW(u"00000409", 0));
    EXPECT_EQ(activeName(), u"0000040C");
    EXPECT_EQ(GetKeyboardLayout(0), french);
    EXPECT_EQ(ActivateKeyboardLayout(reinterpret_cast<HKL>(0x12345678), 0), nullptr) << "not a loaded layout";
    EXPECT_EQ(activeName(), u"0000040C");
}

} // namespace
