/*
 * Checks how registry keys are created, opened, listed and deleted, which names and handles are
 * refused, and how the predefined roots relate. The fixture tests work beneath its Key() and often
 * reach a key again in another case, to show which spelling counts and which is kept. The handle
 * and root tests do without the fixture and write under the predefined roots. Handles are closed
 * by the test that opened them, since an open one can outlive its key.
 */
#include "RegistryTestSupport.h"

#include "kernel/KernelObject.h"
#include "kernel/handles.h"

#include <functional>
#include <vector>

using namespace vl::test;  // the shared fixture and helpers

namespace {

std::vector<std::string> Subkeys(HKEY key)
{
    std::vector<std::string> names;
    // Asks for index 0, 1, 2 and so on until a call fails. Running out of items is the expected
    // end; another error fails the test, but the names found so far are still returned.
    for (DWORD i = 0;; ++i) {
        char name[256];
        // Set anew on each turn, because the call takes the buffer size here and leaves the name's
        // length without the NUL. The buffer holds the longest name of 255 characters and its NUL.
        DWORD length = sizeof name;
        const LONG err = RegEnumKeyExA(key, i, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (err != ERROR_SUCCESS) {
            EXPECT_EQ(err, ERROR_NO_MORE_ITEMS);
            return names;
        }
        EXPECT_EQ(length, std::strlen(name));
        names.emplace_back(name);
    }
}

} // namespace

TEST_F(RegistryTest, CreateSaysWhetherTheKeyIsNewAndOpenIgnoresCase)
{
    HKEY key = nullptr;
    DWORD disposition = 0;
    // One call makes both levels; the disposition speaks of the last one.
    ASSERT_EQ(RegCreateKeyExA(Key(), "Alpha\\Beta", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
    ASSERT_EQ(SetString(key, "Where", "inside"), ERROR_SUCCESS);
    RegCloseKey(key);
    // Another case and a single trailing backslash still name the same key.
    ASSERT_EQ(RegCreateKeyExA(Key(), "ALPHA\\beta\\", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
    RegCloseKey(key);

    key = OpenKey(Key(), "alpha\\BETA");
    // Six letters and the stored NUL make 7 bytes; the explicit length keeps the NUL in the
    // expected string.
    EXPECT_EQ(QueryBytes(key, "Where"), std::string("inside\0", 7));
    // No sub key name: a second handle to the same key.
    HKEY same = OpenKey(key, "");
    EXPECT_NE(same, key);
    EXPECT_EQ(QueryBytes(same, "Where"), std::string("inside\0", 7));
    RegCloseKey(same);
    RegCloseKey(key);

    // Starts as something other than null, to show that a failed open overwrites it.
    key = reinterpret_cast<HKEY>(1);
    EXPECT_EQ(RegOpenKeyExA(Key(), "Alpha\\Gamma", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(key, nullptr);
}

TEST_F(RegistryTest, SubkeysEnumerateInNameOrderWithTheCaseTheyWereMadeWith)
{
    // Made out of order, with a dot, a percent sign and a slash among the names. Delta comes into
    // being only as the parent of Inner.
    for (const char* name : {"gamma", "Alpha", "beta", "Delta\\Inner", ".dot", "50%", "a/b"})
        RegCloseKey(CreateKey(Key(), name));
    // The order ignores case: by byte value, Delta would come before beta.
    const std::vector<std::string> expected = {".dot", "50%", "a/b", "Alpha", "beta", "Delta", "gamma"};
    EXPECT_EQ(Subkeys(Key()), expected);
    HKEY delta = OpenKey(Key(), "DELTA");
    EXPECT_EQ(Subkeys(delta), std::vector<std::string>{"Inner"});
    RegCloseKey(delta);

    char name[3];
    DWORD length = sizeof name;
    // Index 3 is Alpha. Its 5 letters and NUL don't fit into 3 bytes, so the length comes back as
    // the needed size 6.
    EXPECT_EQ(RegEnumKeyExA(Key(), 3, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
    EXPECT_EQ(length, 6u);
}

TEST_F(RegistryTest, OnlyAKeyWithoutSubkeysCanBeDeleted)
{
    RegCloseKey(CreateKey(Key(), "Parent\\Child"));
    // Opened before the deletion, so that a handle to a deleted key can be tried further down.
    HKEY child = OpenKey(Key(), "Parent\\Child");

    EXPECT_EQ(RegDeleteKeyA(Key(), "Parent"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteKeyA(Key(), "parent\\CHILD"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKeyA(Key(), "Parent\\Child"), ERROR_FILE_NOT_FOUND);
    HKEY gone = nullptr;
    EXPECT_EQ(RegOpenKeyExA(Key(), "Parent\\Child", 0, KEY_READ, &gone), ERROR_FILE_NOT_FOUND);
    // A handle still open on the deleted key says so.
    EXPECT_EQ(SetString(child, "Late", "x"), ERROR_KEY_DELETED);
    // 1018 is ERROR_KEY_DELETED; the helper returns a failure as text in place of the bytes.
    EXPECT_EQ(QueryBytes(child, "Late"), "<error 1018>");
    RegCloseKey(child);

    EXPECT_EQ(RegDeleteKeyA(Key(), "Parent"), ERROR_SUCCESS);
    EXPECT_TRUE(Subkeys(Key()).empty());
    // Without a sub key name the call would mean the key itself, which is refused for an ordinary
    // key and for a root.
    EXPECT_EQ(RegDeleteKeyA(Key(), ""), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, nullptr), ERROR_INVALID_PARAMETER);
}

TEST_F(RegistryTest, MalformedKeyNamesAreRefused)
{
    const std::string longest(255, 'k');
    const std::string tooLong(256, 'k');
    // The limit is 255 characters, so 256 is one too many. Two backslashes in a row are refused
    // also at the end, where a single one is accepted.
    const struct { std::string name; LONG result; } cases[] = {
        {"\\Leading", ERROR_INVALID_PARAMETER},
        {"Double\\\\Separator", ERROR_INVALID_PARAMETER},
        {"Two\\\\", ERROR_INVALID_PARAMETER},
        {tooLong, ERROR_INVALID_PARAMETER},
        {std::string(100, '%'), ERROR_INVALID_PARAMETER},  // longer than a host name once escaped
        {longest, ERROR_SUCCESS},
    };
    for (const auto& c : cases) {
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyExA(Key(), c.name.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  c.result) << c.name;
        // After a refusal the key is null, and closing it merely returns an error that is ignored
        // here.
        RegCloseKey(key);
    }
    // Only the accepted name left a key behind; the refused "Double\\Separator" did not leave its
    // first half.
    EXPECT_EQ(Subkeys(Key()), std::vector<std::string>{longest});
}

namespace {

// Gives the handle table a live object of another kind, so that its handle is valid but does not
// name a key.
class NotAKey final : public vl::kernel::KernelObject {
public:
    NotAKey() : KernelObject(vl::kernel::ObjectKind::Other) {}
};

} // namespace

TEST(RegistryHandles, ForeignAndStaleHandlesAreRefused)
{
    HKEY closed = CreateKey(HKEY_CURRENT_USER, "Software\\Closed");
    ASSERT_EQ(RegCloseKey(closed), ERROR_SUCCESS);
    const HANDLE foreign = vl::kernel::HandleTable::Insert(std::make_shared<NotAKey>());
    // Null, a closed key, a live handle of another kind, a number that names no handle, the
    // process pseudo handle, and a value next to the roots that is not accepted as one.
    const HKEY bad[] = {nullptr, closed, reinterpret_cast<HKEY>(foreign), reinterpret_cast<HKEY>(0x12345),
                        reinterpret_cast<HKEY>(vl::kernel::kCurrentProcessPseudoHandle),
                        reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000004u))};

    // Wrapped to one signature so that each of the 9 calls can be tried on each of the 6 handles,
    // 54 checks in all.
    const std::function<LONG(HKEY)> calls[] = {
        [](HKEY k) { HKEY r; return RegOpenKeyExA(k, "x", 0, KEY_READ, &r); },
        [](HKEY k) { HKEY r; return RegCreateKeyExA(k, "x", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &r, nullptr); },
        [](HKEY k) { DWORD s = 0; return RegQueryValueExA(k, "x", nullptr, nullptr, nullptr, &s); },
        [](HKEY k) { return SetString(k, "x", "y"); },
        [](HKEY k) { return RegDeleteValueA(k, "x"); },
        [](HKEY k) { return RegDeleteKeyA(k, "x"); },
        [](HKEY k) { char n[8]; DWORD l = 8; return RegEnumKeyExA(k, 0, n, &l, nullptr, nullptr, nullptr, nullptr); },
        [](HKEY k) { char n[8]; DWORD l = 8; return RegEnumValueA(k, 0, n, &l, nullptr, nullptr, nullptr, nullptr); },
        [](HKEY k) { return RegCloseKey(k); },
    };
    for (HKEY key : bad) {
        for (size_t i = 0; i < std::size(calls); ++i)
            EXPECT_EQ(calls[i](key), ERROR_INVALID_HANDLE) << "call " << i << " on " << key;
    }
    EXPECT_TRUE(CloseHandle(foreign));  // RegCloseKey left it open
}

TEST(RegistryRoots, ClassesRootIsTheMachinesSoftwareClasses)
{
    ASSERT_EQ(RegSetValueA(HKEY_CLASSES_ROOT, ".vlx", REG_SZ, "Velmora.Item", 0), ERROR_SUCCESS);
    char text[32];
    LONG size = sizeof text;
    ASSERT_EQ(RegQueryValueA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Classes\\.VLX", text, &size), ERROR_SUCCESS);
    EXPECT_STREQ(text, "Velmora.Item");
    // The 12 characters of the text and its NUL.
    EXPECT_EQ(size, 13);

    // A key without an unnamed value reads as an empty string; one of another type does not read.
    HKEY bare = nullptr;
    ASSERT_EQ(RegCreateKeyA(HKEY_CLASSES_ROOT, "Velmora.Item\\shellex", &bare), ERROR_SUCCESS);
    // The call before left the text's size here, so the full buffer size has to be put back.
    size = sizeof text;
    EXPECT_EQ(RegQueryValueA(bare, nullptr, text, &size), ERROR_SUCCESS);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(size, 1);
    const DWORD one = 1;
    // A null value name stands for the unnamed value, which now holds a number that can't be read
    // as text.
    ASSERT_EQ(RegSetValueExA(bare, nullptr, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), 4), ERROR_SUCCESS);
    EXPECT_EQ(RegQueryValueA(bare, nullptr, text, &size), ERROR_INVALID_DATA);
    RegCloseKey(bare);

    // This older call takes REG_SZ and no other type.
    EXPECT_EQ(RegSetValueA(HKEY_CLASSES_ROOT, ".vlx", REG_BINARY, "x", 1), ERROR_INVALID_PARAMETER);
    for (HKEY root : {HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS})
        EXPECT_EQ(RegCloseKey(root), ERROR_SUCCESS);

    // A root kept in a DWORD comes back zero-extended and still names the root.
    const HKEY narrowMachine = reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000002u));
    // This read comes after the roots were closed above, so it also shows that closing a root
    // leaves it usable.
    size = sizeof text;
    EXPECT_EQ(RegQueryValueA(narrowMachine, "Software\\Classes\\.vlx", text, &size), ERROR_SUCCESS);
}
