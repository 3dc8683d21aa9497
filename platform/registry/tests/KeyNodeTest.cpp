#include "platform/registry/KeyNode.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using registry::KeyNode;

std::u16string nameOf(const char* prefix, int i)
{
    const std::string text = prefix + std::to_string(i);
    return std::u16string(text.begin(), text.end());
}

// Whatever the number of subkeys, each is found by its name in any case, a removed one is gone,
// and the order of creation holds.
TEST(RegistryKeyNode, SubkeysAreFoundInAnyCaseHoweverMany)
{
    for (const int count : {3, 15, 16, 17, 200}) {
        SCOPED_TRACE(count);
        KeyNode key;
        for (int i = 0; i < count; ++i)
            key.addChild(nameOf("Key", i));
        for (int i = 0; i < count; ++i) {
            const KeyNode* found = key.child(nameOf("KEY", i));
            ASSERT_NE(found, nullptr) << i;
            EXPECT_EQ(found->name(), nameOf("Key", i));
        }
        EXPECT_EQ(key.child(u"Key-1"), nullptr);
        ASSERT_TRUE(key.removeChild(u"key0"));
        EXPECT_EQ(key.child(u"Key0"), nullptr);
        EXPECT_FALSE(key.removeChild(u"Key0"));
        key.addChild(u"Key0");
        ASSERT_NE(key.child(u"KEY0"), nullptr);
        EXPECT_EQ(key.children().back()->name(), u"Key0") << "added last";
        key.clear();
        EXPECT_EQ(key.child(u"Key1"), nullptr);
        key.addChild(u"Again");
        EXPECT_NE(key.child(u"again"), nullptr);
    }
}

} // namespace
