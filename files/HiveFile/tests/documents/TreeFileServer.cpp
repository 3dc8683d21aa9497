// The tree-file server whose bag the round trips go through, registered beside the data objects'
// server as the product's installation does.

#include "platform/testing/BuiltServers.h"

#include <gtest/gtest.h>

namespace {

class RegisteredTreeFileServer : public ::testing::Environment {
public:
    void SetUp() override { duve::testing::registerBuiltServers({ "HiveFile" }); }
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new RegisteredTreeFileServer);

} // namespace
