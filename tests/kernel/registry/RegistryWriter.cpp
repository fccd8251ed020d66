// Writes the registry in a loop, for tests that kill it or race it against another writer.
//   registry_writer generations <key> <count>  sets <key>\K<i>\"data" to blocks of generation
//                                              1, 2, ... for ever; prints "ready" after the first
//   registry_writer writes <key> <tag> <count> sets <key>\"<tag>" to 1..count, and "last" to
//                                              "<tag>:<n>" after each
#include "kernel/registry.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Generation blocks: every DWORD of the block holds the generation.
constexpr size_t kBlockDwords = 4096;

bool Check(LONG err, const char* what)
{
    if (err != ERROR_SUCCESS)
        std::fprintf(stderr, "registry_writer: %s failed with %ld\n", what, static_cast<long>(err));
    return err == ERROR_SUCCESS;
}

int WriteGenerations(const char* path, int count)
{
    std::vector<HKEY> keys(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const std::string name = std::string(path) + "\\K" + std::to_string(i);
        if (!Check(RegCreateKeyExA(HKEY_CURRENT_USER, name.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                   nullptr, &keys[static_cast<size_t>(i)], nullptr), "create"))
            return 1;
    }
    std::vector<DWORD> block(kBlockDwords);
    for (DWORD generation = 1;; ++generation) {
        block.assign(kBlockDwords, generation);
        for (HKEY key : keys) {
            if (!Check(RegSetValueExA(key, "data", 0, REG_BINARY,
                                      reinterpret_cast<const BYTE*>(block.data()),
                                      static_cast<DWORD>(block.size() * sizeof(DWORD))), "set"))
                return 1;
        }
        if (generation == 1) {
            std::puts("ready");
            std::fflush(stdout);
        }
    }
}

int WriteCounts(const char* path, const char* tag, int count)
{
    HKEY key = nullptr;
    if (!Check(RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                               &key, nullptr), "create"))
        return 1;
    for (DWORD n = 1; n <= static_cast<DWORD>(count); ++n) {
        const std::string last = std::string(tag) + ":" + std::to_string(n);
        if (!Check(RegSetValueExA(key, tag, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&n),
                                  sizeof n), "set count") ||
            !Check(RegSetValueExA(key, "last", 0, REG_SZ, reinterpret_cast<const BYTE*>(last.c_str()),
                                  static_cast<DWORD>(last.size() + 1)), "set last"))
            return 1;
    }
    return Check(RegCloseKey(key), "close") ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "generations") == 0)
        return WriteGenerations(argv[2], std::atoi(argv[3]));
    if (argc == 5 && std::strcmp(argv[1], "writes") == 0)
        return WriteCounts(argv[2], argv[3], std::atoi(argv[4]));
    std::fprintf(stderr, "usage: registry_writer generations <key> <count> | writes <key> <tag> <count>\n");
    return 2;
}
