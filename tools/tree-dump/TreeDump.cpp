// tree-dump FILE: prints a tree file as indented text, one header line per image, one line per
// node with its name, kind and value; FILE "-" reads the standard input.

#include "files/HiveFile/CachedNodeTree.h"
#include "files/HiveFile/TreeFile.h"
#include "files/HiveFile/TreeImage.h"
#include "platform/com/Bstr.h"
#include "platform/com/BoundedRead.h"
#include "platform/com/LittleEndian.h"
#include "tools/common/FileArguments.h"
#include "tools/common/ToolMain.h"

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

namespace {

// Byte values longer than this are shown by their first bytes only.
constexpr std::size_t kShownBytes = 32;

std::string nameText(const std::string& name) { return utf16ToUtf8(widenNodeName(name)); }

// Gives uppercase pairs parted by single spaces, so 0x01 and 0xAB become "01 AB". Each step writes
// at most a space, two digits and the terminator, which just fills the four characters of digits.
// 33 bytes give 32 pairs and then " ...".
std::string hexText(const std::vector<std::uint8_t>& bytes)
{
    std::string text;
    char digits[4];
    for (std::size_t i = 0; i < bytes.size() && i < kShownBytes; ++i) {
        std::snprintf(digits, sizeof digits, "%s%02X", i ? " " : "", bytes[i]);
        text += digits;
    }
    if (bytes.size() > kShownBytes)
        text += " ...";
    return text;
}

// Drops one closing NUL, so a value stored with its terminator prints like one stored without it.
// Any further NULs stay in the text.
std::string unicodeText(const std::vector<std::uint8_t>& bytes)
{
    std::u16string text = readUtf16(bytes);
    if (!text.empty() && text.back() == u'\0')
        text.pop_back();
    return "\"" + utf16ToUtf8(text) + "\"";
}

// The size is checked before a number is read. A long that is not 4 bytes or a double that is not
// 8 leaves the switch by break and ends at the last lines, which show its raw bytes instead.
std::string valueText(const TreeNode& node)
{
    const auto& data = node.data;
    std::ostringstream out;
    switch (node.kind) {
    case LongNode:
        if (data.size() == 4) {
            // The cast brings back the sign: 0xFFFFFFFB prints as -5, not 4294967291.
            out << "long " << static_cast<std::int32_t>(readU32(data));
            return out.str();
        }
        break;
    case DoubleNode:
        if (data.size() == 8) {
            char text[40];
            // 17 significant digits are enough to restore any finite double exactly. 0.25 still
            // prints as 0.25, while 0.1 prints as 0.10000000000000001.
            std::snprintf(text, sizeof text, "%.17g", readF64(data));
            return std::string("double ") + text;
        }
        break;
    case UnicodeNode:
        return "text " + unicodeText(data);
    case ByteNode:
        out << "bytes[" << data.size() << "]" << (data.empty() ? "" : " ") << hexText(data);
        return out.str();
    default:
        out << "kind " << node.kind << ", " << data.size() << " bytes" << (data.empty() ? "" : ": ") << hexText(data);
        return out.str();
    }
    out << "kind " << node.kind << " of unusual size " << data.size() << ": " << hexText(data);
    return out.str();
}

// Prints the children of the folder and not its own name, so the root given by dump never shows.
// Depth 1 indents the root's children by two spaces, and each nested folder adds two more.
void printFolder(const TreeNode& folder, int depth)
{
    // A slot can be empty and is passed over; the others print in slot order.
    for (const auto& child : folder.slots) {
        if (!child)
            continue;
        std::cout << std::string(2 * depth, ' ') << nameText(child->name);
        if (child->isFolder()) {
            std::cout << "\\\n";
            printFolder(*child, depth + 1);
            continue;
        }
        std::cout << " = " << valueText(*child) << "\n";
    }
}

void printHeader(int index, std::size_t offset, const TreeFileHeader& header)
{
    std::cout << "image " << index << " at byte " << offset << ": \""
              << (header.compressedMagic ? kCompressedTreeMagic : kPlainTreeMagic) << "\", version " << header.version
              << ", " << (header.compressed ? "compressed" : "plain") << ", body " << header.bodySize << " bytes\n";
}

constexpr const char* kUsage = "usage: tree-dump FILE   (FILE \"-\": the standard input)\n";

int dump(const std::vector<std::string>& arguments)
{
    if (arguments.size() != 1)
        throw tool::UsageError("name one file");
    // A lone "-" passes as the standard input. A file whose name starts with a dash can be given
    // with a folder in front, as in ./-x.
    if (arguments[0].starts_with("-") && arguments[0] != "-")
        throw tool::UsageError("unknown option " + arguments[0]);
    // The file layer opens the file by its bytes: any name is kept.
    const tool::InputFile input(arguments[0], tool::Names::AnyBytes, kLargestTraceFile);
    std::vector<std::uint8_t> bytes;
    if (auto result = readTreeFileBytes(input.path(), bytes); !result.ok())
        throw tool::Failure(result.detail);
    std::size_t offset = 0;
    // The test on offset 0 lets the first image be tried even when the file is empty, so the
    // reader decides the result. Later rounds need more than a header's worth of bytes left; a
    // shorter tail ends the loop.
    for (int index = 1; offset == 0 || offset + kTreeHeaderSize < bytes.size(); ++index) {
        const auto image = std::span(bytes).subspan(offset);
        TreeFileHeader header;
        CCachedNodeTree tree;
        std::size_t consumed = 0;
        auto result = readTreeFileHeader(image, header);
        if (result.ok())
            result = TreeFileReader(tree, image, true, consumed);
        if (!result.ok()) {
            throw tool::Failure(tool::shownName(input.shown()) + ": image " + std::to_string(index) + " at byte "
                + std::to_string(offset) + ": " + result.detail);
        }
        // Printed after both header and tree were read, so a damaged image shows no header line,
        // though the images before it are already out.
        printHeader(index, offset, header);
        printFolder(tree.root(), 1);
        offset += consumed;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return tool::runTool("tree-dump", kUsage, argc, argv, dump);
}
