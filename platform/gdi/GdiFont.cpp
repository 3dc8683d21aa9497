#include "platform/gdi/GdiFont.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>

#include <cmath>
#include <iterator>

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

// The Symbol font's letters are Greek, its other code points mathematical signs (its own
// encoding, from 0x20 to 0xFE): the text reaches the page as the characters the font shows.
constexpr char16_t kSymbolCharacters[] =
    u" !\u2200#\u2203%&\u220D()\u2217+,\u2212./0123456789:;<=>?"
    u"\u2245\u0391\u0392\u03A7\u0394\u0395\u03A6\u0393\u0397\u0399\u03D1\u039A\u039B\u039C\u039D\u039F"
    u"\u03A0\u0398\u03A1\u03A3\u03A4\u03A5\u03C2\u03A9\u039E\u03A8\u0396[\u2234]\u22A5_"
    u"\u203E\u03B1\u03B2\u03C7\u03B4\u03B5\u03C6\u03B3\u03B7\u03B9\u03D5\u03BA\u03BB\u03BC\u03BD\u03BF"
    u"\u03C0\u03B8\u03C1\u03C3\u03C4\u03C5\u03D6\u03C9\u03BE\u03C8\u03B6{|}\u223C";
constexpr char16_t kSymbolUpper[] =
    u"\u20AC\u03D2\u2032\u2264\u2044\u221E\u0192\u2663\u2666\u2665\u2660\u2194\u2190\u2191\u2192\u2193"
    u"\u00B0\u00B1\u2033\u2265\u00D7\u221D\u2202\u2022\u00F7\u2260\u2261\u2248\u2026\u23D0\u23AF\u21B5"
    u"\u2135\u2111\u211C\u2118\u2297\u2295\u2205\u2229\u222A\u2283\u2287\u2284\u2282\u2286\u2208\u2209"
    u"\u2220\u2207\u00AE\u00A9\u2122\u220F\u221A\u22C5\u00AC\u2227\u2228\u21D4\u21D0\u21D1\u21D2\u21D3"
    u"\u25CA\u27E8\u00AE\u00A9\u2122\u2211\u239B\u239C\u239D\u23A1\u23A2\u23A3\u23A7\u23A8\u23A9\u23AA"
    u"\uF8FF\u27E9\u222B\u2320\u23AE\u2321\u239E\u239F\u23A0\u23A4\u23A5\u23A6\u23AB\u23AC\u23AD";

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

bool isFace(const LOGFONTW& logFont, const char* face)
{
    return QString::fromUtf16(logFont.lfFaceName).compare(QLatin1String(face), Qt::CaseInsensitive) == 0;
}

bool isMarlett(const LOGFONTW& logFont) { return isFace(logFont, "Marlett"); }

static_assert(std::size(kSymbolCharacters) - 1 == 0x7F - 0x20);
static_assert(std::size(kSymbolUpper) - 1 == 0xFF - 0xA0);

QChar symbolCharacter(QChar c)
{
    const auto code = c.unicode();
    if (code >= 0x20 && code < 0x7F)
        return QChar(kSymbolCharacters[code - 0x20]);
    if (code >= 0xA0 && code < 0xFF)
        return QChar(kSymbolUpper[code - 0xA0]);
    return c;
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
    if (isFace(m_logFont, "Symbol")) {
        auto out = text;
        for (auto& c : out)
            c = symbolCharacter(c);
        return out;
    }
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
