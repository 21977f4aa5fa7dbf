#pragma once
// The engine form: the main editing surface of an engine document. One tall
// scrolling form shows every component in nine framed groups (Simulation,
// Short Block, Cylinder Heads, Compression, Induction, Fuel, Exhaust,
// Camshaft, Notes); each value is a field bound to its record, with the
// record's pop-up menu of catalog parts where it has one. A typed value is
// checked by its record; a pick goes through the document's selection
// command. After every change the document applies its rules between
// records, recalculates its derived values (and runs when Auto Run is on)
// and tells its views once; the form only shows the document's answer. The
// induction group's three compressor indicators show where the last run's
// compressor worked.
//
// The form is a pane of the engine document's workbook (CEngineWorkbookView),
// which passes it the document's updates. It prints the engine sheet, the
// flow data and the results tables (see EngineFormViewPrint.cpp).
//
// Source files: EngineFormView.cpp (building, updates, commands),
// EngineFormViewFields.cpp (the groups and the field table),
// EngineFormViewPrint.cpp (printing).

#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/Printing.h"

class QAbstractButton;
class QCheckBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QVBoxLayout;

namespace kst {

class CCam;
class CCompressorLamp;
class CFormGroup;
class CFloatPtSpec;
class CFormGroupField;
class CKestDoc;
class CKestDocument;

// Ids of the form's groups and of its buttons, radios and check boxes.
namespace FormId {
inline constexpr int kSimulationGroup = 2710;
inline constexpr int kShortBlockGroup = 1003;
inline constexpr int kCylinderHeadsGroup = 1006;
inline constexpr int kCompressionGroup = 1008;
inline constexpr int kInductionGroup = 1010;
inline constexpr int kFuelGroup = 1115;
inline constexpr int kExhaustGroup = 1058;
inline constexpr int kCamshaftGroup = 1120;
inline constexpr int kNotesGroup = 1013;

inline constexpr int kWaveActionModel = 2545;
inline constexpr int kFillingEmptyingModel = 2546;
inline constexpr int kHybridModel = 2547;
inline constexpr int kRodLengthMode = 2544;
inline constexpr int kRodRatioMode = 2543;
inline constexpr int kCommonPlenum = 2832;
inline constexpr int kIndividualRunners = 2834;
inline constexpr int kVvtEnable = 2784;
inline constexpr int kLowSpeedLobe = 2782;
inline constexpr int kHighSpeedLobe = 2783;
inline constexpr int kAutoRun = 2900;  // the form's "Auto Run" check box
inline constexpr int kCamManagerButton = 2124;
inline constexpr int kPortFlowButton = 2126;
inline constexpr int kCompressionButton = 2128;
inline constexpr int kFlowCalcButton = 2778;
inline constexpr int kAirFuelTableButton = 2785;  // opens the per-RPM air/fuel table
inline constexpr int kNotes = 1664;
// The compressor indicators of the induction group.
inline constexpr int kSurgeIndicator = 2561;
inline constexpr int kChokeIndicator = 2562;
inline constexpr int kOverspeedIndicator = 2563;
}  // namespace FormId

class CEngineFormView : public QWidget {
    Q_OBJECT
public:
    explicit CEngineFormView(CKestDocument& document, QWidget* parent = nullptr);
    ~CEngineFormView() override;

    CKestDoc& Doc() const { return m_doc; }
    CKestDocument& Document() const { return m_document; }

    // The window is shown: the form is filled and the short block takes the focus.
    void OnInitialUpdate();
    // The document changed (a DocHint).
    void OnUpdate(long lHint);
    IPrintable* GetPrintable();

    // The form's parts, by id.
    CFormGroupField* Field(int nId) const;
    CFormGroup* Group(int nId) const;
    const std::vector<CFormGroup*>& Groups() const { return m_groups; }
    QAbstractButton* Button(int nId) const;
    QLabel* Note(int nId) const;
    // A compressor indicator (FormId::kSurgeIndicator ...).
    CCompressorLamp* Indicator(int nId) const;
    QPlainTextEdit* NotesEdit() const { return m_pNotes; }
    QScrollArea* ScrollArea() const { return m_pScroll; }
    QWidget* FormWidget() const { return m_pForm; }
    // The status-line prompt of the field last focused or refused.
    const QString& Prompt() const { return m_strPrompt; }

    // Refreshes every field, enabled state and label from the document.
    void UpdateForm();
    // A pop-up pick (catalog part or document command) through the document.
    void OnPopupCommand(int nCommandId);
    // A typed value was stored in field nId: the document applies its
    // rules between records and takes the change.
    void OnValueEdited(int nId);
    // How many times the form was refilled from the document (each change
    // refills it once).
    int FillCount() const { return m_nFills; }

signals:
    void PromptChanged(const QString& prompt);

private:
    friend class CEngineFormPrint;

    void BuildForm();
    void BuildGroups();
    void AddButtons();
    CFormGroupField* AddField(CFormGroup& group, int nId);
    QMenu* BuildPopup(int nCatalogGroup, const std::vector<unsigned>& commands);
    QMenu* BuildPressureDropPopup();
    // Runs a change of the document and refills the form once.
    void ChangeDocument(const std::function<void()>& change);
    void CommitChange();
    void UpdateEnabledStates();
    void UpdateLabels();
    void UpdateIndicators();
    void OnModelRadio(int nModel);
    void OnRodMode(bool bRatio);
    void OnPlenum(bool bIndividual);
    void OnVvtToggled();
    void OnLobeSelected(int nLobe);
    void RouteCommand(int nCommandId);
    CCam& DisplayedCam() const;
    void Update720Timing();

    CKestDocument& m_document;  // outlives its views
    CKestDoc& m_doc;
    QScrollArea* m_pScroll = nullptr;
    QWidget* m_pForm = nullptr;
    QVBoxLayout* m_pFormLayout = nullptr;
    std::vector<CFormGroup*> m_groups;
    std::map<int, CFormGroupField*> m_fields;
    std::map<int, QAbstractButton*> m_buttons;
    std::map<int, QLabel*> m_notes;
    std::map<int, CCompressorLamp*> m_indicators;
    QPlainTextEdit* m_pNotes = nullptr;
    QString m_strPrompt;
    bool m_bUpdating = false;
    int m_nFills = 0;
    std::unique_ptr<IPrintable> m_pPrint;
    // The 720-degree events of the high-speed lobe while it is shown (the
    // document's own are the low-speed lobe's), in the order IVO, IVC, EVO, EVC.
    std::array<std::unique_ptr<CFloatPtSpec>, 4> m_highSpeed720;
};

}  // namespace kst
