// An open file behind a HANDLE: the host descriptor, what the handle may do and its place
// in the sharing registry.
#pragma once

#include "FileSharing.h"
#include "KernelObject.h"
#include "files.h"

#include <memory>
#include <string>

namespace vl::kernel {

class FileObject final : public KernelObject {
public:
    FileObject(int fd, FileIdentity identity, DWORD access);
    ~FileObject() override;

    int Fd() const { return m_fd; }
    const FileIdentity& Identity() const { return m_identity; }
    bool CanRead() const { return m_access & FILE_SHARE_READ; }
    bool CanWrite() const { return m_access & FILE_SHARE_WRITE; }

    // Takes the ticket of the sharing registry this object gives back when it closes.
    void SetShareTicket(uint64_t ticket) { m_shareTicket = ticket; }

private:
    int m_fd;
    FileIdentity m_identity;
    DWORD m_access;  // share bits (AccessAsShareBits)
    uint64_t m_shareTicket = 0;
};

// Opens `hostPath` as CreateFile does: the disposition, the sharing rules and the read-only
// attribute decide. On success the last error is ERROR_ALREADY_EXISTS when CREATE_ALWAYS or
// OPEN_ALWAYS found the file, else 0; on failure nullptr with the error set.
std::shared_ptr<FileObject> OpenFileObject(const std::string& hostPath, DWORD desiredAccess, DWORD shareMode,
                                           DWORD disposition, DWORD attributes);

// The file behind `h`, or nullptr with ERROR_INVALID_HANDLE.
std::shared_ptr<FileObject> FileFromHandle(HANDLE h);

} // namespace vl::kernel
