// The telephony lines TELPREP offers, from the lines file beside it.
#include "telprep.h"

#include "support/TempDir.h"

#include "kernel/kernel.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// What one callback reported. The name is copied into a string, since the pointer need not stay
// valid after the callback returns.
struct Reported {
    std::string name;
    int id;
    int extra;
    int type;
};

struct Collector {
    std::vector<Reported> devices;
    // A plain function pointer cannot carry an object, so the Collector travels through `user`.
    static void CALLBACK Add(LPSTR name, int id, int extra, int type, LPVOID user)
    {
        static_cast<Collector*>(user)->devices.push_back({name, id, extra, type});
    }
};

std::filesystem::path BuildProgramDir()
{
    const char* dir = std::getenv("VL_PROG_DIR");
    return dir ? dir : "";
}

// TELPREP loaded from `dir`.
class Telephony {
public:
    // The full path selects the TELPREP of `dir`, and with it the lines file that it looks for
    // beside itself.
    explicit Telephony(const std::filesystem::path& dir) : m_module(LoadLibraryA((dir / "TELPREP.DLL").c_str())) {}
    ~Telephony()
    {
        if (m_module)
            FreeLibrary(m_module);
    }
    // A copy would free the same module a second time.
    Telephony(const Telephony&) = delete;
    Telephony& operator=(const Telephony&) = delete;

    bool Loaded() const { return m_module != nullptr; }
    BOOL Supported() const
    {
        // Needs Loaded() to be true, as the entry point is looked up in the module and called at
        // once; the same goes for Enum.
        return reinterpret_cast<BOOL(WINAPI*)()>(GetProcAddress(m_module, "IsTapiSupported"))();
    }
    int Enum(DEVICEENUMPROC callback, LPVOID user) const
    {
        return reinterpret_cast<int(WINAPI*)(DEVICEENUMPROC, LPVOID)>(GetProcAddress(m_module, "TapiEnumDevices"))(
            callback, user);
    }
    std::vector<Reported> Lines() const
    {
        Collector collector;
        const int reported = Enum(Collector::Add, &collector);
        // The returned count must agree with the number of callbacks made.
        EXPECT_EQ(reported, static_cast<int>(collector.devices.size()));
        return collector.devices;
    }

private:
    HMODULE m_module;
};

// A program directory of the test's own with a copy of TELPREP.
class TelephonyCopy : public testing::Test {
protected:
    void SetUp() override
    {
        // Only the DLL is copied, so each test starts without a lines file and decides itself
        // whether there is one.
        std::filesystem::copy_file(BuildProgramDir() / "TELPREP.DLL", m_dir.Path() / "TELPREP.DLL");
    }
    // The stream is a temporary that closes at the end of the statement, so the text is in the
    // file before TELPREP is asked again. An existing file is replaced, not extended.
    void WriteLines(const std::string& text) const { std::ofstream(m_dir / "TELPREP.INI") << text; }

    vl::test::TempDir m_dir;
};

TEST(TelephonyShipped, OffersItsLinesInOrderAsDevicesOfTypeFourteen)
{
    const Telephony telephony(BuildProgramDir());
    ASSERT_TRUE(telephony.Loaded());
    EXPECT_TRUE(telephony.Supported());
    const std::vector<Reported> lines = telephony.Lines();
    ASSERT_GE(lines.size(), 2u);
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_FALSE(lines[i].name.empty());
        // Identifiers count up from 0 in the order of the callbacks.
        EXPECT_EQ(lines[i].id, static_cast<int>(i));
        EXPECT_NE(lines[i].extra, 0) << "the permanent identifier";
        EXPECT_EQ(lines[i].type, TAPI_DEVICE_TYPE);
    }
    EXPECT_EQ(lines[0].name, "Velmora Voice Modem Line");
}

TEST_F(TelephonyCopy, WithoutLinesFileThereIsNoTelephony)
{
    const Telephony telephony(m_dir.Path());
    ASSERT_TRUE(telephony.Loaded());
    EXPECT_FALSE(telephony.Supported());
    EXPECT_TRUE(telephony.Lines().empty());
}

TEST_F(TelephonyCopy, LinesEndAtFirstSectionWithoutNameAndNamesAreCut)
{
    const std::string longName(80, 'L');
    // Line2 has no name and so ends the list, even though it has a permanent identifier and Line3
    // after it is complete. Line1 shows the two other limits: its 80 letters are cut to 63, and
    // its missing Permanent reads as 0.
    WriteLines("[Line0]\nName=First\nPermanent=7\n[Line1]\nName=" + longName +
               "\n[Line2]\nPermanent=9\n[Line3]\nName=Unreached\n");
    const Telephony telephony(m_dir.Path());
    EXPECT_TRUE(telephony.Supported());
    const std::vector<Reported> lines = telephony.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].name, "First");
    EXPECT_EQ(lines[0].extra, 7);
    EXPECT_EQ(lines[1].name, longName.substr(0, 63));
    EXPECT_EQ(lines[1].extra, 0);
    // Without a callback nothing is reported and the count is 0, although two lines exist.
    EXPECT_EQ(telephony.Enum(nullptr, nullptr), 0);
}

TEST_F(TelephonyCopy, AnEmptyLinesFileIsTelephonyWithoutLinesAndChangesShowAtOnce)
{
    // The presence of the file decides whether telephony is supported; its lines decide only what
    // is listed.
    WriteLines("; no lines yet\n");
    const Telephony telephony(m_dir.Path());
    EXPECT_TRUE(telephony.Supported());
    EXPECT_TRUE(telephony.Lines().empty());
    // The module stays loaded through these changes, so it has to look at the file on each call
    // and may not keep an earlier answer.
    WriteLines("[Line0]\nName=Added\n");
    ASSERT_EQ(telephony.Lines().size(), 1u);
    std::filesystem::remove(m_dir / "TELPREP.INI");
    EXPECT_FALSE(telephony.Supported());
}

} // namespace
