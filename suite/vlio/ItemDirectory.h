// A client's item directory and the item paths in it, in both views.
#pragma once

#include "ItemKind.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace vlio {

struct ItemDirectory {
    std::string host;
    std::string windows;
};

struct ItemPath {
    std::string host;
    std::string hostDir;
    std::string fileName;  // as on the host
    std::string windows;   // full path, what tagRECINFO reports
};

// The directory named by a Windows path. NULL: VL_ITEM_DIR (a host path) when set, else
// the program directory (that of the running executable). Nothing, with the error in
// `error`, when it is not an existing directory.
std::optional<ItemDirectory> ResolveDirectory(const char* windowsPath, DWORD& error);

// A bare file name (in `dir`) or a path, relative ones taken against `dir`. The file need
// not exist. Fails for NULL or empty names and for paths too long for tagRECINFO.
std::optional<ItemPath> ResolveItemPath(const ItemDirectory& dir, const char* name, DWORD& error);

// The path of `fileName` in the host directory `hostDir`; too long paths fail.
std::optional<ItemPath> PathInDirectory(const std::string& hostDir, const std::string& fileName, DWORD& error);

// The kind's item files in `hostDir` (regular files with its extension, the template left
// out), sorted ignoring case.
std::vector<std::string> ListItemFiles(const ItemKind& kind, const std::string& hostDir);

// The names of `hostDir`'s entries as NameKey gives them, to test whether a name is
// taken ignoring case.
std::set<std::string> TakenNames(const std::string& hostDir);

bool IsTemplateName(const ItemKind& kind, const std::string& fileName);

} // namespace vlio
