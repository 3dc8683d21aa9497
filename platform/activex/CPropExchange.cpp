/*
 * Moves a control's properties to and from a CPropExchange, with the same PX_ call serving both
 * directions. Each call packs the member and its default into VARIANTs and passes them to
 * ExchangeProp; only loading carries a stored value back. Colours travel as longs, while fonts and
 * pictures are turned into text and go through PX_String. A false result means that the exchange
 * failed, and the member then keeps its value.
 */
#include "platform/activex/CPropExchange.h"

#include "platform/activex/OleObjects.h"

#include <QBuffer>
#include <QByteArray>
#include <QStringList>

namespace {

// Shared path of the numeric types: member selects the VARIANT field that belongs to vt, so the
// two must match, as VT_I4 does with lVal. A mismatch would make the store read a different field
// from the one set here.
template <class T>
bool exchangeScalar(CPropExchange* px, LPCTSTR name, T& value, T defaultValue, VARTYPE vt, T VARIANT::*member)
{
    VARIANT current{};
    VARIANT fallback{};
    current.vt = vt;
    fallback.vt = vt;
    current.*member = value;
    fallback.*member = defaultValue;
    if (!px->ExchangeProp(name, vt, current, fallback))
        return false;
    // When saving, the caller's value is left as it was.
    if (px->IsLoading())
        value = current.*member;
    return true;
}

} // namespace

bool PX_Long(CPropExchange* px, LPCTSTR name, LONG& value, LONG defaultValue)
{
    return exchangeScalar(px, name, value, defaultValue, VT_I4, &VARIANT::lVal);
}

bool PX_Short(CPropExchange* px, LPCTSTR name, SHORT& value, SHORT defaultValue)
{
    return exchangeScalar(px, name, value, defaultValue, VT_I2, &VARIANT::iVal);
}

// VARIANT_TRUE is -1 in 16 bits while BOOL is an int, so the flag is converted both ways. The
// final comparison also normalises the member, even when saving: a value of 5 comes back as 1.
bool PX_Bool(CPropExchange* px, LPCTSTR name, BOOL& value, BOOL defaultValue)
{
    VARIANT_BOOL flag = value ? VARIANT_TRUE : VARIANT_FALSE;
    if (!exchangeScalar(px, name, flag, defaultValue ? VARIANT_TRUE : VARIANT_FALSE, VT_BOOL, &VARIANT::boolVal))
        return false;
    value = flag != VARIANT_FALSE;
    return true;
}

bool PX_Double(CPropExchange* px, LPCTSTR name, double& value, double defaultValue)
{
    return exchangeScalar(px, name, value, defaultValue, VT_R8, &VARIANT::dblVal);
}

bool PX_Float(CPropExchange* px, LPCTSTR name, float& value, float defaultValue)
{
    return exchangeScalar(px, name, value, defaultValue, VT_R4, &VARIANT::fltVal);
}

// The casts keep all 32 bits. A system colour such as 0x80000005 is negative as a LONG and returns
// unchanged as a DWORD.
bool PX_Color(CPropExchange* px, LPCTSTR name, DWORD& value, DWORD defaultValue)
{
    auto color = static_cast<LONG>(value);
    if (!PX_Long(px, name, color, static_cast<LONG>(defaultValue)))
        return false;
    value = static_cast<DWORD>(color);
    return true;
}

bool PX_String(CPropExchange* px, LPCTSTR name, CString& value, LPCTSTR defaultValue)
{
    VARIANT current{};
    VARIANT fallback{};
    current.vt = VT_BSTR;
    current.bstrVal = value.AllocSysString();
    fallback.vt = VT_BSTR;
    fallback.bstrVal = CString(defaultValue).AllocSysString();
    bool ok = px->ExchangeProp(name, VT_BSTR, current, fallback);
    // The length comes from the BSTR itself, so embedded null characters survive, and a null BSTR
    // counts as length 0. If the store hands back another type, value keeps its old text.
    if (ok && px->IsLoading() && current.vt == VT_BSTR)
        value = CString(std::u16string_view(current.bstrVal ? current.bstrVal : u"", SysStringLen(current.bstrVal)));
    // Both BSTRs belong to this function, including one that the exchange put into current, so
    // they are freed on success and failure alike.
    VariantClear(&current);
    VariantClear(&fallback);
    return ok;
}

namespace {

// Builds the text that fontOfDescription reads back. A font whose name or size cannot be read
// gives an empty text, while the other attributes keep their zero defaults if their getters fail.
// Arial at 8.25 points, weight 400 and charset 0, with no styles, becomes
// "Arial;8.25;400;0;0;0;0".
CString describeFont(IFontDisp* font)
{
    if (!font)
        return CString();
    BSTR name = nullptr;
    double size = 0;
    SHORT weight = 0;
    SHORT charset = 0;
    VARIANT_BOOL italic = VARIANT_FALSE;
    VARIANT_BOOL underline = VARIANT_FALSE;
    VARIANT_BOOL strikeout = VARIANT_FALSE;
    if (FAILED(font->get_Name(&name)) || FAILED(font->get_Size(&size)))
        return CString();
    font->get_Weight(&weight);
    font->get_Charset(&charset);
    font->get_Italic(&italic);
    font->get_Underline(&underline);
    font->get_Strikethrough(&strikeout);
    QString text = QStringLiteral("%1;%2;%3;%4;%5;%6;%7")
                       .arg(QString::fromUtf16(name, SysStringLen(name)))
                       .arg(size)
                       .arg(weight)
                       .arg(charset)
                       .arg(italic ? 1 : 0)
                       .arg(underline ? 1 : 0)
                       .arg(strikeout ? 1 : 0);
    SysFreeString(name);
    return CString(text.toStdU16String());
}

// Returns null for text that does not have seven fields, has no name or holds a number out of
// range; PX_Font then falls back to the default font. The field order must stay in step with
// describeFont.
ComPtr<IFontDisp> fontOfDescription(const CString& description)
{
    QStringList fields = QString::fromStdU16String(description.toUtf16()).split(u';');
    if (fields.size() != 7 || fields[0].isEmpty())
        return nullptr;
    bool sizeRead = false;
    bool weightRead = false;
    bool charsetRead = false;
    double size = fields[1].toDouble(&sizeRead);
    int weight = fields[2].toInt(&weightRead);
    int charset = fields[3].toInt(&charsetRead);
    if (!sizeRead || !weightRead || !charsetRead || size <= 0 || weight < 0 || weight > 1000 || charset < 0 ||
        charset > 255)
        return nullptr;
    std::u16string face = fields[0].toStdU16String();
    FONTDESC font;
    // Only a pointer is stored, so face has to live until the font has been created.
    font.lpstrName = face.c_str();
    // A CY counts ten-thousandths, so 8.25 points becomes 82500. The cast truncates, and adding
    // 0.5 first makes it round.
    font.cySize.int64 = static_cast<LONGLONG>(size * 10000.0 + 0.5);
    font.sWeight = static_cast<SHORT>(weight);
    font.sCharset = static_cast<SHORT>(charset);
    font.fItalic = fields[4] == u"1";
    font.fUnderline = fields[5] == u"1";
    font.fStrikethrough = fields[6] == u"1";
    ComPtr<IFontDisp> result;
    OleCreateFontIndirect(&font, IID_IFontDisp, result.putVoid());
    return result;
}

// Gives an empty text when there is no image to save.
CString encodePicture(IPictureDisp* picture)
{
    QImage image = ImageOfPicture(picture);
    if (image.isNull())
        return CString();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return CString(bytes.toBase64().toStdString().c_str());
}

ComPtr<IPictureDisp> decodePicture(const CString& text)
{
    if (text.IsEmpty())
        return nullptr;
    // Strict decoding rejects text with invalid characters instead of skipping them, so damaged
    // text ends as no picture.
    auto decoded = QByteArray::fromBase64Encoding(QByteArray::fromStdString(text.str()), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return nullptr;
    return PictureFromImage(QImage::fromData(*decoded, "PNG"));
}

} // namespace

bool PX_Font(CPropExchange* px, LPCTSTR name, ComPtr<IFontDisp>& font, IFontDisp* defaultFont)
{
    CString fallback = describeFont(defaultFont);
    // When loading, the member's old font plays no part; the description starts as the default's.
    CString description = px->IsLoading() ? fallback : describeFont(font);
    if (!PX_String(px, name, description, fallback))
        return false;
    if (!px->IsLoading())
        return true;
    ComPtr<IFontDisp> loaded = fontOfDescription(description);
    // The default is cloned so that later changes to the control's font do not reach the caller's
    // default object.
    font = loaded ? loaded : CloneFont(defaultFont);
    return true;
}

bool PX_Picture(CPropExchange* px, LPCTSTR name, ComPtr<IPictureDisp>& picture)
{
    CString encoded = px->IsLoading() ? CString() : encodePicture(picture);
    if (!PX_String(px, name, encoded, ""))
        return false;
    // An empty or undecodable entry replaces the old picture with null, and the call still
    // succeeds.
    if (px->IsLoading())
        picture = decodePicture(encoded);
    return true;
}
