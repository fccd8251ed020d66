// LogStatDo of VLCOMM32 loads VLLOG32 for the call and reports when it cannot.
#include "actlog/support/LogFixture.h"

#include "common/support/CommonTest.h"

#include "vlcomm32.h"
#include "vlerrors.h"

namespace actlog::test {
namespace {

// Runs LogStatDo in two ways: linked into the test, with VLLOG32 at hand, and from a copy of its
// library that stands beside no VLLOG32.
class LogStatDoTest : public LogTest {
protected:
    using LogStatDoProc = int(WINAPI*)(LPSTR, UINT, LPVOID);

    // If the copy lacks the export this returns 0, the value of LOG_OK, so a missing export is not
    // taken for the load error the test expects.
    int CallCopy(const vl::test::CommonCopy& copy)
    {
        std::string path = Windows("log");
        tagLOGTIMETEXT record = TimeText(At(1997, 1, 5, 10, 15), "");
        const auto logStatDo = copy.Proc<LogStatDoProc>("LogStatDo");
        return logStatDo ? logStatDo(path.data(), LOGREC_HOST_START, &record) : 0;
    }
};

TEST_F(LogStatDoTest, WritesThroughVllog32)
{
    std::string path = Windows("log");
    tagLOGTIMETEXT record = TimeText(At(1997, 1, 5, 10, 15), "");
    EXPECT_EQ(LogStatDo(path.data(), LOGREC_HOST_START, &record), LOG_OK);
    EXPECT_EQ(ReadFile(Host("log")), "HOST       START      19970105 1015\r\n");
    // A null record fails with the code that the writer itself gives for one.
    EXPECT_EQ(LogStatDo(path.data(), LOGREC_HOST_START, nullptr), LOG_FAILED);
}

TEST_F(LogStatDoTest, ReportsALibraryThatCannotBeLoaded)
{
    // Set before the call, since the failed load shows a modal box that has to be answered.
    AnswerBoxes();
    vl::test::CommonCopy copy(/*withResources=*/false);  // beside no VLLOG32
    ASSERT_NE(copy.Module(), nullptr);
    EXPECT_EQ(CallCopy(copy), VLERR_LIBRARY_LOAD);
    EXPECT_FALSE(vl::user::MessageBoxRecords().empty());
    EXPECT_FALSE(std::filesystem::exists(Host("log")));
}

} // namespace
} // namespace actlog::test
