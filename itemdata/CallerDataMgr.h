// The caller record and its manager.
#pragma once

#include "DriveSecurityDataMgr.h"
#include "PhoneNumberMgr.h"

// Caller record (976 bytes). Fields not named here belong to the pages that edit them.
constexpr size_t kCallerRecordSize = 976;
constexpr size_t kCallerPassword = 145;   // 128 characters at most, or the engine's hash text
constexpr int kCallerPasswordSize = 129;
constexpr size_t kCallerPhone = 274;      // phone block: the callback number at its +2
constexpr size_t kCallerDriveSecurity = 955;
static_assert(kCallerPassword + kCallerPasswordSize == kCallerPhone);
static_assert(kCallerPhone + kPhoneNumber + kPhoneNumberSize <= kCallerDriveSecurity);
static_assert(kCallerDriveSecurity + kDriveSecuritySize == kCallerRecordSize);

class CCallerDataMgr : public virtual CDataManager {
public:
    CCallerDataMgr(BYTE* record, BOOL constructVirtualBase);
    CCallerDataMgr(const CCallerDataMgr&) = delete;
    ~CCallerDataMgr() override;

    BYTE* GetRecord() const { return m_pRecord; }
    // Not linked: a page that changes the callback number marks this manager as well.
    CPhoneNumberMgr* GetCallbackNumber() { return &m_callback; }
    CDriveSecurityDataMgr* GetDriveSecurity() { return &m_driveSecurity; }

    // An empty or NULL password matches only an empty stored password. A mismatch sets
    // ERROR_ACCESS_DENIED and gives 0.
    BOOL CheckPassword(const char* password, BOOL caseSensitive);

private:
    BYTE* m_pRecord;
    CPhoneNumberMgr m_callback;
    CDriveSecurityDataMgr m_driveSecurity;
};
