// Classes served by in-process modules: the registry names a class's module, the layer
// loads it once and keeps it until the module says it may be unloaded.
#include "com.h"

#include "kernel/modules.h"
#include "kernel/registry.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace {

// The module path of HKEY_CLASSES_ROOT\CLSID\{clsid}\InprocServer32, if it names one.
std::optional<std::string> InprocServerPath(REFCLSID clsid)
{
    const std::string keyName = "CLSID\\" + vl::ole::GuidString(clsid) + "\\InprocServer32";
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, keyName.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return std::nullopt;
    char path[MAX_PATH + 1] = {};
    DWORD type = 0;
    DWORD size = MAX_PATH;
    const LONG status = RegQueryValueExA(key, nullptr, nullptr, &type, reinterpret_cast<LPBYTE>(path), &size);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ) || !path[0])
        return std::nullopt;
    return std::string(path);
}

// The server modules this process loaded for classes, each holding one load reference.
class ServerModules {
public:
    // The module at `path`, loaded once however often it is asked for.
    HMODULE Load(const std::string& path)
    {
        HMODULE module = LoadLibraryA(path.c_str());
        if (!module)
            return nullptr;
        std::lock_guard lock(m_lock);
        if (!m_loaded.emplace(module, path).second)
            FreeLibrary(module);  // the table already holds the reference that keeps it
        return module;
    }

    // The module's answer is asked outside the lock, as it may call back into the runtime.
    void FreeUnused()
    {
        std::vector<HMODULE> modules;
        {
            std::lock_guard lock(m_lock);
            for (const auto& [module, path] : m_loaded)
                modules.push_back(module);
        }
        for (HMODULE module : modules) {
            const auto canUnload = reinterpret_cast<LPFNCANUNLOADNOW>(GetProcAddress(module, "DllCanUnloadNow"));
            if (!canUnload || canUnload() != S_OK)
                continue;
            bool owned = false;
            {
                std::lock_guard lock(m_lock);
                owned = m_loaded.erase(module) > 0;
            }
            if (owned)
                FreeLibrary(module);
        }
    }

private:
    std::mutex m_lock;
    std::map<HMODULE, std::string> m_loaded;  // under m_lock
};

ServerModules& LoadedServers()
{
    static ServerModules servers;
    return servers;
}

} // namespace

HRESULT CoGetClassObject(REFCLSID rclsid, DWORD dwClsContext, LPVOID, REFIID riid, LPVOID* ppv)
{
    if (!ppv)
        return E_INVALIDARG;
    *ppv = nullptr;
    if (!vl::ole::IsComInitialized())
        return CO_E_NOTINITIALIZED;
    if (!(dwClsContext & CLSCTX_INPROC_SERVER))
        return REGDB_E_CLASSNOTREG;
    const auto path = InprocServerPath(rclsid);
    if (!path)
        return REGDB_E_CLASSNOTREG;
    HMODULE module = LoadedServers().Load(*path);
    if (!module)
        return CO_E_DLLNOTFOUND;
    const auto getClassObject = reinterpret_cast<LPFNGETCLASSOBJECT>(GetProcAddress(module, "DllGetClassObject"));
    if (!getClassObject)
        return CO_E_ERRORINDLL;
    return getClassObject(rclsid, riid, ppv);
}

HRESULT CoCreateInstance(REFCLSID rclsid, LPUNKNOWN pUnkOuter, DWORD dwClsContext, REFIID riid, LPVOID* ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    IClassFactory* factory = nullptr;
    const HRESULT hr = CoGetClassObject(rclsid, dwClsContext, nullptr, IID_IClassFactory,
                                        reinterpret_cast<LPVOID*>(&factory));
    if (FAILED(hr))
        return hr;
    const HRESULT created = factory->CreateInstance(pUnkOuter, riid, ppv);
    factory->Release();
    return created;
}

void CoFreeUnusedLibraries()
{
    LoadedServers().FreeUnused();
}
