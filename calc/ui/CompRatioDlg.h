#pragma once
// "Compression Ratio Calculator": the compression ratio from the chamber,
// gasket and deck volumes, by the piston's known dome, relief and deck
// figures (method 2) or by a burette measurement above the lowered piston
// (method 1); the two methods are two pages of one stack. The ratio follows
// every entry; Apply writes the entries, the volumes, the combustion space
// and the ratio into the engine (see CompressionRatioCalc.h).

#include <QDialog>

#include "calc/CompressionRatioCalc.h"
#include "sim/FloatPtSpec.h"

class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace kst {

class CEditFloatPt;
class CKestDoc;
class CResultBox;

class CCompRatioDlg : public QDialog {
    Q_OBJECT
public:
    enum {
        kPicture = 2600,
        kBlockVolume = 2603,
        kCylinderVolume = 2605,
        kCombustionSpace = 2607,
        kCompressionRatio = 2609,
        kBore = 2611,
        kStroke = 2613,
        kKnownMethod = 2614,
        kChamber2 = 2616,
        kDome = 2617,
        kHelp = 2618,
        kTotal = 2619,
        kSwept = 2622,
        kRatio = 2624,
        kGasketBore2 = 2626,
        kGasketThickness2 = 2627,
        kReliefs = 2628,
        kDeckVolume2 = 2633,
        kGasketVolume2 = 2640,
        kMeasuredMethod = 2644,
        kDeckClearance = 2654,
        kChamber1 = 2659,
        kGasketBore1 = 2660,
        kGasketThickness1 = 2661,
        kDownBore = 2662,
        kMeasured = 2663,
        kDeckVolume1 = 2668,
        kGasketVolume1 = 2675,
        kApply = 1,
        kCancel = 2,
    };

    explicit CCompRatioDlg(CKestDoc& doc, QWidget* parent = nullptr);

    int Method() const { return m_nMethod; }
    const CompressionResults& Results() const { return m_results; }
    QString RatioText() const;
    void accept() override;

private:
    QWidget* BuildMethodPage(int nMethod);
    void ShowMethod();
    void Recalculate();
    CompressionEntries Entries() const;

    CKestDoc& m_doc;
    int m_nMethod;
    CFloatPtSpec m_bore, m_chamber, m_gasketBore, m_gasketThickness, m_dome, m_reliefs,
        m_deckClearance, m_downBore, m_measured;
    CompressionResults m_results;
    QStackedWidget* m_pStack = nullptr;
    QLabel* m_pPicture = nullptr;
    QRadioButton *m_pKnown = nullptr, *m_pMeasured = nullptr;
    QLabel* m_pHelp = nullptr;
    CResultBox* m_pRatio = nullptr;
    QPushButton* m_pApply = nullptr;
};

}  // namespace kst
