#pragma once
// One side of a swap as the swap rules see it: what a timetable item or a magnet stands for and
// the time it stands at.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "model/entry_state.h"
#include "platform/core/ole_date_time.h"

struct CSwapPiece {
    std::uint64_t m_nEntry = 0;  // the serial of the entry it stands for; 0 for none
    int m_bGroupItem = 0;
    int m_nActivity = 0;
    int m_nGroup = 0;
    int m_nState = kStateFixed;
    COleDateTime m_dtStart;
    COleDateTimeSpan m_tsLength;
    // What the swap rules ask about the piece again and again, kept once worked out while the
    // store stays as it is (none kept without it): how far its entry may stretch from the
    // piece's end, and the document positions of the entries that overlap its slot by more
    // than 5 minutes, in document order. Copies of the piece share it.
    struct Answers {
        std::optional<COleDateTime> latestEnd;
        std::optional<std::vector<std::size_t>> entriesOverSlot;
    };
    std::shared_ptr<Answers> m_answers;

    COleDateTime GetEnd() const { return m_dtStart + m_tsLength; }
};
