/*
 * Keeps only a pointer to the block, which must outlive the manager.
 */
#include "DriveSecurityDataMgr.h"

CDriveSecurityDataMgr::CDriveSecurityDataMgr(BYTE* block, BOOL) : m_pBlock(block) {}

CDriveSecurityDataMgr::~CDriveSecurityDataMgr() = default;
