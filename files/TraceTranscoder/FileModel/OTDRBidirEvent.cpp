/*
 * Loads and saves one bidirectional event in a key tree. The event's own values sit at its path,
 * each direction has a child key, AB or BA, with its own values, and a CURSORS key stands below
 * the event and below each direction. Reading gathers all twelve cursors before it stores one, so
 * an incomplete set never reaches the event. The local helpers pass cursors as arrays of four, and
 * reading and writing rely on the same order in them.
 */
#include "files/TraceTranscoder/FileModel/OTDRBidirEvent.h"

#include "files/TraceTranscoder/FileModel/FileCodes.h"

#include <array>

namespace transcoder {

namespace {

using Cursors = std::array<LONG, 4>;

// The order is a, A, B, b: outer cursor, inner pair, outer cursor. placeCursors, Read and both
// writers index by it. A missing key reads as -1.
Cursors readCursors(const CTreeAccess& tree, const std::string& path)
{
    return { tree.ReadLong(path, "a", -1), tree.ReadLong(path, "A", -1), tree.ReadLong(path, "B", -1),
        tree.ReadLong(path, "b", -1) };
}

void writeCursors(const CTreeAccess& tree, const std::string& path, const Cursors& cursors)
{
    tree.WriteLong(path, "a", cursors[0]);
    tree.WriteLong(path, "A", cursors[1]);
    tree.WriteLong(path, "B", cursors[2]);
    tree.WriteLong(path, "b", cursors[3]);
}

// Since -1 stands for a missing key, a cursor stored as -1 counts as missing too.
bool complete(const Cursors& cursors)
{
    for (LONG cursor : cursors)
        if (cursor == -1)
            return false;
    return true;
}

// Returns the side without its cursors, which go to the caller separately so that they can be
// checked before placeCursors fills them in.
CBidirSide readSide(const CTreeAccess& tree, const std::string& path, Cursors& cursors)
{
    CBidirSide side;
    side.attenuation = tree.ReadDouble(path, "ATT", kNoValue);
    side.loss = tree.ReadDouble(path, "LOSS", kNoValue);
    side.status = static_cast<std::uint32_t>(tree.ReadLong(path, "STATUS", 0));
    cursors = readCursors(tree, CTreeAccess::Child(path, "CURSORS"));
    return side;
}

void writeSide(const CTreeAccess& tree, const std::string& path, const CBidirSide& side)
{
    tree.WriteDouble(path, "ATT", side.attenuation);
    tree.WriteDouble(path, "LOSS", side.loss);
    tree.WriteLong(path, "STATUS", static_cast<LONG>(side.status));
    writeCursors(tree, CTreeAccess::Child(path, "CURSORS"),
        { side.subCursorA, side.cursorA, side.cursorB, side.subCursorB });
}

void placeCursors(CBidirSide& side, const Cursors& cursors)
{
    side.subCursorA = cursors[0];
    side.cursorA = cursors[1];
    side.cursorB = cursors[2];
    side.subCursorB = cursors[3];
}

} // namespace

// Builds the same class again, so a caller that holds only a CBaseEvent gets a copy of the right
// kind.
std::unique_ptr<CBaseEvent> COTDRBidirEvent::Clone() const
{
    auto copy = std::make_unique<COTDRBidirEvent>();
    copy->CopyFrom(*this);
    return copy;
}

// On failure the type, status, measured values and note are already stored, while the sides and
// cursors are untouched. A caller has to check the code before using the event.
std::uint32_t COTDRBidirEvent::Read(const CTreeAccess& tree, const std::string& path)
{
    const auto type = tree.ReadLong(path, "TYPE", 0);
    SetType(type);
    SetStatus(static_cast<std::uint32_t>(tree.ReadLong(path, "STATUS", 0)));
    SetReflectance(tree.ReadDouble(path, "REFL", kNoReflectance));
    SetAttenuation(tree.ReadDouble(path, "ATT", kNoValue));
    SetLoss(tree.ReadDouble(path, "LOSS", kNoValue));
    SetCurveLevel(tree.ReadDouble(path, "CURVE LEVEL", kNoValue));
    const auto notes = tree.ReadText(path, "NOTES");
    // An absent or empty text leaves the note alone.
    if (!notes.empty())
        Note().text = notes;
    Cursors a {}, b {};
    auto sideA = readSide(tree, CTreeAccess::Child(path, "AB"), a);
    auto sideB = readSide(tree, CTreeAccess::Child(path, "BA"), b);
    const auto combined = readCursors(tree, CTreeAccess::Child(path, "CURSORS"));
    // Only the type and the cursors are required. A missing loss or attenuation has become
    // kNoValue and a missing status 0, and neither makes the read fail.
    if (type == 0 || !complete(a) || !complete(b) || !complete(combined))
        return kFileInvalidData;
    placeCursors(sideA, a);
    placeCursors(sideB, b);
    SetSideA(sideA);
    SetSideB(sideB);
    SetSubCursorA(combined[0]);
    SetCursorA(combined[1]);
    SetCursorB(combined[2]);
    SetSubCursorB(combined[3]);
    return 0;
}

void COTDRBidirEvent::Write(const CTreeAccess& tree, const std::string& path) const
{
    tree.WriteLong(path, "TYPE", GetType());
    tree.WriteLong(path, "STATUS", static_cast<LONG>(GetStatus()));
    tree.WriteDouble(path, "REFL", GetReflectance());
    tree.WriteDouble(path, "ATT", GetAttenuation());
    tree.WriteDouble(path, "LOSS", GetLoss());
    tree.WriteDouble(path, "CURVE LEVEL", GetCurveLevel());
    // The key is written only when a note text exists.
    if (GetNote() && GetNote()->text)
        tree.WriteText(path, "NOTES", *GetNote()->text);
    writeSide(tree, CTreeAccess::Child(path, "AB"), SideA());
    writeSide(tree, CTreeAccess::Child(path, "BA"), SideB());
    writeCursors(tree, CTreeAccess::Child(path, "CURSORS"), { GetSubCursorA(), GetCursorA(), GetCursorB(), GetSubCursorB() });
}

} // namespace transcoder
