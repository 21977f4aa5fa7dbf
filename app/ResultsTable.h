#pragma once
// The per-RPM results tables of an engine document as text: the basic table
// (power, torque and engine pressures) and the extended table (indicated,
// frictional and pumping losses, airflow and piston loads). One row per RPM
// point of the last run and an averages row; headings, units and number
// formats follow the document's display units. The stored results stay in
// domestic units; metric values are converted here, for display only.
//
// The rows are those of the run that was made (the results store's count),
// not of the document's current RPM settings, so a changed RPM range does
// not show stale or empty rows before the next run.

#include <array>
#include <string>
#include <vector>

#include "sim/SimInterface.h"

namespace kst {

class CSimResults;

enum class ResultsTableKind { Basic, Extended };

struct ResultsColumn {
    std::array<const char*, 3> domesticHeading;  // up to three heading lines ("" for none)
    std::array<const char*, 3> metricHeading;
    SimResult eResult;      // the result the column shows
    float fDomesticFactor;  // shown domestic value = stored value x factor
    float fMetricFactor;    // shown metric value = stored value x factor
    const char* pszDomesticFormat;
    const char* pszMetricFormat;
};

class CResultsTable {
public:
    static constexpr const char* kScreenTitle = "Calculated Power and Engine Pressures";
    static constexpr const char* kPaperTitle = "CALCULATED POWER AND ENGINE PRESSURES";
    static constexpr const char* kAveragesLabel = "Averages:";
    // A rule is drawn across the table after every this many rows.
    static constexpr int kRowsPerRule = 4;

    static const std::vector<ResultsColumn>& Columns(ResultsTableKind kind);

    CResultsTable(const CSimResults& results, ResultsTableKind kind, bool bMetric);

    ResultsTableKind Kind() const { return m_eKind; }
    bool IsMetric() const { return m_bMetric; }
    int ColumnCount() const { return static_cast<int>(m_columns.size()); }
    int RowCount() const { return static_cast<int>(m_rows.size()); }
    bool HasRows() const { return !m_rows.empty(); }

    // Heading line 0..2 of a column in the table's units ("" when none).
    const char* Heading(int nColumn, int nLine) const;
    // Cell text and value (display units) of an RPM row.
    const std::string& Cell(int nRow, int nColumn) const { return m_rows[nRow][nColumn]; }
    float Value(int nRow, int nColumn) const { return m_values[nRow][nColumn]; }
    // The averages row: "Averages:" in the first column, then the mean of
    // every other column over all rows; empty when there are no rows.
    const std::vector<std::string>& Averages() const { return m_averages; }
    float AverageValue(int nColumn) const { return m_averageValues[nColumn]; }

    // The whole table as tab-separated lines (headings, rows, averages), for
    // the clipboard and for tests.
    std::string ToText() const;

private:
    const char* Format(const ResultsColumn& column) const;

    ResultsTableKind m_eKind;
    bool m_bMetric;
    const std::vector<ResultsColumn>& m_columns;
    std::vector<std::vector<std::string>> m_rows;
    std::vector<std::vector<float>> m_values;
    std::vector<std::string> m_averages;
    std::vector<float> m_averageValues;
};

}  // namespace kst
