// The callers' log-in names of one directory, for finding an account by its log-in.
#pragma once

#include "ItemKind.h"

#include <map>
#include <string>
#include <vector>

namespace vlio {

class LoginIndex {
public:
    // Rebuilds the index when a caller file of `hostDir` was created, changed, renamed or
    // deleted since the last build (or the directory is another one).
    void Refresh(const std::string& hostDir);

    // The file names of the accounts whose log-in is `login`, ignoring case.
    std::vector<std::string> Find(const std::string& login) const;

    // The log-in of a caller record, upper-cased; empty when it has none or the field has
    // no terminator.
    static std::string KeyOf(const BYTE* record);
    static std::string KeyOfText(const std::string& login);

private:
    struct FileStamp {
        std::string name;
        unsigned long long inode, size;
        long long modified, changed;  // nanoseconds
        bool operator==(const FileStamp&) const = default;
    };
    std::vector<FileStamp> Stamps(const std::string& hostDir) const;

    std::string m_hostDir;
    std::vector<FileStamp> m_stamps;
    std::multimap<std::string, std::string> m_files;  // log-in key -> file name
    bool m_built = false;
};

} // namespace vlio
