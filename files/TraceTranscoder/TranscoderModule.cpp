/*
 * Holds the server's module object and message table as function statics, each built on its first
 * use and then shared by reference with every caller.
 */
#include "files/TraceTranscoder/TranscoderModule.h"

ServerModule& TranscoderModule::serverModule()
{
    static ServerModule module;
    return module;
}

// "The is no" is the product's own spelling; clients compare these texts.
const MessageTable& TranscoderModule::messages()
{
    // Inserts are numbered by position, so the order in which a caller passes them matters. The
    // texts of 0xC0040424 and 0xC0040466 show only the second insert, so a first one must be
    // passed all the same. The closing %0 ends a text without a line break.
    static const MessageTable table {
        // The text of a save that answers S_FALSE.
        { 0x00000001, "The file \"%1!s!\" was written without what its format cannot hold: %2!s!.%0" },
        { 0xC0040418, "The file \"%1!s!\" is not of a known type.%0" },
        { 0xC0040420, "Lines overflow in file \"%1!s!\".%0" },
        { 0xC0040421, "Unable to write in file \"%1!s!\".%0" },
        { 0xC0040422, "Unable to read file \"%1!s!\".%0" },
        { 0xC0040423, "The is no bidirectional trace in file \"%1!s!\".%0" },
        { 0xC0040424, "Unable to create HiveFile Component (%2!08x!).%0" },
        { 0xC0040466, "Unknown error received from file access.  Code: %2!d!.%0" },
        { 0xC0041000, "Unable to retrieve the FiberCode in the trace because incomplete data in the file.%0" },
        { 0xC0041001, "Unable to load the DLL \"%1!s!\" which is required to load this file type.%0" },
        { 0xC0041002, "Unable to find a trace. You must pass Trace, Fiber or TraceStore in the first parameter.%0" },
    };
    return table;
}
