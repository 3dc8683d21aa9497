#include "ModuleOrcaTestSupport.h"

#include "modules/ModuleInterfaces/ModuleOrcaDInterfaces.h"

namespace module_orca::testing {
namespace {

using LaterInterfaces = ModuleTest;

// The newer family's interfaces, which the instrument asks every module for: the older family's
// controller has none of them, before and after its initialisation.
TEST_F(LaterInterfaces, TheOlderFamilyAnswersNoneOfThem)
{
    bringUp();
    const IID later[] = {IAcquisitionConfig2::iid, IAcquisitionConfig3::iid, IAcquisitionConfig4::iid,
        IAcquisitionConfig5::iid, IAcquisitionControl2::iid, IDuveAcquisitionOptions::iid,
        IDuveAcquisitionOptions2::iid, IStartupOptions::iid};
    for (const IID& iid : later) {
        void* answer = reinterpret_cast<void*>(1);
        EXPECT_EQ(m_module->QueryInterface(iid, &answer), E_NOINTERFACE) << guidToString(iid);
        EXPECT_EQ(answer, nullptr);
    }
}

} // namespace
} // namespace module_orca::testing
