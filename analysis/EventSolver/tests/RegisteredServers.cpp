// Registers the built servers, as the product's installation does, once per test program.
// Without them no test could create anything, so a failure stops the program. The converter's
// tests register their own, in a registry of their own.

#include "platform/testing/BuiltServers.h"

#include <gtest/gtest.h>

namespace {

class RegisteredServers : public ::testing::Environment {
public:
    void SetUp() override { duve::testing::registerBuiltServers({"TraceStore", "EventSolver", "LegacySolver"}); }
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new RegisteredServers);

} // namespace
