// How fast a Remote Control list fills from a directory of 1,000 and of 10,000 items: the
// container's load, the rows of its window and their sort, in rows per second, next to
// the object manager's enumeration of the same directory. Filling is to stay linear: the
// rate at 10,000 items at least half the rate at 1,000.
#include "CallHostContainers.h"
#include "ContainerListWnd.h"

#include "kernel/ModuleDefinition.h"
#include "kernel/Paths.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

namespace {

// A directory of `count` call-host items, made once per size for the whole run.
const std::string& ItemDirectory(int count)
{
    static std::map<int, std::unique_ptr<vl::test::TempDir>> dirs;
    static std::map<int, std::string> windowsPaths;
    if (auto it = windowsPaths.find(count); it != windowsPaths.end())
        return it->second;
    auto& dir = dirs[count] = std::make_unique<vl::test::TempDir>();
    const std::string host = dir->Path().string();
    const std::string windows = vl::kernel::ToWindowsPath(host);
    {
        CCallHostObjectMgr manager;
        manager.ConnectToIOEngine(windows.c_str(), 0x140);
        CSerialObject* pSeed = manager.CreateObject("Seed", 0, nullptr);
        if (!pSeed)
            std::abort();
        pSeed->Close();
    }
    for (int i = 1; i < count; ++i)
        std::filesystem::copy_file(host + "/Seed.vrc", host + "/Item " + std::to_string(i) + ".vrc");
    return windowsPaths[count] = windows;
}

void ManagerEnumeration(benchmark::State& state)
{
    const std::string& dir = ItemDirectory(static_cast<int>(state.range(0)));
    CCallHostObjectMgr manager;
    manager.ConnectToIOEngine(dir.c_str(), 0x140);
    using Mode = CAbsSerializedObjectMgr::AccessMode;
    int64_t items = 0;
    for (auto _ : state) {
        for (CSerialObject* pItem = manager.OpenFirstObject("*", Mode::AccessRead, 2, nullptr); pItem;
             pItem = manager.OpenNextObject(Mode::AccessRead, 2, nullptr)) {
            pItem->Close();
            ++items;
        }
    }
    state.counters["items/s"] = benchmark::Counter(static_cast<double>(items), benchmark::Counter::kIsRate);
}
BENCHMARK(ManagerEnumeration)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The frame the list windows sit in.
HWND Frame()
{
    static const HWND hFrame = [] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = ::DefWindowProcA;
        wc.lpszClassName = "FillBenchFrame";
        ::RegisterClassA(&wc);
        return ::CreateWindowExA(0, wc.lpszClassName, "Frame", WS_POPUP | WS_VISIBLE, 0, 0, 600, 400, nullptr, nullptr,
                                 nullptr, nullptr);
    }();
    return hFrame;
}

void ContainerFill(benchmark::State& state)
{
    const std::string& dir = ItemDirectory(static_cast<int>(state.range(0)));
    int64_t rows = 0;
    for (auto _ : state) {
        CRemoteCtrlContainer container;
        if (!container.Initialize() || !container.ChangeDirectory(dir.c_str())) {
            state.SkipWithError("the container cannot load the directory");
            break;
        }
        auto* pWnd = new CContainerListWnd(TRUE);
        if (!pWnd->Create(&container, WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), CWnd::FromHandle(Frame()), 1,
                          nullptr)) {
            state.SkipWithError("the container window cannot be made");
            break;
        }
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageA(&msg);
        rows += pWnd->GetListCtrl().GetItemCount();
        pWnd->DestroyWindow();
    }
    state.counters["rows/s"] = benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kIsRate);
}
BENCHMARK(ContainerFill)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // A private world, as the tests have: settings, registry and desktop of its own.
    vl::test::TempDir home;
    std::vector<std::unique_ptr<vl::test::ScopedEnv>> env;
    for (const char* var : {"HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR", "VL_REGISTRY_DIR", "VL_WINDIR"}) {
        const std::filesystem::path path = home.Path() / var;
        std::filesystem::create_directories(path);
        env.push_back(std::make_unique<vl::test::ScopedEnv>(var, path.c_str()));
    }
    vl::kernel::AttachLinkedModules();
    CWinApp app("Fill benchmark");
    AfxGetModuleState()->m_hCurrentResourceHandle = ::GetModuleHandleA(nullptr);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
