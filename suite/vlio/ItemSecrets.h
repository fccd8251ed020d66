// Secrets at rest in an item file. Passwords that are only checked (the item password of
// the security record, the caller's password) are stored as hash texts in their fields;
// a field that already holds one is stored as it is. Secrets that must be sent on (the
// remote-control login password, NASI passwords) are sealed under the user's key beside
// the record and blanked in it; reading puts them back, or leaves the field empty when
// they cannot be unsealed (another user's item), so the item still opens.
#pragma once

#include "ItemFile.h"

namespace vlio {

// Stores `record` (the kind's size) into `content`. 0, ERROR_INVALID_DATA for a password
// field without a terminator, or VLIO_ERROR_NO_SECRET_KEY; `content` is unchanged then.
DWORD StoreRecord(const ItemKind& kind, const BYTE* record, ItemContent& content);
DWORD StoreSecurity(const BYTE* security, ItemContent& content);

// The record as the caller sees it: sealed secrets put back in their fields.
void LoadRecord(const ItemKind& kind, const ItemContent& content, BYTE* record);

} // namespace vlio
