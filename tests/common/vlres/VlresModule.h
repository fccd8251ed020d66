// vlres.dll as the programs load it, and readers of its resources for the tests.
#pragma once

#include "kernel/ResourceTemplates.h"
#include "kernel/modules.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace vl::test {

// Loads vlres.dll once per test suite and hands its strings, dialogs and menus to the tests as
// plain values. The static handle is set before the first test and released after the last; while
// it is null, SetUp fails the test before its body runs. Resource copies the raw bytes, Dialog and
// Menu pass them to the kernel decoders, and String asks LoadStringA directly.
class VlresTest : public testing::Test {
protected:
    static void SetUpTestSuite() { s_module = LoadLibraryA("vlres.dll"); }
    static void TearDownTestSuite()
    {
        if (s_module)
            FreeLibrary(s_module);
        s_module = nullptr;
    }
    void SetUp() override { ASSERT_NE(s_module, nullptr) << "vlres.dll is not in the program directory"; }

    // A template id: a number or a name.
    static LPCSTR Key(const std::string& id, std::string& storage)
    {
        // An id of digits alone is a number: "102" becomes MAKEINTRESOURCE(102), while "10a" or an
        // empty id goes on as a name.
        if (!id.empty() && id.find_first_not_of("0123456789") == std::string::npos)
            return MAKEINTRESOURCE(std::stoi(id));
        // The result points into storage, so the caller's string must live until the lookup is
        // done.
        storage = id;
        return storage.c_str();
    }

    static std::string String(UINT id)
    {
        char text[1024];
        const int n = LoadStringA(s_module, id, text, sizeof text);
        return std::string(text, static_cast<size_t>(n > 0 ? n : 0));
    }

    static std::optional<std::vector<BYTE>> Resource(LPCSTR name, LPCSTR type)
    {
        const HRSRC found = FindResourceA(s_module, name, type);
        if (!found)
            return std::nullopt;
        const BYTE* data = static_cast<const BYTE*>(LockResource(LoadResource(s_module, found)));
        if (!data)
            return std::nullopt;
        return std::vector<BYTE>(data, data + SizeofResource(s_module, found));
    }

    static std::optional<kernel::DialogTemplate> Dialog(const std::string& id)
    {
        std::string storage;
        const auto bytes = Resource(Key(id, storage), RT_DIALOG);
        return bytes ? kernel::DecodeDialog(bytes->data(), bytes->size()) : std::nullopt;
    }

    static kernel::MenuTemplate Menu(WORD id)
    {
        const auto bytes = Resource(MAKEINTRESOURCE(id), RT_MENU);
        EXPECT_TRUE(bytes) << "menu " << id;
        const auto menu = bytes ? kernel::DecodeMenu(bytes->data(), bytes->size()) : std::nullopt;
        EXPECT_TRUE(menu) << "menu " << id;
        // A menu that is absent or does not decode has failed the test above, but the caller still
        // gets an empty template to work on.
        return menu.value_or(kernel::MenuTemplate{});
    }

    static inline HMODULE s_module = nullptr;
};

} // namespace vl::test
