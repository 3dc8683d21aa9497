/*
 * Holds the text in one function-local static, created at the first call and shared by reference.
 */
#include "app/Duve/frame/ProgramCommandLine.h"

#include <cctype>

std::string& ProgramCommandLine()
{
    static std::string commandLine;
    return commandLine;
}

void UpperCaseProgramCommandLine()
{
    for (auto& c : ProgramCommandLine())
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}
