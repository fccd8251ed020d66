// Opens a caller item for editing and holds it until its standard input ends.
// Arguments: the item directory (Windows path), the file name. Prints "held" once it
// holds the item, or "failed <code>".
#include "vlio/vlio.h"

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    const DWORD client = Callers_RegisterClient(argv[1], 0);
    const int handle = client ? Callers_OpenFile(client, argv[2], 0x1C, nullptr) : -1;
    if (handle == -1) {
        std::printf("failed %lx\n", static_cast<unsigned long>(client ? Callers_GetLastError(client) : 0));
        return 1;
    }
    std::printf("held\n");
    std::fflush(stdout);
    char byte;
    while (::read(0, &byte, 1) > 0) {
    }
    Callers_CloseFile(client, handle);
    Callers_UnregisterClient(client);
    return 0;
}
