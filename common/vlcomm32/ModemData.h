// The modem records and the device and emulation lists, over the calls of the
// configuration manager and of the telephony library. The exports pass the real calls;
// tests pass their own to try records that the shipped files never hold.
#pragma once

#include "vlcomm32.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace vlcomm {

struct ModemFileCalls {
    int(WINAPI* open)(int reserved, int mode);
    int(WINAPI* getEqual)(LPVOID buffer, int size, int key);
    int(WINAPI* recordLength)(LPCVOID keyBuffer, int key);
    int(WINAPI* close)();
};

struct TerminalFileCalls {
    int(WINAPI* open)(int reserved, int reserved2);
    int(WINAPI* getFirst)(LPVOID record, int size);
    int(WINAPI* getNext)(LPVOID record, int size);
    int(WINAPI* close)();
};

struct TelephonyCalls {
    BOOL(WINAPI* supported)();
    int(WINAPI* enumDevices)(DEVICEENUMPROC callback, LPVOID user);
};

// The record of the modem database named `name` (cut to the 33 characters a name field
// holds), in a block of the record's own length when it continues in a linked record.
// The file is closed again whatever happens.
HGLOBAL LoadModemRecord(const ModemFileCalls& file, LPCSTR name, int* size);

int FillEmulationList(const TerminalFileCalls& file, HWND control, LPCSTR current);

int EnumerateDevices(const TelephonyCalls& telephony, DEVICEENUMPROC callback, LPVOID user);

using CustomModemStrings = std::array<std::string, VLCUSTOM_MODEM_STRINGS>;

// The custom modem's strings: those of the configuration when it names the modem, else
// the defaults of vlres.
CustomModemStrings ReadCustomModemStrings();

// The custom modem's record, exactly as long as its pieces make it; nullopt when a fixed
// piece cannot be loaded (the error was shown). May throw std::bad_alloc.
std::optional<std::vector<BYTE>> BuildCustomModemRecord(const CustomModemStrings& data);

} // namespace vlcomm
