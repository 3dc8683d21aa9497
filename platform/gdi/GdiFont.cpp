#include "platform/gdi/GdiFont.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>

#include <cmath>

namespace {

struct FaceMapping {
    const char* m_face;
    const char* m_family;
};

constexpr FaceMapping kFaces[] = {
    {"Arial", "Liberation Sans"},         {"Tahoma", "Liberation Sans"}, // without fonts-wine
    {"MS Sans Serif", "Liberation Sans"}, {"Microsoft Sans Serif", "Liberation Sans"},
    {"MS Shell Dlg", "Liberation Sans"},  {"MS Shell Dlg 2", "Liberation Sans"},
    {"System", "Liberation Sans"},        {"Helvetica", "Liberation Sans"},
    {"Verdana", "Liberation Sans"},       {"Courier New", "Liberation Mono"},
    {"Courier", "Liberation Mono"},       {"Lucida Console", "Liberation Mono"},
    {"Fixedsys", "Liberation Mono"},      {"Terminal", "Liberation Mono"},
    {"Times New Roman", "Liberation Serif"}, {"Times", "Liberation Serif"},
    {"Marlett", "DejaVu Sans"},
};

struct SymbolMapping {
    char16_t m_character;
    char16_t m_symbol;
};

// The Marlett characters controls use for their arrow buttons, caption buttons and marks.
constexpr SymbolMapping kMarlettSymbols[] = {
    {u'0', u'\u2581'}, // minimize: a bar at the foot of the cell
    {u'1', u'\u25A1'}, // maximize
    {u'2', u'\u2750'}, // restore
    {u'3', u'\u25C0'}, // left
    {u'4', u'\u25B6'}, // right
    {u'5', u'\u25B2'}, // up
    {u'6', u'\u25BC'}, // down
    {u'7', u'\u25C2'}, // small left
    {u'8', u'\u25B8'}, // small right
    {u'a', u'\u2714'}, // check mark
    {u'h', u'\u25CF'}, // bullet
    {u'r', u'\u2715'}, // cross
    {u't', u'\u25B2'}, // up, as scroll strips use it
    {u'u', u'\u25BC'}, // down
};

// Debian's fonts-wine ships a Tahoma with the metrics the dialog templates were laid out in; the
// family is empty when it is not installed.
QString wineTahoma()
{
    static const QString family = [] {
        const int regular = QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"));
        QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/tahomabd.ttf"));
        const auto families = regular < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(regular);
        return families.isEmpty() ? QString() : families.first();
    }();
    return family;
}

bool isMarlett(const LOGFONTW& logFont)
{
    return QString::fromUtf16(logFont.lfFaceName).compare(QLatin1String("Marlett"), Qt::CaseInsensitive) == 0;
}

// The height of the system font's cell when a font asks for none.
constexpr int kDefaultCellHeight = 16;

} // namespace

GdiFont::GdiFont(const LOGFONTW& logFont) : GdiObject(GdiKind::Font), m_logFont(logFont)
{
    m_logFont.lfFaceName[LF_FACESIZE - 1] = 0;
}

QString GdiFont::familyFor(const LOGFONTW& logFont)
{
    auto face = QString::fromUtf16(logFont.lfFaceName);
    // The font database needs the running Qt application.
    if (face.compare(QLatin1String("Tahoma"), Qt::CaseInsensitive) == 0 && QGuiApplication::instance()
        && !wineTahoma().isEmpty())
        return wineTahoma();
    for (const auto& mapping : kFaces) {
        if (face.compare(QLatin1String(mapping.m_face), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(mapping.m_family);
    }
    if (face.startsWith(QLatin1String("Liberation"), Qt::CaseInsensitive))
        return face;
    if ((logFont.lfPitchAndFamily & 0x03) == FIXED_PITCH || (logFont.lfPitchAndFamily & 0xF0) == FF_MODERN)
        return QStringLiteral("Liberation Mono");
    if ((logFont.lfPitchAndFamily & 0xF0) == FF_ROMAN)
        return QStringLiteral("Liberation Serif");
    return QStringLiteral("Liberation Sans");
}

QString GdiFont::shown(const QString& text) const
{
    if (!isMarlett(m_logFont))
        return text;
    auto out = text;
    for (auto& c : out) {
        for (const auto& mapping : kMarlettSymbols) {
            if (c.unicode() == mapping.m_character) {
                c = QChar(mapping.m_symbol);
                break;
            }
        }
    }
    return out;
}

// A negative height is the character height (the em), a positive one the cell height, which
// includes the internal leading.
QFont GdiFont::realise(double scaleY) const
{
    QFont font(familyFor(m_logFont));
    font.setKerning(false);
    auto quality = m_logFont.lfQuality;
    bool smooth = quality == ANTIALIASED_QUALITY || quality == CLEARTYPE_QUALITY;
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging |
                                               (smooth ? QFont::PreferAntialias : QFont::NoAntialias)));
    // Aliased glyphs need whole-pixel hinted advances, or small text spaces unevenly.
    if (!smooth)
        font.setHintingPreference(QFont::PreferFullHinting);
    auto weight = m_logFont.lfWeight <= 0 ? FW_NORMAL : std::clamp<LONG>(m_logFont.lfWeight, 100, 900);
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setItalic(m_logFont.lfItalic);
    font.setUnderline(m_logFont.lfUnderline);
    font.setStrikeOut(m_logFont.lfStrikeOut);

    auto scale = std::abs(scaleY);
    if (m_logFont.lfHeight < 0) {
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(-m_logFont.lfHeight * scale))));
        return font;
    }
    auto cell = m_logFont.lfHeight == 0 ? kDefaultCellHeight : m_logFont.lfHeight * scale;
    font.setPixelSize(100);
    QFontMetricsF metrics(font);
    auto ratio = 100.0 / (metrics.ascent() + metrics.descent());
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(cell * ratio))));
    return font;
}
