/*
 * Splits a command line into arguments, joins arguments into a line and lists the program names a
 * line may start with. Splitting moves an index along the line: ReadProgramName and ReadArgument
 * append to the caller's string and return where they stopped, and the callers skip the blanks in
 * between. QuoteArgument writes what ReadArgument undoes, so the two must change together.
 */
#include "CommandLine.h"

namespace vl::kernel {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The program name: quotes toggle and vanish, the name ends at a blank outside them.
size_t ReadProgramName(std::string_view line, std::string& out)
{
    bool quoted = false;
    size_t i = 0;
    for (; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"')
            quoted = !quoted;
        else if (IsBlank(c) && !quoted)
            break;
        else
            out += c;
    }
    return i;
}

size_t ReadArgument(std::string_view line, size_t i, std::string& out)
{
    bool quoted = false;
    while (i < line.size()) {
        size_t backslashes = 0;
        while (i < line.size() && line[i] == '\\') {
            ++backslashes;
            ++i;
        }
        if (i < line.size() && line[i] == '"') {
            // Three backslashes and a quote give one backslash and a literal quote; four give two
            // backslashes and toggle the grouping.
            out.append(backslashes / 2, '\\');
            if (backslashes % 2 == 1) {
                out += '"';
            } else if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
                out += '"';
                // Steps over the first quote of the pair, and the increment below over the second;
                // the text stays quoted.
                ++i;
            } else {
                quoted = !quoted;
            }
            ++i;
            continue;
        }
        out.append(backslashes, '\\');
        // Quotes do not end an argument, so a"b c"d reads as the single argument ab cd. The end
        // test comes first because a run of backslashes may have used up the line.
        if (i == line.size() || (IsBlank(line[i]) && !quoted))
            break;
        out += line[i++];
    }
    return i;
}

bool NeedsQuotes(std::string_view arg)
{
    // An empty argument would vanish without quotes. Backslashes alone need none, as they are
    // plain unless a quote follows.
    return arg.empty() || arg.find_first_of(" \t\n\v\"") != std::string_view::npos;
}

std::string QuoteArgument(std::string_view arg)
{
    if (!NeedsQuotes(arg))
        return std::string(arg);
    std::string out = "\"";
    size_t backslashes = 0;
    for (char c : arg) {
        if (c == '\\') {
            // Held back, because how many to write depends on the character that comes next.
            ++backslashes;
            continue;
        }
        // Backslashes before a quote are doubled, and the quote itself escaped.
        out.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
        backslashes = 0;
        out += c;
    }
    out.append(backslashes * 2, '\\');  // they stand before the closing quote
    out += '"';
    return out;
}

} // namespace

std::vector<std::string> SplitCommandLine(std::string_view line)
{
    // The program name has its slot from the start, so an empty line still gives one empty
    // argument.
    std::vector<std::string> args(1);
    size_t i = ReadProgramName(line, args[0]);
    for (;;) {
        while (i < line.size() && IsBlank(line[i]))
            ++i;
        if (i == line.size())
            return args;
        i = ReadArgument(line, i, args.emplace_back());
    }
}

std::string_view ArgumentsOfCommandLine(std::string_view line)
{
    std::string program;
    size_t i = ReadProgramName(line, program);
    while (i < line.size() && IsBlank(line[i]))
        ++i;
    return line.substr(i);
}

std::string JoinCommandLine(std::span<const std::string> args)
{
    std::string line;
    for (size_t i = 0; i < args.size(); ++i) {
        if (i > 0)
            line += ' ';
        // A program name cannot hold a quote; it only needs grouping.
        line += i == 0 && NeedsQuotes(args[0]) ? '"' + args[0] + '"' : QuoteArgument(args[i]);
    }
    return line;
}

std::vector<std::string> ProgramCandidates(std::string_view line)
{
    while (!line.empty() && IsBlank(line.front()))
        line.remove_prefix(1);
    if (line.empty())
        return {};
    if (line.front() == '"') {
        const size_t close = line.find('"', 1);
        // For "a b" c the closing quote is at 4, so three characters from 1 give a b; with no
        // closing quote the rest of the line is taken.
        return {std::string(line.substr(1, close == std::string_view::npos ? close : close - 1))};
    }
    std::vector<std::string> candidates;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && !IsBlank(line[i]))
            ++i;
        candidates.emplace_back(line.substr(0, i));
        while (i < line.size() && IsBlank(line[i]))
            ++i;
    }
    return candidates;
}

} // namespace vl::kernel
