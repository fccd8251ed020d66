// The main program's stand-in: appends one line with its arguments, separated by '|', to
// the file named by VL_STANDIN_LOG.
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    const char* log = std::getenv("VL_STANDIN_LOG");
    if (!log)
        return 1;
    FILE* f = std::fopen(log, "a");
    if (!f)
        return 1;
    for (int i = 1; i < argc; ++i)
        std::fprintf(f, "%s%s", i > 1 ? "|" : "", argv[i]);
    std::fprintf(f, "\n");
    std::fclose(f);
    return 0;
}
