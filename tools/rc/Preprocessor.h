// The preprocessor of scripts: #include, object-like #define and #undef, conditionals
// with defined(), comments and line continuations. Included C and C++ headers
// contribute only their preprocessor lines, so headers shared with the code can hold
// declarations. RC_INVOKED is defined.
#pragma once

#include "Token.h"

#include <filesystem>
#include <map>
#include <set>

namespace vl::rc {

class Preprocessor {
public:
    explicit Preprocessor(std::vector<std::filesystem::path> includeDirs);

    // The script's tokens with macros expanded, closed by an End token.
    std::vector<Token> Run(const std::filesystem::path& script);

    // Every file that was included, in the order first read.
    const std::vector<std::filesystem::path>& Dependencies() const { return m_dependencies; }

private:
    struct Macro {
        std::vector<Token> body;
        bool functionLike = false;  // kept so #ifdef sees it; never expanded
    };
    struct Conditional {
        bool parentActive;
        bool active;
        bool taken;
        bool seenElse;
        SourceLocation at;
    };
    struct Line {
        int number;
        std::string text;
    };

    void ProcessFile(const std::filesystem::path& file, bool directivesOnly, int depth);
    void Directive(std::string_view text, const SourceLocation& at, const std::filesystem::path& file,
                   bool directivesOnly, int depth, std::vector<Conditional>& conditionals);
    void Include(std::string_view argument, const SourceLocation& at, const std::filesystem::path& file,
                 bool directivesOnly, int depth);
    void Define(std::string_view argument, const SourceLocation& at);
    bool Condition(std::string_view expression, const SourceLocation& at) const;
    void Expand(const std::vector<Token>& in, std::vector<Token>& out, std::set<std::string>& expanding,
                const SourceLocation* useAt) const;

    std::vector<std::filesystem::path> m_includeDirs;
    std::map<std::string, Macro> m_macros;
    std::vector<Token> m_tokens;
    std::vector<std::filesystem::path> m_dependencies;
};

} // namespace vl::rc
