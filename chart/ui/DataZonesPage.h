#pragma once
// The data zones page of the chart property sheet: the zone type (among
// those that suit the view's kind), up to six zones with their colour,
// limits and labels, and whether the zones are drawn.

#include <array>

#include "chart/DataZoneSet.h"
#include "platform/PropertyPage.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace kst {

class CChart2dPropSheet;

class CDataZonesPage : public CPropertyPage {
    Q_OBJECT
public:
    explicit CDataZonesPage(CChart2dPropSheet& sheet);

    bool OkAllowed() const { return m_bOkAllowed; }
    // 100 or 101 from the zone set's check.
    int Validate() const { return m_zones.Validate(); }
    void OnOK();
    void ResetAll();

    const DataZoneSet& Zones() const { return m_zones; }
    void SetEnabled(bool bOn);
    // Picks a zone type (its presets fill the zones).
    void ChooseZoneType(int nRow);
    void SetZoneCount(int n);
    void SetZoneColor(int nZone, std::uint32_t nColor);
    // Takes the text of a limit field; false when it is no number.
    bool SetLimit(int nZone, bool bUpper, const QString& text);

private:
    struct ZoneRow {
        QPushButton* pColor = nullptr;
        QCheckBox* pShown = nullptr;
        QLineEdit* pLower = nullptr;
        QLineEdit* pUpper = nullptr;
        QCheckBox* pLowerLabel = nullptr;
        QCheckBox* pUpperLabel = nullptr;
    };
    void Redisplay();

    CChart2dPropSheet& m_sheet;
    DataZoneSet m_zones;
    bool m_bOkAllowed = true;
    QCheckBox* m_pEnabled;
    QComboBox* m_pType;
    QSpinBox* m_pCount;
    std::array<ZoneRow, kMaxZones> m_aRows{};
    bool m_bShowing = false;
};

}  // namespace kst
