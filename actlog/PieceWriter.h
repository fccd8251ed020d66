// A file's new content, gathered in memory and handed in large pieces to a thread of its
// own that writes each piece while the next one is gathered; the file takes its place whole
// when committed.
#pragma once

#include "kernel/AtomicFile.h"

#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace actlog {

class PieceWriter {
public:
    explicit PieceWriter(std::string hostPath);
    // Waits for the piece being written; without Commit the old file stays.
    ~PieceWriter();
    PieceWriter(const PieceWriter&) = delete;
    PieceWriter& operator=(const PieceWriter&) = delete;

    std::string& Text() { return m_text; }
    // Hands the text over once it is large; call between lines.
    void Spill()
    {
        if (m_text.size() >= kPiece)
            HandOver();
    }
    void Append(std::string_view text)
    {
        m_text.append(text);
        Spill();
    }
    // 0, or the errno of the step that failed (the old file then stays).
    int Commit();

private:
    static constexpr size_t kPiece = 1 << 20;
    void HandOver();
    void WritePieces();
    void StopWriting();

    // Written by the writing thread while it runs, by the caller's once it is joined.
    vl::kernel::AtomicFileWriter m_file;
    std::string m_text;  // the caller's
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::string m_handed;  // the writing thread's while m_busy
    bool m_busy = false, m_stopping = false;  // under m_mutex
    std::thread m_writing;  // started with the first piece
};

} // namespace actlog
