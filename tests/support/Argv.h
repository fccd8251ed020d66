// The argument vector posix_spawn and exec take, over strings the caller keeps alive.
#pragma once

#include <string>
#include <vector>

namespace vl::test {

inline std::vector<char*> ArgvOf(std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    return argv;
}

} // namespace vl::test
