// Command lines as the platform's programs read them: one string, split into arguments
// by the C run time's rules. Nothing here goes near a shell.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vl::kernel {

// A child started by CreateProcess finds its command line, exactly as the parent wrote it,
// in this variable: argv alone cannot tell how the parent quoted it.
inline constexpr char kCommandLineVariable[] = "VL_CMDLINE";

// The argument vector a program of the platform sees for `line`. The first argument is a
// program name: quotes group but backslashes are plain. In the others, blanks separate,
// "..." groups, 2n backslashes before a quote give n and the quote toggles, 2n+1 give n
// and a literal quote, and "" inside quotes is a literal quote.
std::vector<std::string> SplitCommandLine(std::string_view line);

// What follows the program name and the blanks after it: the command line WinMain gets.
std::string_view ArgumentsOfCommandLine(std::string_view line);

// A command line whose split gives back `args` exactly.
std::string JoinCommandLine(std::span<const std::string> args);

// The names a command line may be starting, in the order the platform tries them: the
// quoted text when the line starts with a quote, otherwise each longer blank-separated
// prefix of the line.
std::vector<std::string> ProgramCandidates(std::string_view line);

} // namespace vl::kernel
