// Starting a host program from an argument vector: no shell, and no descriptor of this
// process beyond standard input, output and error.
#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

namespace vl::kernel {

struct SpawnRequest {
    std::string program;                   // host path of the file to run
    std::vector<std::string> arguments;    // argv, argv[0] included
    std::vector<std::string> environment;  // "NAME=value" entries
    std::string directory;                 // host directory; empty: this process's
    bool newProcessGroup = false;
    bool newSession = false;               // a service's: no terminal, its own process group
    bool nullStandardStreams = false;      // standard input, output and error on /dev/null
};

// The child's pid, or 0 with the platform's error set.
pid_t Spawn(const SpawnRequest& request);

} // namespace vl::kernel
