/*
 * Runs two table-driven suites over the path helpers, one for joining a folder with a name and one
 * for taking a path apart. Each row of a table becomes its own test, so a new case needs only a
 * new row. The rows fix the edge cases: bare drives, roots, trailing separators, empty strings and
 * forward-slash paths.
 */
#include "platform/scripting/PathNames.h"

#include <gtest/gtest.h>

namespace {

using namespace scripting;

struct BuildCase {
    const char16_t* path;
    const char16_t* name;
    const char16_t* expected;
};

// A bare drive gets no separator, because "C:\Windows" would mean the root rather than the drive's
// current folder. Separators on both sides collapse into one, and an empty name still leaves a
// trailing one: "a" gives "a\".
const BuildCase kBuildCases[] = {
    {u"", u"C:", u"C:"},
    {u"C:", u"Windows", u"C:Windows"},
    {u"C:\\", u"Windows", u"C:\\Windows"},
    {u"C:\\Windows", u"System32", u"C:\\Windows\\System32"},
    {u"C:\\Windows\\", u"\\System32", u"C:\\Windows\\System32"},
    {u"/home/ann", u"traces", u"/home/ann/traces"},
    {u"a", u"", u"a\\"},
};

class JoinedPath : public testing::TestWithParam<BuildCase> { };

TEST_P(JoinedPath, JoinsWithOneSeparator)
{
    EXPECT_EQ(BuildPath(GetParam().path, GetParam().name), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, JoinedPath, testing::ValuesIn(kBuildCases));

struct PartsCase {
    const char16_t* path;
    const char16_t* drive;
    const char16_t* file;
    const char16_t* base;
    const char16_t* extension;
    const char16_t* parent;
};

// A trailing backslash is ignored, so "C:\traces\" splits like "C:\traces". A root has neither
// file nor parent, and only the last dot starts the extension.
const PartsCase kPartsCases[] = {
    {u"C:\\traces\\fibre.trc", u"C:", u"fibre.trc", u"fibre", u"trc", u"C:\\traces"},
    {u"C:\\traces\\", u"C:", u"traces", u"traces", u"", u"C:\\"},
    {u"C:\\traces", u"C:", u"traces", u"traces", u"", u"C:\\"},
    {u"C:\\", u"C:", u"", u"", u"", u""},
    {u"C:", u"C:", u"", u"", u"", u""},
    {u"a.b.c", u"", u"a.b.c", u"a.b", u"c", u""},
    {u"/tmp/x.sor", u"", u"x.sor", u"x", u"sor", u"/tmp"},
    {u"/tmp", u"", u"tmp", u"tmp", u"", u"/"},
    {u"", u"", u"", u"", u"", u""},
};

class PathParts : public testing::TestWithParam<PartsCase> { };

TEST_P(PathParts, SplitAsTheRuntimeSplits)
{
    const auto& c = GetParam();
    EXPECT_EQ(DriveName(c.path), c.drive);
    EXPECT_EQ(FileName(c.path), c.file);
    EXPECT_EQ(BaseName(c.path), c.base);
    EXPECT_EQ(ExtensionName(c.path), c.extension);
    EXPECT_EQ(ParentFolderName(c.path), c.parent);
}

INSTANTIATE_TEST_SUITE_P(Table, PathParts, testing::ValuesIn(kPartsCases));

} // namespace
