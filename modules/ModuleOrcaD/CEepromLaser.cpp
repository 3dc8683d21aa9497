/*
 * Fills in the optimisation sequence after a load whose data has none, using the fibre code that
 * the same load has just set, which is why the base load comes first.
 */
#include "modules/ModuleOrcaD/CEepromLaser.h"

namespace module_orcad {

void CEepromLaser::loadStream(StreamReader& in, DWORD version)
{
    CalibrationObject<CEepromLaser>::loadStream(in, version);
    if (!kFields[kOptimizationSequenceType].inVersion(version))
        chooseOptimizationSequence();
}

void CEepromLaser::loadBag(IPropertyBag* bag, IErrorLog* log)
{
    if (!loadBagRows(bag, log)[kOptimizationSequenceType])
        chooseOptimizationSequence();
}

void CEepromLaser::chooseOptimizationSequence()
{
    const LONG fiber = fields().int32(kFiberCode);
    // On fibre B or A the field keeps the value the load left in it.
    if (fiber != FiberB && fiber != FiberA)
        fields().int32(kOptimizationSequenceType) = Start10KmThenOptimize;
}

} // namespace module_orcad
