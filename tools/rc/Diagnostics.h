// Every fault of a script stops the compile with the place it was found.
#pragma once

#include <stdexcept>
#include <string>

namespace vl::rc {

struct SourceLocation {
    std::string file;
    int line = 0;
};

// what() reads "file:line: error: message".
class CompileError : public std::runtime_error {
public:
    CompileError(const SourceLocation& at, const std::string& message)
        : std::runtime_error(at.file + ":" + std::to_string(at.line) + ": error: " + message), m_at(at)
    {
    }
    const SourceLocation& Where() const { return m_at; }

private:
    SourceLocation m_at;
};

} // namespace vl::rc
