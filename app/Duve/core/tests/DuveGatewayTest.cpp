// The report gateway: copies hold their own document references and setups, and a file name
// never runs past its field.

#include "app/Duve/core/CDuveGateway.h"

#include "platform/server/ComApi.h"
#include "platform/testing/BuiltServers.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class DuveGateway : public ::testing::Test {
protected:
    static void SetUpTestSuite() { duve::testing::registerBuiltServers({"TraceStore"}); }

    static ComPtr<ITraceStore> newDocument()
    {
        ComPtr<ITraceStore> document;
        EXPECT_EQ(createInstance(CLSID_TraceStore, document), S_OK);
        return document;
    }
    // The references held on the object beside the caller's own.
    static ULONG referencesOn(ITraceStore* document)
    {
        document->AddRef();
        return document->Release() - 1;
    }
};

TEST_F(DuveGateway, ADefaultRecordCopiedTwiceKeepsItsDefaults)
{
    const CDuveGateway original;
    const CDuveGateway copy(original);
    CDuveGateway second;
    second = copy;
    EXPECT_TRUE(second.m_documents.empty());
    EXPECT_TRUE(second.m_references.empty());
    EXPECT_EQ(second.m_unit.GetSystemName(), "Kilometer");
    EXPECT_EQ(second.m_nPulseDisplayMode, 0);
    EXPECT_EQ(second.m_nSelection, -1);
}

TEST_F(DuveGateway, CopyingAndDestroyingARecordAddsAndReleasesOneReference)
{
    auto document = newDocument();
    const ULONG before = referencesOn(document.get());
    CDuveGateway gateway;
    gateway.m_documents.emplace_back(document.get(), "link.trc");
    EXPECT_EQ(referencesOn(document.get()), before + 1);
    {
        const CDuveGateway copy(gateway);
        EXPECT_EQ(referencesOn(document.get()), before + 2);
        EXPECT_STREQ(copy.m_documents.front().fileName, "link.trc");
    }
    EXPECT_EQ(referencesOn(document.get()), before + 1);
}

TEST_F(DuveGateway, AssigningFewerDocumentsReleasesTheExtraOnesOnceAndSelfAssignmentNothing)
{
    std::vector<ComPtr<ITraceStore>> documents;
    CDuveGateway five;
    CDuveGateway three;
    for (int i = 0; i < 5; ++i) {
        documents.push_back(newDocument());
        five.m_documents.emplace_back(documents.back().get(), "five");
    }
    for (int i = 0; i < 3; ++i)
        three.m_documents.emplace_back(documents[i].get(), "three");
    const ULONG extraBefore = referencesOn(documents[4].get());
    five = three;
    EXPECT_EQ(five.m_documents.size(), 3u);
    EXPECT_EQ(referencesOn(documents[4].get()), extraBefore - 1);
    EXPECT_STREQ(five.m_documents[2].fileName, "three");
    const ULONG firstBefore = referencesOn(documents[0].get());
    CDuveGateway& alias = five;
    five = alias;
    EXPECT_EQ(referencesOn(documents[0].get()), firstBefore);
}

TEST_F(DuveGateway, ALongFileNameIsCutToItsFieldAtACharacterStart)
{
    const std::string exact(259, 'a');
    bool whole = false;
    const CDuveGateway::Document fits(nullptr, exact, &whole);
    EXPECT_TRUE(whole);
    EXPECT_EQ(std::strlen(fits.fileName), 259u);

    // 258 bytes, then a two-byte character that would end past the field.
    const std::string longName = std::string(258, 'b') + "\xC3\xA9" + std::string(40, 'c');
    const CDuveGateway::Document cut(nullptr, longName, &whole);
    EXPECT_FALSE(whole);
    EXPECT_EQ(std::string(cut.fileName), std::string(258, 'b'));
    const CDuveGateway::Document copy = cut; // a null document copies without calls
    EXPECT_EQ(copy.document.get(), nullptr);
}

} // namespace
