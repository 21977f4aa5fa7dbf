#pragma once
// "Cam Math Calculator": the valve events of one lobe from the figures cams
// are advertised with. The arithmetic and the marks are CCamMath's; Apply
// writes the lobe back after the document's change confirmation.

#include <QDialog>
#include <array>

#include "cam/CamMath.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace kst {

class CEditFloatPt;
class CKestDoc;

class CCamMathDlg : public QDialog {
    Q_OBJECT
public:
    enum {
        kLowLobe = 2731,
        kHighLobe = 2732,
        kLobeCenter = 1516,
        kIntakeCenterline = 1523,
        kIntakeDuration = 1517,
        kExhaustDuration = 1520,
        kIntakeLift = 1521,
        kExhaustLift = 1522,
        kIntakeLiftUnit = 1469,
        kExhaustLiftUnit = 1481,
        kIvo = 1510,
        kIvc = 1514,
        kEvo = 1511,
        kEvc = 1515,
        kSpecsGroup = 1512,
        kPointsGroup = 1513,
        kHelp = 1530,
        kApply = 1,
        kCancel = 2,
    };
    explicit CCamMathDlg(CKestDoc& doc, QWidget* parent = nullptr);
    ~CCamMathDlg() override;

    const CCamMath& Math() const { return m_math; }

public slots:
    void accept() override;
    void reject() override;

private:
    void RefreshLobe();
    void OnLobe(int nLobe);

    CKestDoc& m_doc;
    CCamMath m_math;
    std::array<CEditFloatPt*, 6> m_edits{};  // by CCamMath::Field
    std::array<QLabel*, 4> m_results{};      // IVO, IVC, EVO, EVC
    QRadioButton* m_pLow = nullptr;
    QRadioButton* m_pHigh = nullptr;
    QGroupBox* m_pSpecs = nullptr;
    QGroupBox* m_pPoints = nullptr;
    QLabel* m_pHelp = nullptr;
    QLabel* m_pIntakeUnit = nullptr;
    QLabel* m_pExhaustUnit = nullptr;
    QPushButton* m_pApply = nullptr;
    struct Before {
        bool bHad = false;
        float fValue = 0.0f;
    };
    std::array<Before, 6> m_before{};
};

}  // namespace kst
