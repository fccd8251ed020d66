// Writes options of the file store, for tests that race it against another writer.
//   option_writer <group> <first id> <count>   sets ids first..first+count-1 to id * 10
#include "vlcfgmgr.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: option_writer <group> <first id> <count>\n");
        return 2;
    }
    const int group = std::atoi(argv[1]);
    const int first = std::atoi(argv[2]);
    const int count = std::atoi(argv[3]);
    for (int id = first; id < first + count; ++id) {
        if (!VLSetOptionValue(group, id, id * 10)) {
            std::fprintf(stderr, "option_writer: writing (%d, %d) failed\n", group, id);
            return 1;
        }
    }
    return 0;
}
