#pragma once
// What Duve reads from its command line: the module slot, the mode, the shell's options, the
// instrument to bind, and a file to open. The options are searched anywhere in the text, as the
// shell writes them; the instrument options are read from the upper-cased text (the main window
// upper-cases the command line while it creates its client area).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct DuveCommandLine {
    // "SLOT:" and the decimal number after it (as atoi reads it); -1 without the option.
    static int Slot(std::string_view commandLine);
    // "BIDIR" anywhere (case-sensitive): the bidirectional frame and view.
    static bool IsBidirectional(std::string_view commandLine);
    // "NOSHELL" anywhere (case-sensitive): run without the platform's shell.
    static bool IsWithoutShell(std::string_view commandLine);
    // "SCANHARD" anywhere (case-sensitive): the platform scans its hardware even when not opened.
    static bool IsScanHard(std::string_view commandLine);
    // "WIDTH:" and a number that is not 0: the window's width; 0 otherwise.
    static int Width(std::string_view commandLine);

    // "/RUNAPPID:": the first character after it, then up to the first blank, read as a decimal
    // number; 0 without the option or for a text that is no number.
    static long RunAppId(std::string_view commandLine);
    // "/DUVE:": the identifier up to the next "/", read as a decimal number; nothing without the
    // option, 0 when no "/" follows or the text is no number.
    static std::optional<long> ShellAppId(std::string_view commandLine);

    // The instrument moniker of "/URL:" (preferred) or "/RAPI:"; nothing without either, and
    // nothing when the four address parts are not decimal numbers from 0 to 255, so that no text
    // of the command line reaches the moniker beyond the address.
    static std::optional<std::string> InstrumentMoniker(std::string_view commandLine);
    // What the user is told when InstrumentMoniker gives nothing: the option's text and what an
    // address looks like.
    static std::string AddressProblem(std::string_view commandLine);
    static bool HasInstrumentOption(std::string_view commandLine);
    static bool IsRemote(std::string_view commandLine);
    // The moniker of the instrument with a serial number; nothing for a serial number outside
    // letters, digits, '-', '_' and '.'.
    static std::optional<std::string> SerialMoniker(std::string_view serialNumber);

    // The file named in double quotes at the head of the command line; empty when the line does
    // not start with a quote or the quote is not closed.
    static std::string LeadingFile(std::string_view commandLine);
    // The program's arguments as one line, as the shell writes it: a leading argument that names
    // an existing file is quoted, so that it reads as the file to open.
    static std::string Join(const std::vector<std::string>& arguments);

    // What Duve says of each argument it does not use, in order: the file to open comes first, and
    // every other argument holds one of the options above; anything else is reported, not
    // dropped without a word.
    static std::vector<std::string> UnusedArguments(const std::vector<std::string>& arguments);

    // Address parts as the moniker may take them: one to three decimal digits, 0 to 255.
    static bool IsAddressPart(std::string_view part);
};
