// New file contents written in pieces by a thread of their own: every byte arrives in
// order, and nothing changes under the name before the commit.
#include "PieceWriter.h"

#include "actlog/support/LogFixture.h"

namespace actlog::test {
namespace {

// Text of `lines` numbered lines, so that a piece lost, doubled or out of order shows.
std::string NumberedLines(int lines)
{
    std::string text;
    for (int i = 0; i < lines; ++i)
        text += "line " + std::to_string(i) + std::string(static_cast<size_t>(i % 90), '.') + "\r\n";
    return text;
}

TEST(PieceWriterTest, ManyPiecesArriveWholeAndInOrder)
{
    vl::test::TempDir dir;
    const std::string path = dir / "report.txt";
    WriteFile(path, "old");
    const std::string expected = NumberedLines(200000) + std::string(3 << 20, 'L') + "\r\nend";
    {
        PieceWriter out(path);
        // Both ways in: appended text, and text built in place then spilled between lines.
        size_t at = 0;
        for (bool appended = true; at < expected.size(); appended = !appended) {
            const size_t n = std::min<size_t>(expected.size() - at, 300001);
            if (appended) {
                out.Append(std::string_view(expected).substr(at, n));
            } else {
                out.Text().append(expected, at, n);
                out.Spill();
            }
            at += n;
            EXPECT_EQ(ReadFile(path), "old");
        }
        ASSERT_EQ(out.Commit(), 0);
    }
    EXPECT_EQ(ReadFile(path), expected);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(PieceWriterTest, WithoutCommitTheOldFileStaysAndNoTemporaryIsLeft)
{
    vl::test::TempDir dir;
    const std::string path = dir / "report.txt";
    WriteFile(path, "old");
    {
        PieceWriter out(path);
        out.Append(NumberedLines(100000));
        out.Append(NumberedLines(100000));
    }
    EXPECT_EQ(ReadFile(path), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

} // namespace
} // namespace actlog::test
