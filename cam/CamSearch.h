#pragma once
// The cam file search, without a window: the criteria (words in the file
// name, words in the file's text, up to four ranges of valve events), the
// test of one file and the depth-first walk of a folder tree. The walk calls
// back between entries, so the caller can keep its window answering and
// stop it; symbolic links to folders are not followed.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "cam/Camshaft.h"
#include "sim/FloatPtSpec.h"

namespace kst {

// One row of spec criteria: an event kind and the inclusive range it must lie in.
struct CamSearchRange {
    static constexpr int kKinds =
        9;  // 0 none, 1..4 seat-to-seat IVO..EVC, 5..8 0.050-inch IVO..EVC
    int kind = 0;
    CFloatPtSpec from;
    CFloatPtSpec to;
    CamSearchRange();
    static const char* KindName(int nKind);  // "(None)", "IVO (SeatToSeat)", ...
};

// Every blank-separated piece of the first 255 characters of `words` occurs
// in `text`; no piece fails. Both sides as given (callers lower-case them).
bool MatchAllWords(std::string_view words, std::string_view text);

class CCamSearch {
public:
    CCamSearch();

    std::string nameWords;
    std::string textWords;
    bool specSearch = false;
    std::array<CamSearchRange, 4> ranges;

    // The kind's labels and limits; both records the reference event (the
    // shown lobe's set A event in the kind's method: seat-to-seat copy for
    // 1..4, 0.050-inch copy for 5..8) less and plus 2 degrees within the
    // limits, or empty without one.
    void SetRangeKind(int nRow, int nKind, const CCam& seatCopy, const CCam& fiftyCopy);
    // 0, 103 (incomplete) or 104 ("To" below "From").
    std::uint16_t CheckRange(int nRow) const;
    // The checks before a search: 102 without a folder, then the ranges'.
    std::uint16_t CheckSearch(const std::filesystem::path& folder) const;

    // The match test. A cam file whose specs cannot be read calls onUnreadable
    // (the caller asks 108; false stops the search) and fails.
    using UnreadableHandler = std::function<bool(const std::filesystem::path&)>;
    bool MatchCamFile(const std::filesystem::path& path, const UnreadableHandler& onUnreadable);

    // The walk: depth first, entries in name order, each folder walked where
    // it is met. `between` runs before every entry and returns true to stop;
    // `onFile` gets every file and whether it matched; `onFolderError` a
    // folder that cannot be listed (the walk goes on). Returns false when stopped.
    struct Walker {
        std::function<bool()> between;
        std::function<void(const std::filesystem::path&, bool bMatched)> onFile;
        std::function<void(const std::filesystem::path&, const std::error_code&)> onFolderError;
        UnreadableHandler onUnreadable;
    };
    bool Walk(const std::filesystem::path& folder, const Walker& walker);
    // Reset: no words, no spec search, every range kind 0 and empty.
    void Reset();

private:
    bool MatchSpecs(const std::filesystem::path& path, const UnreadableHandler& onUnreadable);
    bool m_bStopped = false;
    CCamshaft m_scratch;  // one camshaft for every file of a run
};

}  // namespace kst
