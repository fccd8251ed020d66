// The six new-item wizards: which VLIO family each makes its items with, and the settings
// each asks for. Remote Control and File Transfer make the same kind of item.
#include "vlwiz32.h"

#include "ItemWizard.h"
#include "WizardIds.h"

namespace {

using vlwiz::ItemField;
using vlwiz::ItemWizardKind;

#define VLWIZ_FAMILY(prefix, extension, recordSize) \
    vlwiz::ItemFamily{prefix##RegisterClient, prefix##UnregisterClient, prefix##GetLastError, prefix##CreateFile, \
                      prefix##GetRecInfo,     prefix##ReadFile,         prefix##WriteFile,    prefix##CloseFile, \
                      prefix##DeleteFile,     extension,                recordSize}

// The first dial entry's phone number (dialing block +554, entry +2; 30 characters).
constexpr size_t kDialEntryPhone = 554 + 2;
constexpr size_t kPhoneSize = 31;
constexpr ItemField kCallHostPhone{.type = ItemField::Type::Text, .offset = 36 + kDialEntryPhone, .size = kPhoneSize};
constexpr ItemField kOnlineServicePhone{
    .type = ItemField::Type::Text, .offset = 424 + kDialEntryPhone, .size = kPhoneSize};
// How long the host waits for a confirmation, in seconds.
constexpr ItemField kConfirmTimeout{
    .type = ItemField::Type::Number, .offset = 20, .minimum = 5, .maximum = 120, .initial = 30};
// The caller's log-in name and password, 128 characters each.
constexpr ItemField kCallerLogin{.type = ItemField::Type::Text, .offset = 16, .size = 129, .required = true};
constexpr ItemField kCallerPassword{.type = ItemField::Type::Text, .offset = 145, .size = 129};

bool LoginTaken(DWORD client, const std::string& login)
{
    DWORD size = 0;
    return Callers_GetDBNameFromLogin(client, login.c_str(), nullptr, &size) ||
           Callers_GetLastError(client) == VLIO_ERROR_LOGIN_AMBIGUOUS;
}

const ItemWizardKind kRemoteControl{.texts = IDS_WIZ_REMOTE_CONTROL,
                                    .family = VLWIZ_FAMILY(CallHost_, ".vrc", VLIO_CALLHOST_RECORD_SIZE),
                                    .first = kCallHostPhone};
const ItemWizardKind kFileTransfer{.texts = IDS_WIZ_FILE_TRANSFER,
                                   .family = VLWIZ_FAMILY(CallHost_, ".vrc", VLIO_CALLHOST_RECORD_SIZE),
                                   .first = kCallHostPhone};
const ItemWizardKind kBeAHost{.texts = IDS_WIZ_BE_A_HOST,
                              .family = VLWIZ_FAMILY(BeHost_, ".vbh", VLIO_BEHOST_RECORD_SIZE),
                              .first = kConfirmTimeout};
const ItemWizardKind kGateway{.texts = IDS_WIZ_GATEWAY,
                              .family = VLWIZ_FAMILY(Gateway_, ".vgw", VLIO_GATEWAY_RECORD_SIZE)};
const ItemWizardKind kOnlineService{.texts = IDS_WIZ_ONLINE_SERVICE,
                                    .family = VLWIZ_FAMILY(OnlSvc_, ".vos", VLIO_ONLSVC_RECORD_SIZE),
                                    .first = kOnlineServicePhone};
const ItemWizardKind kCaller{.texts = IDS_WIZ_CALLER,
                             .family = VLWIZ_FAMILY(Callers_, ".vcl", VLIO_CALLER_RECORD_SIZE),
                             .first = kCallerLogin,
                             .second = kCallerPassword,
                             .firstTaken = LoginTaken};

} // namespace

// The exports: each runs its kind's wizard; the last argument is reserved.
#define VLWIZ_EXPORT(function, kind) \
    int WINAPI function(HWND owner, tagRECINFO* info, LPCSTR directory, DWORD) \
    { \
        return vlwiz::RunItemWizard(kind, owner, info, directory); \
    }

VLWIZ_EXPORT(CallHostWizard, kRemoteControl)
VLWIZ_EXPORT(FileTransferWizard, kFileTransfer)
VLWIZ_EXPORT(BeAHostWizard, kBeAHost)
VLWIZ_EXPORT(GatewayWizard, kGateway)
VLWIZ_EXPORT(CallOnlineServiceWizard, kOnlineService)
VLWIZ_EXPORT(CallerWizard, kCaller)
