// The program profile record velmora.bin in the program directory: what the administrator
// fixes for every user. An object reads the whole record when it is made and writes it back
// when it ends, if a setter changed it.
//
// The start-up password field holds a salted hash (platform/secret), never the typed text;
// a field that still holds a plain text (a record prepared elsewhere) compares as text and
// is replaced by a hash when a new password is set.
#pragma once

#include "afx/String.h"
#include "kernel/types.h"

#include <array>
#include <string>

class CWnd;

class CSharedData {
public:
    static constexpr size_t kRecordSize = 2228;
    static constexpr size_t kPassword = 166;               // char[358]
    static constexpr size_t kPasswordFieldSize = 358;
    static constexpr size_t kPasswordMax = 16;             // characters of a typed password
    static constexpr size_t kUseRecordDirectories = 526;   // WORD
    static constexpr size_t kComputerNameSource = 528;     // WORD: non-zero, the Windows name
    static constexpr size_t kDirectoryMax = 259;           // characters of a directory field

    // The five {allow-change WORD, char[260] directory} blocks, in record order.
    enum class Kind { CallHost, OnlineSvc, BeHost, Gateway, Caller };

    CSharedData();
    // Writes the record back when it changed (a failure is reported, the old file stays).
    ~CSharedData();
    CSharedData(const CSharedData&) = delete;
    CSharedData& operator=(const CSharedData&) = delete;

    // A new record: all zero, the five allow-change words 1.
    void SetDefaults();
    // The file as far as it reaches (a shorter file leaves the rest as it was); a missing
    // or unreadable file changes nothing.
    void Load();
    // When changed: the whole record replaces the file atomically. FALSE (after an error
    // box naming the file) when it cannot be written, or when the file exists but could not
    // be read (writing the defaults over it would lose it); the copy stays changed.
    BOOL Save();

    WORD GetWord(size_t offset) const;
    // The Shared Data page writes the allow-change words and the computer-name source
    // directly; every write marks the record changed.
    void SetWord(size_t offset, WORD value);
    WORD GetComputerNameSource() const { return GetWord(kComputerNameSource); }
    BOOL UsesRecordDirectories() const { return GetWord(kUseRecordDirectories) != 0; }
    BOOL IsChanged() const { return m_changed != 0; }

    // The stored password field's text: empty when none is set (a hash text otherwise, or
    // the first 16 characters of a plain one).
    CString GetPassword() const;
    // Whether `typed` is the stored password, exactly and with case.
    BOOL PasswordMatches(LPCSTR typed) const;
    // Stores the hash of `password` (cut to 16 characters) and marks the record changed;
    // an empty password empties the field.
    void StorePassword(LPCSTR password);
    // The password dialogs: TRUE when the user proved the password, or set a first one.
    BOOL CheckPassword(CWnd* pOwner);
    BOOL SetNewPassword();

    BOOL AllowCallHostDirChange() const { return AllowDirChange(Kind::CallHost); }
    BOOL AllowOnlineSvcDirChange() const { return AllowDirChange(Kind::OnlineSvc); }
    BOOL AllowBeHostDirChange() const { return AllowDirChange(Kind::BeHost); }
    BOOL AllowGatewayDirChange() const { return AllowDirChange(Kind::Gateway); }
    BOOL AllowCallerDirChange() const { return AllowDirChange(Kind::Caller); }

    CString GetCallHostDir() const { return GetDir(Kind::CallHost); }
    CString GetOnlineSvcDir() const { return GetDir(Kind::OnlineSvc); }
    CString GetBeHostDir() const { return GetDir(Kind::BeHost); }
    CString GetGatewayDir() const { return GetDir(Kind::Gateway); }
    CString GetCallerDir() const { return GetDir(Kind::Caller); }

    // A directory longer than 259 characters is refused: FALSE, nothing changes.
    BOOL SetCallHostDir(const CString& dir) { return SetDir(Kind::CallHost, dir); }
    BOOL SetOnlineSvcDir(const CString& dir) { return SetDir(Kind::OnlineSvc, dir); }
    BOOL SetBeHostDir(const CString& dir) { return SetDir(Kind::BeHost, dir); }
    // While the record's directories are off, also the item directory option of every kind.
    BOOL SetGatewayDir(const CString& dir);

    // The template directory option, else the program directory.
    CString GetOption18Dir() const;
    // The automation start directory option, else empty.
    CString GetOption19Dir() const;

    // The directory of the module that holds this code (Windows view, no trailing separator).
    static std::string ProgramDirectory();
    // The record's path: the program directory, "/velmora.bin".
    static std::string RecordPath();

    static size_t AllowChangeOffset(Kind kind);
    static size_t DirectoryOffset(Kind kind) { return AllowChangeOffset(kind) + 2; }

private:
    BOOL AllowDirChange(Kind kind) const;
    CString GetDir(Kind kind) const;
    BOOL SetDir(Kind kind, const CString& dir);
    // The zero-terminated text of a field, never reading past it.
    std::string FieldText(size_t offset, size_t size) const;

    std::array<BYTE, kRecordSize> m_record{};
    int m_changed = 0;
    bool m_unreadable = false;  // the file exists but Load could not read it
};
