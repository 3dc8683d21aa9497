/*
 * Defines the function whose address the tests trace to the library.
 */
#include "platform/resources/tests/SampleLibrary.h"

int sampleLibraryAnchor()
{
    return 1;
}
