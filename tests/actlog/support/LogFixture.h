// What the activity-log tests share: a private directory, local time fixed to UTC, the
// word tables of vlres, records written through the writer, and files read back whole.
#pragma once

#include "LogPaths.h"
#include "LogReportRecord.h"
#include "LogWords.h"
#include "LogWriter.h"
#include "vllogstrings.h"
#include "vllog32.h"

#include "kernel/Paths.h"
#include "user/ModalSeams.h"
#include "user/user.h"
#include "kernel/modules.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace actlog::test {

// The record time of a UTC date and time.
inline LOGTIME At(int year, int month, int day, int hour, int minute)
{
    struct tm t {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    return static_cast<LOGTIME>(::timegm(&t));
}

inline std::string ReadFile(const std::string& hostPath)
{
    std::ifstream in(hostPath, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteFile(const std::string& hostPath, const std::string& content)
{
    std::ofstream(hostPath, std::ios::binary) << content;
}

// Copies `text` into a record field, cut to leave its NUL.
template <size_t Size>
void Put(char (&field)[Size], const char* text)
{
    const size_t n = std::min(std::strlen(text), Size - 1);
    std::memcpy(field, text, n);
    field[n] = '\0';
}

inline tagLOGTIMETEXT TimeText(LOGTIME time, const char* text)
{
    tagLOGTIMETEXT r{};
    r.tTime = time;
    Put(r.szText, text);
    return r;
}

inline tagLOGTEXTPAIR TextPair(const char* text1, const char* text2)
{
    tagLOGTEXTPAIR r{};
    Put(r.szText1, text1);
    Put(r.szText2, text2);
    return r;
}

inline tagLOGHOSTEND HostEnd(LOGTIME time, int index)
{
    tagLOGHOSTEND r{};
    r.tTime = time;
    r.nEndIndex = index;
    return r;
}

inline tagLOGDETAIL Detail(LOGTIME start, LOGTIME end, const char* text, LONG number, BYTE yes, BYTE a, BYTE b)
{
    tagLOGDETAIL r{};
    r.tStart = start;
    r.tEnd = end;
    Put(r.szText, text);
    r.lNumber = number;
    r.bYes = yes;
    r.bWordA = a;
    r.bWordB = b;
    return r;
}

class LogTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_vlres = LoadLibraryA("vlres.dll");
        if (s_vlres)
            s_wordsLoaded = LoadLogWords(s_vlres, s_words);
    }
    static void TearDownTestSuite()
    {
        if (s_vlres)
            FreeLibrary(s_vlres);
        s_vlres = nullptr;
    }
    void SetUp() override
    {
        ::tzset();
        ASSERT_NE(s_vlres, nullptr) << "vlres.dll is not in the program directory";
        ASSERT_TRUE(s_wordsLoaded);
        RemovePersonalLogs();
    }

    // The report record the dialogs would hand over, made current.
    tagLOGREPORT& UseRecord(BYTE kind, const char* startDate, const char* endDate)
    {
        m_record = {};
        m_record.bLogKind = kind;
        Put(m_record.szStartDate, startDate);
        Put(m_record.szEndDate, endDate);
        SetCurrentLogReport(&m_record);
        return m_record;
    }

    // The Windows path of a file of the test's directory, and its host path.
    std::string Windows(const std::string& name) const { return vl::kernel::ToWindowsPath(m_dir / name); }
    std::string Host(const std::string& name) const { return m_dir / name; }

    // Appends one record through LogStat; the result must be 0.
    template <typename Record>
    void Write(const std::string& name, UINT type, const Record& record)
    {
        WriteTo(Windows(name), type, record);
    }
    template <typename Record>
    void WriteTo(const std::string& windowsPath, UINT type, Record record)
    {
        std::string path = windowsPath;
        ASSERT_EQ(LogStat(path.data(), type, &record), LOG_OK);
    }

    void TearDown() override
    {
        SetCurrentLogReport(nullptr);
        vl::user::SetModalAnswerer({});
        if (m_window)
            DestroyWindow(m_window);
    }

    // A window of vlres's module, as the report dialogs are: the exports take their
    // strings from it.
    HWND VlresWindow()
    {
        if (!m_window)
            m_window = CreateWindowExA(0, "Static", "", 0, 0, 0, 10, 10, nullptr, nullptr, s_vlres, nullptr);
        return m_window;
    }

    // The personal log file of extension string `id` (host path), none there at first.
    static std::string PersonalLog(UINT id)
    {
        const std::optional<LogFilePath> path = PersonalLogPath(s_vlres, id);
        return path ? path->host : std::string();
    }
    static std::string PersonalLogWindows(UINT id)
    {
        const std::optional<LogFilePath> path = PersonalLogPath(s_vlres, id);
        return path ? path->windows : std::string();
    }
    void RemovePersonalLogs()
    {
        for (const UINT id : {IDS_LOG_EXT_REMOTE, IDS_LOG_EXT_HOST, IDS_LOG_EXT_REMOTE_ARCHIVE, IDS_LOG_EXT_HOST_ARCHIVE})
            std::filesystem::remove(PersonalLog(id));
    }

    // Boxes are answered with OK as they show; what they said is kept.
    static void AnswerBoxes()
    {
        vl::user::ClearMessageBoxRecords();
        vl::user::SetModalAnswerer([](const vl::user::ModalShown& shown) {
            if (shown.box)
                PostMessageA(shown.window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        });
    }

    vl::test::ScopedEnv m_tz{"TZ", "UTC"};
    HWND m_window = nullptr;
    tagLOGREPORT m_record{};
    vl::test::TempDir m_dir;
    static inline HMODULE s_vlres = nullptr;
    static inline tagLOGWORDS s_words{};
    static inline bool s_wordsLoaded = false;
};

} // namespace actlog::test
