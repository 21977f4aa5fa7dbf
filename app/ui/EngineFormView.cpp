#include "app/ui/EngineFormView.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

#include "app/KestDoc.h"
#include "app/ui/Commands.h"
#include "app/ui/CompressorLamp.h"
#include "app/ui/EngineFormViewFields.h"
#include "app/ui/EngineFormViewPrint.h"
#include "app/ui/FormGroup.h"
#include "app/ui/FormGroupField.h"
#include "app/ui/KestDocument.h"
#include "base/ErrCode.h"
#include "catalog/PartCat.h"
#include "catalog/PartCatMenu.h"
#include "controls/ui/ColorSchemeStyle.h"
#include "sim/FloatPtSpec.h"

namespace kst {

namespace {

QMenu* MenuFromTree(const PartCatMenuItem& node, QWidget* parent) {
    auto* menu = new QMenu(parent);
    for (const PartCatMenuItem& child : node.m_children) {
        if (child.IsSubmenu()) {
            QMenu* sub = MenuFromTree(child, menu);
            sub->setTitle(QString::fromStdString(child.m_strText));
            menu->addMenu(sub);
        } else {
            QString text = QString::fromStdString(child.m_strText);
            text.replace('&', QStringLiteral("&&"));
            QAction* action = menu->addAction(text);
            action->setData(static_cast<int>(child.m_nID));
        }
    }
    return menu;
}

const char* CommandText(unsigned nId) {
    switch (nId) {
        case DocCommand::kAutoValveSizes: return "Auto Calculate Valve Sizes";
        case DocCommand::kAutoValveLift: return "Auto Calculate Valve Lift";
        case DocCommand::kAutoRampRate: return "Auto Calculate (More Accurate)";
        case DocCommand::kCustomPortFlow: return "Custom Port Flow...";
        case DocCommand::kCustomCamType: return "Custom Cam Type";
        case DocCommand::kCamFileOpen:
        case DocCommand::kAirflowFileOpen: return "Open...";
        case DocCommand::kCamFileSave:
        case DocCommand::kAirflowFileSave: return "Save...";
        default: return "";
    }
}

// The pop-up of its own that a file command sits in, or nullptr.
const char* FileMenuOf(unsigned nId) {
    switch (nId) {
        case DocCommand::kCamFileOpen:
        case DocCommand::kCamFileSave: return "Cam Data File";
        case DocCommand::kAirflowFileOpen:
        case DocCommand::kAirflowFileSave: return "Airflow File";
        default: return nullptr;
    }
}

}  // namespace

namespace {

// The form's ground: colour 1 of the colour scheme behind the groups.
class FormCanvas : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QColor ground = CColorSchemeStyle::Color(1);
        painter.fillRect(rect(), ground.isValid() ? ground : palette().color(QPalette::Window));
    }
};

}  // namespace

CEngineFormView::CEngineFormView(CKestDocument& document, QWidget* parent)
    : QWidget(parent), m_document(document), m_doc(document.Doc()) {
    setObjectName("EngineFormView");
    BuildForm();
    m_pPrint = std::make_unique<CEngineFormPrint>(*this);
    UpdateForm();
}

CEngineFormView::~CEngineFormView() {
    // Closing the window moves the focus out of the form: nothing may reach
    // the document or this view's members from here on.
    for (auto& [nId, field] : m_fields) field->Detach();
    if (m_pNotes) m_pNotes->disconnect(this);
}

IPrintable* CEngineFormView::GetPrintable() { return m_pPrint.get(); }

CFormGroupField* CEngineFormView::Field(int nId) const {
    auto it = m_fields.find(nId);
    return it == m_fields.end() ? nullptr : it->second;
}

CFormGroup* CEngineFormView::Group(int nId) const {
    for (CFormGroup* g : m_groups)
        if (g->Id() == nId) return g;
    return nullptr;
}

QAbstractButton* CEngineFormView::Button(int nId) const {
    auto it = m_buttons.find(nId);
    return it == m_buttons.end() ? nullptr : it->second;
}

QLabel* CEngineFormView::Note(int nId) const {
    auto it = m_notes.find(nId);
    return it == m_notes.end() ? nullptr : it->second;
}

CCompressorLamp* CEngineFormView::Indicator(int nId) const {
    auto it = m_indicators.find(nId);
    return it == m_indicators.end() ? nullptr : it->second;
}

CCam& CEngineFormView::DisplayedCam() const { return m_doc.EditedCam(); }

void CEngineFormView::Update720Timing() {
    // The document keeps the low-speed lobe's 720-degree events; those of the
    // high-speed lobe are worked out the same way while it is shown.
    const CCam& cam = DisplayedCam();
    if (&cam == &m_doc.camshaft.lowSpeedCam) return;
    CKestDoc::Compute720Events(cam, {m_highSpeed720[0].get(), m_highSpeed720[1].get(),
                                     m_highSpeed720[2].get(), m_highSpeed720[3].get()});
}

// --- building -----------------------------------------------------------------------

void CEngineFormView::BuildForm() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pScroll = new QScrollArea(this);
    m_pScroll->setWidgetResizable(true);
    layout->addWidget(m_pScroll);
    m_pForm = new FormCanvas;
    m_pForm->setObjectName("EngineForm");
    m_pFormLayout = new QVBoxLayout(m_pForm);
    m_pFormLayout->setSpacing(6);
    BuildGroups();
    m_pFormLayout->addStretch(1);
    m_pScroll->setWidget(m_pForm);
}

QMenu* CEngineFormView::BuildPopup(int nCatalogGroup, const std::vector<unsigned>& commands) {
    if (nCatalogGroup < 0 && commands.empty()) return nullptr;
    QMenu* menu =
        nCatalogGroup >= 0
            ? MenuFromTree(PartCatBuildMenu(static_cast<PartCatGroup>(nCatalogGroup)), this)
            : new QMenu(this);
    if (!commands.empty() && !menu->isEmpty()) menu->addSeparator();
    QMenu* fileMenu = nullptr;
    for (unsigned nId : commands) {
        if (const char* title = FileMenuOf(nId)) {
            // A file's Open and Save commands have their own pop-up.
            if (fileMenu == nullptr) {
                fileMenu = menu->addMenu(title);
                connect(fileMenu, &QMenu::aboutToShow, this, [this, fileMenu] {
                    for (QAction* action : fileMenu->actions())
                        action->setEnabled(m_doc.IsCommandEnabled(action->data().toUInt()));
                });
            }
            fileMenu->addAction(CommandText(nId))->setData(static_cast<int>(nId));
            continue;
        }
        QAction* action = menu->addAction(CommandText(nId));
        action->setData(static_cast<int>(nId));
        action->setCheckable(true);
    }
    // Checked and enabled states of the document's commands when it opens.
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        for (QAction* action : menu->actions()) {
            const unsigned nId = action->data().toUInt();
            if (nId == 0 || !action->isCheckable()) continue;
            action->setEnabled(m_doc.IsCommandEnabled(nId));
            action->setChecked(m_doc.IsCommandChecked(nId));
        }
    });
    return menu;
}

QMenu* CEngineFormView::BuildPressureDropPopup() {
    // The pressure drop an induction's flow is rated at. A catalog part
    // brings its own; a flow typed by hand needs one picked here, or the
    // engine is never complete. Carburettors are flowed at 1.5 inHg
    // (four-barrel) or 3.0 inHg (two-barrel).
    auto* menu = new QMenu(this);
    const std::pair<float, const char*> drops[] = {{1.5f, "1.5 inHg (Four-Barrel Rating)"},
                                                   {3.0f, "3.0 inHg (Two-Barrel Rating)"}};
    for (const auto& [fDrop, pszText] : drops) {
        QAction* action = menu->addAction(QString::fromUtf8(pszText));
        connect(action, &QAction::triggered, this, [this, f = fDrop] {
            CFloatPtSpec& drop = m_doc.pressureDrop;
            const bool bDomestic = drop.IsDomestic();
            drop.SetValueInUnits(f, true);
            drop.ConvertUnits(bDomestic);
            ChangeDocument([this] { m_doc.OnRecordChanged(m_doc.pressureDrop); });
        });
    }
    return menu;
}

// The 720-degree event fields, in the order of the high-speed lobe's copies.
constexpr int k720Fields[4] = {1154, 1155, 1168, 1181};

CFormGroupField* CEngineFormView::AddField(CFormGroup& group, int nId) {
    for (const FormFieldDef& def : EngineFormFields()) {
        if (def.nId != nId) continue;
        CFormGroupField::Resolver resolver = [this, resolve = def.record] {
            return resolve(m_doc);
        };
        const int* p720 = std::find(std::begin(k720Fields), std::end(k720Fields), nId);
        if (p720 != std::end(k720Fields)) {
            // The 720-degree events follow the lobe shown, like its other timing.
            const auto nIndex = static_cast<std::size_t>(p720 - std::begin(k720Fields));
            m_highSpeed720[nIndex] =
                std::make_unique<CFloatPtSpec>(*static_cast<CFloatPtSpec*>(def.record(m_doc)));
            resolver = [this, nIndex, resolve = def.record]() -> CSimSpec* {
                if (&DisplayedCam() == &m_doc.camshaft.lowSpeedCam) return resolve(m_doc);
                return m_highSpeed720[nIndex].get();
            };
        }
        auto* field = new CFormGroupField(nId, std::move(resolver), def.nMessage, def.bUnits);
        field->SetMode(def.nMode);
        field->SetPopup(nId == 1057 ? BuildPressureDropPopup()
                                    : BuildPopup(def.nCatalogGroup, def.commands));
        // Bore, stroke and the ratio may need the user's leave to drop the
        // compression calculator's figures.
        field->SetGuard([this](CSimSpec& spec) { return m_doc.ConfirmSpecChange(spec); });
        connect(field, &CFormGroupField::ValueEdited, this, &CEngineFormView::OnValueEdited);
        // A part picked from the pop-up obeys the rules a typed value does:
        // the document's selection applies them.
        connect(field, &CFormGroupField::CommandChosen, this, &CEngineFormView::OnPopupCommand);
        connect(field, &CFormGroupField::PromptChanged, this, [this](const QString& prompt) {
            m_strPrompt = prompt;
            emit PromptChanged(prompt);
        });
        group.AddField(QString::fromUtf8(def.pszLabel), field);
        m_fields[nId] = field;
        return field;
    }
    return nullptr;
}

void CEngineFormView::BuildGroups() {
    for (const FormGroupDef& def : EngineFormGroups()) {
        auto* group =
            new CFormGroup(def.nId, QString::fromUtf8(def.pszCaption), def.bLight, m_pForm);
        m_groups.push_back(group);
        m_pFormLayout->addWidget(group);
        // Etched lines between the sets of values: the manifold and runners,
        // forced induction, the header, collector and megaphone pipes, and
        // the camshaft's advance, durations, event and true-event rows.
        static const int separatorsBefore[] = {1048, 1070, 1119, 1223, 1231,
                                               1177, 1145, 1141, 1198};
        for (const FormFieldDef& field : EngineFormFields()) {
            if (field.nGroup != def.nId) continue;
            if (std::find(std::begin(separatorsBefore), std::end(separatorsBefore), field.nId) !=
                std::end(separatorsBefore))
                group->AddSeparator();
            AddField(*group, field.nId);
        }
    }
    AddButtons();

    // Where Tab wraps inside a group that grows with its selections.
    Group(FormId::kInductionGroup)->SetLastFieldResolver([this] {
        return m_doc.nBlowerKind != 0 ? 1074 : 1108;
    });
    Group(FormId::kExhaustGroup)->SetLastFieldResolver([this] {
        const int style = m_doc.exhaustStyle.IsValid() ? m_doc.exhaustStyle.GetValue() : 1;
        return style == 2 || style == 3 ? 1233 : 1227;
    });

    // The labels of the values only the wave-action model reads, and its
    // plenum radios, in the wave-action colours.
    for (int nId : {2711, 2713, 2715, 1073, 1079, 1106, 1108, 1110, 1112, 1117, 1119,
                    1152, 1219, 1221, 1223, 1225, 1227, 1229, 1231, 1233, 1234}) {
        CFormGroupField* field = Field(nId);
        for (CFormGroup* g : m_groups)
            if (QLabel* label = g->LabelOf(field)) g->MarkWaveAction(label);
    }
    for (int nId : {FormId::kCommonPlenum, FormId::kIndividualRunners})
        Group(FormId::kInductionGroup)->MarkWaveAction(Button(nId));

    // "(Auto)" notes of the values the document computes, and the timing
    // basis of the two rows of cam events (1161 beside IVO, 1163 beside the
    // other method's IVO).
    const std::pair<int, int> notes[] = {{1038, 1038}, {1040, 1040}, {1171, 1171}, {1175, 1175},
                                         {1150, 1150}, {1161, 1141}, {1163, 1156}};
    for (const auto& [nNote, nField] : notes) {
        CFormGroupField* field = Field(nField);
        for (CFormGroup* g : m_groups)
            if (g->LabelOf(field)) m_notes[nNote] = g->AddNote(field);
    }
}

void CEngineFormView::AddButtons() {
    const auto addRow = [](CFormGroup* group) {
        group->AddSeparator();
        auto* row = new QWidget;
        auto* lay = new QHBoxLayout(row);
        lay->setContentsMargins(0, 0, 0, 0);
        group->AddWide(row);
        return lay;
    };
    const auto makeRadio = [this](QHBoxLayout* lay, int nId, const char* text, QButtonGroup* set) {
        auto* radio = new QRadioButton(QString::fromUtf8(text));
        radio->setObjectName(QStringLiteral("button%1").arg(nId));
        lay->addWidget(radio);
        set->addButton(radio);
        m_buttons[nId] = radio;
        return radio;
    };
    const auto makePush = [this](QHBoxLayout* lay, int nId, const char* text, unsigned nCommand) {
        auto* button = new QPushButton(QString::fromUtf8(text));
        button->setObjectName(QStringLiteral("button%1").arg(nId));
        button->setFocusPolicy(Qt::NoFocus);
        lay->addWidget(button);
        m_buttons[nId] = button;
        connect(button, &QPushButton::clicked, this, [this, nCommand] { RouteCommand(nCommand); });
        return button;
    };

    // Simulation: the model radios and Auto Run.
    {
        QHBoxLayout* lay = addRow(Group(FormId::kSimulationGroup));
        auto* set = new QButtonGroup(this);
        struct {
            int nId;
            const char* text;
            int nModel;
        } models[] = {
            {FormId::kWaveActionModel, "Wave-Action Model", SimModel::kWaveAction},
            {FormId::kFillingEmptyingModel, "Filling/Emptying Model", SimModel::kFillingEmptying},
            {FormId::kHybridModel, "HybridSim Model", SimModel::kHybrid},
        };
        for (const auto& m : models) {
            QRadioButton* radio = makeRadio(lay, m.nId, m.text, set);
            connect(radio, &QRadioButton::clicked, this, [this, n = m.nModel] { OnModelRadio(n); });
        }
        auto* autoRun = new QCheckBox(QStringLiteral("Auto Run"));
        autoRun->setObjectName(QStringLiteral("button%1").arg(FormId::kAutoRun));
        lay->addWidget(autoRun);
        m_buttons[FormId::kAutoRun] = autoRun;
        connect(autoRun, &QCheckBox::clicked, this, [this] { RouteCommand(DocCommand::kAutoRun); });
    }
    // Short block: rod-length or rod-ratio mode.
    {
        QHBoxLayout* lay = addRow(Group(FormId::kShortBlockGroup));
        auto* set = new QButtonGroup(this);
        connect(makeRadio(lay, FormId::kRodLengthMode, "Rod Length Mode", set),
                &QRadioButton::clicked, this, [this] { OnRodMode(false); });
        connect(makeRadio(lay, FormId::kRodRatioMode, "Rod Ratio Mode", set),
                &QRadioButton::clicked, this, [this] { OnRodMode(true); });
    }
    // Tools of the heads, compression and induction groups.
    makePush(addRow(Group(FormId::kCylinderHeadsGroup)), FormId::kPortFlowButton, "Port Flow...",
             DocCommand::kCustomPortFlow);
    makePush(addRow(Group(FormId::kCompressionGroup)), FormId::kCompressionButton, "CR Calc...",
             DocCommand::kCompressionMath);
    // Fuel: the per-RPM air/fuel table in place of the single ratio.
    makePush(addRow(Group(FormId::kFuelGroup)), FormId::kAirFuelTableButton, "A/F Ratio Table...",
             DocCommand::kAirFuelTable);
    {
        // Induction: the wave-action model's plenum, and the flow calculator.
        QHBoxLayout* lay = addRow(Group(FormId::kInductionGroup));
        auto* set = new QButtonGroup(this);
        connect(makeRadio(lay, FormId::kCommonPlenum, "Common Plenum", set), &QRadioButton::clicked,
                this, [this] { OnPlenum(false); });
        connect(makeRadio(lay, FormId::kIndividualRunners, "Individual Runners", set),
                &QRadioButton::clicked, this, [this] { OnPlenum(true); });
        makePush(lay, FormId::kFlowCalcButton, "Flow Calc...", FormId::kFlowCalcButton);
        // The compressor indicators of the last run.
        QHBoxLayout* lamps = addRow(Group(FormId::kInductionGroup));
        const std::pair<int, CCompressorLamp*> indicators[] = {
            {FormId::kSurgeIndicator,
             new CCompressorLamp(
                 FormId::kSurgeIndicator, QStringLiteral("Surge"),
                 {QStringLiteral("OK"), QStringLiteral("Near"), QStringLiteral("Surge")})},
            {FormId::kChokeIndicator,
             new CCompressorLamp(
                 FormId::kChokeIndicator, QStringLiteral("Choke"),
                 {QStringLiteral("OK"), QStringLiteral("Choke"), QStringLiteral("Choke")})},
            {FormId::kOverspeedIndicator,
             new CCompressorLamp(
                 FormId::kOverspeedIndicator, QStringLiteral("Overspeed"),
                 {QStringLiteral("OK"), QStringLiteral("Near"), QStringLiteral("Over")})},
        };
        for (const auto& [nId, lamp] : indicators) {
            lamps->addWidget(lamp);
            m_indicators[nId] = lamp;
        }
        lamps->addStretch(1);
    }
    // Camshaft: variable timing, the lobe shown, the cam manager.
    {
        QHBoxLayout* lay = addRow(Group(FormId::kCamshaftGroup));
        auto* vvt = new QCheckBox(QStringLiteral("VVT Enable"));
        vvt->setObjectName(QStringLiteral("button%1").arg(FormId::kVvtEnable));
        lay->addWidget(vvt);
        m_buttons[FormId::kVvtEnable] = vvt;
        connect(vvt, &QCheckBox::clicked, this, [this] { OnVvtToggled(); });
        auto* set = new QButtonGroup(this);
        connect(makeRadio(lay, FormId::kLowSpeedLobe, "Display Low-Speed Lobe", set),
                &QRadioButton::clicked, this, [this] { OnLobeSelected(0); });
        connect(makeRadio(lay, FormId::kHighSpeedLobe, "Display High-Speed Lobe", set),
                &QRadioButton::clicked, this, [this] { OnLobeSelected(1); });
        makePush(lay, FormId::kCamManagerButton, "Cam Manager...", DocCommand::kCamManager);
        for (int nId : {2888, 2889}) {
            auto* label = new QLabel(QStringLiteral(" "));
            label->setObjectName(QStringLiteral("note%1").arg(nId));
            lay->addWidget(label);
            m_notes[nId] = label;
        }
    }
    // Notes.
    m_pNotes = new QPlainTextEdit;
    m_pNotes->setObjectName(QStringLiteral("edit%1").arg(FormId::kNotes));
    m_pNotes->setMinimumHeight(90);
    m_pNotes->setTabChangesFocus(true);
    Group(FormId::kNotesGroup)->AddWide(m_pNotes);
    connect(m_pNotes, &QPlainTextEdit::textChanged, this, [this] {
        if (m_bUpdating) return;
        const std::string text = m_pNotes->toPlainText().toStdString();
        std::string current;
        if (m_doc.notes.IsValid()) m_doc.notes.GetString(current);
        if (text == current) return;
        m_doc.notes.SetFromString(text.c_str(), false);
        m_document.SetModifiedFlag(true);
    });
}

// --- changes --------------------------------------------------------------------------

void CEngineFormView::RouteCommand(int nCommandId) {
    // The framework document knows the menu's commands; the pop-ups' own
    // commands (the automatic-value switches) go to the engine document.
    ChangeDocument([this, nCommandId] {
        if (!m_document.OnCmdMsg(nCommandId) && m_doc.OnCommand(static_cast<unsigned>(nCommandId)))
            m_document.SetModifiedFlag(m_doc.IsModified());
    });
}

void CEngineFormView::OnPopupCommand(int nCommandId) { RouteCommand(nCommandId); }

void CEngineFormView::OnValueEdited(int nId) {
    // The engine's rules between records are the document's, keyed by the
    // record that changed.
    CFormGroupField* field = Field(nId);
    if (field == nullptr || field->Record() == nullptr) return;
    const CSimSpec& record = *field->Record();
    ChangeDocument([this, &record] { m_doc.OnRecordChanged(record); });
}

void CEngineFormView::ChangeDocument(const std::function<void()>& change) {
    // The document tells its views once; the form refills itself only when
    // that update did not reach it (a form outside a workbook).
    const int nFills = m_nFills;
    change();
    if (m_nFills == nFills) UpdateForm();
}

void CEngineFormView::CommitChange() {
    ChangeDocument([this] {
        m_document.SetModifiedFlag(true);
        m_doc.RecalculateEngine();
        m_doc.UpdateAllViews(DocHint::kRecords);
    });
}

void CEngineFormView::OnModelRadio(int nModel) {
    m_doc.SetSimulationModel(nModel);
    CommitChange();
}

void CEngineFormView::OnRodMode(bool bRatio) {
    m_doc.bRodRatioMaster = bRatio;
    m_document.SetModifiedFlag(true);
    UpdateForm();
}

void CEngineFormView::OnPlenum(bool bIndividual) {
    ChangeDocument([this, bIndividual] { m_doc.SetIndividualRunners(bIndividual); });
}

void CEngineFormView::OnVvtToggled() {
    ChangeDocument([this] { m_doc.ToggleVariableValveTiming(); });
}

void CEngineFormView::OnLobeSelected(int nLobe) {
    ChangeDocument([this, nLobe] {
        m_doc.nCamSelector = nLobe;
        m_doc.UpdateAllViews(DocHint::kRecords);
    });
}

// --- updates ----------------------------------------------------------------------------

void CEngineFormView::OnInitialUpdate() {
    UpdateForm();
    if (CFormGroupField* first = Field(1014)) first->Edit()->setFocus(Qt::OtherFocusReason);
}

void CEngineFormView::OnUpdate(long lHint) {
    // The form shows the records, their units and the last run's compressor
    // state; the RPM point the other views show is not on it.
    constexpr unsigned kShown = DocHint::kRecords | DocHint::kUnits | DocHint::kResults |
                                DocHint::kCompression | DocHint::kEditPopup;
    const auto nHint = static_cast<unsigned>(lHint);
    if (nHint != DocHint::kAll && (nHint & kShown) == 0) return;
    UpdateForm();
}

void CEngineFormView::UpdateForm() {
    if (m_bUpdating) return;
    m_bUpdating = true;
    ++m_nFills;
    CKestDoc& d = m_doc;

    // What the document works out itself is shown (the rod pair) or only
    // picked (the automatic sizes, lifts and lifter rate), not typed.
    for (const auto& [nId, nComputedMode] :
         {std::pair{1026, FieldMode::kDisplay}, std::pair{1025, FieldMode::kDisplay},
          std::pair{1038, FieldMode::kPickOnly}, std::pair{1040, FieldMode::kPickOnly},
          std::pair{1171, FieldMode::kPickOnly}, std::pair{1175, FieldMode::kPickOnly},
          std::pair{1150, FieldMode::kPickOnly}}) {
        CFormGroupField* field = Field(nId);
        field->SetMode(d.IsRecordComputed(*field->Record()) ? nComputedMode
                                                            : FieldMode::kTypeOrPick);
    }
    Update720Timing();

    for (auto& [nId, field] : m_fields) {
        if (field->IsBeingTyped()) continue;
        field->Refresh();
    }
    // An intercooler of no efficiency is no intercooler.
    if (d.intercoolerEff.IsValid() && d.intercoolerEff.GetValue() == 0.0f) {
        Field(1072)->Refresh(QStringLiteral("None"));
        Field(1074)->Refresh(QStringLiteral("None"));
    }
    if (d.fuel.bCustomTable) Field(1073)->Refresh(QStringLiteral("Table"));

    UpdateEnabledStates();
    UpdateLabels();
    UpdateIndicators();

    static_cast<QRadioButton*>(Button(FormId::kWaveActionModel))
        ->setChecked(d.nSimModel == SimModel::kWaveAction);
    static_cast<QRadioButton*>(Button(FormId::kFillingEmptyingModel))
        ->setChecked(d.nSimModel == SimModel::kFillingEmptying);
    static_cast<QRadioButton*>(Button(FormId::kHybridModel))
        ->setChecked(d.nSimModel == SimModel::kHybrid);
    Button(FormId::kAutoRun)->setChecked(d.bAutoRun);
    Button(FormId::kRodLengthMode)->setChecked(!d.bRodRatioMaster);
    Button(FormId::kRodRatioMode)->setChecked(d.bRodRatioMaster);
    const bool bIndividual = d.cylindersPerCarb.IsValid() && d.cylindersPerCarb.GetValue() == 1;
    Button(FormId::kCommonPlenum)->setChecked(!bIndividual);
    Button(FormId::kIndividualRunners)->setChecked(bIndividual);
    Button(FormId::kVvtEnable)->setChecked(d.camshaft.variableValveTiming);
    Button(FormId::kLowSpeedLobe)->setChecked(d.nCamSelector != 1);
    Button(FormId::kHighSpeedLobe)->setChecked(d.nCamSelector == 1);

    // Notes never typed are empty, not the "no value" mark of other records.
    std::string notes;
    if (d.notes.IsValid()) d.notes.GetString(notes);
    if (m_pNotes->toPlainText().toStdString() != notes)
        m_pNotes->setPlainText(QString::fromStdString(notes));

    // Lights: a group is complete when every value it offers that the
    // chosen model runs on has a valid value.
    for (CFormGroup* group : m_groups) {
        bool bComplete = true;
        for (CFormGroupField* field : group->Fields()) {
            const CSimSpec* spec = field->Record();
            if (field->isEnabled() && field->Mode() != FieldMode::kDisplay && spec &&
                !spec->IsValid() && d.IsAskedForByModel(*spec))
                bComplete = false;
        }
        group->SetComplete(bComplete);
    }
    m_bUpdating = false;
}

void CEngineFormView::UpdateEnabledStates() {
    // What the engine's choices use (blower kind, fuel, exhaust style,
    // variable timing) is the document's to say.
    for (auto& [nId, field] : m_fields) {
        if (const CSimSpec* spec = field->Record()) field->setEnabled(m_doc.IsRecordInUse(*spec));
    }
    const bool bVvt = m_doc.camshaft.variableValveTiming;
    Button(FormId::kLowSpeedLobe)->setEnabled(bVvt);
    Button(FormId::kHighSpeedLobe)->setEnabled(bVvt);
    // Tools open only where a window for them is installed.
    for (int nId :
         {FormId::kPortFlowButton, FormId::kCompressionButton, FormId::kCamManagerButton}) {
        const unsigned nCommand = nId == FormId::kPortFlowButton      ? DocCommand::kCustomPortFlow
                                  : nId == FormId::kCompressionButton ? DocCommand::kCompressionMath
                                                                      : DocCommand::kCamManager;
        Button(nId)->setEnabled(CKestDoc::HasToolHook(nCommand));
    }
    Button(FormId::kFlowCalcButton)->setEnabled(CKestDoc::HasToolHook(FormId::kFlowCalcButton));
    Button(FormId::kAirFuelTableButton)
        ->setEnabled(CKestDoc::HasToolHook(DocCommand::kAirFuelTable));
}

void CEngineFormView::UpdateIndicators() {
    // Surge and overspeed: 2 red, 1 amber; choke: amber when flagged.
    const CompressorState& state = m_doc.GetCompressorState();
    Indicator(FormId::kSurgeIndicator)->SetLevel(state.nSurge);
    Indicator(FormId::kChokeIndicator)
        ->SetLevel(state.bChoke ? CCompressorLamp::kAmber : CCompressorLamp::kNormal);
    Indicator(FormId::kOverspeedIndicator)->SetLevel(state.nOverspeed);
}

void CEngineFormView::UpdateLabels() {
    CKestDoc& d = m_doc;
    const CCam& cam = DisplayedCam();
    for (int nId : {1038, 1040, 1171, 1175, 1150})
        Note(nId)->setText(d.IsRecordComputed(*Field(nId)->Record()) ? QStringLiteral("(Auto)")
                                                                     : QStringLiteral(" "));
    const auto basisText = [](const CPartTypeSpec& method) {
        const int n = method.IsValid() ? method.GetValue() : 0;
        return n == 1   ? QStringLiteral("(Seat-to-Seat):")
               : n == 2 ? QStringLiteral("(0.050-inch):")
                        : QStringLiteral("(Not Defined):");
    };
    Note(1161)->setText(basisText(cam.timingMethodA));
    Note(1163)->setText(basisText(cam.timingMethodB));
    Note(2888)->setText(cam.intakeProfileValid ? QStringLiteral("Profile")
                                               : QStringLiteral("10-Point"));
    Note(2889)->setText(cam.exhaustProfileValid ? QStringLiteral("Profile")
                                                : QStringLiteral("10-Point"));
}

}  // namespace kst
