// Appends `count` remote session starts to a log through LogStat, each naming its writer
// and number: actlog_log_writer <log path> <writer> <count>.
#include "vllog32.h"

#include "kernel/ModuleDefinition.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 4)
        return 2;
    vl::kernel::AttachLinkedModules();
    const int count = std::atoi(argv[3]);
    for (int i = 0; i < count; ++i) {
        tagLOGTIMETEXT record{};
        record.tTime = 852459300;  // 1997-01-05 10:15 UTC
        std::snprintf(record.szText, sizeof record.szText, "writer %s line %d", argv[2], i);
        if (LogStat(argv[1], LOGREC_REMOTE_START, &record) != LOG_OK)
            return 1;
    }
    return 0;
}
