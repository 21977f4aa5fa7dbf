/*
 * Tests cam files against words in their name, words in their content and ranges of valve events,
 * and applies that test to a whole folder tree. Walk hands each entry that is not a folder to
 * MatchCamFile, which runs the cheap tests first and loads the cam through MatchSpecs last.
 * CheckSearch is meant to run before a walk, as the match test does not repeat its checks.
 * m_bStopped carries a stop from the unreadable-file handler back up to the walk, and m_scratch is
 * reused for each loaded file, so one object serves one walk at a time.
 */
#include "cam/CamSearch.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "cam/CamFileFormat.h"
#include "sim/SpecUnits.h"

namespace kst {

namespace {

struct KindInfo {
    const char* name;
    const char* fromLabel;
    const char* toLabel;
    // Limits for both ends of a range, in degrees except for kind 0, which has no unit.
    float min, max;
};
// The index is the kind number, so the order is fixed: EventOf and SetRangeKind take the method
// from kind <= 4 and the event from (kind - 1) % 4.
constexpr KindInfo kKindInfo[CamSearchRange::kKinds] = {
    {"(None)", "Min Value", "Max Value", 0, 10},
    {"IVO (SeatToSeat)", "Minimum Intake Valve Opening (Seat-to-Seat)",
     "Maximum Intake Valve Opening (Seat-to-Seat)", -10, 80},
    {"IVC (SeatToSeat)", "Minimum Intake Valve Closing (Seat-to-Seat)",
     "Maximum Intake Valve Closing (Seat-to-Seat)", 0, 120},
    {"EVO (SeatToSeat)", "Minimum Exhaust Valve Opening (Seat-to-Seat)",
     "Maximum Exhaust Valve Opening (Seat-to-Seat)", 0, 125},
    {"EVC (SeatToSeat)", "Minimum Exhaust Valve Closing (Seat-to-Seat)",
     "Maximum Exhaust Valve Closing (Seat-to-Seat)", -15, 80},
    {"IVO (050 Timing)", "Minimum Intake Valve Opening (0.050-inch)",
     "Maximum Intake Valve Opening (0.050-inch)", -25, 50},
    {"IVC (050 Timing)", "Minimum Intake Valve Closing (0.050-inch)",
     "Maximum Intake Valve Closing (0.050-inch)", -10, 95},
    {"EVO (050 Timing)", "Minimum Exhaust Valve Opening (0.050-inch)",
     "Maximum Exhaust Valve Opening (0.050-inch)", -10, 105},
    {"EVC (050 Timing)", "Minimum Exhaust Valve Closing (0.050-inch)",
     "Maximum Exhaust Valve Closing (0.050-inch)", -25, 50},
};

// Changes ASCII letters only, whatever the locale; other bytes, such as those of UTF-8 sequences,
// pass unchanged.
std::string Lower(std::string s) {
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return s;
}

std::string Trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    // A text of nothing but blanks becomes empty, which MatchCamFile takes as no criterion.
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// The set A or set B event of a kind, when that set carries the kind's method.
const CFloatPtSpec* EventOf(const CCam& cam, int nKind) {
    const int nMethod = nKind <= 4 ? kSeatToSeat : kFiftyThou;
    // Kind 7 gives (7 - 1) % 4 = 2, the EVO. Kind 0 would give -1, so callers must skip it first,
    // as MatchSpecs does.
    const int n = (nKind - 1) % 4;
    if (cam.timingMethodA.IsValid() && cam.timingMethodA.GetValue() == nMethod) {
        const CFloatPtSpec* a[4] = {&cam.ivoA, &cam.ivcA, &cam.evoA, &cam.evcA};
        return a[n];
    }
    // Set A wins when both sets carry the same method.
    if (cam.timingMethodB.IsValid() && cam.timingMethodB.GetValue() == nMethod) {
        const CFloatPtSpec* b[4] = {&cam.ivoB, &cam.ivcB, &cam.evoB, &cam.evcB};
        return b[n];
    }
    return nullptr;
}

}  // namespace

CamSearchRange::CamSearchRange()
    : from("Min Value", kUnitNone, 0.0f, 10.0f, kUnitNone, 1.0f),
      to("Max Value", kUnitNone, 0.0f, 10.0f, kUnitNone, 1.0f) {}

const char* CamSearchRange::KindName(int nKind) {
    return nKind >= 0 && nKind < kKinds ? kKindInfo[nKind].name : "";
}

bool MatchAllWords(std::string_view words, std::string_view text) {
    // The cut can fall inside a word; what is left of that word must still occur.
    words = words.substr(0, 255);
    bool bAny = false;
    std::size_t i = 0;
    while (i < words.size()) {
        while (i < words.size() && words[i] == ' ') ++i;
        const std::size_t start = i;
        while (i < words.size() && words[i] != ' ') ++i;
        if (i > start) {
            bAny = true;
            // Pieces match anywhere, in any order, even inside longer words: "block big" matches
            // "bigblock.cam".
            if (text.find(words.substr(start, i - start)) == std::string_view::npos) return false;
        }
    }
    // Without a single piece the result is false, so callers must leave out an empty criterion
    // rather than pass it here.
    return bAny;
}

CCamSearch::CCamSearch() { Reset(); }

void CCamSearch::Reset() {
    nameWords.clear();
    textWords.clear();
    specSearch = false;
    for (CamSearchRange& r : ranges) {
        r.kind = 0;
        r.from.Reset(kKindInfo[0].fromLabel, kUnitNone, 0.0f, 10.0f, kUnitNone, 1.0f);
        r.to.Reset(kKindInfo[0].toLabel, kUnitNone, 0.0f, 10.0f, kUnitNone, 1.0f);
        r.from.ClearValue();
        r.to.ClearValue();
    }
}

void CCamSearch::SetRangeKind(int nRow, int nKind, const CCam& seatCopy, const CCam& fiftyCopy) {
    // An unknown kind falls back to "(None)". The row gets no such check and must be 0 to 3.
    if (nKind < 0 || nKind >= CamSearchRange::kKinds) nKind = 0;
    CamSearchRange& r = ranges[static_cast<std::size_t>(nRow)];
    const KindInfo& k = kKindInfo[nKind];
    const int nUnit = nKind == 0 ? kUnitNone : kUnitDegree;
    r.kind = nKind;
    r.from.Reset(k.fromLabel, nUnit, k.min, k.max, nUnit, 1.0f);
    r.to.Reset(k.toLabel, nUnit, k.min, k.max, nUnit, 1.0f);
    const CFloatPtSpec* event = nullptr;
    if (nKind >= 1) {
        const CCam& cam = nKind <= 4 ? seatCopy : fiftyCopy;
        const CFloatPtSpec* e[4] = {&cam.ivoA, &cam.ivcA, &cam.evoA, &cam.evcA};
        event = e[(nKind - 1) % 4];
    }
    // An event outside the kind's limits counts as none: both ends stay empty, and CheckRange
    // reports the row until they are filled. An event of 30 degrees gives 28 to 32.
    if (event != nullptr && event->IsValid() && r.from.IsValueInRange(event->GetValue())) {
        r.from.SetValue(event->GetValue());
        r.to.SetValue(event->GetValue());
        OffsetSpecValue(r.from, -2.0f);
        OffsetSpecValue(r.to, 2.0f);
    } else {
        r.from.ClearValue();
        r.to.ClearValue();
    }
}

std::uint16_t CCamSearch::CheckRange(int nRow) const {
    const CamSearchRange& r = ranges[static_cast<std::size_t>(nRow)];
    if (r.kind == 0) return 0;
    if (!r.from.IsValid() || !r.to.IsValid()) return 103;
    // Equal ends pass, as the range is inclusive and then asks for one exact value.
    if (r.to.GetValue() < r.from.GetValue()) return 104;
    return 0;
}

std::uint16_t CCamSearch::CheckSearch(const std::filesystem::path& folder) const {
    if (folder.empty()) return 102;
    if (specSearch) {
        for (int i = 0; i < 4; ++i) {
            // The first bad row decides the code; later rows are not looked at.
            if (const std::uint16_t n = CheckRange(i); n != 0) return n;
        }
    }
    return 0;
}

bool CCamSearch::MatchSpecs(const std::filesystem::path& path,
                            const UnreadableHandler& onUnreadable) {
    // The camshaft readers start from a copy of what the object holds, and a legacy record without
    // set B has no lines for the descriptions or ramp rate. Clearing keeps the previous file's
    // values out.
    m_scratch.Clear();
    std::uint16_t nMessage = 0;
    // The file's own content tells a current ".cam" from a legacy one.
    if (!m_scratch.LoadByExtension(path, nMessage)) {
        // Without a handler the file just fails to match and the search goes on.
        if (onUnreadable && !onUnreadable(path)) m_bStopped = true;
        return false;
    }
    // The high speed cam is not searched, even in a file with variable valve timing.
    const CCam& cam = m_scratch.lowSpeedCam;
    for (const CamSearchRange& r : ranges) {
        if (r.kind == 0) continue;
        const CFloatPtSpec* event = EventOf(cam, r.kind);
        // A cam without a set in the row's method fails that row; events are not converted between
        // methods.
        if (event == nullptr || !event->IsValid()) return false;
        const float v = event->GetValue();
        if (v < r.from.GetValue() || v > r.to.GetValue()) return false;
    }
    return true;
}

// The criteria are joined by "and", and an unused one passes, so with none at all every file of a
// known cam kind matches.
bool CCamSearch::MatchCamFile(const std::filesystem::path& path,
                              const UnreadableHandler& onUnreadable) {
    if (cam_file::KindOfPath(path) == cam_file::Kind::None) return false;
    const std::string name = Trimmed(Lower(nameWords));
    if (!name.empty() && !MatchAllWords(name, Lower(path.filename().string()))) return false;
    const std::string text = Trimmed(Lower(textWords));
    if (!text.empty()) {
        std::ifstream file(path, std::ios::binary);
        // A file that cannot be opened here is a plain mismatch; onUnreadable is called from the
        // spec test alone.
        if (!file) return false;
        const std::string content{std::istreambuf_iterator<char>(file),
                                  std::istreambuf_iterator<char>()};
        if (file.bad() || !MatchAllWords(text, Lower(content))) return false;
    }
    // With every row at kind 0 the file is not loaded, so a damaged cam can still match by its
    // words.
    const bool bRanges =
        specSearch && std::any_of(ranges.begin(), ranges.end(),
                                  [](const CamSearchRange& r) { return r.kind != 0; });
    if (bRanges && !MatchSpecs(path, onUnreadable)) return false;
    return true;
}

bool CCamSearch::Walk(const std::filesystem::path& folder, const Walker& walker) {
    // A stop from an earlier run would otherwise end this one at its first entry.
    m_bStopped = false;
    // A std::function, because the lambda has to call itself by name.
    std::function<void(const std::filesystem::path&)> walk = [&](const std::filesystem::path& dir) {
        std::error_code ec;
        std::vector<std::filesystem::directory_entry> entries;
        // The error_code forms keep a folder that cannot be read from throwing out of the walk.
        // Listing it fully first also closes the iterator before any callback or deeper folder.
        for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end;
             it.increment(ec))
            entries.push_back(*it);
        // An error part way drops the entries already collected, so a folder is handled whole or
        // reported.
        if (ec) {
            if (walker.onFolderError) walker.onFolderError(dir, ec);
            return;
        }
        // directory_iterator gives no fixed order; sorting makes runs repeatable.
        std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
            return a.path().filename() < b.path().filename();
        });
        for (const auto& entry : entries) {
            // Ends the loops of the outer folders too, once a deeper one was stopped or the
            // handler refused to go on.
            if (m_bStopped) return;
            if (walker.between && walker.between()) {
                m_bStopped = true;
                return;
            }
            std::error_code sec;
            // A link to a folder is not followed: trees can link back into themselves.
            if (entry.is_symlink(sec) && entry.is_directory(sec)) continue;
            // If the type cannot be read, this is false and the entry goes on to the file test.
            if (entry.is_directory(sec)) {
                walk(entry.path());
                continue;
            }
            const bool bMatched = MatchCamFile(entry.path(), walker.onUnreadable);
            // Also called for the file whose handler just asked to stop; the stop takes effect at
            // the next entry.
            if (walker.onFile) walker.onFile(entry.path(), bMatched);
        }
    };
    walk(folder);
    return !m_bStopped;
}

}  // namespace kst
