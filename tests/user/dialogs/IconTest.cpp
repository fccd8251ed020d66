// Icons loaded by name: a module's icon resource, made once and shared, drawn through its
// alpha; the system's icons with no module.
#include "module/dlgtest_ids.h"

#include "gdi/GdiTestSupport.h"
#include "kernel/modules.h"
#include "user/user.h"

#include <gtest/gtest.h>

namespace {

TEST(IconsByName, AModulesIconIsSharedAndDrawsThroughItsAlpha)
{
    HMODULE module = GetModuleHandleA("dlgtest.dll");
    ASSERT_NE(module, nullptr);
    HICON icon = LoadIconA(module, MAKEINTRESOURCEA(IDI_DOT));
    ASSERT_NE(icon, nullptr);
    // Comparing handles shows that the second load returns the same icon and not an equal copy.
    EXPECT_EQ(LoadIconA(module, MAKEINTRESOURCEA(IDI_DOT)), icon) << "one icon per module and name";

    // The canvas starts white, so a pixel the icon leaves alone can be told from one it paints.
    vl::test::MemoryCanvas target(4, 4, RGB(255, 255, 255));
    ASSERT_TRUE(DrawIconEx(target.DC(), 0, 0, icon, 4, 4, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(GetPixel(target.DC(), 0, 0), RGB(255, 255, 255)) << "the transparent pixel";
    EXPECT_EQ(GetPixel(target.DC(), 2, 2), RGB(255, 0, 0));
}

TEST(IconsByName, AnUnknownNameGivesNullWithNotFoundAndNoModuleMeansTheSystemsIcons)
{
    HMODULE module = GetModuleHandleA("dlgtest.dll");
    // Names come in two forms, a number packed in the pointer and a real string, and both must
    // fail in the same way.
    for (LPCSTR name : {static_cast<LPCSTR>(MAKEINTRESOURCEA(IDI_DOT + 1)), static_cast<LPCSTR>("NOSUCHICON")}) {
        // Clearing the error first keeps an old code from satisfying the check below.
        SetLastError(0);
        EXPECT_EQ(LoadIconA(module, name), nullptr);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
    }
    EXPECT_EQ(LoadIconA(module, nullptr), nullptr);
    EXPECT_NE(LoadIconA(nullptr, IDI_EXCLAMATION), nullptr);
    // Without a module the module's own icon number isn't found.
    EXPECT_EQ(LoadIconA(nullptr, MAKEINTRESOURCEA(IDI_DOT)), nullptr);
}

} // namespace
