#include "model/record_text_pieces.h"

#include <algorithm>
#include <atomic>
#include <system_error>

#include "model/xml_text_writer.h"

namespace {

// Fewer pieces than this are written by the caller alone: threads cost more than they save.
constexpr std::size_t kMinPiecesForHelpers = 4;
// Helpers beyond this gain little: the caller hands the text on at about that pace.
constexpr int kMostHelpers = 4;
// Pieces each helper may write ahead of the caller.
constexpr std::size_t kAheadPerHelper = 2;
// Code units a piece's writer makes room for at first: a piece of the long lists is some 20,000
// to 40,000, so that a writer seldom grows.
constexpr std::size_t kPieceReserve = 40960;

int AutomaticHelperLimit() {
    const unsigned cores = std::thread::hardware_concurrency();
    return cores <= 1 ? 0 : std::min(static_cast<int>(cores) - 1, kMostHelpers);
}

std::atomic<int> g_helperLimit{AutomaticHelperLimit()};

}  // namespace

void CRecordTextPieces::SetHelperLimit(int limit) { g_helperLimit = std::max(limit, 0); }

int CRecordTextPieces::HelperLimit() { return g_helperLimit; }

CRecordTextPieces::~CRecordTextPieces() {
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_stop = true;
    }
    m_room.notify_all();
    for (std::thread& helper : m_helpers) helper.join();
}

int CRecordTextPieces::AddList(std::size_t count, std::size_t recordsPerPiece, WriteRecord write) {
    const int list = static_cast<int>(m_lists.size());
    m_lists.push_back(std::move(write));
    const std::size_t step = std::max<std::size_t>(recordsPerPiece, 1);
    for (std::size_t begin = 0; begin < count; begin += step) {
        Piece piece;
        piece.list = list;
        piece.begin = begin;
        piece.end = std::min(count, begin + step);
        m_pieces.push_back(std::move(piece));
    }
    return list;
}

void CRecordTextPieces::Start() {
    if (m_pieces.size() < kMinPiecesForHelpers) return;
    const int helpers = std::min(HelperLimit(), static_cast<int>(m_pieces.size()) - 1);
    if (helpers <= 0) return;
    m_ahead = kAheadPerHelper * static_cast<std::size_t>(helpers) + kAheadPerHelper;
    // Every writer the pieces can hold at once (those claimed ahead and the caller's) comes from
    // here: freed memory of this thread serves them, and they go back to it.
    const std::size_t writers = std::min(m_pieces.size(), m_ahead + 1);
    m_spare.reserve(writers);
    for (std::size_t i = 0; i < writers; ++i) {
        m_spare.push_back(std::make_unique<CXmlTextWriter>());
        m_spare.back()->Reserve(kPieceReserve);
    }
    try {
        for (int i = 0; i < helpers; ++i) m_helpers.emplace_back([this] { RunHelper(); });
    } catch (const std::system_error&) {
        // Fewer helpers than asked for: the caller writes what they leave.
    }
}

bool CRecordTextPieces::HelperMayClaim() const {
    return m_nextClaim < m_pieces.size() && m_nextClaim < m_taken + m_ahead;
}

void CRecordTextPieces::RunHelper() {
    std::unique_lock<std::mutex> lock(m_lock);
    for (;;) {
        m_room.wait(lock, [this] { return m_stop || HelperMayClaim() || m_nextClaim >= m_pieces.size(); });
        if (m_stop || m_nextClaim >= m_pieces.size()) return;
        MakeClaimed(m_pieces[m_nextClaim++], lock);
        // Only the caller waits for a piece to be done.
        m_ready.notify_one();
    }
}

std::unique_ptr<CXmlTextWriter> CRecordTextPieces::TakeWriter() {
    if (m_spare.empty()) {
        auto writer = std::make_unique<CXmlTextWriter>();
        writer->Reserve(kPieceReserve);
        return writer;
    }
    std::unique_ptr<CXmlTextWriter> writer = std::move(m_spare.back());
    m_spare.pop_back();
    return writer;
}

void CRecordTextPieces::MakeClaimed(Piece& piece, std::unique_lock<std::mutex>& lock) {
    piece.claimed = true;
    try {
        piece.text = TakeWriter();
    } catch (...) {
        piece.error = std::current_exception();
    }
    lock.unlock();
    MakePiece(piece);
    lock.lock();
    piece.done = true;
}

void CRecordTextPieces::MakePiece(Piece& piece) const {
    if (piece.error) return;
    try {
        const WriteRecord& write = m_lists[static_cast<std::size_t>(piece.list)];
        for (std::size_t i = piece.begin; i < piece.end; ++i) write(*piece.text, i);
    } catch (...) {
        piece.error = std::current_exception();
    }
}

void CRecordTextPieces::WriteList(int list, CXmlTextWriter& out) {
    for (;;) {
        std::unique_lock<std::mutex> lock(m_lock);
        if (m_taken >= m_pieces.size() || m_pieces[m_taken].list != list) return;
        Piece& piece = m_pieces[m_taken];
        while (!piece.done) {
            // While the next piece is not ready, the caller writes one that nobody has claimed:
            // the next one itself, else one further on that a helper would take later.
            if (m_nextClaim >= m_pieces.size() || (piece.claimed && m_nextClaim >= m_taken + m_ahead)) {
                m_ready.wait(lock, [&piece] { return piece.done; });
                break;
            }
            MakeClaimed(m_pieces[m_nextClaim++], lock);
        }
        std::unique_ptr<CXmlTextWriter> text = std::move(piece.text);
        const std::exception_ptr error = piece.error;
        ++m_taken;
        lock.unlock();
        // One more piece may be claimed ahead.
        m_room.notify_one();
        if (error) std::rethrow_exception(error);
        out.AppendElements(*text);
        text->Clear();
        lock.lock();
        m_spare.push_back(std::move(text));
    }
}
