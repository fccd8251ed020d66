#include "CallerDataMgr.h"

#include "secret/secret.h"

CCallerDataMgr::CCallerDataMgr(BYTE* record, BOOL)
    : m_pRecord(record),
      m_callback(BlockAt(record, kCallerPhone), TRUE),
      m_driveSecurity(BlockAt(record, kCallerDriveSecurity), TRUE)
{
    m_driveSecurity.SetParent(this);
}

CCallerDataMgr::~CCallerDataMgr() = default;

BOOL CCallerDataMgr::CheckPassword(const char* password, BOOL caseSensitive)
{
    // The field is handed on with its size: it may hold a hash text or lack a terminator.
    if (m_pRecord != NULL &&
        vl::secret::PasswordMatches(reinterpret_cast<const char*>(m_pRecord + kCallerPassword),
                                    kCallerPasswordSize, password, caseSensitive != FALSE))
        return TRUE;
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
}
