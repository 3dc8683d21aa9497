/*
 * Moves the calibration image between the module memory and the model, checking it on the way in.
 * Reading takes the first block, learns the length from its header, fetches the remaining blocks
 * and parses the tree only after its CRC matches. Writing builds the whole image and the
 * identification record in memory first, then sends the blocks and stores the record last. The
 * test pattern uses the same block transfers, which share one FIFO and so depend on the order of
 * reset, request and wait.
 */
#include "modules/ModuleOrcaD/engine/CalibrationMemory.h"

#include "modules/ModuleOrcaD/engine/CalibrationTree.h"
#include "modules/ModuleOrcaD/engine/EngineErrors.h"
#include "modules/ModuleOrcaD/engine/IdentificationRecord.h"

#include <algorithm>
#include <cstring>

namespace module_orcad {

namespace {

constexpr char kMagic[] = "RERA ORCAD CALIBRATION";
constexpr ULONG kBlock = 1024;
constexpr DWORD kFifoTimeout = 20000;

// Pulses one control line, given as a pointer to the bus method that sets it: high, then low.
void strobe(CRegisterBus& bus, void (CRegisterBus::*line)(bool))
{
    (bus.*line)(true);
    (bus.*line)(false);
}

// The first block of the memory, from its start, at position 0 of the stream.
void readFirstBlock(CRegisterBus& bus, CByteStream& stream)
{
    BYTE block[kBlock];
    bus.WriteEepromControl(0);
    strobe(bus, &CRegisterBus::SetEepromFifoReset);
    strobe(bus, &CRegisterBus::SetEepromReadRequest);
    bus.WaitEepromFifoOutReady(kFifoTimeout);
    bus.ReadEepromFifo(block, kBlock);
    stream.SetPosition(0);
    stream.Write(block, kBlock);
}

// The next blocks after the first, each requested before the one before it is taken.
void readMore(CRegisterBus& bus, CByteStream& stream, ULONG more)
{
    BYTE block[kBlock];
    stream.SetPosition(kBlock);
    // Keeps one request ahead. For more = 3, one request goes out here and one in each of the
    // first two rounds, while the third round only reads, so requests and blocks match. For more =
    // 0 nothing is requested.
    if (more > 0)
        strobe(bus, &CRegisterBus::SetEepromReadRequest);
    for (ULONG i = 0; i < more; ++i) {
        if (i + 1 < more)
            strobe(bus, &CRegisterBus::SetEepromReadRequest);
        bus.WaitEepromFifoOutReady(kFifoTimeout);
        bus.ReadEepromFifo(block, kBlock);
        stream.Write(block, kBlock);
    }
}

void sendBlocks(CRegisterBus& bus, const CByteStream& stream)
{
    const ULONG total = stream.End();
    bus.SetEepromWriteEnable(true);
    bus.WriteEepromControl(0);
    strobe(bus, &CRegisterBus::SetEepromFifoReset);
    // The first block needs no wait because the FIFO has just been reset. An image of 2500 bytes
    // goes out as 1024, 1024 and 452.
    ULONG sent = std::min(total, kBlock);
    bus.WriteEepromFifo(stream.Data(), sent);
    strobe(bus, &CRegisterBus::SetEepromWriteRequest);
    while (sent < total) {
        bus.WaitEepromFifoInReady(kFifoTimeout);
        const ULONG count = std::min(kBlock, total - sent);
        bus.WriteEepromFifo(stream.Data() + sent, count);
        strobe(bus, &CRegisterBus::SetEepromWriteRequest);
        sent += count;
    }
    bus.WaitEepromFinished(kFifoTimeout);
    // Overflow is read after the memory has finished, so that the last block is covered too.
    if (bus.GetEepromOverflow())
        ThrowError(engine_error::kEepromFull);
    bus.SetEepromWriteEnable(false);
}

// useLatest wins over version, which is then not even range-checked. The predefined versions are
// applied on top of a default table.
CEepromVersionTable tableFor(const CEepromVersionTable& asRead, bool useLatest, int version)
{
    CEepromVersionTable table;
    if (useLatest)
        return table;
    if (version == 0)
        return asRead;
    if (version < 1 || version > CEepromVersionTable::kPredefinedTables)
        ThrowError(engine_error::kUnwritableTable, version);
    table.ApplyPredefined(version);
    return table;
}

CRegisterBus::InfoRecord recordOf(const CIdentification& identification)
{
    CByteStream stream(kIdentificationRecordSize);
    WriteIdentification(stream, identification);
    CRegisterBus::InfoRecord record{};
    std::memcpy(record.data(), stream.Data(), record.size());
    return record;
}

void parseRecord(const CRegisterBus::InfoRecord& record, CIdentification& identification)
{
    CByteStream stream(kIdentificationRecordSize);
    stream.Write(record.data(), kIdentificationRecordSize);
    stream.SetPosition(0);
    ReadIdentification(stream, identification);
}

} // namespace

void CCalibrationHeader::Parse(CByteStream& stream, CEepromVersionTable& asRead)
{
    const ULONG start = stream.Position();
    stream.Read(Magic, sizeof Magic);
    HeaderVersion = stream.ReadUInt8();
    DataLength = stream.ReadUInt32();
    HeaderCrc = stream.ReadUInt32();
    // The position is already behind the stored CRC, so its 4 bytes are taken off: 22 + 1 + 4 + 4
    // - 4 = 27 bytes are checked.
    const ULONG checked = stream.Position() - start - 4;
    if (Crc32({stream.Data() + start, checked}) != HeaderCrc || HeaderVersion == 1)
        ThrowError(engine_error::kCalibrationCorrupt);
    // A length the image buffer cannot hold would carry the CRC past the buffer's end.
    if (DataLength > kLongestCalibrationData)
        ThrowError(engine_error::kCalibrationCorrupt);
    // Recorded only for a header that passed the checks, so a corrupt one leaves the table as it
    // was.
    asRead[kHeaderIndex] = HeaderVersion;
}

void CCalibrationHeader::Write(CByteStream& stream)
{
    const ULONG start = stream.Position();
    // Copies 22 characters; the terminating zero of kMagic stays out of the image.
    std::memcpy(Magic, kMagic, sizeof Magic);
    stream.Write(Magic, sizeof Magic);
    HeaderVersion = 2;
    stream.WriteUInt8(HeaderVersion);
    stream.WriteUInt32(DataLength);
    // Covers DataLength, so the header has to be written again whenever the length changes.
    HeaderCrc = Crc32({stream.Data() + start, stream.Position() - start});
    stream.WriteUInt32(HeaderCrc);
}

void ReadCalibrationImage(CRegisterBus& bus, CEepromVersionTable& asRead, CCalibration& calibration)
{
    calibration.FpgaVersion = bus.ReadFpgaVersion();
    CByteStream stream;
    readFirstBlock(bus, stream);
    stream.SetPosition(0);
    CCalibrationHeader header;
    header.Parse(stream, asRead);
    const ULONG start = stream.Position();
    // The image is header, tree and a 4-byte CRC, so a tree of 2013 bytes makes 31 + 2013 + 4 =
    // 2048.
    const ULONG total = header.DataLength + start + 4;
    ULONG more = total / kBlock;
    // The first block is already read. A total of 2048 divides to 2 and needs 1 more, whereas 2049
    // also divides to 2 and needs both; a total of 135 needs none.
    if (total % kBlock == 0 && more > 0)
        --more;
    readMore(bus, stream, more);
    stream.SetPosition(start + header.DataLength);
    const ULONG stored = stream.ReadUInt32();
    if (Crc32({stream.Data() + start, header.DataLength}) != stored)
        ThrowError(engine_error::kCalibrationCorrupt);
    // Reading the stored CRC moved the position behind the tree, so parsing has to go back to its
    // start.
    stream.SetPosition(start);
    ReadCalibrationTree(stream, asRead, calibration);
}

void WriteCalibrationImage(CRegisterBus& bus, const CEepromVersionTable& asRead, CCalibration& calibration,
    bool useLatest, int version, CIdentification& identification)
{
    const CEepromVersionTable table = tableFor(asRead, useLatest, version);
    CByteStream stream;
    // Set before the tree is written so that the image carries it; the caller's model is changed
    // as well.
    calibration.Numeric.FPGAVersionAtCalibration = bus.ReadFpgaVersion();
    CCalibrationHeader header;
    // A first header with length 0 only holds the place of its 31 bytes, because the length is not
    // known until the tree is written.
    header.Write(stream);
    WriteCalibrationTree(stream, table, calibration);
    // Taken before the data CRC is appended, so the length counts the tree alone.
    header.DataLength = stream.End() - kCalibrationHeaderSize;
    stream.WriteUInt32(Crc32({stream.Data() + kCalibrationHeaderSize, header.DataLength}));
    // The second header overwrites the first in place, now with the real length and a CRC to
    // match.
    stream.SetPosition(0);
    header.Write(stream);

    CIdentification rebuilt;
    BuildIdentificationFromCalibration(calibration, rebuilt);
    const CRegisterBus::InfoRecord record = recordOf(rebuilt);

    sendBlocks(bus, stream);
    bus.SetModuleInfo(record);
    // Parses the bytes just stored instead of copying rebuilt, so identification holds what the
    // record itself says.
    parseRecord(record, identification);
}

void FillEepromTestPattern(CByteStream& stream)
{
    stream.SetPosition(0);
    stream.SetEnd(0);
    constexpr BYTE kPattern[8] = {0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF};
    // 512 patterns of 8 bytes fill 4096 bytes, exactly four blocks, which is why the check reads
    // one block and 3 more.
    for (int i = 0; i < 512; ++i)
        stream.Write(kPattern, sizeof kPattern);
}

void WriteEepromTestPattern(CRegisterBus& bus)
{
    CByteStream stream;
    FillEepromTestPattern(stream);
    sendBlocks(bus, stream);
}

bool VerifyEepromTestPattern(CRegisterBus& bus)
{
    CByteStream pattern;
    FillEepromTestPattern(pattern);
    CByteStream stream;
    readFirstBlock(bus, stream);
    readMore(bus, stream, 3);
    return Crc32({stream.Data(), 4096}) == Crc32(pattern.Written());
}

void ReadIdentificationRecord(CRegisterBus& bus, CIdentification& identification)
{
    CRegisterBus::InfoRecord record{};
    bus.GetModuleInfo(record, true);
    parseRecord(record, identification);
}

} // namespace module_orcad
