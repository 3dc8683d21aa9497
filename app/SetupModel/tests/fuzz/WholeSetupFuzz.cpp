#include "FuzzSupport.h"

#include "app/SetupModel/CSerializableMultipleSetupCable.h"
#include "app/SetupModel/CSerializableSetupAcceptance.h"
#include "app/SetupModel/CSerializableSetupEventTable.h"
#include "app/SetupModel/CSrzSetup.h"
#include "app/SetupModel/CSrzSetupGeneral.h"
#include "app/SetupModel/CSrzSetupMode.h"

namespace {

// A setup bound to records of its own, as the setup sheet's copies are.
class BoundSetup : public CSrzSetup {
public:
    BoundSetup() : CSrzSetup(&m_cables, &m_acceptance, nullptr, nullptr, &m_eventTable, &m_general, &m_mode, nullptr) { }

private:
    CSerializableMultipleSetupCable m_cables;
    CSerializableSetupAcceptance m_acceptance;
    CSerializableSetupEventTable m_eventTable;
    CSrzSetupGeneral m_general;
    CSrzSetupMode m_mode;
};

} // namespace

// Loads damaged whole setups; what loads saves and loads again. A part the file does not flag
// keeps its record bound, so the image settles after one more round.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    BoundSetup setup;
    if (!setup.LoadImage(std::span<const BYTE>(data, size))) {
        setup_fuzz::require(setup.GetLoadError().has_value());
        return 0;
    }
    BoundSetup again;
    setup_fuzz::require(again.LoadImage(setup.SaveImage()));
    const auto image = again.SaveImage();
    BoundSetup third;
    setup_fuzz::require(third.LoadImage(image));
    setup_fuzz::require(third.SaveImage() == image);
    return 0;
}
