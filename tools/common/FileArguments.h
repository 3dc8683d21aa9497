#pragma once
// The file arguments of a tool, checked before it does any work: an input exists, is a file and
// can be read; an output's folder exists and the output can be created or replaced (found
// without creating, changing or leaving a file). "-" names the standard input or output, spooled
// through a temporary file for the layers that open files by name. Names go through the
// component layer as UTF-16 text, so a name that is not UTF-8 would come out as another file:
// tools that pass names there refuse such names; those that open files themselves keep the bytes.
// Every input named is remembered for the run, so that no output is written over one of them: an
// output that is an input (the same file under its name, another name or a link) is refused.

#include <cstddef>
#include <cstdint>
#include <string>

namespace tool {

// The name as a message shows it: bytes that are not UTF-8 as \xNN.
std::string shownName(const std::string& name);

// A message as the user reads it: the temporary copy of the standard input named as the standard
// input (readers name the file they opened), bytes that are not UTF-8 as \xNN.
std::string shownMessage(std::string text);

void requireUtf8Name(const std::string& name);

// A folder the tool may keep a file in when its own place fails: TMPDIR, else /tmp.
std::string temporaryFolder();

// A new empty file in the temporary folder, named "<stem>-XXXXXX<suffix>".
std::string createTemporaryFile(const std::string& stem, const std::string& suffix);

enum class Names { Utf8Only, AnyBytes };

class InputFile {
public:
    // The standard input is taken up to `largest` bytes, the most a file of the tool's kind holds.
    explicit InputFile(const std::string& argument, Names names = Names::Utf8Only, std::size_t largest = SIZE_MAX);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // The file to open, and the name messages give it.
    const std::string& path() const { return m_path; }
    const std::string& shown() const { return m_shown; }

private:
    std::string m_path;
    std::string m_shown;
    bool m_spooled = false;
};

class OutputFile {
public:
    explicit OutputFile(const std::string& argument, const std::string& suffix = "");
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    const std::string& path() const { return m_path; }
    const std::string& shown() const { return m_shown; }
    bool toStandardOutput() const { return m_spooled; }
    // The standard output gets the written bytes; a named file is in place already.
    void commit();

private:
    std::string m_path;
    std::string m_shown;
    bool m_spooled = false;
};

// Throws when `name` cannot be created or replaced, or is one of the inputs named, saying why.
void requireWritable(const std::string& name);

} // namespace tool
