#pragma once
// The faces the instrument answers apart from its own bases, because other interfaces declare
// members of the same names: the configuration chain (its Wavelength and FiberCode are the stored
// acquisition values), the laser and the locator (Enable, Modulation and ModulationValue of each).
// Every face forwards to the instrument's members and counts on the instrument's references.

#include "instrument/InstrumentOrca/InstrumentInterfaces.h"
#include "modules/ModuleInterfaces/OwnedFace.h"

namespace instrument_orca {

class CInstrumentOrca;

// IAcquisitionConfig to IAcquisitionConfig5, one face; it answers IAcquisitionConfig itself.
class ConfigFace final : public module_orca::OwnedFace<CInstrumentOrca, IAcquisitionConfig5, IAcquisitionConfig> {
public:
    using OwnedFace::OwnedFace;

    DUVE_OVERRIDES_IAcquisitionConfig
    DUVE_OVERRIDES_IAcquisitionConfig2
    DUVE_OVERRIDES_IAcquisitionConfig3
    DUVE_OVERRIDES_IAcquisitionConfig4
    DUVE_OVERRIDES_IAcquisitionConfig5
};

// ILaser and ILaser2, one face over the instrument's Laser members.
using LaserFace = module_orca::LaserMembersFace<CInstrumentOrca, ILaser2, ILaser, ILaser2>;

// IVfl over the instrument's Vfl members; answered only while the module has a locator, which the
// instrument decides.
using VflFace = module_orca::VflMembersFace<CInstrumentOrca, IVfl>;

// The entry of the conditional rows of the interface map: asked for one of them, it asks the
// module for the module-level twin first.
class ConditionalFaces final : public module_orca::OwnedFace<CInstrumentOrca, IUnknown> {
public:
    using OwnedFace::OwnedFace;
    HRESULT QueryInterface(REFIID riid, void** ppv) override;
};

} // namespace instrument_orca
