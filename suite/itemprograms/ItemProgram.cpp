// A program an item runs, as a stand-in: it appends what it was started with to the log
// that VL_ITEM_PROGRAM_LOG names ($XDG_RUNTIME_DIR/item-programs.log, or
// /tmp/item-programs-<uid>.log without either), then ends. One run is one record, written
// with a single append so runs at the same time never mix:
//
//   start <program> pid=<pid> arguments=<count>
//   argument=<text>            (each argument after the program name)
//
// Control characters in a text are written as \xHH.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <fcntl.h>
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

std::string Printable(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    std::string record = "start " VL_PROGRAM_NAME " pid=" + std::to_string(::getpid()) +
                         " arguments=" + std::to_string(argc - 1) + "\n";
    for (int i = 1; i < argc; ++i)
        record += "argument=" + Printable(argv[i]) + "\n";
    const int fd = ::open(LogPath().c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return 1;
    const bool written = ::write(fd, record.data(), record.size()) == static_cast<ssize_t>(record.size());
    ::close(fd);
    return written ? 0 : 1;
}
