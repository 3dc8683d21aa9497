#include "TraceStoreTestSupport.h"

#include "platform/testing/BuiltServers.h"

namespace trace_store_test {

std::string serverPath()
{
    return libraryPath("TraceStore");
}

namespace {

// Registers the built server, as the product's installation does, once per test program.
// Without it no test could create anything, so a failure stops the program instead of letting
// every test skip.
class RegisteredServer : public ::testing::Environment {
public:
    void SetUp() override
    {
        duve::testing::registerBuiltServers({ "TraceStore" });
    }
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new RegisteredServer);

} // namespace

Bstr bstr(const char16_t* text)
{
    return Bstr(text);
}

} // namespace trace_store_test
