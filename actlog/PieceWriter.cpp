/*
 * Passes text between the caller and one writing thread by swapping two strings, with m_busy
 * telling whose turn it is. HandOver sets it and WritePieces clears it after the file write, so at
 * most one piece is under way and the caller blocks when it fills the next too soon. Commit and
 * the destructor join the thread first, after which the caller's thread alone touches the file.
 */
#include "PieceWriter.h"

#include <system_error>

namespace actlog {

PieceWriter::PieceWriter(std::string hostPath) : m_file(std::move(hostPath)) { m_text.reserve(2 * kPiece); }

PieceWriter::~PieceWriter() { StopWriting(); }

void PieceWriter::HandOver()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return !m_busy; });
    if (!m_writing.joinable()) {
        try {
            m_writing = std::thread([this] { WritePieces(); });
        } catch (const std::system_error&) {
            // No thread to spare: this piece, and the next ones, are written here.
            lock.unlock();
            m_file.Write(m_text);
            m_text.clear();
            return;
        }
    }
    m_handed.swap(m_text);
    m_text.clear();
    m_text.reserve(2 * kPiece);
    m_busy = true;
    m_changed.notify_all();
}

void PieceWriter::WritePieces()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [&] { return m_busy || m_stopping; });
        // m_busy is tested before the stop counts, so a piece handed over just before it is still
        // written.
        if (!m_busy)
            return;
        lock.unlock();
        m_file.Write(m_handed);
        lock.lock();
        m_busy = false;
        m_changed.notify_all();
    }
}

void PieceWriter::StopWriting()
{
    if (!m_writing.joinable())
        return;
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_writing.join();
}

int PieceWriter::Commit()
{
    StopWriting();
    m_file.Write(m_text);
    m_text.clear();
    return m_file.Commit();
}

} // namespace actlog
