/*
 * Runs the test server's registration entry points against a temporary registry and checks the
 * result in two ways. The first tests compare the whole tree, flattened to text by dumpAll, with
 * an exact list or with an earlier dump. The later ones go through CLSIDFromProgID and
 * ProgIDFromCLSID, the lookups a client would use. No test relies on keys left by another: it
 * registers the server itself, writes the few keys it needs by hand, or expects to find nothing.
 */
#include "ServerTestSupport.h"

#include "platform/com/TaskMemory.h"

#include <filesystem>

namespace {

using ServerRegistration = ServerTest;

// The server is expected to register its resolved path, so symbolic links and dot segments are
// resolved here too before the texts are compared. canonical throws if the library has not been
// built.
std::string serverPath()
{
    return std::filesystem::canonical(kTestServerPath).string();
}

// Compares vectors, so a missing key, an extra key and a changed order all fail the test. It also
// needs the registry to be empty at the start.
TEST_F(ServerRegistration, WritesExactlyTheListedKeys)
{
    ASSERT_EQ(call("DllRegisterServer"), S_OK);
    const std::string path = serverPath();
    const std::string counter = "{3F0C2B8E-6A4D-4E7B-9C1F-2D5A8B7E6C11}";
    const std::string snapshot = "{3F0C2B8E-6A4D-4E7B-9C1F-2D5A8B7E6C12}";
    const std::string libid = "{3F0C2B8E-6A4D-4E7B-9C1F-2D5A8B7E6C21}";
    // A line without a bar is a key, and a line with one is a value of that key. The order is that
    // of enumeration and not alphabetical: CLSID follows the counter's ProgIDs, and the snapshot's
    // ProgIDs follow CLSID, which already existed when they were added. The two classes differ on
    // purpose: the counter sets neither threadingModel nor programmable in its class entry, so it
    // shows the default "Both" and has no Programmable key.
    const std::vector<std::string> expected = {
        "Duve.TestServer.Counter.1",
        "Duve.TestServer.Counter.1|@=DUVE TestServer Counter Class",
        "Duve.TestServer.Counter.1\\CLSID",
        "Duve.TestServer.Counter.1\\CLSID|@=" + counter,
        "Duve.TestServer.Counter",
        "Duve.TestServer.Counter|@=DUVE TestServer Counter Class",
        "Duve.TestServer.Counter\\CLSID",
        "Duve.TestServer.Counter\\CLSID|@=" + counter,
        "Duve.TestServer.Counter\\CurVer",
        "Duve.TestServer.Counter\\CurVer|@=Duve.TestServer.Counter.1",
        "CLSID",
        "CLSID\\" + counter,
        "CLSID\\" + counter + "|@=DUVE TestServer Counter Class",
        "CLSID\\" + counter + "\\ProgID",
        "CLSID\\" + counter + "\\ProgID|@=Duve.TestServer.Counter.1",
        "CLSID\\" + counter + "\\VersionIndependentProgID",
        "CLSID\\" + counter + "\\VersionIndependentProgID|@=Duve.TestServer.Counter",
        "CLSID\\" + counter + "\\InprocServer32",
        "CLSID\\" + counter + "\\InprocServer32|@=" + path,
        "CLSID\\" + counter + "\\InprocServer32|ThreadingModel=Both",
        "CLSID\\" + counter + "\\TypeLib",
        "CLSID\\" + counter + "\\TypeLib|@=" + libid,
        "CLSID\\" + snapshot,
        "CLSID\\" + snapshot + "|@=DUVE TestServer Snapshot Class",
        "CLSID\\" + snapshot + "\\ProgID",
        "CLSID\\" + snapshot + "\\ProgID|@=Duve.TestServer.Snapshot.1",
        "CLSID\\" + snapshot + "\\VersionIndependentProgID",
        "CLSID\\" + snapshot + "\\VersionIndependentProgID|@=Duve.TestServer.Snapshot",
        "CLSID\\" + snapshot + "\\InprocServer32",
        "CLSID\\" + snapshot + "\\InprocServer32|@=" + path,
        "CLSID\\" + snapshot + "\\InprocServer32|ThreadingModel=Apartment",
        "CLSID\\" + snapshot + "\\TypeLib",
        "CLSID\\" + snapshot + "\\TypeLib|@=" + libid,
        "CLSID\\" + snapshot + "\\Programmable",
        // The key keeps its own spelling; the values that name it use the other.
        "DUVE.TestServer.Snapshot.1",
        "DUVE.TestServer.Snapshot.1|@=DUVE TestServer Snapshot Class",
        "DUVE.TestServer.Snapshot.1\\CLSID",
        "DUVE.TestServer.Snapshot.1\\CLSID|@=" + snapshot,
        "DUVE.TestServer.Snapshot",
        "DUVE.TestServer.Snapshot|@=DUVE TestServer Snapshot Class",
        "DUVE.TestServer.Snapshot\\CLSID",
        "DUVE.TestServer.Snapshot\\CLSID|@=" + snapshot,
        "DUVE.TestServer.Snapshot\\CurVer",
        "DUVE.TestServer.Snapshot\\CurVer|@=Duve.TestServer.Snapshot.1",
        "TypeLib",
        "TypeLib\\" + libid,
        "TypeLib\\" + libid + "\\1.0",
        "TypeLib\\" + libid + "\\1.0|@=DUVE TestServer 1.0 Type Library",
        "TypeLib\\" + libid + "\\1.0\\0",
        "TypeLib\\" + libid + "\\1.0\\0\\linux",
        "TypeLib\\" + libid + "\\1.0\\0\\linux|@=" + path,
    };
    EXPECT_EQ(dumpAll(), expected);
}

// Registration has to be repeatable, as a server may be installed over itself.
TEST_F(ServerRegistration, RegisteringTwiceChangesNothing)
{
    ASSERT_EQ(call("DllRegisterServer"), S_OK);
    // The dump keeps enumeration order, so a second run that deleted and recreated keys in another
    // order would fail as well as one that added something.
    auto once = dumpAll();
    ASSERT_EQ(call("DllRegisterServer"), S_OK);
    EXPECT_EQ(dumpAll(), once);
}

// Unregistering removes the server's own subtrees but leaves the shared parents CLSID and TypeLib,
// even when, like TypeLib here, they end up empty.
TEST_F(ServerRegistration, UnregisteringRemovesTheKeysAndKeepsTheRest)
{
    // A foreign class is written before the server registers, so that the CLSID key has something
    // in it that does not belong to the server.
    ASSERT_EQ(registry::writeString(HKEY_CLASSES_ROOT, "CLSID\\{00000000-0000-0000-0000-000000000001}", "", "other"),
        ERROR_SUCCESS);
    ASSERT_EQ(call("DllRegisterServer"), S_OK);
    ASSERT_EQ(call("DllUnregisterServer"), S_OK);
    EXPECT_EQ(dumpAll(), (std::vector<std::string>{"CLSID", "CLSID\\{00000000-0000-0000-0000-000000000001}",
                             "CLSID\\{00000000-0000-0000-0000-000000000001}|@=other", "TypeLib"}));
    EXPECT_EQ(call("DllUnregisterServer"), S_OK) << "unregistering what is not there is no error";
}

// A ProgID is removed only while it still names the server's class. If another server has taken it
// over, deleting it would break that server.
TEST_F(ServerRegistration, UnregisteringLeavesAProgIdThatNowNamesAnotherClass)
{
    ASSERT_EQ(call("DllRegisterServer"), S_OK);
    const std::string other = "{00000000-0000-0000-0000-000000000002}";
    // Only the version-independent name is redirected. Duve.TestServer.Counter.1 still names the
    // counter, so it has to go while this one stays.
    ASSERT_EQ(registry::writeString(HKEY_CLASSES_ROOT, "Duve.TestServer.Counter\\CLSID", "", other), ERROR_SUCCESS);
    ASSERT_EQ(call("DllUnregisterServer"), S_OK);
    EXPECT_EQ(registry::readString(HKEY_CLASSES_ROOT, "Duve.TestServer.Counter\\CLSID"), other);
    EXPECT_FALSE(registry::keyExists(HKEY_CLASSES_ROOT, "Duve.TestServer.Counter.1"));
}

// Covers versioned and version-independent names, a name in lower case, a key spelt differently
// from the name asked for, and a class id in braces given in place of a ProgID.
TEST_F(ServerRegistration, ProgIdsTranslateBothWaysIgnoringCase)
{
    ASSERT_EQ(call("DllRegisterServer"), S_OK);
    struct Case {
        const char16_t* progId;
        CLSID clsid;
    };
    const Case cases[] = {
        {u"Duve.TestServer.Counter.1", CLSID_TestCounter},
        {u"duve.testserver.counter", CLSID_TestCounter},
        {u"Duve.TestServer.Snapshot.1", CLSID_TestSnapshot}, // the key is spelt "DUVE..."
        {u"{3F0C2B8E-6A4D-4E7B-9C1F-2D5A8B7E6C12}", CLSID_TestSnapshot},
    };
    for (const auto& c : cases) {
        // Starts from a zero id for each case, so a result left from the case before cannot pass
        // as this one's.
        CLSID clsid{};
        EXPECT_EQ(CLSIDFromProgID(c.progId, &clsid), S_OK) << utf16ToUtf8(c.progId);
        EXPECT_EQ(clsid, c.clsid) << utf16ToUtf8(c.progId);
        // Only the result code is checked for the Ex form; the id was compared after the first
        // call.
        EXPECT_EQ(CLSIDFromProgIDEx(c.progId, &clsid), S_OK) << utf16ToUtf8(c.progId);
    }
    LPOLESTR progId = nullptr;
    ASSERT_EQ(ProgIDFromCLSID(CLSID_TestSnapshot, &progId), S_OK);
    // The name comes back as the ProgID value under the class spells it, "Duve...", and not as the
    // key does, "DUVE...".
    EXPECT_EQ(std::u16string(progId), u"Duve.TestServer.Snapshot.1");
    // The string is allocated for the caller, who has to free it with the task allocator.
    CoTaskMemFree(progId);
}

// Nothing is registered here, so even the counter's real class id is unknown.
TEST_F(ServerRegistration, UnknownProgIdsAndClassesAreReported)
{
    CLSID clsid{};
    LPOLESTR progId = nullptr;
    EXPECT_EQ(CLSIDFromProgID(u"Duve.Nothing", &clsid), CO_E_CLASSSTRING);
    // Text that opens like a class id but does not parse gives the same error as an unknown name.
    EXPECT_EQ(CLSIDFromProgID(u"{not a guid}", &clsid), CO_E_CLASSSTRING);
    EXPECT_EQ(CLSIDFromProgID(nullptr, &clsid), E_INVALIDARG);
    EXPECT_EQ(ProgIDFromCLSID(CLSID_TestCounter, &progId), REGDB_E_CLASSNOTREG);
    // A failed lookup must leave no pointer that a caller might try to free.
    EXPECT_EQ(progId, nullptr);
}

// Duve.Versioned has no CLSID key of its own, so the lookup can succeed only by going from CurVer
// to Duve.Versioned.2 and reading the class id there.
TEST_F(ServerRegistration, AVersionIndependentProgIdFollowsCurVer)
{
    ASSERT_EQ(registry::writeString(HKEY_CLASSES_ROOT, "Duve.Versioned.2\\CLSID", "", guidToString(CLSID_TestCounter)),
        ERROR_SUCCESS);
    ASSERT_EQ(registry::writeString(HKEY_CLASSES_ROOT, "Duve.Versioned\\CurVer", "", "Duve.Versioned.2"), ERROR_SUCCESS);
    CLSID clsid{};
    EXPECT_EQ(CLSIDFromProgID(u"Duve.Versioned", &clsid), S_OK);
    EXPECT_EQ(clsid, CLSID_TestCounter);
}

} // namespace
