#pragma once
// Test fixtures of the engine imports, built from field tables: the DOS
// engine record (named fields at their byte offsets, written here from the
// record's description independently of the reader's own layout constants)
// and the sibling engine files (named lines in file order).

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/MessageSink.h"

namespace kst::importtest {

// A message sink that records every box and answers with a scripted button
// (OK unless told otherwise); installs itself for its lifetime.
class RecordingSink : public MessageSink {
public:
    RecordingSink();
    ~RecordingSink() override;
    int Show(const MessageBoxRequest& request) override;
    std::vector<MessageBoxRequest> boxes;
    std::vector<int> answers;  // taken in order; OK when used up

private:
    MessageSink* m_pPrevious;
};

// --- DOS engine record ---------------------------------------------------------

inline constexpr std::size_t kDosRecordSize = 4929;

// A DOS record holding a complete small-block engine: "DRDef" signature,
// 8 cycles, 2500 to 8500 by 500, 8 cylinders, bore 4.0, stroke 3.48,
// rod 5.7, CR 10, every induction and exhaust size inside its limits,
// intake events x=340 y=600 (IVO 20, IVC 60), exhaust x=120 y=380
// (EVO 60, EVC 20) and six flow pairs per side after the ignored pair 0.
class DosRecordBuilder {
public:
    DosRecordBuilder();

    // Fields by name: the engine fields ("cycles", "start", "bore", ...) and
    // the side fields prefixed "intake." or "exhaust." ("intake.valves",
    // "exhaust.open", ...). Shorts take the value truncated, reals as float.
    DosRecordBuilder& Set(std::string_view field, double value);
    // Raw float bits, for NaN and infinities.
    DosRecordBuilder& SetBits(std::string_view field, unsigned bits);
    DosRecordBuilder& Notes(std::string_view bytes);  // blank-padded to 312
    DosRecordBuilder& AirFuel(int index, float value);
    // Flow pairs 1..n of a side (pair 0 keeps a junk value); the pair after
    // them gets lift 0 unless the table is full.
    DosRecordBuilder& Flow(bool bIntake, const std::vector<std::pair<float, float>>& pairs);
    DosRecordBuilder& Signature(std::string_view seven);

    const std::string& Bytes() const { return m_bytes; }

private:
    std::size_t Offset(std::string_view field, char& kind) const;
    std::string m_bytes;
};

// Writes bytes to a fresh file under the test's temporary folder.
std::string WriteTempFile(std::string_view name, std::string_view bytes);

// --- sibling engine files --------------------------------------------------------

// A complete sibling engine file of one of the sibling's versions, as named
// lines in file order; the sections a version lacks are left out. Numbers
// are domestic: a 4-cylinder, bore 3.5, stroke 3.0, head type 25, sibling
// manifold 1, fuel 1, no blower, cams with IVO 20 / IVC 60 / EVO 60 /
// EVC 20 seat-to-seat, a 4-point flow block per side, combustion space 50,
// notes "svd notes".
class SiblingFileBuilder {
public:
    explicit SiblingFileBuilder(std::string_view version);

    // Replaces the text of the named line (the first of that name).
    SiblingFileBuilder& Set(std::string_view key, std::string_view text);
    bool Has(std::string_view key) const;
    std::size_t LineCount() const { return m_lines.size(); }
    // The lines joined with '\n' or "\r\n", ending with a line end.
    std::string Text(bool bCrLf = false) const;
    // The text of the first `n` lines.
    std::string FirstLines(std::size_t n) const;

private:
    void Add(std::string key, std::string text);
    void AddCam(std::string_view version, const std::string& prefix, bool bSingleAdvance);
    std::vector<std::pair<std::string, std::string>> m_lines;
};

}  // namespace kst::importtest
