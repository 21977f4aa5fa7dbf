/*
 * Turns the stored per-RPM results into display text and numbers. Two static column lists say
 * which stored curve each column reads and how it is scaled and formatted in either unit system.
 * The constructor does all the work once: it picks a list, converts and formats each stored point,
 * and sums as it goes to form the averages. The accessors and the tab-separated export then read
 * that snapshot, so later changes to the results store do not reach a table already built.
 */
#include "app/ResultsTable.h"

#include "app/SimResults.h"
#include "base/StrFormat.h"
#include "base/Units.h"

namespace kst {

namespace {

// Conversions of the stored domestic results (NIST SP 811 factors).
constexpr float kKwPerHp = 0.7456999f;
constexpr float kNmPerFtLb = 1.355818f;
constexpr float kBarPerPsi = units::kBarPerPsi;
constexpr float kCmmPerCfm = units::kCubicMetresPerCubicFoot;  // m^3/min per ft^3/min
constexpr float kNewtonPerLbf = units::kNewtonsPerLbf;
// Piston speed is stored in ft/min and shown in in/s or m/s.
constexpr float kInPerSecPerFtPerMin = units::kInchesPerFoot / 60.0f;
// 3000 ft/min shows as 600 in/s, or as 15.24 m/s, which the one-decimal format prints as 15.2.
constexpr float kMPerSecPerFtPerMin = units::kMetresPerFoot / 60.0f;

// Entry order is the display order. RPM has to stay first, because the constructor puts the
// averages label in column 0 instead of a mean. The wheel figures come from their own stored
// curves and are not derived here from the flywheel ones.
const std::vector<ResultsColumn> kBasicColumns = {
    {{"Engine", "RPM", ""}, {"Engine", "RPM", ""}, SimResult::Rpm, 1.0f, 1.0f, "%.0f", "%.0f"},
    {{"Power", "(Fly)", "(HP)"},
     {"Power", "(Fly)", "(KW)"},
     SimResult::BrakePower,
     1.0f,
     kKwPerHp,
     "%.0f",
     "%.0f"},
    {{"Torque", "(Fly)", "(FT LB)"},
     {"Torque", "(Fly)", "(NM)"},
     SimResult::Torque,
     1.0f,
     kNmPerFtLb,
     "%.0f",
     "%.0f"},
    {{"Power", "(Wheel)", "(HP)"},
     {"Power", "(Wheel)", "(KW)"},
     SimResult::BrakePower85,
     1.0f,
     kKwPerHp,
     "%.0f",
     "%.0f"},
    {{"Torque", "(Wheel)", "(FT LB)"},
     {"Torque", "(Wheel)", "(NM)"},
     SimResult::Torque85,
     1.0f,
     kNmPerFtLb,
     "%.0f",
     "%.0f"},
    {{"Int Man", "Pressure", "(PSI)"},
     {"Int Man", "Pressure", "(BAR)"},
     SimResult::MinIntakePressure,
     1.0f,
     kBarPerPsi,
     "%.2f",
     "%.2f"},
    {{"Eff %", "", ""}, {"Eff %", "", ""}, SimResult::VolEff, 1.0f, 1.0f, "%.1f", "%.1f"},
    {{"BMEP", "(PSI)", ""},
     {"BMEP", "(BAR)", ""},
     SimResult::Bmep,
     1.0f,
     kBarPerPsi,
     "%.1f",
     "%.1f"},
};

// Metric formats carry more decimals where the converted number gets small: 600 cfm becomes about
// 16.99 m^3/min. Piston speed is the one column here whose domestic value is scaled too.
const std::vector<ResultsColumn> kExtendedColumns = {
    {{"Engine", "RPM", ""}, {"Engine", "RPM", ""}, SimResult::Rpm, 1.0f, 1.0f, "%.0f", "%.0f"},
    {{"Power", "(Fly)", "(HP)"},
     {"Power", "(Fly)", "(KW)"},
     SimResult::BrakePower,
     1.0f,
     kKwPerHp,
     "%.0f",
     "%.0f"},
    {{"Indicated", "Power", "(HP)"},
     {"Indicated", "Power", "(KW)"},
     SimResult::IndicatedPower,
     1.0f,
     kKwPerHp,
     "%.0f",
     "%.0f"},
    {{"Frictional", "Power", "(HP)"},
     {"Frictional", "Power", "(KW)"},
     SimResult::FrictionPower,
     1.0f,
     kKwPerHp,
     "%.1f",
     "%.1f"},
    {{"Pumping", "Power", "(HP)"},
     {"Pumping", "Power", "(KW)"},
     SimResult::LossPower,
     1.0f,
     kKwPerHp,
     "%.1f",
     "%.1f"},
    {{"Mech.", "Eff %", ""},
     {"Mech.", "Eff %", ""},
     SimResult::MechEff,
     1.0f,
     1.0f,
     "%.1f",
     "%.1f"},
    {{"Induction", "Airflow", "(CFM)"},
     {"Induction", "Airflow", "(CMM)"},
     SimResult::Airflow,
     1.0f,
     kCmmPerCfm,
     "%.0f",
     "%.2f"},
    {{"Piston", "Force", "(LBS)"},
     {"Piston", "Force", "(N)"},
     SimResult::ImepForce,
     1.0f,
     kNewtonPerLbf,
     "%.0f",
     "%.0f"},
    {{"Piston", "Speed", "(IN/S)"},
     {"Piston", "Speed", "(M/S)"},
     SimResult::PistonSpeed,
     kInPerSecPerFtPerMin,
     kMPerSecPerFtPerMin,
     "%.0f",
     "%.1f"},
    {{"IMEP", "Pressure", "(PSI)"},
     {"IMEP", "Pressure", "(BAR)"},
     SimResult::Imep,
     1.0f,
     kBarPerPsi,
     "%.1f",
     "%.2f"},
    {{"FMEP", "(PSI)", ""},
     {"FMEP", "(BAR)", ""},
     SimResult::FrictionMep,
     1.0f,
     kBarPerPsi,
     "%.1f",
     "%.2f"},
    {{"PMEP", "(PSI)", ""},
     {"PMEP", "(BAR)", ""},
     SimResult::LossMep,
     1.0f,
     kBarPerPsi,
     "%.1f",
     "%.2f"},
};

float DisplayValue(const ResultsColumn& column, float fStored, bool bMetric) {
    return fStored * (bMetric ? column.fMetricFactor : column.fDomesticFactor);
}

}  // namespace

// The lists live as long as the program, so a table can keep a reference to one instead of a copy.
const std::vector<ResultsColumn>& CResultsTable::Columns(ResultsTableKind kind) {
    return kind == ResultsTableKind::Basic ? kBasicColumns : kExtendedColumns;
}

CResultsTable::CResultsTable(const CSimResults& results, ResultsTableKind kind, bool bMetric)
    : m_eKind(kind), m_bMetric(bMetric), m_columns(Columns(kind)) {
    const int nRows = results.Count();
    const int nColumns = ColumnCount();
    std::vector<double> sums(nColumns, 0.0);
    for (int row = 0; row < nRows; ++row) {
        std::vector<std::string> cells;
        std::vector<float> values;
        for (int col = 0; col < nColumns; ++col) {
            const ResultsColumn& column = m_columns[col];
            // Converted before it is stored and summed, so cells, values and averages share one
            // unit.
            const float f = DisplayValue(column, results.Curve(column.eResult)[row], bMetric);
            values.push_back(f);
            cells.push_back(StrFormat(Format(column), f));
            // The sum takes the unrounded value: 100.4 and 101.4 print as 100 and 101, yet their
            // average of 100.9 prints as 101.
            sums[col] += f;
        }
        m_rows.push_back(std::move(cells));
        m_values.push_back(std::move(values));
    }
    // Sized before the early return, so AverageValue gives 0 for a valid column even when the run
    // has no rows.
    m_averageValues.assign(nColumns, 0.0f);
    // Avoids dividing by zero and leaves the averages text empty, which ToText tests.
    if (nRows == 0) return;
    m_averages.push_back(kAveragesLabel);
    for (int col = 1; col < nColumns; ++col) {
        m_averageValues[col] = static_cast<float>(sums[col] / nRows);
        m_averages.push_back(StrFormat(Format(m_columns[col]), m_averageValues[col]));
    }
    // The mean RPM is kept as a number only, since the label holds its text cell.
    m_averageValues[0] = static_cast<float>(sums[0] / nRows);
}

// Must follow the same unit flag as DisplayValue, or a value would print with the other system's
// decimals.
const char* CResultsTable::Format(const ResultsColumn& column) const {
    return m_bMetric ? column.pszMetricFormat : column.pszDomesticFormat;
}

const char* CResultsTable::Heading(int nColumn, int nLine) const {
    const ResultsColumn& column = m_columns[nColumn];
    return (m_bMetric ? column.metricHeading : column.domesticHeading)[nLine];
}

// Blank headings still take their field, so columns stay aligned: the third basic heading line
// starts with a tab before "(HP)".
std::string CResultsTable::ToText() const {
    std::string text;
    for (int line = 0; line < 3; ++line) {
        for (int col = 0; col < ColumnCount(); ++col) {
            if (col > 0) text += '\t';
            text += Heading(col, line);
        }
        text += '\n';
    }
    for (const std::vector<std::string>& row : m_rows) {
        for (std::size_t col = 0; col < row.size(); ++col) {
            if (col > 0) text += '\t';
            text += row[col];
        }
        text += '\n';
    }
    for (std::size_t col = 0; col < m_averages.size(); ++col) {
        if (col > 0) text += '\t';
        text += m_averages[col];
    }
    if (!m_averages.empty()) text += '\n';
    return text;
}

}  // namespace kst
