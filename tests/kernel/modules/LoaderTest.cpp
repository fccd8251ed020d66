/*
 * Loads small test modules by Windows path and compares the events their entry points record with
 * the order the loader must keep: dependencies attach first and detach last. Each successful load
 * adds a reference, and the detach events come only when the last one is gone, so loads and frees
 * have to balance within a test. The event list is shared by the whole process, and TakeEvents
 * empties it, so each check sees just what happened since the one before. The remaining tests
 * cover name matching, exports, file names and error codes.
 */
#include "kernel/errors.h"
#include "kernel/modules.h"
#include "kernel/modules/EventRecorder.h"
#include "kernel/modules/ModuleTestSupport.h"
#include "kernel/modules/TestModules.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>

using vl::test::Events;
using vl::test::TakeEvents;
using vl::test::TestModulePath;

namespace {

class LoaderTest : public testing::Test {
protected:
    // Drops events left by an earlier test, which would otherwise appear in this one's first
    // comparison.
    void SetUp() override { TakeEvents(); }

    static HMODULE Load(const char* file) { return LoadLibraryA(TestModulePath(file).c_str()); }
};

TEST_F(LoaderTest, LoadAttachesDependencyFirstAndFreeDetachesInReverse)
{
    const HMODULE a = Load("MODA.DLL");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(TakeEvents(), (Events{"attach MODB", "attach MODA"}));

    // The name differs in case but means the same module, so this only raises the count to 2. The
    // first free brings it to 1 without any event, and the second one detaches.
    EXPECT_EQ(Load("moda.dll"), a);
    EXPECT_EQ(TakeEvents(), Events{});
    EXPECT_TRUE(FreeLibrary(a));
    EXPECT_EQ(TakeEvents(), Events{});
    EXPECT_NE(GetModuleHandleA("MODB.DLL"), nullptr);

    EXPECT_TRUE(FreeLibrary(a));
    EXPECT_EQ(TakeEvents(), (Events{"detach MODA", "detach MODB"}));
    EXPECT_EQ(GetModuleHandleA("MODA.DLL"), nullptr);
    EXPECT_EQ(GetModuleHandleA("MODB.DLL"), nullptr);
}

TEST_F(LoaderTest, FreedModuleLoadedAgainAttachesAgain)
{
    const HMODULE first = Load("MODA.DLL");
    ASSERT_NE(first, nullptr);
    FreeLibrary(first);
    TakeEvents();

    const HMODULE second = Load("MODA.DLL");
    // The handle value is expected to be the same after a full unload, although the entry point
    // runs again.
    EXPECT_EQ(second, first);
    EXPECT_EQ(TakeEvents(), (Events{"attach MODB", "attach MODA"}));
    FreeLibrary(second);
}

TEST_F(LoaderTest, DependencyLoadedByNameOutlivesItsDependentAndTheReverse)
{
    const HMODULE b = Load("MODB.DLL");
    const HMODULE a = Load("MODA.DLL");
    // MODB was already attached by its own load, so loading MODA adds just MODA's event and a
    // second hold on MODB.
    EXPECT_EQ(TakeEvents(), (Events{"attach MODB", "attach MODA"}));
    FreeLibrary(b);
    EXPECT_EQ(TakeEvents(), Events{});  // MODA still holds it
    FreeLibrary(a);
    EXPECT_EQ(TakeEvents(), (Events{"detach MODA", "detach MODB"}));

    ASSERT_EQ(Load("MODA.DLL"), a);
    ASSERT_EQ(Load("MODB.DLL"), b);
    TakeEvents();
    // This time MODB has a reference from its own load, so it stays attached when MODA goes.
    FreeLibrary(a);
    EXPECT_EQ(TakeEvents(), (Events{"detach MODA"}));
    FreeLibrary(b);
    EXPECT_EQ(TakeEvents(), (Events{"detach MODB"}));
}

TEST_F(LoaderTest, FailingAttachGivesNullAndDetachesWhatItAttached)
{
    SetLastError(0);
    EXPECT_EQ(Load("FAILING.DLL"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DLL_INIT_FAILED));
    // The failing module gets a detach call although its attach returned FALSE, and then MODB,
    // attached only for its sake, is released.
    EXPECT_EQ(TakeEvents(), (Events{"attach MODB", "attach FAILING", "detach FAILING", "detach MODB"}));
    EXPECT_EQ(GetModuleHandleA("FAILING.DLL"), nullptr);
    EXPECT_EQ(GetModuleHandleA("MODB.DLL"), nullptr);

    // A dependency held by another module stays attached.
    const HMODULE b = Load("MODB.DLL");
    TakeEvents();
    EXPECT_EQ(Load("FAILING.DLL"), nullptr);
    EXPECT_EQ(TakeEvents(), (Events{"attach FAILING", "detach FAILING"}));
    FreeLibrary(b);
}

TEST_F(LoaderTest, EntryPointGetsTheModuleHandle)
{
    const HMODULE a = Load("MODA.DLL");
    ASSERT_NE(a, nullptr);
    // Older Windows code takes instance values below 32 for error codes, so a real handle must not
    // fall in that range.
    EXPECT_GE(reinterpret_cast<uintptr_t>(a), 32u);
    auto instanceOf = [](HMODULE m) {
        return reinterpret_cast<HINSTANCE (*)()>(GetProcAddress(m, "TestModuleInstance"))();
    };
    EXPECT_EQ(instanceOf(a), a);
    const HMODULE b = GetModuleHandleA("modb");
    ASSERT_NE(b, nullptr);
    EXPECT_NE(b, a);
    EXPECT_EQ(instanceOf(b), b);
    FreeLibrary(a);
}

TEST_F(LoaderTest, EntryPointMayLoadAndFreeModules)
{
    const HMODULE m = Load("REENTER.DLL");
    ASSERT_NE(m, nullptr);
    // REENTER records its event before it loads MODB from inside its entry point, so here the
    // dependent comes first, unlike a module linked to MODB.
    EXPECT_EQ(TakeEvents(), (Events{"attach REENTER", "attach MODB"}));
    FreeLibrary(m);
    EXPECT_EQ(TakeEvents(), (Events{"detach REENTER", "detach MODB"}));
}

TEST_F(LoaderTest, GetProcAddressFindsOnlyTheModulesOwnExports)
{
    const HMODULE a = Load("MODA.DLL");
    ASSERT_NE(a, nullptr);
    const FARPROC value = GetProcAddress(a, "ModuleAValue");
    ASSERT_NE(value, nullptr);
    // ModuleAValue adds 1 to the 2 it gets from MODB, so 3 also shows that the link between the
    // modules works.
    EXPECT_EQ(reinterpret_cast<int (*)()>(value)(), 3);

    // ModuleBValue is exported by MODB, which MODA depends on; a lookup that went on into
    // dependencies would wrongly find it. The last entry asks by ordinal instead of by name.
    for (LPCSTR name : {LPCSTR("ModuleBValue"), LPCSTR("NoSuchExport"), LPCSTR(MAKEINTRESOURCE(1))}) {
        SetLastError(0);
        EXPECT_EQ(GetProcAddress(a, name), nullptr);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
    }
    FreeLibrary(a);
}

TEST_F(LoaderTest, BareNamesFindLoadedModulesAndTheProgramDirectory)
{
    const HMODULE a = Load("MODA.DLL");
    // A name without an extension matches the DLL already loaded, and this call takes a second
    // reference. GetModuleHandleA below ignores the directory and takes none, hence two frees.
    EXPECT_EQ(LoadLibraryA("moda"), a);
    EXPECT_EQ(GetModuleHandleA("C:\\elsewhere\\Moda.Dll"), a);
    FreeLibrary(a);
    FreeLibrary(a);

    // A library that is not one of ours, found in the program directory, loads as a plain one.
    ASSERT_NE(std::getenv("VL_PROG_DIR"), nullptr) << "ctest names the program directory";
    const HMODULE kernel = LoadLibraryA("LIBVLKERNEL.SO");
    ASSERT_NE(kernel, nullptr);
    char path[MAX_PATH];
    ASSERT_GT(GetModuleFileNameA(kernel, path, sizeof path), 0u);
    // The file is found in spite of the upper-case request, and the path comes back with the
    // spelling it has on disk.
    EXPECT_TRUE(std::string(path).ends_with("\\prog\\libvlkernel.so")) << path;
    EXPECT_TRUE(FreeLibrary(kernel));
    EXPECT_EQ(TakeEvents(), (Events{"attach MODB", "attach MODA", "detach MODA", "detach MODB"}));
}

TEST_F(LoaderTest, ProgramAndLinkedModulesAreAlwaysLoaded)
{
    const HMODULE program = GetModuleHandleA(nullptr);
    ASSERT_NE(program, nullptr);
    // A trailing dot says that the name has no extension, which keeps ".DLL" from being added to
    // the program's name.
    EXPECT_EQ(GetModuleHandleA("kernel_modules_tests."), program);
    const HMODULE recorder = GetModuleHandleA("VLRECORD.DLL");
    ASSERT_NE(recorder, nullptr);
    // Freeing more than was loaded leaves a linked module in place.
    EXPECT_TRUE(FreeLibrary(recorder));
    EXPECT_EQ(GetModuleHandleA("vlrecord"), recorder);
}

TEST_F(LoaderTest, GetModuleFileNameGivesTheWindowsPathAndCutsToTheBuffer)
{
    const HMODULE a = Load("MODA.DLL");
    char path[MAX_PATH];
    const std::string expected = TestModulePath("MODA.DLL");
    EXPECT_EQ(GetModuleFileNameA(a, path, sizeof path), expected.size());
    EXPECT_EQ(path, expected);

    SetLastError(0);
    // A buffer of 5 takes 4 characters and the terminator. The return value is then the buffer
    // size, not the length of the text, and the last error reports the cut.
    EXPECT_EQ(GetModuleFileNameA(a, path, 5), 5u);
    EXPECT_EQ(path, expected.substr(0, 4));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));

    ASSERT_GT(GetModuleFileNameA(nullptr, path, sizeof path), 0u);
    EXPECT_TRUE(std::string(path).ends_with("\\kernel_modules_tests")) << path;
    FreeLibrary(a);
}

TEST_F(LoaderTest, FailuresGiveThePlatformsErrors)
{
    vl::test::TempDir dir;
    std::ofstream(dir / "BROKEN.DLL") << "not a module";
    // The loader takes Windows paths, so the temporary file's path has to be converted first.
    const std::string broken = vl::kernel::ToWindowsPath(dir / "BROKEN.DLL");
    const HMODULE freed = Load("MODB.DLL");
    FreeLibrary(freed);
    HMODULE bogus = reinterpret_cast<HMODULE>(&dir);

    SetLastError(0);
    EXPECT_EQ(LoadLibraryA("NOSUCHMOD.DLL"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
    EXPECT_EQ(LoadLibraryA(broken.c_str()), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BAD_EXE_FORMAT));
    // One handle was valid until its module was freed, the other is the address of a local object.
    // Both must be turned down by lookup, without reading what they point to.
    for (HMODULE stale : {freed, bogus}) {
        SetLastError(0);
        EXPECT_FALSE(FreeLibrary(stale));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
        char path[MAX_PATH];
        EXPECT_EQ(GetModuleFileNameA(stale, path, sizeof path), 0u);
        EXPECT_EQ(GetProcAddress(stale, "ModuleBValue"), nullptr);
    }
    EXPECT_EQ(GetModuleHandleA("NOSUCHMOD"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
}

} // namespace
