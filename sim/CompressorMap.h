#pragma once
// A compressor map: isentropic efficiency over corrected mass flow and
// pressure ratio, read from a text file of the maps folder
// (DataRoot() / "Manuals & Videos" / "Maps"; its README.txt gives the format).
//
// The map is a grid: ascending flow columns, ascending pressure-ratio rows,
// an efficiency per cell, 0 where the cell lies outside the compressor's
// working range. In every row the cells inside form one run: its first cell
// is the surge edge of that ratio and its last the choke edge. Lookups are
// bounded: a point outside the map is moved to its nearest edge and flagged.
//
// Corrected flow: mdot * sqrt(T / T_ref) / (p / p_ref), with the reference
// state given in the map file (298 K and 101.3 kPa are usual, SAE J1826).

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/Units.h"

namespace kst {

class CTextReader;

class CCompressorMap {
public:
    static constexpr int kMaxColumns = 64;
    static constexpr int kMaxRows = 64;
    static constexpr std::uint16_t kMessageCannotOpen =
        173;  // "Unable to Open the Selected Map File."

    // Where a lookup fell; flags combine.
    enum : unsigned {
        kInside = 0,
        kSurge = 1u << 0,     // flow below the surge edge of its ratio
        kChoke = 1u << 1,     // flow above the choke edge of its ratio
        kAboveMap = 1u << 2,  // ratio above the top row
        kBelowMap = 1u << 3,  // ratio below the bottom row
    };

    struct Lookup {
        float fEfficiency = 0.0f;  // isentropic, fraction, at the bounded point
        float fFlow = 0.0f;        // corrected kg/s of the bounded point
        float fRatio = 1.0f;       // pressure ratio of the bounded point
        unsigned nFlags = kInside;
    };

    // Kind of machine the map describes (the blower types of the engine).
    enum Kind : int { kTurbocharger = 1, kCentrifugal = 2, kRoots = 3, kScrew = 4 };

    // Reads a map file. Throws CFileException: 173 when it cannot be opened,
    // 45 for a malformed or truncated file, 47 for a value out of its limits,
    // 48 for another format version. The map is left unchanged on failure.
    void ReadFile(const std::filesystem::path& path);
    // Reads the same format from a text stream (same exceptions but 173).
    void Read(CTextReader& file);

    // The file of a map name in the data root's maps folder.
    static std::filesystem::path PathOf(std::string_view fileName);
    // True for a bare file name (no folder part, not "." or ".."): only such
    // names may be looked up in the maps folder.
    static bool IsPlainFileName(std::string_view fileName);

    bool IsLoaded() const { return !m_afFlow.empty(); }
    const std::string& GetName() const { return m_strName; }
    int GetKind() const { return m_nKind; }
    float GetReferenceTemperature() const { return m_fRefTemperature; }  // K
    float GetReferencePressure() const { return m_fRefPressure; }        // Pa
    float GetWheelDiameter() const { return m_fWheelDiameter; }          // m, 0 when not given
    float GetReferenceDisplacement() const {
        return m_fRefDisplacement;
    }  // m^3/rev, 0 when not given
    int GetColumns() const { return static_cast<int>(m_afFlow.size()); }
    int GetRows() const { return static_cast<int>(m_afRatio.size()); }
    float GetFlow(int nColumn) const;
    float GetRatio(int nRow) const;
    float GetCell(int nRow, int nColumn) const;

    // Efficiency at a corrected flow (kg/s, of this map's own scale times
    // fFlowScale) and pressure ratio; bounded and flagged as above.
    Lookup Efficiency(float fCorrectedFlow, float fRatio, float fFlowScale = 1.0f) const;

    // Surge and choke flows (corrected kg/s, times fFlowScale) at a ratio
    // (clamped into the map's rows).
    void FlowRange(float fRatio, float& fSurgeFlow, float& fChokeFlow,
                   float fFlowScale = 1.0f) const;

    // The grid cell of the highest efficiency (the first one on a tie).
    Lookup PeakEfficiency(float fFlowScale = 1.0f) const;

    // Corrected flow of a mass flow at an inlet state, with this map's reference.
    float CorrectedFlow(float fMassFlow, float fInletPressure, float fInletTemperature) const;

private:
    std::string m_strName;
    int m_nKind = kTurbocharger;
    float m_fRefTemperature = 298.0f;         // K
    float m_fRefPressure = units::kPaPerAtm;  // Pa
    float m_fWheelDiameter = 0.0f;            // m
    float m_fRefDisplacement = 0.0f;          // m^3 per revolution
    std::vector<float> m_afFlow;              // corrected kg/s, ascending
    std::vector<float> m_afRatio;             // ascending
    std::vector<float> m_afCell;              // row-major efficiencies
    std::vector<int> m_anFirst;               // per row: first cell inside (surge edge)
    std::vector<int> m_anLast;                // per row: last cell inside (choke edge)
};

}  // namespace kst
