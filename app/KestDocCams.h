#pragma once
// The engine document's cam import: a lobe from another cam program's file
// into the low-speed or high-speed cam. The file is read and its reader
// chosen here; the lobe-data dialog that picks and places the lobe is a
// window, installed as the lobe chooser.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "cam/CamLobe.h"

namespace kst {

class CKestDoc;

namespace cam_import_result {
inline constexpr int kImported = 0;
inline constexpr int kCancelled = 1;
inline constexpr int kNotRead = 4;  // the file could not be read (its message was shown)
}  // namespace cam_import_result

// Picks one of the lobes read and fills its placement (centreline, events,
// destination, lash, rocker ratio, the 10-point choice); false when the
// user cancelled. The Qt layer installs the lobe-data import dialog.
using CamLobeChooser =
    std::function<bool(CKestDoc& doc, std::vector<CamLobe>& lobes, int& nChosen)>;
void SetCamLobeChooser(CamLobeChooser chooser);
bool HasCamLobeChooser();

// The per-user folder the foreign cam file dialog starts in,
// "Cam Files/CamFiles (Other)" (created when missing).
std::filesystem::path ForeignCamFolder();

// Reads a foreign cam file, lets the chooser place a lobe and writes it into
// the document's camshaft. Every failure shows exactly one message. Returns
// 0 imported, 1 cancelled (or no chooser), 4 the file could not be read,
// otherwise the number of the message shown: 238 an empty file, an unknown
// extension or a file its reader cannot use, 222 a damaged Cam Pro Plus
// file, 32 or 33 a lobe whose valve lift is out of range. After an import
// the receiving cam no longer takes its lifts from the camshaft type.
int ImportCamData(CKestDoc& doc, const std::filesystem::path& path);

// Writes a placed lobe into the cam its destination names: that cam's set A
// in seat-to-seat timing with the lobe's events, set B at 0.050 in, true
// centreline, profile (valid unless the lobe is to be converted to 10-point
// timing), valve lift in the cam's units, lash and rocker ratio, automatic
// ramp rate; both cams become "Imported Profile"; the document keeps the
// destination. A valve lift (max lobe lift x rocker ratio - lash) outside
// 0.05 to 1.5 in shows 32 (intake) or 33 (exhaust), an event outside its
// limits the event's message (34 to 37); then nothing is changed. Returns 0,
// or the number of the message shown.
std::uint16_t TransferToCam(CKestDoc& doc, const CamLobe& lobe);

// The custom cam type: unless bKeepData, the cam data file record is
// emptied and both cams are cleared first; then both cams' type becomes 13
// with the description as its name. The description must not be empty.
void ApplyCustomCamType(CKestDoc& doc, const std::string& description, bool bKeepData);

}  // namespace kst
