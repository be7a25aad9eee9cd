#pragma once

#include <cctype>
#include <string>

// Names a parameterised test after its case's `name`, so that listings and
// CTest show "peekOutOfARestingPill" instead of a byte dump of the case:
// letters and digits are kept, and a word after a space or sign starts with a
// capital.
//     INSTANTIATE_TEST_SUITE_P(Table, SomeTest, ::testing::ValuesIn(cases), CaseName());
struct CaseName
{
    static std::string of(const char *text)
    {
        std::string name;
        bool capital = false;
        for (const char *c = text; *c; ++c) {
            const auto letter = static_cast<unsigned char>(*c);
            if (!std::isalnum(letter)) {
                capital = !name.empty();
                continue;
            }
            name += capital ? char(std::toupper(letter)) : char(letter);
            capital = false;
        }
        return name.empty() ? std::string("unnamed") : name;
    }

    template<typename Info> std::string operator()(const Info &info) const { return of(info.param.name); }
};
