// Texts written into UI scripts: a string argument quoted with the language's escapes
// (Windows paths carry backslashes, item names may carry quotes and tabs).
#pragma once

#include <string>

namespace vl::test {

inline std::string ScriptQuoted(const std::string& text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        switch (c) {
        case '"': quoted += "\\\""; break;
        case '\\': quoted += "\\\\"; break;
        case '\t': quoted += "\\t"; break;
        case '\n': quoted += "\\n"; break;
        default: quoted += c;
        }
    }
    return quoted + "\"";
}

} // namespace vl::test
