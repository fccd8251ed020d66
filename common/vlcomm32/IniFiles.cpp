// INI files whose file, section and key names are strings: the file name of vlres, the
// section and key of the caller's module.
#include "CommonApp.h"
#include "vlcomm32.h"
#include "vlerrors.h"
#include "vlstrings.h"

#include "kernel/modules.h"
#include "kernel/profile.h"
#include "kernel/text.h"

namespace {

// Reads and writes INI values whose names come from string resources. The IniFile functions first
// have LoadNames fill one of these structs from the ids, return its error code at once if that
// fails, and then call the Windows profile function with the loaded names. The two common-profile
// functions take section and key as text and load only the file name. No state is kept between
// calls, so the names are loaded afresh each time.
struct IniNames {
    char file[13] = {};
    char section[80] = {};
    char key[80] = {};
    bool hasKey = false;
};

// 0 when every name is loaded; -10 after the box otherwise.
int LoadNames(IniNames& names, HINSTANCE module, UINT sectionId, UINT keyId, UINT fileId)
{
    // A file id of 0 selects the common INI file. The buffer has room for 12 characters and the
    // terminator.
    if (GetString(fileId ? fileId : IDS_COMMON_INI, names.file, sizeof names.file) != 1)
        return DspErr(nullptr, VLERR_INI_NAME, VLSEV_SEVERE, 0, "inifile");
    // The names are strings of vlres unless the caller names its own module.
    module = vlcomm::ResourcesOr(module);
    // Set before the loads below, because it decides whether the key string is loaded at all; a
    // key id of 0 is no error.
    names.hasKey = keyId != 0;
    if (LoadStringA(module, sectionId, names.section, sizeof names.section) <= 0 ||
        (names.hasKey && LoadStringA(module, keyId, names.key, sizeof names.key) <= 0))
        return DspErr(nullptr, VLERR_INI_NAME, VLSEV_ERROR, 0, nullptr);
    return 0;
}

// The common INI file's name, or false when it cannot be loaded.
bool CommonIniFile(char (&file)[13])
{
    return GetString(IDS_COMMON_INI, file, sizeof file) == 1;
}

} // namespace

extern "C" int WINAPI IniFileGetInt(HINSTANCE module, UINT sectionId, UINT keyId, int defaultValue, UINT fileId)
{
    IniNames names;
    if (const int failed = LoadNames(names, module, sectionId, keyId, fileId))
        return failed;
    // The profile function returns an unsigned value; the cast turns a default of -1 back into -1.
    return static_cast<int>(GetPrivateProfileIntA(names.section, names.key, defaultValue, names.file));
}

extern "C" int WINAPI IniFileSetInt(HINSTANCE module, UINT sectionId, UINT keyId, int value, UINT fileId)
{
    IniNames names;
    if (const int failed = LoadNames(names, module, sectionId, keyId, fileId))
        return failed;
    // The longest int, -2147483648, needs 11 characters and a terminator, so 16 are enough.
    char text[16];
    wsprintfA(text, "%d", value);
    return WritePrivateProfileStringA(names.section, names.key, text, names.file);
}

extern "C" int WINAPI IniFileGetString(HINSTANCE module, UINT sectionId, UINT keyId, LPCSTR defaultText, LPSTR out,
                                       int size, UINT fileId)
{
    IniNames names;
    if (const int failed = LoadNames(names, module, sectionId, keyId, fileId))
        return failed;
    // A null key makes Windows return the names of all keys in the section, each ended by a zero,
    // with one more zero after the last.
    return static_cast<int>(GetPrivateProfileStringA(names.section, names.hasKey ? names.key : nullptr,
                                                     defaultText ? defaultText : "", out,
                                                     static_cast<DWORD>(size), names.file));
}

extern "C" int WINAPI IniFileSetString(HINSTANCE module, UINT sectionId, UINT keyId, LPCSTR text, UINT fileId)
{
    IniNames names;
    if (const int failed = LoadNames(names, module, sectionId, keyId, fileId))
        return failed;
    // Without a key id the null key deletes the whole section; with a key, a null text deletes
    // that key.
    return WritePrivateProfileStringA(names.section, names.hasKey ? names.key : nullptr, text, names.file);
}

extern "C" int WINAPI IniFileSetStringKey(HINSTANCE module, UINT sectionId, LPCSTR keyName, UINT fileId)
{
    IniNames names;
    if (const int failed = LoadNames(names, module, sectionId, 0, fileId))
        return failed;
    // The key is the caller's own text, hence the key id of 0 above. A null keyName would delete
    // the section.
    return WritePrivateProfileStringA(names.section, keyName, "", names.file);
}

extern "C" int WINAPI GetCommonProfileInt(LPCSTR section, LPCSTR key, int defaultValue)
{
    char file[13];
    // Without the file name the result is 0, not defaultValue.
    if (!CommonIniFile(file))
        return 0;
    return static_cast<int>(GetPrivateProfileIntA(section, key, defaultValue, file));
}

extern "C" int WINAPI WriteCommonProfileInt(LPCSTR section, LPCSTR key, int value)
{
    char file[13];
    if (!CommonIniFile(file))
        return 0;
    char text[16];
    wsprintfA(text, "%d", value);
    return WritePrivateProfileStringA(section, key, text, file);
}
