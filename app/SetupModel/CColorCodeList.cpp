/*
 * Reads and writes colour codes as numbered folders of a tree document, through a COM component.
 * ColourTree wraps that component and turns failed calls into exceptions; Load and Save catch
 * them, keep the text for LastError and return false. Load and Save spell out the same folders and
 * tags separately, so a change to one needs the same change in the other.
 */
#include "app/SetupModel/CColorCodeList.h"

#include "app/SetupModel/SetupPath.h"
#include "files/HiveFile/HiveFile.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComError.h"
#include "platform/server/ComApi.h"

#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

Bstr wide(const CString& text) { return Bstr::fromUtf8(text.str()); }

// Indices start at 0: parent "COLOR SETUP" and index 2 give "COLOR SETUP\2".
CString folder(const CString& parent, int index) { return parent + "\\" + CString(std::to_string(index)); }

// Load and Save each make a new tree, so a save starts without folders from an earlier load.
class ColourTree {
public:
    ColourTree()
    {
        check(createInstance(CLSID_RegistryFile, m_tree), "the tree-file component cannot be created");
    }

    void load(const CString& path) { check(m_tree->Load(onDrive(path), VARIANT_TRUE), "the file cannot be read"); }
    void save(const CString& path) { check(m_tree->Save(onDrive(path), VARIANT_TRUE), "the file cannot be written"); }

    LONG readLong(const CString& path, const char* tag)
    {
        LONG value = 0;
        check(m_tree->ReadLong(wide(path), wide(tag), 0, &value), "a value cannot be read");
        return value;
    }
    CString readText(const CString& path, const char* tag)
    {
        Bstr value;
        check(m_tree->ReadBSTR(wide(path), wide(tag), Bstr(u""), value.put()), "a text cannot be read");
        return CString(value.utf8());
    }
    void writeLong(const CString& path, const char* tag, LONG value)
    {
        check(m_tree->WriteLong(wide(path), wide(tag), value), "a value cannot be written");
    }
    void writeText(const CString& path, const char* tag, const CString& value)
    {
        check(m_tree->WriteBSTR(wide(path), wide(tag), wide(value)), "a text cannot be written");
    }

private:
    // A path that cannot be mapped throws like a failed call, so callers have one kind of failure
    // to handle.
    static Bstr onDrive(const CString& path)
    {
        const auto native = FileSystemPath(path);
        if (!native)
            throw std::runtime_error("the path names no drive");
        return Bstr::fromUtf8(*native);
    }
    static void check(HRESULT hr, const char* what)
    {
        // FAILED is true for negative codes only, so success codes other than S_OK pass. A failed
        // load with 0x80004005 reads "the file cannot be read (0x80004005)".
        if (FAILED(hr))
            throw std::runtime_error(std::string(what) + " (" + hresultText(hr) + ")");
    }
    static std::string hresultText(HRESULT hr)
    {
        // "0x", eight digits and the closing null take 11 of the 16 characters.
        char text[16];
        std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(hr));
        return text;
    }

    ComPtr<IRegistryFile> m_tree;
};

LONG boundedCount(LONG count, LONG most, const char* what)
{
    // Only the upper limit is refused: 1001 codes give "colour-code count 1001 above 1000". With
    // zero or a negative count the loops in Load do not run.
    if (count > most)
        throw std::runtime_error(std::string(what) + " " + std::to_string(count) + " above " + std::to_string(most));
    return count;
}

} // namespace

CColorCodeList::CColorCodeList(CString path, const CColorCode& defaultCode)
    : m_path(std::move(path)), m_defaultCode(defaultCode)
{
    // m_defaultCode is already set by the initialiser list, so the list starts with that code.
    ResetToDefault();
}

void CColorCodeList::ResetToDefault()
{
    // Without a default code the list is left as it is, not emptied. After a failed Load this is
    // what keeps the codes read so far.
    if (!m_defaultCode)
        return;
    m_codes.clear();
    m_codes.push_back(*m_defaultCode);
}

bool CColorCodeList::Load(const CString& prefix)
{
    // The former codes are dropped before the file is opened, so even a missing file does not
    // leave them in the list.
    Clear();
    m_lastError.clear();
    try {
        ColourTree tree;
        tree.load(m_path);
        // The prefix is joined without a separator, so a prefix that names a folder must bring its
        // own closing backslash.
        const CString root = prefix + "COLOR SETUP";
        const LONG codes = boundedCount(tree.readLong(root, "NB COLOR CODE"), kMostCodes, "colour-code count");
        for (int i = 0; i < codes; ++i) {
            const CString path = folder(root, i);
            CColorCode code(tree.readText(path, "COLOR CODE NAME"));
            const LONG colours = boundedCount(tree.readLong(path, "NB COLOR"), kMostColors, "colour count");
            for (int j = 0; j < colours; ++j) {
                const CString colour = folder(path, j);
                code.AddColor(tree.readText(colour, "COLOR NAME"), tree.readText(colour, "COLOR ABBREVIATION"));
            }
            // A code joins the list only when all its colours are read, so a failure halfway
            // through leaves no partial code behind.
            m_codes.push_back(std::move(code));
        }
    } catch (const std::exception& failure) {
        m_lastError = failure.what();
        ResetToDefault();
        return false;
    }
    return true;
}

bool CColorCodeList::Save(const CString& prefix)
{
    m_lastError.clear();
    try {
        ColourTree tree;
        const CString root = prefix + "COLOR SETUP";
        // The counts must match the folders written below, since Load relies on them to know how
        // many to visit.
        tree.writeLong(root, "NB COLOR CODE", static_cast<LONG>(m_codes.size()));
        for (std::size_t i = 0; i < m_codes.size(); ++i) {
            const CString path = folder(root, static_cast<int>(i));
            tree.writeText(path, "COLOR CODE NAME", m_codes[i].m_name);
            tree.writeLong(path, "NB COLOR", static_cast<LONG>(m_codes[i].m_colors.size()));
            for (std::size_t j = 0; j < m_codes[i].m_colors.size(); ++j) {
                const CString colour = folder(path, static_cast<int>(j));
                tree.writeText(colour, "COLOR NAME", m_codes[i].m_colors[j].m_fullName);
                tree.writeText(colour, "COLOR ABBREVIATION", m_codes[i].m_colors[j].m_abbreviation);
            }
        }
        // The target path is used only here, after the whole tree is filled. A failure while
        // filling it returns false without reaching this save.
        tree.save(m_path);
    } catch (const std::exception& failure) {
        m_lastError = failure.what();
        return false;
    }
    return true;
}

int CColorCodeList::Find(const CString& name) const
{
    // The result is an index into Codes() and may no longer fit once the list is changed or loaded
    // again.
    for (std::size_t i = 0; i < m_codes.size(); ++i) {
        if (m_codes[i].m_name.CompareNoCase(name) == 0)
            return static_cast<int>(i);
    }
    return -1;
}
