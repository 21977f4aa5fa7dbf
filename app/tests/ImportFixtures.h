#pragma once
// Test fixtures of the engine imports, built from field tables: the DOS
// engine record (named fields at their byte offsets, written here from the
// record's description independently of the reader's own layout constants).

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

}  // namespace kst::importtest
