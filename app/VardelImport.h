#pragma once
// Import of the engine files of the sibling simulator Vardel: the
// Sport-Compact ".SVD" file and the ".VRD" file. Both are text files of the
// native engine file's family (one value per line, the same record lines,
// domestic units) in their own order, with sections that newer versions
// added. The part-type numbers of the manifold and the fuel differ from
// ours and are translated through fixed tables.
//
// The ".VRD" file is read with the ".SVD" section order, its own
// translation tables and its own flow block; a file whose sections differ
// from that order is refused with the read or value message of the line
// where it parts from it.
//
// The file is read into a fresh document; the target document takes the
// engine only when the whole file was read.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

namespace kst {

class CKestDoc;
class CTextReader;

enum class VardelFileKind { SportCompact, Vardel };

// The versions the sibling wrote, newest first; the rank is the position.
// -1 for any other text.
int VardelVersionRank(std::string_view version);

// The translation tables (index: the sibling's type number; value: ours;
// -1 for an index that does not occur).
std::span<const int> VardelManifoldTable(VardelFileKind kind);
std::span<const int> VardelFuelTable(VardelFileKind kind);
// Our type number for a sibling type number; nothing for an index beyond
// the table or one that does not occur.
std::optional<int> TranslateVardelType(std::span<const int> table, int nSiblingType);

// Reads the lines of a sibling engine file into `fresh`, a document fresh
// from ClearComponents. Throws CFileException: 227 (SVD) or 228 (VRD) for a
// version line that is none of the sibling's, 45 for a line that cannot be
// read or an early end, 47 for a value outside its record's limits or a
// type number without translation, 49 and 50 from the flow and cam blocks.
// On success the document shows the unit system the file names, runs the
// filling-and-emptying model and has no nitrous.
void ReadVardelEngine(CTextReader& file, VardelFileKind kind, CKestDoc& fresh);

// The import command on a chosen file. Shows nothing: false with nMessage
// and `into` unchanged on failure; on success `into` holds the engine,
// modified, recalculated and its views updated.
bool ImportVardelEngineFile(const std::filesystem::path& path, VardelFileKind kind, CKestDoc& into,
                            std::uint16_t& nMessage);
// The same, showing the failure's message, or after success information
// message 128 (the sibling's induction and exhaust choices differ from
// ours and want choosing again).
bool ImportVardelEngineFile(const std::filesystem::path& path, VardelFileKind kind, CKestDoc& into);

// The file dialogs' filters, Qt notation (upper- and lower-case patterns).
inline constexpr const char* kSvdEngineFileFilter =
    "Sport-Compact Vardel Files (*.svd *.SVD);;All Files (*)";
inline constexpr const char* kVrdEngineFileFilter = "Vardel Files (*.vrd *.VRD);;All Files (*)";

}  // namespace kst
