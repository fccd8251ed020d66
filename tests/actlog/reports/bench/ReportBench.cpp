// How fast each report is built from a log of a million lines, and how fast the log is
// archived, next to reading the same file once with plain buffered reads. Each result
// carries its lines per second and its time as a multiple of the plain read measured in
// the same iterations ("x_read", at most 3 is the aim; "x_read_cpu" the same of processor time).
#include "LogArchiver.h"
#include "LogWriter.h"
#include "ReportBuilders.h"

#include "kernel/ModuleDefinition.h"
#include "kernel/modules.h"
#include "support/TempDir.h"

#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <benchmark/benchmark.h>

namespace {

using namespace actlog;
using Clock = std::chrono::steady_clock;

constexpr int kLines = 1000000;

template <size_t Size>
void Put(char (&field)[Size], const std::string& text)
{
    const size_t n = std::min(text.size(), Size - 1);
    std::memcpy(field, text.data(), n);
    field[n] = '\0';
}

// The two logs of the run, made once: remote sessions with a detail block, and host
// sessions, a day apart, over about two hundred years' worth of days.
struct Logs {
    vl::test::TempDir dir;
    HMODULE vlres = nullptr;
    tagLOGWORDS words{};
    std::string remote = dir / "remote.log", host = dir / "host.log", remoteText;

    Logs()
    {
        vlres = LoadLibraryA("vlres.dll");
        if (!vlres || !LoadLogWords(vlres, words))
            std::abort();
        std::string remoteLog, hostLog;
        for (int day = 0; CountLines(remoteLog) < kLines; ++day)
            AppendRemoteSession(remoteLog, 86400 * day);
        for (int day = 0; CountLines(hostLog) < kLines; ++day)
            AppendHostSession(hostLog, 86400 * day);
        std::ofstream(remote, std::ios::binary) << remoteLog;
        std::ofstream(host, std::ios::binary) << hostLog;
        remoteText = remoteLog;
    }

    size_t CountLines(const std::string& text)
    {
        if (text.size() < m_counted.size)
            m_counted = {};
        m_counted.lines += static_cast<size_t>(std::count(text.begin() + static_cast<long>(m_counted.size), text.end(), '\n'));
        m_counted.size = text.size();
        return m_counted.lines;
    }

    void AppendRemoteSession(std::string& log, LOGTIME at)
    {
        tagLOGTIMETEXT start{at, {}};
        Put(start.szText, "Host " + std::to_string(at % 97));
        tagLOGTEXTPAIR info{};
        Put(info.szText1, "Item");
        Put(info.szText2, "Modem on COM2");
        tagLOGDETAIL detail{};
        detail.tStart = at + 60;
        detail.tEnd = at + 120;
        Put(detail.szText, "C:\\DATA\\REPORT.DOC");
        detail.lNumber = 4096;
        tagLOGTIMETEXT end{at + 1800, {}};
        Put(end.szText, "Completed");
        log += FormatRecordLines(LOGREC_REMOTE_START, &start, words);
        log += FormatRecordLines(LOGREC_REMOTE_INFO, &info, words);
        log += FormatRecordLines(LOGREC_DETAIL, &detail, words);
        log += FormatRecordLines(LOGREC_REMOTE_END, &end, words);
    }

    void AppendHostSession(std::string& log, LOGTIME at)
    {
        tagLOGTIMETEXT start{at, {}};
        Put(start.szText, "Modem COM1");
        tagLOGTEXTPAIR info{};
        Put(info.szText1, "J. Smith");
        Put(info.szText2, "STATION1");
        tagLOGHOSTEND end{};
        end.tTime = at + 3600;
        end.nEndIndex = 1;
        log += FormatRecordLines(LOGREC_HOST_START, &start, words);
        log += FormatRecordLines(LOGREC_HOST_INFO, &info, words);
        log += FormatRecordLines(LOGREC_HOST_END, &end, words);
    }

private:
    struct {
        size_t size = 0, lines = 0;
    } m_counted;
};

Logs& TheLogs()
{
    static Logs logs;
    return logs;
}

// Wall time and this thread's processor time, in seconds: on a loaded machine the second
// shows the work apart from the waits for a processor (the waits for the disk stay out too).
struct Times {
    double wall = 0, cpu = 0;

    static Times Now()
    {
        timespec cpu{};
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
        return {std::chrono::duration<double>(Clock::now().time_since_epoch()).count(),
                static_cast<double>(cpu.tv_sec) + static_cast<double>(cpu.tv_nsec) * 1e-9};
    }
    Times operator-(const Times& o) const { return {wall - o.wall, cpu - o.cpu}; }
    Times& operator+=(const Times& o)
    {
        wall += o.wall;
        cpu += o.cpu;
        return *this;
    }
};

// One plain read of `path` with buffered line reads.
Times PlainRead(const std::string& path)
{
    const Times start = Times::Now();
    std::FILE* file = std::fopen(path.c_str(), "rb");
    char line[1024];
    size_t count = 0;
    while (std::fgets(line, sizeof line, file))
        ++count;
    std::fclose(file);
    benchmark::DoNotOptimize(count);
    return Times::Now() - start;
}

// Runs `work` per iteration, each next to a plain read of `path` timed apart, so that the
// ratio holds under a changing load: "x_read" of the wall times, "x_read_cpu" of the
// processor times. `prepare` runs untimed before each iteration.
template <typename Work, typename Prepare>
void Measure(benchmark::State& state, const std::string& path, Work work, Prepare prepare)
{
    Times spent, plain;
    for (auto _ : state) {
        state.PauseTiming();
        prepare();
        plain += PlainRead(path);
        state.ResumeTiming();
        const Times start = Times::Now();
        if (!work())
            state.SkipWithError("the run failed");
        spent += Times::Now() - start;
    }
    state.counters["lines/s"] = benchmark::Counter(kLines, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["x_read"] = plain.wall > 0 ? spent.wall / plain.wall : 0;
    state.counters["x_read_cpu"] = plain.cpu > 0 ? spent.cpu / plain.cpu : 0;
}

void PlainReads(benchmark::State& state)
{
    const std::string& path = TheLogs().remote;
    Measure(state, path, [&] { return PlainRead(path).wall > 0; }, [] {});
}

void BuildAndSave(benchmark::State& state, ReportSide side, ReportForm form)
{
    Logs& logs = TheLogs();
    tagLOGREPORT record{};
    Put(record.szStartDate, "19700101");
    Put(record.szEndDate, "21001231");
    for (int& on : record.nSwitches)
        on = 1;
    const ReportTexts texts = LoadReportTexts(logs.vlres, side);
    const ReportJob job{side == ReportSide::Host ? logs.host : logs.remote, &record, side, form};
    const std::string report = logs.dir / "report.txt";
    Measure(state, job.logHostPath, [&] { return BuildReport(job, logs.words, texts, report) == LOG_OK; }, [] {});
}

void Archive(benchmark::State& state)
{
    Logs& logs = TheLogs();
    ArchiveJob job;
    job.logHostPath = logs.dir / "archived.log";
    job.archiveHostPath = logs.dir / "archive.log";
    job.startDate = "19700101";
    job.endDate = "20700101";  // about a quarter of the sessions stay
    job.rewriteLog = job.writeArchive = true;
    Measure(state, logs.remote, [&] { return ArchiveSessions(job, logs.words) == LOG_OK; }, [&] {
        std::ofstream(job.logHostPath, std::ios::binary) << logs.remoteText;
        std::filesystem::remove(job.archiveHostPath);
    });
}

} // namespace

BENCHMARK(PlainReads)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BuildAndSave, HostList, ReportSide::Host, ReportForm::List)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BuildAndSave, HostTable, ReportSide::Host, ReportForm::Table)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BuildAndSave, HostData, ReportSide::Host, ReportForm::DataQuoted)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BuildAndSave, RemoteList, ReportSide::Remote, ReportForm::List)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BuildAndSave, RemoteTable, ReportSide::Remote, ReportForm::Table)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BuildAndSave, RemoteData, ReportSide::Remote, ReportForm::DataFixed)->Unit(benchmark::kMillisecond);
BENCHMARK(Archive)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    ::setenv("VL_PROG_DIR", VL_PROG_DIR_AT_BUILD, 0);
    ::setenv("TZ", "UTC", 1);
    vl::kernel::AttachLinkedModules();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
