#include "app/KestDoc.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "base/Assert.h"
#include "base/TextStream.h"
#include "catalog/PartCat.h"
#include "iterator/Iterator.h"

namespace kst {

bool g_bQuietRun = false;

namespace {
int g_nLastSerial = 0;  // serial number of the newest document

std::set<int>& OpenDocuments() {
    static std::set<int> open;
    return open;
}

// The pop-up ranges the selection commands serve, checked against the
// catalog when a document is built: every group's first and last ids must be
// in the table with consecutive ids between them.
void CheckCatalogRanges() {
    for (const PartCatGroupInfo& group : PartCatGroups())
        KST_ASSERT(PartCatRangeIsConsecutive(group.m_nFirstID, group.m_nLastID));
    KST_ASSERT(PartCatRangeIsConsecutive(34607, 34608));
    KST_ASSERT(PartCatRangeIsConsecutive(34609, 34610));
}

const PartCatEntry& CatalogEntry(unsigned nId) {
    const PartCatEntry* entry = PartCatFind(nId);
    KST_ASSERT(entry != nullptr);
    return *entry;
}

void SetPartFromCatalog(CPartTypeSpec& spec, unsigned nId) {
    const PartCatEntry& entry = CatalogEntry(nId);
    KST_ASSERT(spec.SetValue(entry.m_nPartNum, entry.m_pszName, false));
}

// A record that holds its minimum, without value.
void ResetToMinimum(CFloatPtSpec& spec) {
    spec.ConvertUnits(true);
    spec.SetValue(spec.GetMinDomestic());
    spec.ClearValue();
}
}  // namespace

CKestDoc::CKestDoc() : m_nSerial(++g_nLastSerial) {
    OpenDocuments().insert(m_nSerial);
    CheckCatalogRanges();
    ClearComponents();
}

CKestDoc::~CKestDoc() {
    if (bNotifyOnClose) UpdateAllViews(DocHint::kClosing);
    DeleteIterators();
    OpenDocuments().erase(m_nSerial);
}

bool CKestDoc::IsSameDocument(int nIdentity) { return OpenDocuments().count(nIdentity) != 0; }

// --- views ---------------------------------------------------------------------

void CKestDoc::AddObserver(CDocObserver* pObserver) {
    KST_ASSERT(pObserver != nullptr);
    if (std::find(m_observers.begin(), m_observers.end(), pObserver) == m_observers.end())
        m_observers.push_back(pObserver);
}

void CKestDoc::RemoveObserver(CDocObserver* pObserver) {
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), pObserver),
                      m_observers.end());
}

void CKestDoc::UpdateAllViews(unsigned nHint) {
    if (nHint != DocHint::kAll && nHint != DocHint::kClosing) nHint |= m_nUntoldHints;
    m_nUntoldHints = 0;
    // A copy: an observer may remove itself while it is told.
    const std::vector<CDocObserver*> observers = m_observers;
    for (CDocObserver* observer : observers) observer->OnDocumentUpdate(*this, nHint);
}

// --- engine state ----------------------------------------------------------------

void CKestDoc::ClearComponents() {
    ForEachFloat([](CFloatPtSpec& spec) {
        spec.ConvertUnits(true);
        spec.ClearValue();
    });
    ForEachInteger([](CIntegerSpec& spec) { spec.ClearValue(); });
    ForEachPartType([](CPartTypeSpec& spec) { spec.ClearValue(); });
    ForEachFile([](CFileSpec& spec) { spec.SetText(""); });
    notes = CNotesSpec("Notes");

    cycles.SetValue(8);
    SetPartFromCatalog(accuracyMode, 35244);  // "Coarse"
    startRpm.SetValue(2500);
    finishRpm.SetValue(8500);
    rpmStep.SetValue(500);
    bRodRatioMaster = true;
    headFlow = CCylHeadFlow();
    ClearCompressionData();
    carburetors.SetValue(1);
    SetPartFromCatalog(cylindersPerCarb, 34608);
    KST_ASSERT(throttleStyle.SetValue(1, "***", false));

    const PartCatEntry& none = CatalogEntry(33689);
    KST_ASSERT(forcedType.SetValue(none.m_nPartNum, none.m_pszName, false));
    nBlowerKind = static_cast<int>(none.m_fValues[0]);
    nBlowerMap = 0;
    fBlowerConst1 = 0.0f;
    fBlowerConst2 = 0.0f;
    fScrewConst = 0.0f;
    for (CFloatPtSpec* spec : {&blowerFlow, &turbineDia, &turbineAR, &internalRatio, &beltRatio,
                               &boostLimit, &intercoolerEff, &intercoolerDrop})
        ResetToMinimum(*spec);
    turbos.ClearValue();

    fuel.Reset();
    SetPartFromCatalog(exhaustStyle, 34611);  // "Normal"
    camshaft.Clear();
    nCamSelector = 0;
    // The document's lash and rocker-ratio records: zero lash, 1.5 rockers.
    intakeLash.SetValue(0.0f);
    exhaustLash.SetValue(0.0f);
    intakeRocker.SetValue(1.5f);
    exhaustRocker.SetValue(1.5f);

    nSimModel = SimModel::kWaveAction;
    bRunFlag2 = false;
    bAutoRun = true;
    bAutoValveSizes = false;
    nCompareCount = 0;
    nCurrentCrankAngle = 0;
    fInductionFactor = 0.0f;
    results.Reset();
    reportSpecs.Clear();
    DeleteIterators();
    bBaselineChanged = false;
    for (int slot = 0; slot < kChartSlots; ++slot) chartSettings[slot].SetSlotDefaults(slot);

    // The catalog names this fuel plainly "Gasoline"; a new engine shows the
    // full name of the detonation-free rating the models assume.
    const PartCatEntry& gasoline = CatalogEntry(32826);
    KST_ASSERT(fuelType.SetValue(gasoline.m_nPartNum, "Gasoline (Detonation Free)", false));
    rodRatio.SetValue(1.636f);

    SetMetricUnits(0);
    RefreshModelValues();
}

void CKestDoc::ClearCompressionData() {
    bCompressionFromCalc = false;
    nCompressionMethod = 2;
    for (CFloatPtSpec* spec :
         {&chamberVolume, &gasketBore, &gasketThickness, &domeVolume, &reliefVolume, &deckDistance,
          &downBoreDistance, &deckMeasuredVolume, &gasketVolume, &deckVolume})
        spec->ClearValue();
}

void CKestDoc::ClearAutoFlags() {
    bAutoValveSizes = false;
    camshaft.lowSpeedCam.liftsFromCamType = false;
    camshaft.highSpeedCam.liftsFromCamType = false;
    camshaft.lowSpeedCam.autoRampRate = false;
    camshaft.highSpeedCam.autoRampRate = false;
}

void CKestDoc::SetMetricUnits(int nFlag) {
    nMetric = nFlag != 0 ? 1 : 0;
    const bool bDomestic = nMetric == 0;
    ForEachFloat([bDomestic](CFloatPtSpec& spec) { spec.ConvertUnits(bDomestic); });
    headFlow.SetUnits(nMetric);
    camshaft.SetUnits(nMetric);
    fuel.SetUnits(nMetric);
}

bool CKestDoc::HasEngineValues() const {
    // The engine as its file holds it, before and after a clear, on a copy.
    CKestDoc scratch;
    scratch.CopyEngine(*this);
    CTextWriter before;
    scratch.WriteEngine(before);
    scratch.ClearComponents();
    CTextWriter after;
    scratch.WriteEngine(after);
    return before.Text() != after.Text();
}

void CKestDoc::CopyEngine(const CKestDoc& src) {
    KST_ASSERT(&src != this);
    static_cast<CEngineRecords&>(*this) = static_cast<const CEngineRecords&>(src);
    m_strTitle = src.m_strTitle;
    RefreshModelValues();
}

void CKestDoc::SetSimulationModel(int nModel) {
    KST_ASSERT(nModel >= SimModel::kWaveAction && nModel <= SimModel::kWaveActionOrg);
    nSimModel = nModel;
}

int CKestDoc::ConfiguredPointCount() const {
    if (nSimModel == SimModel::kFillingEmptying) return 28;
    if (!startRpm.IsValid() || !finishRpm.IsValid() || !rpmStep.IsValid() ||
        startRpm.GetValue() >= finishRpm.GetValue())
        return 1;
    const int n = (finishRpm.GetValue() - startRpm.GetValue()) / rpmStep.GetValue() + 1;
    return std::clamp(n, 1, CSimResults::kMaxPoints);
}

// --- results -------------------------------------------------------------------------

void CKestDoc::ResetResults() {
    // The RPM point the views show is the user's choice (the engine file
    // keeps it): emptying the results for a run or an open leaves it.
    const int nIndex = results.nCurrentIndex;
    results.Reset();
    results.nCurrentIndex = nIndex;
    // A run and a failed run both come here first: the views hear of it
    // with the next update.
    m_nUntoldHints |= DocHint::kResults;
}

const float* CKestDoc::GetResultArray(int nType, int nRpmIndex) const {
    if (CSimResults::IsTraceType(nType)) return results.Trace(nType, nRpmIndex);
    // The lobe curves (19 to 22) have no array of their own: a chart of one
    // reads zeros, as for an engine without variable timing.
    static constexpr std::array<float, CSimResults::kMaxPoints> kNoCurve{};
    if (nType >= 19 && nType <= 22) return kNoCurve.data();
    return results.Curve(nType);
}

int CKestDoc::GetResultCount(int nType, int nRpmIndex) const {
    if (nType >= 1 && nType <= 23) return results.Count();
    KST_ASSERT(CSimResults::IsTraceType(nType));
    return results.CrankCount(nRpmIndex);
}

float CKestDoc::GetResultValue(int nType, int nRpmIndex) const {
    KST_ASSERT(nRpmIndex >= 0 && nRpmIndex < CSimResults::kMaxPoints &&
               !CSimResults::IsTraceType(nType));
    return GetResultArray(nType, nRpmIndex)[nRpmIndex];
}

float CKestDoc::GetRatedAirflow(int nRpmIndex) const {
    return GetResultValue(14, nRpmIndex) * 1.3f;
}

void CKestDoc::SetCurrentRpmIndex(int nIndex) {
    KST_ASSERT(nIndex >= 0 && nIndex < CSimResults::kMaxPoints);
    if (results.nCurrentIndex == nIndex) return;
    results.nCurrentIndex = nIndex;
    // The crank-angle views show the chosen point.
    UpdateAllViews(DocHint::kRpmIndex);
}

float CKestDoc::RpmOfPoint(int nIndex) const { return GetResultValue(1, nIndex); }

bool CKestDoc::SelectNearestRpm(float fRpm, float& fOutRpm) {
    const int n = results.Count();
    const float* rpm = results.Curve(1);
    if (n < 1 || std::isnan(rpm[0])) return false;
    int index = 0;
    if (fRpm <= rpm[0]) {
        index = 0;
    } else if (fRpm >= rpm[n - 1]) {
        index = n - 1;
    } else {
        for (int i = 1; i < n; ++i) {
            if (fRpm <= rpm[i]) {
                // The lower point on a tie.
                index = (fRpm - rpm[i - 1] <= rpm[i] - fRpm) ? i - 1 : i;
                break;
            }
        }
    }
    results.nCurrentIndex = index;
    fOutRpm = rpm[index];
    SetModifiedFlag();
    return true;
}

float CKestDoc::GetPeakValue(int nType, float fLowRpm, float fHighRpm) const {
    KST_ASSERT(nType >= 2 && nType <= 9);
    // Limits come from iterator criteria a user enters: a range outside the
    // records' RPM limits simply holds no point.
    if (!(fLowRpm >= 1000.0f && fHighRpm <= 14500.0f && fLowRpm < fHighRpm)) return 0.0f;
    const float* rpm = results.Curve(1);
    const float* y = results.Curve(nType);
    float peak = 0.0f;
    for (int i = 0; i < results.Count(); ++i) {
        if (rpm[i] >= fLowRpm && rpm[i] <= fHighRpm && y[i] > peak) peak = y[i];
    }
    return peak;
}

float CKestDoc::GetPeakRpm(int nType) const {
    KST_ASSERT(nType == 2 || nType == 3);
    const float* rpm = results.Curve(1);
    const float* y = results.Curve(nType);
    if (results.Count() < 1) return 0.0f;
    int best = 0;
    for (int i = 1; i < results.Count(); ++i) {
        if (y[i] > y[best]) best = i;
    }
    return rpm[best];
}

float CKestDoc::GetCurveArea(int nType, float fLowRpm, float fHighRpm) const {
    KST_ASSERT(nType >= 2 && nType <= 9);
    if (!(fLowRpm >= 1000.0f && fHighRpm <= 14500.0f && fLowRpm < fHighRpm)) return 0.0f;
    const int n = results.Count();
    const float* x = results.Curve(1);
    const float* y = results.Curve(nType);
    // Whole intervals between valid points only, from the first point at or
    // above the low limit to the first point at or above the high limit; a
    // low limit between two points starts at the next point.
    int first = 0;
    while (first < n && x[first] < fLowRpm) ++first;
    int last = first;
    while (last < n - 1 && x[last] < fHighRpm) ++last;
    double area = 0.0;
    for (int i = first; i < last; ++i) {
        const double w = x[i + 1] - x[i];
        area += (y[i + 1] - y[i]) * w * 0.5;
        if (y[i] > 0.0f) area += y[i] * w;
    }
    return static_cast<float>(area * 0.001);
}

int CKestDoc::FindCrankAngleRow(int nRpmIndex, float fAngle) const {
    return results.FindCrankAngleRow(nRpmIndex, fAngle);
}

// --- iterators -----------------------------------------------------------------------

CIterator* CKestDoc::GetIterator(int n) const {
    KST_ASSERT(n >= 0 && n < 2);
    return m_iterators[static_cast<std::size_t>(n)].get();
}

CIterator& CKestDoc::EnsureIterators(int n) {
    KST_ASSERT(n >= 0 && n < 2);
    for (auto& iterator : m_iterators) {
        if (!iterator) iterator = std::make_unique<CIterator>();
    }
    return *m_iterators[static_cast<std::size_t>(n)];
}

void CKestDoc::DeleteIterators() {
    for (auto& iterator : m_iterators) iterator.reset();
}

CCam& CKestDoc::EditedCam() {
    return (camshaft.variableValveTiming && nCamSelector == 1) ? camshaft.highSpeedCam
                                                               : camshaft.lowSpeedCam;
}

}  // namespace kst
