#pragma once
// Import of an engine saved by the older DOS version of the program (the
// binary ".kvr" record, see DosRecord.h) into an engine document.
//
// The record is decoded and translated first (ImportedEngine), then stored
// into a fresh document record by record. Every value goes through the
// record's limits: the RPM range is clamped with warning 208 for each of
// its two ends, every other value outside its record's limits is clamped
// silently and named in one message 129 at the end. The target document
// takes the imported engine only when everything succeeded.

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "app/ImportedEngine.h"

namespace kst {

class CKestDoc;

struct DosImportOutcome {
    std::uint16_t nMessage = 0;  // error message that refused the file, 0 on success
    bool bStartRpmClamped = false;
    bool bFinishRpmClamped = false;
    CImportAdjustments adjustments;  // the silently clamped values
};

// Stores an imported engine into a document fresh from ClearComponents
// (domestic units). Does not recalculate.
void ApplyImportedEngine(const ImportedEngine& engine, CKestDoc& fresh, DosImportOutcome& outcome);

// Decodes and stores a whole record into `fresh`. False with nMessage 226
// when the bytes are not a whole, sound DOS record (then `fresh` is as it was).
bool ImportDosEngineBytes(std::string_view bytes, CKestDoc& fresh, DosImportOutcome& outcome);

// The import command on a chosen file. Shows nothing: on failure returns
// false with nMessage 43 (unreadable) or 226 (not a DOS engine record) and
// `into` unchanged. On success `into` holds the imported engine in the unit
// system it showed before, wave-action model, modified, derived values
// recalculated and views updated; `outcome` tells which values were clamped.
bool ImportDosEngineFile(const std::filesystem::path& path, CKestDoc& into,
                         DosImportOutcome& outcome);

// The same with the messages: the refusal (43, 226), warning 208 for each
// clamped end of the RPM range (Cancel ends the import with `into`
// unchanged) and, after the import, message 129 naming the adjusted values.
bool ImportDosEngineFile(const std::filesystem::path& path, CKestDoc& into);

// The file dialog's filter, Qt notation (upper- and lower-case patterns).
inline constexpr const char* kDosEngineFileFilter =
    "Kestrune DOS Files (*.kvr *.KVR);;All Files (*)";

}  // namespace kst
