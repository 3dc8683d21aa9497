#pragma once
// The trace generator as the engine's sequences ask for it: each sequence gets a generator of its
// own from the factory the module class installs in its engine.

#include "modules/ModuleOrcaD/engine/ITraceGenerator.h"

namespace module_orcad {

TraceGeneratorFactory SequenceTraceGeneratorFactory();

} // namespace module_orcad
