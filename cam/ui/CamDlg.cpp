/*
 * Runs the cam manager dialog, in which a cam is edited on working copies held by m_mgr and
 * reaches the engine document through WriteBack when OK or Apply is pressed. The handlers share
 * one path: commit typed texts where needed, change m_mgr, then let UpdateControls redraw the
 * boxes, ramp slider, diagram and property pages from it. m_bUpdating is raised during that redraw
 * so that values set by code are not taken for user input. A running cam search delays closing and
 * importing: the request waits in m_pending until SearchEnded carries it out.
 */
#include "cam/ui/CamDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "app/KestDoc.h"
#include "app/KestDocCams.h"
#include "base/ErrCode.h"
#include "base/Paths.h"
#include "cam/ui/CamCommands.h"
#include "cam/ui/CamPropSheet.h"
#include "cam/ui/CamSearchPropPage.h"
#include "cam/ui/CamSettings.h"
#include "cam/ui/CamSpecsPropPage.h"
#include "cam/ui/CamTimingChart2D.h"
#include "cam/ui/CamTimingPropPage.h"
#include "platform/FileDialogs.h"

namespace kst {

namespace {

constexpr const char* kCaption = "Dravick\u2122";

// Suggestions for an editable box, not a closed set: other text is accepted up to the box's limit
// of 100 characters, and it is the text that gets stored, never the list position.
const char* const kEngines[] = {
    "Acura",    "Alfa Romeo", "AMC",        "Aston Martin", "Aston Healey", "Audi",
    "Bently",   "BMW",        "Bugatti",    "Buick",        "Cadillac",     "Chevy",
    "Chrysler", "Citroen",    "Daewoo",     "Daihatsu",     "Datsun",       "Ferrari",
    "Fiat",     "Ford",       "Ford Focus", "GMC",          "Honda",        "Hyundai",
    "Infinity", "Isuzu",      "Jaguar",     "Kia",          "Lamborghini",  "Lexus",
    "Lotus",    "Mazda",      "Maserati",   "McLaren",      "Merkur",       "Mercedes",
    "MG",       "Mitsubishi", "Morgan",     "Nissan",       "Olds",         "Peugeot",
    "Pontiac",  "Porsche",    "Renault",    "Rolls-Royce",  "Saab",         "Subaru",
    "Suzuki",   "Toyota",     "Volkswagen", "Volvo",
};
const char* const kUsages[] = {
    "Autocross",
    "Bracket Racing",
    "Bracket Racing & Marine Use",
    "Bracket Racing & Super Street",
    "Drag Racing",
    "Drag Racing & Marine Use",
    "Drag Racing & Oval Track",
    "Drag Racing & Pro Street",
    "Fuel Dragster & Funny Car",
    "Hobby Class Racing",
    "Hot Street & Drag Racing",
    "Mud Runners & Pullers",
    "Off Road & Bracket Racing",
    "Pro Stock",
    "Pro Stock & Supercharged",
    "Street & Marine Use",
    "Street High Performance",
    "Street, Towing & RV",
    "Super Gas",
    "Supercharged Fuel",
    "Supercharged Gas",
};
// Listed from the top of the slider down, so the order must match the slider's inverted direction.
// The last entry has a second job: ShowRampRate replaces its text with "Undefined" when there is
// no rate to show.
const char* const kRampLabels[6] = {"6  -  Maximum", "5  -  High",        "4  -  Medium",
                                    "3  -  Mild",    "2  -  Typical OEM", "1  -  Low"};

QString FromStd(const std::string& s) { return QString::fromStdString(s); }

// The error_code overload keeps a failed creation from throwing; the path is returned either way,
// and the file dialog is then given a folder that may not exist.
std::filesystem::path UserCamshaftFolder() {
    std::filesystem::path folder = UserDataDir() / "Cam Files" / "CamFiles (.KCM)";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return folder;
}

// Commits a plain-text box when it loses the focus.
class CFocusOutFilter : public QObject {
public:
    // The parent owns the filter. BuildControls passes the watched text box itself, so filter and
    // box go together and the callback cannot be reached through a deleted box.
    CFocusOutFilter(QObject* parent, std::function<void()> onFocusOut)
        : QObject(parent), m_fn(std::move(onFocusOut)) {}
    // The callback runs before the box handles the event. The base class result is passed on, so
    // the event is not swallowed and the box still does its own focus-out work.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusOut) m_fn();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_fn;
};

}  // namespace

// The lambda is called on the spot and gives the manager the document's cam file name, or an empty
// string when none is set. BuildControls must come before UpdateControls, which uses the widgets
// and pages without creating them.
CCamDlg::CCamDlg(CKestDoc& doc, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_mgr(doc.camshaft, doc.nCamSelector, doc.nMetric, [&doc] {
          std::string name;
          if (doc.camFile.IsValid()) doc.camFile.GetString(name);
          return name;
      }()) {
    m_caption = kCaption;
    BuildControls();
    UpdateControls(nullptr);
}

// Left to Qt, the sheet would be deleted with the other child widgets in the base class
// destructor, which runs after the members, m_mgr among them, are already gone.
CCamDlg::~CCamDlg() {
    // The pages' edits are bound to the working copies: they go first.
    delete m_pSheet;
    m_pSheet = nullptr;
}

// Signals are connected at the end, so the start values set here reach no handler. Check boxes,
// radio buttons and combo boxes use clicked and activated, which fire on user action and not when
// UpdateControls sets a state; the slider has to use valueChanged, which fires for both, and so
// needs the m_bUpdating guard.
void CCamDlg::BuildControls() {
    m_pVvt = new QCheckBox("Variable Valve Timing", this);
    m_pLowLobe = new QRadioButton("Low Speed Lobe", this);
    m_pHighLobe = new QRadioButton("High Speed Lobe", this);
    m_pActivation = new QComboBox(this);
    // Twelve entries, 2500 to 8000 in steps of 500. Each carries its number as item data, which
    // the handler and UpdateControls use in place of the text.
    for (int rpm = 2500; rpm <= 8000; rpm += 500) m_pActivation->addItem(QString::number(rpm), rpm);
    m_pFileName = new QLineEdit(this);
    m_pFileName->setReadOnly(true);
    m_pCamName = new QLineEdit(this);
    m_pCamName->setMaxLength(72);
    m_pEngine = new QComboBox(this);
    m_pEngine->setEditable(true);
    for (const char* e : kEngines) m_pEngine->addItem(e);
    m_pEngine->lineEdit()->setMaxLength(100);
    m_pUsage = new QComboBox(this);
    m_pUsage->setEditable(true);
    for (const char* u : kUsages) m_pUsage->addItem(u);
    m_pUsage->lineEdit()->setMaxLength(100);
    m_pLifter = new QComboBox(this);
    // The list order differs from the type numbers: the second entry is type 4. Always go through
    // itemData and findData, since an index is not a lifter type.
    for (int type : {1, 4, 2, 3, 5}) m_pLifter->addItem(CCam::LifterTypeName(type), type);
    m_pManufacturer = new QLineEdit(this);
    m_pManufacturer->setMaxLength(100);
    m_pEmail = new QLineEdit(this);
    m_pEmail->setMaxLength(100);
    m_pRecommended = new QPlainTextEdit(this);
    m_pApplication = new QPlainTextEdit(this);
    for (QPlainTextEdit* t : {m_pRecommended, m_pApplication}) {
        t->setMaximumHeight(54);
        // A plain-text box has no editingFinished signal like that of the line edits, so leaving
        // the box is caught through its events.
        t->installEventFilter(new CFocusOutFilter(t, [this] { CommitTexts(); }));
    }
    m_pVvt->setObjectName("vvt");
    m_pLowLobe->setObjectName("lowLobe");
    m_pHighLobe->setObjectName("highLobe");
    m_pActivation->setObjectName("activationRpm");
    m_pCamName->setObjectName("camName");

    // Ramp rate: automatic or manual, a slider with 6.0 at the top.
    m_pAutoRamp = new QRadioButton("Auto Calculate", this);
    m_pManualRamp = new QRadioButton("Manual", this);
    m_pAutoRamp->setObjectName("autoRamp");
    m_pManualRamp->setObjectName("manualRamp");
    m_pSlider = new QSlider(Qt::Vertical, this);
    m_pSlider->setObjectName("rampSlider");
    m_pSlider->setRange(CCamManager::kSliderMin, CCamManager::kSliderMax);
    m_pSlider->setSingleStep(1);
    m_pSlider->setPageStep(10);
    m_pSlider->setTickInterval(10);
    m_pSlider->setTickPosition(QSlider::TicksRight);
    // A vertical slider normally has its maximum at the top. Inverted, kSliderMin sits there
    // beside the "6  -  Maximum" label, and positions grow towards the low rates. The controls are
    // inverted as well, so that Page Up and the wheel still move the handle upwards.
    m_pSlider->setInvertedAppearance(true);
    m_pSlider->setInvertedControls(true);
    m_pSlider->setValue(CCamManager::kSliderMin);
    m_pRampValue = new QLabel(this);
    m_pRampValue->setObjectName("rampValue");
    auto* labels = new QVBoxLayout;
    for (int i = 0; i < 6; ++i) {
        m_rampLabels[static_cast<std::size_t>(i)] = new QLabel(kRampLabels[i], this);
        labels->addWidget(m_rampLabels[static_cast<std::size_t>(i)]);
        // Stretch goes between the labels but not after the last one, which keeps the first and
        // last level with the two ends of the slider.
        if (i < 5) labels->addStretch();
    }
    auto* ramp = new QGroupBox("Lifter Acceleration Ramp Rate", this);
    auto* rampLayout = new QGridLayout(ramp);
    rampLayout->addWidget(m_pAutoRamp, 0, 0, 1, 2);
    rampLayout->addWidget(m_pManualRamp, 1, 0, 1, 2);
    rampLayout->addWidget(m_pSlider, 2, 0);
    rampLayout->addLayout(labels, 2, 1);
    auto* rampRow = new QHBoxLayout;
    rampRow->addWidget(new QLabel("Ramp Rate:", this));
    rampRow->addWidget(m_pRampValue);
    rampLayout->addLayout(rampRow, 3, 0, 1, 2);

    auto* form = new QFormLayout;
    form->addRow(m_pVvt);
    auto* lobes = new QHBoxLayout;
    lobes->addWidget(m_pLowLobe);
    lobes->addWidget(m_pHighLobe);
    form->addRow(lobes);
    form->addRow("Activation RPM:", m_pActivation);
    form->addRow("File name:", m_pFileName);
    form->addRow("Cam Name:", m_pCamName);
    form->addRow("Engine:", m_pEngine);
    form->addRow("Useage:", m_pUsage);
    form->addRow("Lifter:", m_pLifter);
    form->addRow("Manuf.:", m_pManufacturer);
    form->addRow("Email/Web:", m_pEmail);
    form->addRow("Recommended Engine Type:", m_pRecommended);
    form->addRow("Cam Application:", m_pApplication);

    auto* sheet = new CCamPropSheet(*this, this);
    m_pSheet = sheet;
    m_pSpecs = sheet->SpecsPage();
    m_pTiming = sheet->TimingPage();
    m_pSearch = sheet->SearchPage();

    m_pOpen = new QPushButton("&Open", this);
    m_pSave = new QPushButton("&Save", this);
    m_pImport = new QPushButton("Import", this);
    m_pClear = new QPushButton("Clear", this);
    m_pOk = new QPushButton("OK", this);
    m_pApply = new QPushButton("Apply", this);
    m_pCancel = new QPushButton("Cancel", this);
    // Buttons in a dialog are auto-default unless told otherwise, and Enter would then press
    // whichever has the focus. With that off, Enter goes to OK.
    for (QPushButton* b : {m_pOpen, m_pSave, m_pImport, m_pClear, m_pOk, m_pApply, m_pCancel})
        b->setAutoDefault(false);
    m_pOk->setDefault(true);
    auto* fileButtons = new QHBoxLayout;
    for (QPushButton* b : {m_pOpen, m_pSave, m_pImport, m_pClear}) fileButtons->addWidget(b);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {m_pOk, m_pCancel, m_pApply}) buttons->addWidget(b);

    auto* left = new QVBoxLayout;
    left->addLayout(form);
    left->addLayout(fileButtons);
    auto* right = new QHBoxLayout;
    right->addWidget(m_pSheet, 1);
    right->addWidget(ramp);
    m_pDiagram = new QGroupBox("Timing Diagram (Seat-To-Seat Timing Specs)", this);
    auto* diagram = new QVBoxLayout(m_pDiagram);
    m_pChart = new CCamTimingChart2D(m_pDiagram);
    m_pChart->CreateTimingChart(QRect(0, 0, 640, 260), m_pDiagram);
    // Tall enough for the lift numbers, the crank numbers and the three rows
    // of dimensions under them.
    m_pChart->setMinimumHeight(300);
    diagram->addWidget(m_pChart);
    auto* rightColumn = new QVBoxLayout;
    rightColumn->addLayout(right, 1);
    rightColumn->addWidget(m_pDiagram, 1);
    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addLayout(rightColumn, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);

    // The texts are committed before the manager changes, while the boxes still show the cam they
    // were typed for; UpdateControls then refills them from the cam that is current afterwards.
    // The two lobe buttons below keep the same order for the same reason.
    connect(m_pVvt, &QCheckBox::clicked, this, [this](bool bOn) {
        CommitTexts();
        m_mgr.SetVariableValveTiming(bOn);
        UpdateControls(nullptr);
    });
    connect(m_pLowLobe, &QRadioButton::clicked, this, [this] {
        CommitTexts();
        m_mgr.SelectLobe(CCamManager::kLowLobe);
        UpdateControls(nullptr);
    });
    connect(m_pHighLobe, &QRadioButton::clicked, this, [this] {
        CommitTexts();
        if (m_mgr.VariableValveTiming()) m_mgr.SelectLobe(CCamManager::kHighLobe);
        UpdateControls(nullptr);
    });
    connect(m_pActivation, &QComboBox::activated, this, [this](int nIndex) {
        m_mgr.SetActivationRpm(static_cast<float>(m_pActivation->itemData(nIndex).toInt()));
        UpdateControls(nullptr);
    });
    connect(m_pLifter, &QComboBox::activated, this, [this](int nIndex) {
        m_mgr.SetLifterType(m_pLifter->itemData(nIndex).toInt());
        UpdateControls(nullptr);
    });
    // editingFinished comes on Enter or on loss of focus, so the manager is not written on every
    // keystroke. The handlers that must not miss a pending edit call CommitTexts themselves.
    for (QLineEdit* e :
         {m_pCamName, m_pManufacturer, m_pEmail, m_pEngine->lineEdit(), m_pUsage->lineEdit()}) {
        connect(e, &QLineEdit::editingFinished, this, [this] { CommitTexts(); });
    }
    connect(m_pAutoRamp, &QRadioButton::clicked, this, [this] { OnAutomaticRamp(); });
    connect(m_pManualRamp, &QRadioButton::clicked, this, [this] { OnManualRamp(); });
    connect(m_pSlider, &QSlider::valueChanged, this, [this](int n) { OnSlider(n); });
    connect(m_pOpen, &QPushButton::clicked, this, [this] { OnOpen(); });
    connect(m_pSave, &QPushButton::clicked, this, [this] { OnSave(); });
    connect(m_pImport, &QPushButton::clicked, this, [this] { OnImport(); });
    connect(m_pClear, &QPushButton::clicked, this, [this] { OnClear(); });
    connect(m_pOk, &QPushButton::clicked, this, &CCamDlg::accept);
    connect(m_pCancel, &QPushButton::clicked, this, &CCamDlg::reject);
    connect(m_pApply, &QPushButton::clicked, this, [this] { OnApply(); });
}

// Writes all the text boxes at once, whichever was edited. It must do nothing during a refresh:
// disabling or refilling controls can move the focus, and a commit at that moment would write
// texts of the previous cam into the one being shown. Only the cam name is trimmed.
void CCamDlg::CommitTexts() {
    if (m_bUpdating) return;
    m_mgr.SetCamName(m_pCamName->text().trimmed().toStdString());
    m_mgr.SetDescription(CCam::kEngine, m_pEngine->currentText().toStdString());
    m_mgr.SetDescription(CCam::kUsage, m_pUsage->currentText().toStdString());
    m_mgr.SetDescription(CCam::kManufacturer, m_pManufacturer->text().toStdString());
    m_mgr.SetDescription(CCam::kEmailWeb, m_pEmail->text().toStdString());
    m_mgr.SetDescription(CCam::kRecommendedEngineType, m_pRecommended->toPlainText().toStdString());
    m_mgr.SetDescription(CCam::kCamApplication, m_pApplication->toPlainText().toStdString());
}

// Redraws the whole dialog from m_mgr. A page passed as except is not refreshed, which leaves its
// controls alone while the rest follows; nullptr refreshes all three. m_bUpdating is set to false
// at the end whatever it was before, so this must not be called from within another refresh. Texts
// not yet committed are overwritten.
void CCamDlg::UpdateControls(CCamPage* except) {
    m_bUpdating = true;
    const bool bVvt = m_mgr.VariableValveTiming();
    const bool bHigh = m_mgr.SelectedLobe() == CCamManager::kHighLobe;
    setWindowTitle(m_caption + (bVvt ? (bHigh ? " - High Speed Lobe" : " - Low Speed Lobe") : ""));
    m_pVvt->setChecked(bVvt);
    m_pLowLobe->setEnabled(bVvt);
    m_pHighLobe->setEnabled(bVvt);
    m_pLowLobe->setChecked(!bHigh);
    m_pHighLobe->setChecked(bHigh);
    // An RPM between the list's steps shows no item and keeps its value.
    int nRpmItem = -1;
    if (m_mgr.activationRpm.IsValid())
        nRpmItem = m_pActivation->findData(static_cast<int>(m_mgr.activationRpm.GetValue()));
    // The lookup uses the RPM cut to a whole number, so the item found has to be compared with the
    // real value. 3250 finds nothing and gives -1; 3000.5 is cut to 3000 and finds that item, but
    // 3000 differs from 3000.5, so the box is left blank instead of showing a wrong RPM.
    if (nRpmItem >= 0 &&
        m_pActivation->itemData(nRpmItem).toInt() != m_mgr.activationRpm.GetValue())
        nRpmItem = -1;
    m_pActivation->setCurrentIndex(nRpmItem);
    m_pActivation->setEnabled(bVvt);
    m_pFileName->setText(FromStd(m_mgr.fileName));
    const CCam& cam = m_mgr.CurrentCam();
    m_pCamName->setText(cam.camshaftType.IsValid() ? FromStd(cam.camshaftType.GetText())
                                                   : QString());
    m_pEngine->setEditText(FromStd(cam.descriptions[CCam::kEngine]));
    m_pUsage->setEditText(FromStd(cam.descriptions[CCam::kUsage]));
    // A type that is not set, or one missing from the list, gives index -1 and an empty box.
    m_pLifter->setCurrentIndex(
        cam.lifterType.IsValid() ? m_pLifter->findData(cam.lifterType.GetValue()) : -1);
    m_pManufacturer->setText(FromStd(cam.descriptions[CCam::kManufacturer]));
    m_pEmail->setText(FromStd(cam.descriptions[CCam::kEmailWeb]));
    m_pRecommended->setPlainText(FromStd(cam.descriptions[CCam::kRecommendedEngineType]));
    m_pApplication->setPlainText(FromStd(cam.descriptions[CCam::kCamApplication]));
    const bool bAuto = m_mgr.AutoRampRate();
    m_pAutoRamp->setChecked(bAuto);
    m_pManualRamp->setChecked(!bAuto);
    if (bAuto) {
        // An edit that makes the two timing sets too similar ends automatic
        // mode; the warning opens once this refresh is over.
        std::uint16_t nWarning = 0;
        // Must come before ShowRampRate and UpdateTimingDiagram, which read the rate from the
        // current cam and would otherwise show the one from before the edit.
        m_mgr.ComputeDialogRampRate(nWarning);
        if (nWarning != 0)
            QTimer::singleShot(
                0, this, [nWarning] { ShowWarningMessage(WarningMsg::FromNumber(nWarning)); });
    }
    ShowRampRate();
    UpdateTimingDiagram();
    if (except != static_cast<CCamPage*>(m_pSpecs)) m_pSpecs->RefreshPage();
    if (except != static_cast<CCamPage*>(m_pTiming)) m_pTiming->RefreshPage();
    if (m_pSearch && except != static_cast<CCamPage*>(m_pSearch)) m_pSearch->RefreshPage();
    m_bUpdating = false;
}

// A rate counts as shown only from 1.0 to 6.0. For an unset rate, or one of 7.0, bValue is false:
// the value reads "***", the five upper labels are hidden, the lowest says "Undefined" and the
// slider rests at the position for 1.0. The cam's own value is not touched.
void CCamDlg::ShowRampRate() {
    const CFloatPtSpec& rate = m_mgr.CurrentCam().rampRate;
    const bool bValue = rate.IsValid() && rate.GetValue() >= 1.0f && rate.GetValue() <= 6.0f;
    for (int i = 0; i < 5; ++i) m_rampLabels[static_cast<std::size_t>(i)]->setVisible(bValue);
    m_rampLabels[5]->setText(bValue ? kRampLabels[5] : "Undefined");
    std::string text = "***";
    if (bValue) rate.GetString(text);
    m_pRampValue->setText(FromStd(text));
    const int nPosition =
        bValue ? CCamManager::SliderFromRate(rate.GetValue()) : CCamManager::SliderFromRate(1.0f);
    // Moving the slider emits valueChanged, and without the guard OnSlider would hand the resting
    // position to the manager as if the user had chosen it. The old flag is restored, not cleared,
    // because this runs both inside UpdateControls, where it must stay true, and from OnSlider,
    // where it is false.
    const bool bWasUpdating = m_bUpdating;
    m_bUpdating = true;
    if (m_pSlider->value() != nPosition) m_pSlider->setValue(nPosition);
    m_bUpdating = bWasUpdating;
    m_pSlider->setEnabled(!m_mgr.AutoRampRate());
}

// Any method other than kSeatToSeat is titled as 0.050-inch timing. The lobe is named only with
// variable valve timing, as in the window title.
void CCamDlg::UpdateTimingDiagram() {
    QString title = m_mgr.TimingMethod() == kSeatToSeat
                        ? "Timing Diagram (Seat-To-Seat Timing Specs)"
                        : "Timing Diagram (0.050-inch Timing Specs)";
    if (m_mgr.VariableValveTiming())
        title += m_mgr.SelectedLobe() == CCamManager::kHighLobe ? " - High Speed Lobe"
                                                                : " - Low Speed Lobe";
    m_pDiagram->setTitle(title);
    m_pChart->UpdateFromCam(&m_mgr.CurrentCam());
}

// Refreshes just the rate and the diagram. A full UpdateControls on each step of a drag would also
// rebuild the pages and refill the text boxes.
void CCamDlg::OnSlider(int nPosition) {
    if (m_bUpdating) return;
    m_mgr.SetRampFromSlider(nPosition);
    ShowRampRate();
    UpdateTimingDiagram();
}

void CCamDlg::OnAutomaticRamp() {
    std::uint16_t nWarning = 0;
    if (!m_mgr.SetAutomaticRamp(nWarning)) {
        // Asked once this click is handled: OK keeps an undefined automatic
        // rate, Cancel goes back to the manual rate.
        QTimer::singleShot(0, this, [this] {
            if (ShowImportantMessage(107, true) != IDOK) {
                OnManualRamp();
                m_pManualRamp->setFocus();
            }
        });
    } else if (nWarning != 0) {
        // Too similar timing sets: said before the radio goes back to manual.
        ShowWarningMessage(WarningMsg::FromNumber(nWarning));
    }
    // When no automatic rate was found, this refresh runs before the queued question, which then
    // opens over an up-to-date dialog. Cancel there leads to OnManualRamp and a second refresh.
    UpdateControls(nullptr);
}

void CCamDlg::OnManualRamp() {
    m_mgr.SetManualRamp();
    UpdateControls(nullptr);
}

// The message appears only when the manager reports a change of method. The refresh follows in
// either case, so the controls show the method the manager really holds.
void CCamDlg::OnTimingMethodButton(int nMethod) {
    if (m_mgr.SetTimingMethod(nMethod)) {
        if (nMethod == kSeatToSeat) {
            ShowImportantMessage(101);
        } else {
            ShowImportantMessage(102);
        }
    }
    UpdateControls(nullptr);
}

// The Import button is not in this list, because OnImport can stop a running search by itself.
void CCamDlg::SetControlsEnabled(bool bEnable) {
    for (QWidget* w : std::initializer_list<QWidget*>{
             m_pVvt,         m_pLowLobe, m_pHighLobe, m_pActivation,   m_pFileName, m_pCamName,
             m_pEngine,      m_pUsage,   m_pLifter,   m_pManufacturer, m_pEmail,    m_pRecommended,
             m_pApplication, m_pSlider,  m_pAutoRamp, m_pManualRamp,   m_pClear,    m_pOpen,
             m_pSave,        m_pOk,      m_pApply,    m_pCancel})
        w->setEnabled(bEnable);
    m_pSpecs->EnableControls(bEnable);
    m_pTiming->EnableControls(bEnable);
    m_pSearch->EnableControls(bEnable);
    // The loop enables everything alike, including the lobe buttons and activation RPM, which need
    // variable valve timing, and the slider, which needs a manual rate. UpdateControls puts those
    // back to their proper state.
    if (bEnable) UpdateControls(nullptr);
}

void CCamDlg::OnOpen() {
    // Committed first because the refresh after opening refills the boxes from the manager, even
    // when the file was refused, and would drop text still waiting in them.
    CommitTexts();
    FileDialogRequest request;
    request.bOpen = true;
    request.title = "Open Cam File";
    request.directory = FromStd(UserCamshaftFolder().string());
    request.filters = {{"Cam Data Files (*.kcm;*.vcm;*.cam)", {"*.kcm", "*.vcm", "*.cam"}},
                       {"All Files (*.*)", {"*"}}};
    request.defaultExtension = ".kcm";
    request.places = {{request.directory, "My Cam Files"},
                      {FromStd((DataRoot() / "Cam Files").string()), "Built-in Cam Files"}};
    const std::optional<QString> chosen = PromptFileName(this, request);
    if (!chosen || chosen->isEmpty()) return;
    OpenCamFile(std::filesystem::path(chosen->toStdString()));
    UpdateControls(nullptr);
}

// Does not refresh the dialog; the caller has to. A failure with message number 0 is passed over
// without a word.
void CCamDlg::OpenCamFile(const std::filesystem::path& path) {
    std::uint16_t nMessage = 0;
    if (!m_mgr.OpenFile(path, nMessage) && nMessage != 0)
        ShowErrorMessage(ErrorMsg::FromNumber(nMessage));
}

// The request is taken out of m_pending before it is queued, so it runs once. There is room for
// one: if Import is pressed and the dialog is then closed while the search still winds down,
// kClose replaces kImport and only the close happens.
void CCamDlg::SearchEnded() {
    const Pending pending = m_pending;
    m_pending = Pending::kNone;
    // Once the walk has left the stack.
    if (pending == Pending::kClose) QTimer::singleShot(0, this, [this] { reject(); });
    if (pending == Pending::kImport) QTimer::singleShot(0, this, [this] { OnImport(); });
}

// Cancel, Escape and the window's close button all arrive here. During a search the dialog must
// stay alive, as closing could destroy the page whose search is still on the stack; SearchEnded
// calls this again once it is over.
void CCamDlg::reject() {
    if (m_pSearch->IsSearching()) {
        m_pSearch->RequestStop();
        m_pending = Pending::kClose;
        return;
    }
    QDialog::reject();
}

void CCamDlg::OnSave() {
    CommitTexts();
    // An incomplete cam is not offered for saving.
    CCamshaft built;
    // The check runs on a camshaft put together from the working copies, so the document's engine
    // is neither read nor changed by saving.
    m_mgr.BuildCamshaft(built);
    std::uint16_t nCode = 0;
    if (!built.Validate(nCode)) {
        ShowErrorMessage(ErrorMsg::FromNumber(nCode));
        UpdateControls(nullptr);
        return;
    }
    FileDialogRequest request;
    request.bOpen = false;
    request.title = "Save Cam File";
    request.directory =
        FromStd((m_mgr.folder.empty() ? UserCamshaftFolder() : m_mgr.folder).string());
    request.fileName = FromStd(m_mgr.fileName);
    request.filters = {{"Cam Data Files (*.kcm)", {"*.kcm"}}, {"All Files (*.*)", {"*"}}};
    request.defaultExtension = ".kcm";
    const std::optional<QString> chosen = PromptFileName(this, request);
    if (chosen && !chosen->isEmpty()) {
        std::uint16_t nMessage = 0;
        if (!m_mgr.SaveFile(
                std::filesystem::path(NormalizeSaveName(*chosen, request).toStdString()), nMessage))
            ShowErrorMessage(ErrorMsg::FromNumber(nMessage));
    }
    UpdateControls(nullptr);
}

void CCamDlg::OnImport() {
    if (m_pSearch->IsSearching()) {
        m_pSearch->RequestStop();
        m_pending = Pending::kImport;
        return;
    }
    CommitTexts();
    // InstallCamCommands normally sets the chooser; this covers a dialog opened without it and
    // leaves one already set in place.
    if (!HasCamLobeChooser()) SetCamLobeChooser(&CCamSettings::Choose);
    // The import writes into a scratch engine; the lobe it wrote comes over
    // to the shown lobe's copies. Every failure has shown its one message.
    CKestDoc scratch;
    scratch.camshaft.variableValveTiming = m_mgr.VariableValveTiming();
    if (RunCamImport(scratch, this) != cam_import_result::kImported) return;
    // The destination number decides which cam of the scratch engine was written: 2 and above mean
    // the high-speed cam, lower numbers the low-speed one. The same number tells the manager where
    // to put it.
    const int nTarget = scratch.nCamImportDestination;
    const CCam& source =
        nTarget >= 2 ? scratch.camshaft.highSpeedCam : scratch.camshaft.lowSpeedCam;
    m_mgr.TakeImport(source, nTarget);
    UpdateControls(nullptr);
}

// The texts are not committed here, since the refresh replaces them with those of the cleared cam.
void CCamDlg::OnClear() {
    m_mgr.Clear();
    m_pSearch->ResetSearch();
    UpdateControls(nullptr);
}

// Hands the working copies to the document. Invalid values, a declined ConfirmSpecChange and a
// cancelled message each return false before the first assignment to m_doc below, so a refusal
// leaves the dialog open with its edits intact. pFocus is the button that was pressed.
bool CCamDlg::WriteBack(QPushButton* pFocus) {
    // The focus moves to the button, so a box being edited hands its value over.
    pFocus->setFocus();
    QCoreApplication::processEvents();
    CommitTexts();
    std::uint16_t nCode = 0;
    if (!m_mgr.Validate(nCode)) {
        ShowErrorMessage(ErrorMsg::FromNumber(nCode));
        return false;
    }
    if (!m_doc.ConfirmSpecChange(m_doc.camshaft.lowSpeedCam.ivoA)) return false;
    const bool bModified = m_mgr.AnyModified();
    if (!m_mgr.fileName.empty() && bModified && ShowImportantMessage(109, true) != IDOK)
        return false;

    // Lifts typed here over lifts the camshaft type gave end that link.
    bool bLiftsDiffer = false;
    // This comparison has to precede ApplyTo, after which the document would hold the new lifts
    // and no difference could be found. Copy(0) is paired with the low-speed cam and Copy(2) with
    // the high-speed one. Lifts are compared as text, so two values that print alike count as
    // equal and keep the link.
    if (m_doc.camshaft.lowSpeedCam.liftsFromCamType) {
        const CFloatPtSpec* docLifts[4] = {&m_doc.camshaft.lowSpeedCam.intakeValveLift,
                                           &m_doc.camshaft.lowSpeedCam.exhaustValveLift,
                                           &m_doc.camshaft.highSpeedCam.intakeValveLift,
                                           &m_doc.camshaft.highSpeedCam.exhaustValveLift};
        const CFloatPtSpec* ownLifts[4] = {
            &m_mgr.Copy(0).intakeValveLift, &m_mgr.Copy(0).exhaustValveLift,
            &m_mgr.Copy(2).intakeValveLift, &m_mgr.Copy(2).exhaustValveLift};
        for (int i = 0; i < 4; ++i) {
            std::string a, b;
            docLifts[i]->GetString(a);
            ownLifts[i]->GetString(b);
            if (a != b) bLiftsDiffer = true;
        }
    }

    // The engine keeps a file name only while the cam is unmodified. With a name and an edit, the
    // message above has been accepted and the name is cleared here.
    if (!m_mgr.fileName.empty() && !bModified) {
        m_doc.camFile.SetFromString(m_mgr.fileName.c_str(), false);
    } else {
        m_doc.camFile.ClearValue();
    }
    if (m_mgr.loaded || bModified) {
        m_doc.SetModifiedFlag();
        m_bChangedDocument = true;
    }
    // Worked out before ApplyTo and set again after it, so the result holds whatever ApplyTo
    // writes to that flag.
    const bool bLiftsFromType = m_doc.camshaft.lowSpeedCam.liftsFromCamType && !bLiftsDiffer;
    m_mgr.ApplyTo(m_doc.camshaft);
    m_doc.camshaft.lowSpeedCam.liftsFromCamType = bLiftsFromType;

    // Values an imported profile depends on were changed: the profile no longer holds.
    const struct {
        CCamManager::Mark mark;
        bool* flag;
    } kMarks[] = {{CCamManager::kHighIntake, &m_doc.camshaft.highSpeedCam.intakeProfileValid},
                  {CCamManager::kHighExhaust, &m_doc.camshaft.highSpeedCam.exhaustProfileValid},
                  {CCamManager::kLowIntake, &m_doc.camshaft.lowSpeedCam.intakeProfileValid},
                  {CCamManager::kLowExhaust, &m_doc.camshaft.lowSpeedCam.exhaustProfileValid}};
    bool bLost = false;
    for (const auto& m : kMarks) {
        // Only a profile that was valid and whose values were marked as changed is dropped.
        // However many of the four are lost, the message appears once, after the loop.
        if (m_mgr.IsMarked(m.mark) && *m.flag) {
            *m.flag = false;
            bLost = true;
        }
    }
    if (bLost) ShowImportantMessage(118);
    // The constructor passes this to the manager, so the next dialog starts from the lobe shown
    // now.
    m_doc.nCamSelector = m_mgr.SelectedLobe();
    return true;
}

// A refused WriteBack keeps the dialog open. Nothing is recalculated here: the kCamManager command
// does that after OK, or returns true to the document when something changed.
void CCamDlg::accept() {
    if (WriteBack(m_pOk)) QDialog::accept();
}

bool CCamDlg::OnApply() {
    if (!WriteBack(m_pApply)) return false;
    // Apply leaves the dialog open, and Cancel may follow, after which the command does nothing
    // more. The engine and its views therefore have to be brought up to date here.
    m_doc.RecalculateEngine();
    m_doc.UpdateAllViews();
    UpdateControls(nullptr);
    return true;
}

}  // namespace kst
