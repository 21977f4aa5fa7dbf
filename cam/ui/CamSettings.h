#pragma once
// "Cam Profile Data Import": the lobes read from another cam program's file;
// the user picks one, sees it drawn end-on, chooses the cam and side it goes
// to and how it is installed (centreline or events, base circle, lash,
// rocker ratio, the duration lift point). The arithmetic is CImportTiming's;
// this window shows its records and passes the user's changes on. Enter
// moves to the next control until the focus is on OK.

#include <QDialog>
#include <array>
#include <vector>

#include "cam/ImportTiming.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace kst {

class CEditFloatPt;
class CKestDoc;

class CCamSettings : public QDialog {
    Q_OBJECT
public:
    enum {
        kLobeList = 2723,
        kDescription = 2725,
        kCenterline = 2825,
        kValveOpen = 2826,
        kValveClose = 2827,
        kIntakeLow = 2828,
        kExhaustLow = 2829,
        kIntakeHigh = 2830,
        kExhaustHigh = 2831,
        kDrawingFrame = 2866,
        kBaseCircle = 2867,
        kLiftPoint = 2868,
        kLash = 2869,
        kRockerRatio = 2870,
        kHelpLine = 2871,
        kLiftPointUnit = 2872,
        kLashUnit = 2873,
        kBaseCircleUnit = 2874,
        kConvert = 2875,
        kMaxLobeLift = 2881,
        kMaxValveLift = 2882,
        kDuration = 2883,
        kOk = 1,
        kCancel = 2,
    };

    // The lobes (not owned) of one import; OK leaves nChosen and the chosen
    // lobe's placement set. The document's camshaft says whether the
    // high-speed destinations exist.
    CCamSettings(std::vector<CamLobe>& lobes, int& nChosen, const CKestDoc& doc,
                 QWidget* parent = nullptr);
    ~CCamSettings() override;

    // The lobe chooser of the document's cam import: runs the dialog modally.
    static bool Choose(CKestDoc& doc, std::vector<CamLobe>& lobes, int& nChosen);

    const CImportTiming& Timing() const { return m_timing; }

public slots:
    void accept() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    class CLobePicture;

    void Refresh();
    void OnFieldCommitted(CImportTiming::Field field);
    void OnDestination(int nDestination);
    void OnLobeSelected(int nRow);
    void ShowMessage(std::uint16_t nMessage);

    CImportTiming m_timing;
    int& m_nChosen;
    QListWidget* m_pList = nullptr;
    QPlainTextEdit* m_pDescription = nullptr;
    CLobePicture* m_pPicture = nullptr;
    std::array<CEditFloatPt*, 7> m_edits{};  // by CImportTiming::Field
    std::array<QRadioButton*, 4> m_radios{};
    QCheckBox* m_pConvert = nullptr;
    QLabel* m_pHelp = nullptr;
    QLabel* m_pDuration = nullptr;
    QLabel* m_pMaxLobeLift = nullptr;
    QLabel* m_pMaxValveLift = nullptr;
    QPushButton* m_pOk = nullptr;
};

}  // namespace kst
