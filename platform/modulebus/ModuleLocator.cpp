#include "platform/modulebus/ModuleLocator.h"

#include "platform/modulebus/BusCall.h"
#include "platform/modulebus/SimulatedPlatform.h"

namespace modulebus {

HRESULT ModuleLocator::Locate(SHORT Card, SHORT Link, SHORT Unit, SHORT Slot)
{
    return busCall(IModuleLocator::iid, [&] {
        for (SHORT part : {Card, Link, Unit, Slot}) {
            if (part < 0 || part > 255)
                throw BusFault(E_INVALIDARG, "A platform position is four numbers from 0 to 255, not "
                    + std::to_string(Card) + ", " + std::to_string(Link) + ", " + std::to_string(Unit) + ", "
                    + std::to_string(Slot) + ".");
        }
        SimulatedPlatform::instance().locate(
            {std::uint8_t(Card), std::uint8_t(Link), std::uint8_t(Unit), std::uint8_t(Slot)});
    });
}

} // namespace modulebus
