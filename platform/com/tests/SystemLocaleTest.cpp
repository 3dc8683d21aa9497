// The system language from the process's locale: the names a Linux system gives, the order in
// which the variables are read, and US English where no language is named.

#include "platform/com/SystemLocale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

TEST(SystemLocale, LocaleNamesGiveWindowsLanguageIdentifiers)
{
    const struct {
        const char* name;
        LANGID language;
    } cases[] = {
        {"fr_FR.UTF-8", 0x040C},
        {"fr_CA.UTF-8", 0x0C0C},
        {"de_CH@euro", 0x0807},
        {"ja_JP.eucJP", 0x0411},
        {"en_US.UTF-8", 0x0409},
        {"fr_XX", 0x040C},       // a country unknown with the language: its first sub-language
        {"fr", 0x040C},
        {"C", kUsEnglish},
        {"C.UTF-8", kUsEnglish},
        {"POSIX", kUsEnglish},
        {"", kUsEnglish},
        {"xx_YY.UTF-8", kUsEnglish}, // a language nobody knows
    };
    for (const auto& c : cases)
        EXPECT_EQ(LanguageOfLocaleName(c.name), c.language) << c.name;
}

class Environment {
public:
    explicit Environment(const char* name) : m_name(name)
    {
        if (const char* value = std::getenv(name))
            m_saved = value;
    }
    ~Environment()
    {
        if (m_saved)
            ::setenv(m_name, m_saved->c_str(), 1);
        else
            ::unsetenv(m_name);
    }
    void set(const char* value) const
    {
        if (value)
            ::setenv(m_name, value, 1);
        else
            ::unsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<std::string> m_saved;
};

TEST(SystemLocale, LcAllBeforeLcMessagesBeforeLang)
{
    const Environment all("LC_ALL");
    const Environment messages("LC_MESSAGES");
    const Environment lang("LANG");
    const struct {
        const char* all;
        const char* messages;
        const char* lang;
        LANGID language;
    } cases[] = {
        {"de_DE.UTF-8", "fr_FR.UTF-8", "ja_JP.UTF-8", 0x0407},
        {nullptr, "fr_FR.UTF-8", "ja_JP.UTF-8", 0x040C},
        {"", "", "ja_JP.UTF-8", 0x0411},
        {nullptr, nullptr, nullptr, kUsEnglish},
    };
    for (const auto& c : cases) {
        all.set(c.all);
        messages.set(c.messages);
        lang.set(c.lang);
        EXPECT_EQ(GetSystemDefaultLangID(), c.language) << (c.all ? c.all : "-") << " " << (c.lang ? c.lang : "-");
    }
}

} // namespace
