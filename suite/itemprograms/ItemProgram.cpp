// A program an item runs, as a stand-in: it appends what it was started with to the log
// that VL_ITEM_PROGRAM_LOG names ($XDG_RUNTIME_DIR/item-programs.log, or
// /tmp/item-programs-<uid>.log without either), then ends. One run is one record, written
// with a single append so runs at the same time never mix:
//
//   start <program> pid=<pid> arguments=<count>
//   argument=<text>            (each argument after the program name)
//
// Control characters in a text are written as \xHH; a log that cannot be written loses
// the record.
#include "HostLog.h"

#include <cstdlib>
#include <string>

#include <unistd.h>

namespace {

std::string LogPath()
{
    if (const char* named = std::getenv("VL_ITEM_PROGRAM_LOG"); named && *named)
        return named;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
        return std::string(runtime) + "/item-programs.log";
    return "/tmp/item-programs-" + std::to_string(::getuid()) + ".log";
}

} // namespace

int main(int argc, char** argv)
{
    std::string record = "start " VL_PROGRAM_NAME " pid=" + std::to_string(::getpid()) +
                         " arguments=" + std::to_string(argc - 1);
    for (int i = 1; i < argc; ++i)
        record += "\nargument=" + vlhost::Printable(argv[i]);
    vlhost::HostLog(LogPath()).Line(record);
    return 0;
}
