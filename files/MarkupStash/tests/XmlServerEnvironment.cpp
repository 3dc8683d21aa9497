// SaveToFile and LoadFromFile create their documents through the registry, as clients of the
// system's XML library do: the document class's server is registered for every test.

#include "platform/testing/BuiltServers.h"

#include <gtest/gtest.h>

namespace {

class XmlServerEnvironment : public ::testing::Environment {
public:
    void SetUp() override { duve::testing::registerBuiltServers({ "XmlDomServer" }); }
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new XmlServerEnvironment);

} // namespace
