// The file system as the file dialogs show it: Windows paths of the kernel's view.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vl::comdlg {

// `name` taken relative to `dir` unless it has a drive or starts at a root, with "." and
// ".." resolved; a directory never keeps a trailing backslash except at a drive root.
std::string FullPath(const std::string& dir, std::string_view name);
std::string JoinPath(const std::string& dir, std::string_view name);
// The directory part and the name part of a full path.
std::string DirectoryOf(const std::string& path);
std::string NameOf(const std::string& path);
bool IsDirectory(const std::string& path);
bool IsFile(const std::string& path);

struct Listing {
    std::vector<std::string> files;        // names matching any pattern, sorted without regard to case
    std::vector<std::string> directories;  // names of subdirectories, sorted likewise
};
// Hidden entries are left out.
Listing ListDirectory(const std::string& dir, const std::vector<std::string>& patterns);

// "*.txt;*.log" -> {"*.txt", "*.log"}, blanks trimmed.
std::vector<std::string> SplitPatterns(std::string_view patterns);

} // namespace vl::comdlg
