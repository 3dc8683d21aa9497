/*
 * Tests the registry calls from the caller's side, by their return codes, the sizes they report
 * and what other calls read afterwards. The fixture wraps the long signatures: create() and set()
 * expect success themselves, open() hands its code back for the test to judge, and subKeys() and
 * valueNames() collect names in the order of enumeration. Several tests cross-check through the
 * UTF-8 helpers, such as registry::keyExists, which work from a path and need no open handle.
 */
#include "platform/com/Bstr.h"
#include "platform/registry/tests/ValueBytes.h"
#include "platform/registry/Registry.h"

#include "TemporaryRegistry.h"

#include <cstring>

namespace {

class RegistryApi : public TemporaryRegistry {
protected:
    // A failure is reported without stopping the test, and the handle returned is then null unless
    // the call has set it.
    HKEY create(HKEY root, const char16_t* path, DWORD* disposition = nullptr)
    {
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyExW(root, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, disposition), ERROR_SUCCESS);
        return key;
    }
    LONG open(HKEY root, const char16_t* path, HKEY* key, REGSAM access = KEY_ALL_ACCESS)
    {
        return RegOpenKeyExW(root, path, 0, access, key);
    }
    void set(HKEY key, const char16_t* name, DWORD type, const std::vector<BYTE>& data)
    {
        // An empty vector may pass a null pointer here, which is allowed together with size 0;
        // null with a larger size is refused.
        EXPECT_EQ(RegSetValueExW(key, name, 0, type, data.data(), static_cast<DWORD>(data.size())), ERROR_SUCCESS);
    }
    std::vector<std::u16string> subKeys(HKEY key)
    {
        std::vector<std::u16string> names;
        char16_t buffer[256];
        for (DWORD i = 0;; ++i) {
            // Set anew on each turn, because the call replaces it with the length of the name
            // found. After "Sub" it would be 3, too little for the next name of that length and
            // its NUL.
            DWORD length = 256;
            if (RegEnumKeyExW(key, i, buffer, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
                return names;
            names.emplace_back(buffer, length);
        }
    }
    std::vector<std::u16string> valueNames(HKEY key)
    {
        std::vector<std::u16string> names;
        char16_t buffer[256];
        for (DWORD i = 0;; ++i) {
            DWORD length = 256;
            // Any failure ends the list as the last item does, so value names in these tests have
            // to fit 255 characters and a NUL.
            if (RegEnumValueW(key, i, buffer, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
                return names;
            names.emplace_back(buffer, length);
        }
    }
};

struct ValueCase {
    const char16_t* name;
    DWORD type;
    std::vector<BYTE> data;
};

TEST_F(RegistryApi, ValuesOfEveryTypeReadBackAsWrittenAfterARestart)
{
    // Numbers are stored low byte first, so the Dword row is 0x12345678. The length 9 in the Multi
    // row counts "one", NUL, "two" and two NULs.
    const ValueCase cases[] = {
        {u"", REG_SZ, wide(std::u16string(u"default value") + u'\0')},
        {u"Text", REG_SZ, wide(std::u16string(u"Dämpfung \U0001F4C8") + u'\0')},
        {u"Expand", REG_EXPAND_SZ, wide(std::u16string(u"%HOME%\\bin") + u'\0')},
        {u"Binary", REG_BINARY, {0, 1, 2, 0xfe, 0xff}},
        {u"EmptyBinary", REG_BINARY, {}},
        {u"Dword", REG_DWORD, {0x78, 0x56, 0x34, 0x12}},
        {u"Multi", REG_MULTI_SZ, wide(std::u16string(u"one\0two\0\0", 9))},
        {u"Qword", REG_QWORD, {1, 2, 3, 4, 5, 6, 7, 0x80}},
        {u"None", REG_NONE, {42}},
        {u"Unterminated", REG_SZ, wide(u"abc")},
    };
    HKEY key = create(HKEY_CURRENT_USER, u"Software\\Rera\\Values");
    for (const auto& c : cases)
        set(key, c.name, c.type, c.data);
    // The handle is given up before restart(), and the key is opened by its path afterwards.
    RegCloseKey(key);
    restart();

    ASSERT_EQ(open(HKEY_CURRENT_USER, u"Software\\Rera\\Values", &key), ERROR_SUCCESS);
    for (const auto& c : cases) {
        DWORD type = 0, size = 0;
        // Without a buffer the call only reports type and size. For EmptyBinary the size is 0, so
        // the second call may get a null pointer again and two empty vectors are compared.
        ASSERT_EQ(RegQueryValueExW(key, c.name, nullptr, &type, nullptr, &size), ERROR_SUCCESS) << utf16ToUtf8(c.name);
        std::vector<BYTE> data(size);
        EXPECT_EQ(RegQueryValueExW(key, c.name, nullptr, &type, data.data(), &size), ERROR_SUCCESS);
        EXPECT_EQ(type, c.type) << utf16ToUtf8(c.name);
        EXPECT_EQ(data, c.data) << utf16ToUtf8(c.name);
    }
    RegCloseKey(key);
}

TEST_F(RegistryApi, NamesIgnoreCaseAndKeepTheCaseFirstWritten)
{
    DWORD disposition = 0;
    HKEY first = create(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Rera\\ÄrgerKey", &disposition);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    // The spelling differs in every part, and Ä against ä shows that case is ignored beyond ASCII
    // as well. The disposition tells that no second key was made.
    HKEY second = create(HKEY_LOCAL_MACHINE, u"software\\RERA\\ärgerkey", &disposition);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    set(first, u"ThreadingModel", REG_SZ, wide(std::u16string(u"Both") + u'\0'));
    set(second, u"THREADINGMODEL", REG_SZ, wide(std::u16string(u"Free") + u'\0'));

    // Both handles wrote to one value. It keeps the name given by the first write, while the data
    // read below is that of the second.
    EXPECT_EQ(valueNames(first), std::vector<std::u16string>{u"ThreadingModel"});
    HKEY parent = nullptr;
    ASSERT_EQ(open(HKEY_LOCAL_MACHINE, u"Software\\rera", &parent), ERROR_SUCCESS);
    EXPECT_EQ(subKeys(parent), std::vector<std::u16string>{u"ÄrgerKey"});
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExW(parent, u"x", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
    char16_t text[16];
    // The size is in bytes, not characters: 32 for this buffer. "Free" with its NUL takes 10 of
    // them, and the stored NUL ends the string compared below.
    size = sizeof text;
    EXPECT_EQ(RegQueryValueExW(first, u"threadingmodel", nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size),
        ERROR_SUCCESS);
    EXPECT_EQ(std::u16string(text), u"Free");
    for (HKEY key : {first, second, parent})
        RegCloseKey(key);
}

TEST_F(RegistryApi, EnumerationFollowsCreationOrder)
{
    HKEY key = create(HKEY_CURRENT_USER, u"Order");
    for (const char16_t* name : {u"zulu", u"alpha", u"Mike", u"bravo"})
        RegCloseKey(create(key, name));
    for (const char16_t* name : {u"z", u"a", u"m"})
        set(key, name, REG_DWORD, {1, 0, 0, 0});
    set(key, u"a", REG_DWORD, {2, 0, 0, 0}); // an overwritten value keeps its place
    // Removing the second of four keys, named in other case, must leave the other three in their
    // order.
    ASSERT_EQ(RegDeleteKeyW(key, u"ALPHA"), ERROR_SUCCESS);

    EXPECT_EQ(subKeys(key), (std::vector<std::u16string>{u"zulu", u"Mike", u"bravo"}));
    EXPECT_EQ(valueNames(key), (std::vector<std::u16string>{u"z", u"a", u"m"}));
    RegCloseKey(key);
}

TEST_F(RegistryApi, ShortBuffersAnswerMoreDataWithTheNeededSize)
{
    HKEY key = create(HKEY_CURRENT_USER, u"Sizes");
    const std::vector<BYTE> eight = {1, 2, 3, 4, 5, 6, 7, 8};
    set(key, u"Eight", REG_BINARY, eight);
    RegCloseKey(create(key, u"Sub"));

    DWORD type = 0, size = 0;
    EXPECT_EQ(RegQueryValueExW(key, u"Eight", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 8u);
    EXPECT_EQ(type, REG_BINARY);

    BYTE buffer[8] = {};
    // One byte short of the eight stored: the call fails but still sets size to 8, so a caller can
    // enlarge its buffer and try again.
    size = 7;
    EXPECT_EQ(RegQueryValueExW(key, u"Eight", nullptr, nullptr, buffer, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 8u);
    size = 8;
    EXPECT_EQ(RegQueryValueExW(key, u"Eight", nullptr, nullptr, buffer, &size), ERROR_SUCCESS);
    EXPECT_EQ(std::vector<BYTE>(buffer, buffer + 8), eight);
    // A buffer without a size is refused, as its length is unknown. With neither, the call only
    // tells whether the value exists.
    EXPECT_EQ(RegQueryValueExW(key, u"Eight", nullptr, nullptr, buffer, nullptr), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegQueryValueExW(key, u"Eight", nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);

    char16_t name[4];
    DWORD length = 3; // "Sub" needs room for its NUL
    EXPECT_EQ(RegEnumKeyExW(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
    // Going in, the length counts the NUL (4 for "Sub"); coming out it does not (3).
    length = 4;
    EXPECT_EQ(RegEnumKeyExW(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(length, 3u);
    EXPECT_EQ(RegEnumKeyExW(key, 1, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);

    char16_t valueName[8];
    // "Eight" fits with its NUL in 8 characters, so ERROR_MORE_DATA can only come from the data,
    // which needs 8 bytes and is offered 4.
    length = 8;
    size = 4;
    EXPECT_EQ(RegEnumValueW(key, 0, valueName, &length, nullptr, &type, buffer, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 8u);
    RegCloseKey(key);
}

TEST_F(RegistryApi, QueryInfoCountsSubkeysAndValues)
{
    HKEY key = create(HKEY_CURRENT_USER, u"Info");
    RegCloseKey(create(key, u"a"));
    RegCloseKey(create(key, u"longest"));
    set(key, u"v", REG_BINARY, {1, 2, 3});
    set(key, u"longname", REG_BINARY, {1});
    DWORD subKeys = 0, maxSubKey = 0, values = 0, maxName = 0, maxData = 0;
    // The maxima are lengths without the NUL: 7 for "longest" and 8 for "longname". The largest
    // data, 3 bytes, belongs to the other value, so each maximum is taken on its own.
    ASSERT_EQ(RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subKeys, &maxSubKey, nullptr, &values, &maxName,
                  &maxData, nullptr, nullptr),
        ERROR_SUCCESS);
    EXPECT_EQ(subKeys, 2u);
    EXPECT_EQ(maxSubKey, 7u);
    EXPECT_EQ(values, 2u);
    EXPECT_EQ(maxName, 8u);
    EXPECT_EQ(maxData, 3u);
    RegCloseKey(key);
}

TEST_F(RegistryApi, DeleteKeyTakesOnlyLeavesAndDeleteTreeTakesEverything)
{
    HKEY key = create(HKEY_CURRENT_USER, u"Tree\\Branch\\Leaf");
    RegCloseKey(key);
    // Branch still holds Leaf and is refused; once Leaf is gone the same call succeeds below.
    EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, u"Tree\\Branch"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, u"Tree\\Branch\\Leaf"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, u"Tree\\Branch\\Leaf"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, u"Tree\\Branch"), ERROR_SUCCESS);

    key = create(HKEY_CURRENT_USER, u"Tree\\Branch\\Leaf");
    set(key, u"v", REG_DWORD, {1, 0, 0, 0});
    RegCloseKey(key);
    EXPECT_EQ(RegDeleteTreeW(HKEY_CURRENT_USER, u"tree"), ERROR_SUCCESS);
    HKEY gone = nullptr;
    EXPECT_EQ(open(HKEY_CURRENT_USER, u"Tree", &gone), ERROR_FILE_NOT_FOUND);
    // Deleting a tree that is not there is an error in this call, whereas registry::deleteTree
    // answers success.
    EXPECT_EQ(RegDeleteTreeW(HKEY_CURRENT_USER, u"Tree"), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryApi, DeleteTreeWithoutSubkeyEmptiesTheKeyButKeepsIt)
{
    HKEY key = create(HKEY_CURRENT_USER, u"Keep");
    RegCloseKey(create(key, u"child"));
    set(key, u"v", REG_DWORD, {1, 0, 0, 0});
    // With no subkey named, the key behind the handle loses its subkeys and values but stays, and
    // the handle goes on working.
    EXPECT_EQ(RegDeleteTreeW(key, nullptr), ERROR_SUCCESS);
    EXPECT_TRUE(subKeys(key).empty());
    EXPECT_TRUE(valueNames(key).empty());
    EXPECT_TRUE(registry::keyExists(HKEY_CURRENT_USER, "Keep"));
    RegCloseKey(key);
}

TEST_F(RegistryApi, AHandleToADeletedKeySaysSo)
{
    HKEY key = create(HKEY_CURRENT_USER, u"Doomed");
    ASSERT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, u"Doomed"), ERROR_SUCCESS);
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExW(key, u"v", nullptr, nullptr, nullptr, &size), ERROR_KEY_DELETED);
    // Null data with size 0 is a valid argument pair, so the answer comes from the missing key.
    // The check after it shows that the write did not bring the key back.
    EXPECT_EQ(RegSetValueExW(key, u"v", 0, REG_BINARY, nullptr, 0), ERROR_KEY_DELETED);
    EXPECT_FALSE(registry::keyExists(HKEY_CURRENT_USER, "Doomed"));
    RegCloseKey(key);
}

TEST_F(RegistryApi, AccessAskedForLimitsTheHandle)
{
    RegCloseKey(create(HKEY_CURRENT_USER, u"ReadOnly"));
    HKEY key = nullptr;
    ASSERT_EQ(open(HKEY_CURRENT_USER, u"ReadOnly", &key, KEY_READ), ERROR_SUCCESS);
    const BYTE one[4] = {1};
    EXPECT_EQ(RegSetValueExW(key, u"v", 0, REG_DWORD, one, 4), ERROR_ACCESS_DENIED);
    // The value was never written, yet the answer is not ERROR_FILE_NOT_FOUND: the handle's access
    // is checked before the value is looked for.
    EXPECT_EQ(RegDeleteValueW(key, u"v"), ERROR_ACCESS_DENIED);
    HKEY child = nullptr;
    // Full access is asked for the child, but the right to create it has to come from the parent's
    // handle, which has only KEY_READ.
    EXPECT_EQ(RegCreateKeyExW(key, u"child", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &child, nullptr),
        ERROR_ACCESS_DENIED);
    RegCloseKey(key);
}

TEST_F(RegistryApi, ClassesRootIsTheMachineClassesBranch)
{
    HKEY key = create(HKEY_CLASSES_ROOT, u"Rera.TraceStore.Fiber");
    RegCloseKey(key);
    EXPECT_TRUE(registry::keyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\Classes\\Rera.TraceStore.Fiber"));
    // The other direction: written under the machine's branch, read through HKEY_CLASSES_ROOT,
    // with different case in both paths.
    ASSERT_EQ(registry::writeString(HKEY_LOCAL_MACHINE, "Software\\Classes\\CLSID", "", "x"), ERROR_SUCCESS);
    EXPECT_EQ(registry::readString(HKEY_CLASSES_ROOT, "clsid"), "x");
    EXPECT_EQ(RegDeleteKeyW(HKEY_CLASSES_ROOT, u""), ERROR_ACCESS_DENIED);
}

TEST_F(RegistryApi, ClassesRootReadsAsEmptyBeforeAnythingIsRegistered)
{
    HKEY key = nullptr;
    // SOFTWARE\Classes does not exist yet, but the predefined root stands for it and opens as an
    // empty key. CLSID below it gets no such treatment and is not found.
    ASSERT_EQ(open(HKEY_CLASSES_ROOT, u"", &key), ERROR_SUCCESS);
    EXPECT_TRUE(subKeys(key).empty());
    EXPECT_EQ(open(HKEY_CLASSES_ROOT, u"CLSID", &key), ERROR_FILE_NOT_FOUND);
    // Opening and listing must not create the hive's file; only a write may.
    EXPECT_FALSE(std::filesystem::exists(hiveFile()));
}

struct BadCall {
    LONG got;
    LONG expected;
    const char* why;
};

TEST_F(RegistryApi, BadArgumentsAreRefused)
{
    HKEY key = nullptr;
    DWORD length = 8;
    char16_t name[8];
    // One character over the limit of 255.
    std::u16string tooLong(256, u'x');
    // The calls run from top to bottom while the table is being built; the loop only compares.
    // 0x1234 stands for a handle nobody holds: the ids start at 0x1000 and rise by 4, so it would
    // be given out only as the 142nd.
    const BadCall cases[] = {
        {open(HKEY_CURRENT_USER, u"a\\\\b", &key), ERROR_INVALID_PARAMETER, "empty key name in a path"},
        {open(HKEY_CURRENT_USER, u"\\a", &key), ERROR_INVALID_PARAMETER, "path starting with a backslash"},
        {open(HKEY_CURRENT_USER, tooLong.c_str(), &key), ERROR_INVALID_PARAMETER, "key name over 255 characters"},
        {open(HKEY_CURRENT_USER, u"a", nullptr), ERROR_INVALID_PARAMETER, "no result pointer"},
        {open(reinterpret_cast<HKEY>(std::uintptr_t{0x1234}), u"a", &key), ERROR_INVALID_HANDLE, "unknown handle"},
        {RegCloseKey(reinterpret_cast<HKEY>(std::uintptr_t{0x1234})), ERROR_INVALID_HANDLE, "closing an unknown handle"},
        {RegDeleteKeyW(HKEY_CURRENT_USER, nullptr), ERROR_INVALID_PARAMETER, "deleting without a name"},
        {RegSetValueExW(HKEY_CURRENT_USER, u"v", 0, REG_BINARY, nullptr, 4), ERROR_INVALID_PARAMETER,
            "size without data"},
        {RegEnumKeyExW(HKEY_CURRENT_USER, 0, name, nullptr, nullptr, nullptr, nullptr, nullptr),
            ERROR_INVALID_PARAMETER, "no name length"},
        {RegEnumKeyExW(HKEY_CURRENT_USER, 0, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS,
            "enumerating an empty hive"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.expected) << c.why;
}

TEST_F(RegistryApi, ClosingAHandleTwiceFails)
{
    HKEY key = create(HKEY_CURRENT_USER, u"Twice");
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    // Ids only go up and are not given out again, so a second close cannot hit a newer handle.
    // Predefined roots are not in the handle table, and closing one succeeds without any effect.
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegCloseKey(HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
    EXPECT_EQ(RegFlushKey(HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
}

} // namespace
