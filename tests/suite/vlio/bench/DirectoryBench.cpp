// How fast a directory of 10,000 items of one kind lists: the engine's enumerate, open
// and read, next to a plain read of the same files.
#include "vlio/vlio.h"

#include "kernel/Paths.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

// Counts the seed too: the constructor below makes one item through the engine and copies it for i
// from 1 to 9,999, which gives 10,000 files.
constexpr int kItems = 10000;

// One directory of items for the whole run.
class ItemDirectory {
public:
    ItemDirectory() : m_host(m_dir.Path().string())
    {
        m_windows = vl::kernel::ToWindowsPath(m_host);
        const DWORD client = Callers_RegisterClient(m_windows.c_str(), 0);
        const int handle = Callers_CreateFile(client, "Seed", 0x1C, nullptr);
        std::vector<BYTE> record(VLIO_CALLER_RECORD_SIZE, 0);
        Callers_WriteFile(client, handle, 0, nullptr, record.data());
        Callers_CloseFile(client, handle);
        Callers_UnregisterClient(client);
        // The seed is copied as a plain file, and only after the engine has closed it, so the
        // engine creates one item instead of 10,000.
        for (int i = 1; i < kItems; ++i)
            std::filesystem::copy_file(m_host + "/Seed.vcl", m_host + "/Item " + std::to_string(i) + ".vcl");
    }
    const std::string& Host() const { return m_host; }
    const std::string& Windows() const { return m_windows; }

private:
    // Must stay declared before m_host, which the constructor initialises from this directory's
    // path; members are built in declaration order.
    vl::test::TempDir m_dir;
    std::string m_host;
    std::string m_windows;
};

const ItemDirectory& Items()
{
    // Built on the first call and then shared by both benchmarks; the directory goes away when
    // statics are destroyed at exit.
    static const ItemDirectory items;
    return items;
}

void EngineEnumerateOpenRead(benchmark::State& state)
{
    const DWORD client = Callers_RegisterClient(Items().Windows().c_str(), 0x140);
    // Both buffers are allocated before the timed loop and reused for each item, so their
    // allocation is not measured.
    std::vector<BYTE> record(VLIO_CALLER_RECORD_SIZE);
    std::vector<BYTE> security(VLIO_SECURITY_RECORD_SIZE);
    int64_t items = 0;
    for (auto _ : state) {
        tagRECINFO info{};
        for (BOOL found = Callers_FindFirst(client, "*", 2, nullptr, &info); found;
             found = Callers_FindNext(client, 2, nullptr, &info)) {
            const int handle = Callers_OpenFile(client, info.szFileName, 0x14, nullptr);
            Callers_GetSecInfo(client, handle, 2, nullptr, security.data());
            Callers_ReadFile(client, handle, 2, nullptr, record.data());
            Callers_CloseFile(client, handle);
            ++items;
        }
    }
    Callers_UnregisterClient(client);
    // The count runs over all iterations and kIsRate divides it by the measured time: 3 iterations
    // of 10,000 items report 30,000 over the time of all 3.
    state.counters["items/s"] = benchmark::Counter(static_cast<double>(items), benchmark::Counter::kIsRate);
}
BENCHMARK(EngineEnumerateOpenRead)->Unit(benchmark::kMillisecond);

void PlainReadOfTheSameFiles(benchmark::State& state)
{
    std::vector<char> buffer(64 * 1024);
    int64_t items = 0;
    for (auto _ : state) {
        DIR* dir = ::opendir(Items().Host().c_str());
        while (const dirent* entry = ::readdir(dir)) {
            // Passes over "." and ".." and any other dot file, so that none of them counts as an
            // item.
            if (entry->d_name[0] == '.')
                continue;
            const int fd = ::open((Items().Host() + "/" + entry->d_name).c_str(), O_RDONLY);
            benchmark::DoNotOptimize(::read(fd, buffer.data(), buffer.size()));
            ::close(fd);
            ++items;
        }
        ::closedir(dir);
    }
    state.counters["items/s"] = benchmark::Counter(static_cast<double>(items), benchmark::Counter::kIsRate);
}
BENCHMARK(PlainReadOfTheSameFiles)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
