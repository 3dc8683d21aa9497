#include "platform/resources/DialogTemplate.h"

#include "platform/win/WinConstants.h"

#include <cstring>
#include <utility>

namespace {

constexpr DWORD kSetFont = 0x40; // DS_SETFONT, also part of DS_SHELLFONT

// Reads little-endian fields in order; any read past the end marks the reader failed.
class TemplateReader {
public:
    explicit TemplateReader(std::span<const BYTE> bytes) : m_bytes(bytes) { }

    bool failed() const { return m_failed; }

    template<typename T>
    T read()
    {
        T value {};
        if (m_failed || m_bytes.size() - m_offset < sizeof value) {
            m_failed = true;
            return value;
        }
        std::memcpy(&value, m_bytes.data() + m_offset, sizeof value);
        m_offset += sizeof value;
        return value;
    }

    std::u16string text()
    {
        std::u16string result;
        for (auto c = read<WORD>(); c != 0 && !m_failed; c = read<WORD>())
            result.push_back(static_cast<char16_t>(c));
        return result;
    }

    NameOrOrdinal nameOrOrdinal()
    {
        auto first = read<WORD>();
        if (first == 0)
            return {};
        if (first == 0xFFFF)
            return { read<WORD>(), {} };
        m_offset -= sizeof(WORD);
        return { 0, text() };
    }

    std::vector<BYTE> bytes(size_t count)
    {
        if (m_failed || m_bytes.size() - m_offset < count) {
            m_failed = true;
            return {};
        }
        std::vector<BYTE> result(m_bytes.begin() + m_offset, m_bytes.begin() + m_offset + count);
        m_offset += count;
        return result;
    }

    // Items start on a DWORD boundary counted from the template's first byte.
    void alignToDword()
    {
        m_offset = (m_offset + 3) & ~size_t(3);
        if (m_offset > m_bytes.size())
            m_failed = true;
    }

private:
    std::span<const BYTE> m_bytes;
    size_t m_offset = 0;
    bool m_failed = false;
};

void readRectangle(TemplateReader& reader, short& x, short& y, short& cx, short& cy)
{
    x = reader.read<short>();
    y = reader.read<short>();
    cx = reader.read<short>();
    cy = reader.read<short>();
}

DialogItemTemplate readItem(TemplateReader& reader, bool extended)
{
    DialogItemTemplate item;
    reader.alignToDword();
    if (extended) {
        item.helpId = reader.read<DWORD>();
        item.exStyle = reader.read<DWORD>();
        item.style = reader.read<DWORD>();
    } else {
        item.style = reader.read<DWORD>();
        item.exStyle = reader.read<DWORD>();
    }
    readRectangle(reader, item.x, item.y, item.cx, item.cy);
    item.id = extended ? reader.read<DWORD>() : reader.read<WORD>();
    item.windowClass = reader.nameOrOrdinal();
    item.text = reader.nameOrOrdinal();
    auto size = reader.read<WORD>();
    // In the plain template the size counts its own WORD; in the extended one only the data.
    if (!extended && size >= sizeof(WORD))
        size -= sizeof(WORD);
    item.creationData = reader.bytes(size);
    return item;
}

} // namespace

std::optional<DialogTemplate> DialogTemplate::parse(std::span<const BYTE> bytes)
{
    TemplateReader reader(bytes);
    DialogTemplate dialog;
    auto version = reader.read<WORD>();
    auto signature = reader.read<WORD>();
    dialog.extended = version == 1 && signature == 0xFFFF;
    if (dialog.extended) {
        dialog.helpId = reader.read<DWORD>();
        dialog.exStyle = reader.read<DWORD>();
        dialog.style = reader.read<DWORD>();
    } else {
        reader = TemplateReader(bytes);
        dialog.style = reader.read<DWORD>();
        dialog.exStyle = reader.read<DWORD>();
    }
    auto count = reader.read<WORD>();
    readRectangle(reader, dialog.x, dialog.y, dialog.cx, dialog.cy);
    dialog.menu = reader.nameOrOrdinal();
    dialog.windowClass = reader.nameOrOrdinal();
    dialog.title = reader.text();
    dialog.hasFont = dialog.style & kSetFont;
    if (dialog.hasFont) {
        dialog.pointSize = reader.read<WORD>();
        if (dialog.extended) {
            dialog.weight = reader.read<WORD>();
            dialog.italic = reader.read<BYTE>();
            dialog.charset = reader.read<BYTE>();
        }
        dialog.faceName = reader.text();
    }
    for (WORD index = 0; index < count && !reader.failed(); ++index)
        dialog.items.push_back(readItem(reader, dialog.extended));
    if (reader.failed())
        return std::nullopt;
    return dialog;
}

DialogItemTemplate DialogItemTemplate::child(WORD classOrdinal, std::u16string text, int id, DWORD style, short x,
                                             short y, short cx, short cy)
{
    DialogItemTemplate result;
    result.style = WS_CHILD | WS_VISIBLE | style;
    result.x = x;
    result.y = y;
    result.cx = cx;
    result.cy = cy;
    result.id = static_cast<DWORD>(id);
    result.windowClass.ordinal = classOrdinal;
    result.text.name = std::move(text);
    return result;
}
