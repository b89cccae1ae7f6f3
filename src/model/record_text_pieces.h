#pragma once
// CRecordTextPieces: the elements of long record lists (the entities, the activities, the
// entries) written on several threads at once. Each list is cut into pieces of consecutive
// records; helper threads write the pieces into writers of their own, and the caller hands them
// to the document's writer in record order, so the text is the one a single writer makes. The
// helpers run only a few pieces ahead of the caller, so the text is still never held whole.
// The pieces' writers are made by the caller and used again once handed on, so the helpers
// take no memory of their own that would stay with their threads' heaps after the writing.
//
// The records must not change while the pieces are written: the helpers only read them.
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class CXmlTextWriter;

class CRecordTextPieces {
public:
    // Writes the element of the list's record i.
    using WriteRecord = std::function<void(CXmlTextWriter& out, std::size_t i)>;

    CRecordTextPieces() = default;
    ~CRecordTextPieces();  // stops and waits for the helpers
    CRecordTextPieces(const CRecordTextPieces&) = delete;
    CRecordTextPieces& operator=(const CRecordTextPieces&) = delete;

    // Plans a list of count records, cut every recordsPerPiece records. Lists are planned before
    // Start, in the order WriteList will take them; the number returned names the list.
    int AddList(std::size_t count, std::size_t recordsPerPiece, WriteRecord write);
    // Starts the helpers, when the lists have enough pieces to share.
    void Start();
    // Writes the list's elements into out as children of its open element.
    void WriteList(int list, CXmlTextWriter& out);

    // The most helper threads one writing starts (0: the caller writes everything itself).
    static void SetHelperLimit(int limit);
    static int HelperLimit();

private:
    struct Piece {
        int list = 0;
        std::size_t begin = 0;
        std::size_t end = 0;
        bool claimed = false;
        bool done = false;
        std::unique_ptr<CXmlTextWriter> text;
        std::exception_ptr error;
    };

    void RunHelper();
    // Claims the piece and writes it, letting go of the lock meanwhile.
    void MakeClaimed(Piece& piece, std::unique_lock<std::mutex>& lock);
    // Writes the piece's records into the writer it was given (without the lock).
    void MakePiece(Piece& piece) const;
    // A writer for a piece, a spare one when there is one (under the lock).
    std::unique_ptr<CXmlTextWriter> TakeWriter();
    bool HelperMayClaim() const;

    std::vector<WriteRecord> m_lists;
    std::vector<Piece> m_pieces;
    std::size_t m_nextClaim = 0;  // the first piece nobody has claimed
    std::size_t m_taken = 0;      // pieces the caller has handed on
    std::size_t m_ahead = 0;      // how far past m_taken the helpers may claim
    bool m_stop = false;
    std::mutex m_lock;
    std::condition_variable m_ready;  // a piece is done
    std::condition_variable m_room;   // a helper may claim a piece, or must stop
    std::vector<std::unique_ptr<CXmlTextWriter>> m_spare;  // emptied writers of pieces handed on
    std::vector<std::thread> m_helpers;
};
