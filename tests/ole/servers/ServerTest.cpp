/*
 * Creates objects through CoCreateInstance and CoGetClassObject from real server modules found in
 * the registry. RegisterServer writes the entry that links a class id to a module path, the
 * fixture initialises COM and registers the test server, and the tests then create, release and
 * unload. Whether the server is still loaded is seen from outside, by asking for its module
 * handle. Objects must be released before the module can be freed, as their code lives in it.
 */
#include "kernel/modules.h"
#include "kernel/registry.h"
#include "ole/ole.h"
#include "ole/servers/TestServer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char* kServerName = "OLESRV.DLL";
// These three ids differ in their first number only. This one is never registered, while the other
// two get an entry with an unusable module.
VL_DEFINE_GUID(kUnregistered, 0x5E1F0AFF, 0x2B3C, 0x4D5E, 0x8F, 0x90, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6);
VL_DEFINE_GUID(kMissingModule, 0x5E1F0AFE, 0x2B3C, 0x4D5E, 0x8F, 0x90, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6);
VL_DEFINE_GUID(kPlainModule, 0x5E1F0AFD, 0x2B3C, 0x4D5E, 0x8F, 0x90, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6);

void RegisterServer(REFCLSID clsid, const std::string& modulePath)
{
    const std::string keyName = "CLSID\\" + vl::ole::GuidString(clsid) + "\\InprocServer32";
    HKEY key = nullptr;
    // A failed ASSERT leaves only this function; the calling test runs on with the class
    // unregistered.
    ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, keyName.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                              KEY_ALL_ACCESS, nullptr, &key, nullptr), ERROR_SUCCESS);
    // A null value name writes the key's default value, which is where COM looks for the module
    // path. The size counts the terminating zero.
    ASSERT_EQ(RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(modulePath.c_str()),
                             DWORD(modulePath.size() + 1)), ERROR_SUCCESS);
    RegCloseKey(key);
}

// Each test runs on a thread initialised for the object model, with the server registered.
class ServerTest : public testing::Test {
protected:
    void SetUp() override
    {
        // S_OK, and not S_FALSE, also shows that the thread was not initialised already, so no
        // earlier test left its initialisation open.
        ASSERT_EQ(CoInitialize(nullptr), S_OK);
        RegisterServer(CLSID_TestValue, VL_OLE_TEST_SERVER);
    }
    void TearDown() override { CoUninitialize(); }

    static ITestValue* CreateValue()
    {
        ITestValue* value = nullptr;
        // On failure this records the error and returns null, so callers check the pointer before
        // they use it.
        EXPECT_EQ(CoCreateInstance(CLSID_TestValue, nullptr, CLSCTX_INPROC_SERVER, IID_ITestValue,
                                   reinterpret_cast<LPVOID*>(&value)), S_OK);
        return value;
    }
};

TEST_F(ServerTest, CreatesAnObjectOfARegisteredClassFromItsModule)
{
    ITestValue* value = CreateValue();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->Value(), 42);
    EXPECT_NE(GetModuleHandleA(kServerName), nullptr);

    IUnknown* unknown = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_TestValue, nullptr, CLSCTX_ALL, IID_IUnknown,
                               reinterpret_cast<LPVOID*>(&unknown)), S_OK);
    EXPECT_NE(unknown, static_cast<IUnknown*>(value));  // a new object each time
    unknown->Release();
    value->Release();

    // Starts as something other than null to show that the refused call clears it.
    void* none = &unknown;
    EXPECT_EQ(CoCreateInstance(CLSID_TestValue, nullptr, CLSCTX_INPROC_SERVER, IID_IDataObject, &none),
              E_NOINTERFACE);
    EXPECT_EQ(none, nullptr);
}

TEST_F(ServerTest, ModuleIsFreedOnlyOnceItCanUnload)
{
    IClassFactory* factory = nullptr;
    ASSERT_EQ(CoGetClassObject(CLSID_TestValue, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                               reinterpret_cast<LPVOID*>(&factory)), S_OK);
    ITestValue* value = CreateValue();
    ASSERT_NE(value, nullptr);
    // The lock is counted by the module and not by the factory, so it holds on after the factory
    // is released.
    factory->LockServer(TRUE);
    factory->Release();

    // One object and one lock are counted at this point, so the server declines to be unloaded.
    CoFreeUnusedLibraries();
    EXPECT_NE(GetModuleHandleA(kServerName), nullptr) << "objects and a lock are alive";
    value->Release();
    // No object is left but the lock count is still 1, which alone must keep the module.
    CoFreeUnusedLibraries();
    EXPECT_NE(GetModuleHandleA(kServerName), nullptr) << "a lock is held";

    // Any factory of the class can undo the lock. The new one counts as a live object itself, so
    // it has to be released before the module can go.
    ASSERT_EQ(CoGetClassObject(CLSID_TestValue, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                               reinterpret_cast<LPVOID*>(&factory)), S_OK);
    factory->LockServer(FALSE);
    factory->Release();
    CoFreeUnusedLibraries();
    EXPECT_EQ(GetModuleHandleA(kServerName), nullptr);

    value = CreateValue();  // loads it again
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->Value(), 42);
    value->Release();
    CoFreeUnusedLibraries();
    EXPECT_EQ(GetModuleHandleA(kServerName), nullptr);
}

TEST_F(ServerTest, ClassesWithoutAUsableServerAreRefusedWithTheReason)
{
    // The module exists and loads, but its DllGetClassObject knows only CLSID_TestValue and turns
    // this id away.
    RegisterServer(CLSID_NotServed, VL_OLE_TEST_SERVER);
    RegisterServer(kMissingModule, std::string(VL_OLE_TEST_SERVER) + ".gone");
    // This module loads too, but lacks the DllGetClassObject export, which is a different error
    // from a file that is not there.
    RegisterServer(kPlainModule, VL_OLE_PLAIN_MODULE);

    struct Case { const GUID* clsid; DWORD context; HRESULT expected; };
    const Case kCases[] = {
        {&kUnregistered, CLSCTX_INPROC_SERVER, REGDB_E_CLASSNOTREG},
        {&CLSID_TestValue, CLSCTX_LOCAL_SERVER, REGDB_E_CLASSNOTREG},
        {&CLSID_NotServed, CLSCTX_INPROC_SERVER, CLASS_E_CLASSNOTAVAILABLE},
        {&kMissingModule, CLSCTX_INPROC_SERVER, CO_E_DLLNOTFOUND},
        {&kPlainModule, CLSCTX_INPROC_SERVER, CO_E_ERRORINDLL},
    };
    for (const Case& c : kCases) {
        // Its own address is a handy value other than null; each refusal has to replace it with
        // null.
        void* object = &object;
        EXPECT_EQ(CoCreateInstance(*c.clsid, nullptr, c.context, IID_IUnknown, &object), c.expected)
            << vl::ole::GuidString(*c.clsid);
        EXPECT_EQ(object, nullptr);
    }
    EXPECT_EQ(CoCreateInstance(CLSID_TestValue, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, nullptr), E_POINTER);
}

TEST_F(ServerTest, ThreadWithoutInitialisationGetsNoObjects)
{
    // Undoes the initialisation from SetUp, so the thread is left without COM although the class
    // is still registered.
    CoUninitialize();
    void* object = nullptr;
    EXPECT_EQ(CoCreateInstance(CLSID_TestValue, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, &object),
              CO_E_NOTINITIALIZED);
    EXPECT_EQ(CoGetClassObject(CLSID_TestValue, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory, &object),
              CO_E_NOTINITIALIZED);
    EXPECT_EQ(CoInitialize(nullptr), S_OK);  // for TearDown
}

} // namespace
