#include "modules/ModuleOrca/testing/ServedClasses.h"
#include "modules/ModuleOrcaD/ServerClasses.h"
#include "modules/ModuleOrcaDRapi/RapiServerClasses.h"

#include <gtest/gtest.h>

namespace {

// The TraceStore server the traces are made of; the calibration classes and the remote module
// class served from the program.
class ServedClasses : public ::testing::Environment {
public:
    void SetUp() override
    {
        module_orca::testing::registerServersAndClasses("remote module", {"TraceStore"},
            {{"the module classes", module_orcad::registerInProcess},
                {"the remote module class", module_orcad::registerRapiInProcess}});
    }
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new ServedClasses);

} // namespace
