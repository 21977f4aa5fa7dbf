#pragma once
// The compression-ratio calculator: the combustion volume above the piston
// at top dead centre from the chamber, the compressed head gasket and the
// deck volume, and from it the compression ratio of the swept volume.
//
// Two ways to the deck volume: from the piston's dome and valve-relief
// volumes and its distance below the deck (method 2), or from a burette
// measurement of the liquid above the piston lowered a known distance down
// the bore (method 1). Every volume is rounded to two decimals, as the
// calculator shows them.
//
// Lengths are taken in inches and volumes in cubic centimetres whatever
// unit the records show; no record is switched to compute.

#include <cstdint>
#include <optional>
#include <string>

#include "sim/FloatPtSpec.h"

namespace kst {

struct CompressionEntries {
    int nMethod = 2;                       // 1 measured volume, 2 known piston volumes
    std::optional<float> bore;             // in
    std::optional<float> chamber;          // cc
    std::optional<float> gasketBore;       // in
    std::optional<float> gasketThickness;  // in
    std::optional<float> dome;             // cc, method 2
    std::optional<float> reliefs;          // cc, method 2
    std::optional<float> deckClearance;    // in, method 2
    std::optional<float> downBore;         // in, method 1
    std::optional<float> measured;         // cc, method 1
    std::optional<float> swept;            // cc, the engine's "Cylinder Volume"
};

struct CompressionResults {
    std::optional<float> gasketVolume;  // cc
    std::optional<float> deckVolume;    // cc
    std::optional<float> totalVolume;   // cc
    std::optional<float> ratio;         // none also when the total is 0
};

// pi/4 x d^2 x h in cc, d and h in inches.
float CylinderCc(float fDiameterIn, float fHeightIn);
CompressionResults ComputeCompression(const CompressionEntries& entries);
// The first entry Apply refuses, in the order the calculator asks for them
// (90 chamber, 91 gasket bore, 92 gasket thickness; method 2: 177 dome, 178
// reliefs, 179 deck clearance; method 1: 180 down-bore distance, 181
// measured volume; 96 no ratio computed), or 0.
std::uint16_t CheckCompressionEntries(const CompressionEntries& entries,
                                      const CompressionResults& results);
// What the ratio box shows: "Infinity" for a total of exactly 0, empty
// without a ratio, else the ratio to two decimals.
std::string CompressionRatioText(const CompressionResults& results);

// A record's value in its domestic unit, or none without a valid value.
std::optional<float> DomesticEntry(const CFloatPtSpec& spec);

}  // namespace kst
