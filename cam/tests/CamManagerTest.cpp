// The cam manager's working copies: edits on the specs and timing pages in
// both display methods keep the two copies of a lobe one cam, the ramp
// rate, lobes and methods, files, Clear and the import's side copy.

#include <gtest/gtest.h>

#include <filesystem>

#include "base/tests/TempPath.h"
#include "cam/CamManager.h"

namespace kst {
namespace {

// Drives the cam manager with typed text, as a dialog would, and reads back the events, durations,
// lifts and ramp rate it derives. CardCam builds the usual starting point: a cleared manager, a
// chosen timing method, then the card figures sent through Type into EditSpec. The seat-to-seat
// and 0.050-inch copies of a lobe share centrelines and lifts but have their own durations, so a
// test edits under one display method and checks both copies with ExpectEvents. Each test builds
// its managers locally and passes no state on to the next.
void Type(CCamManager& m, CCamManager::SpecField f, const char* text) {
    bool bRefused = false;
    m.EditSpec(f, text, bRefused);
    // A fatal assertion returns from this helper only, so the calling test runs on after a refused
    // entry and its later checks may fail as well.
    ASSERT_FALSE(bRefused) << text;
}

// Both copies are read through set A: the 0.050-inch copy keeps its events in its own A records,
// not in set B. The tolerance absorbs float rounding in events derived from centrelines and half
// durations.
void ExpectEvents(const CCam& cam, float ivo, float ivc, float evo, float evc) {
    EXPECT_NEAR(ivo, cam.ivoA.GetValue(), 1e-3f);
    EXPECT_NEAR(ivc, cam.ivcA.GetValue(), 1e-3f);
    EXPECT_NEAR(evo, cam.evoA.GetValue(), 1e-3f);
    EXPECT_NEAR(evc, cam.evcA.GetValue(), 1e-3f);
}

// A cam typed on the specs page as a cam card gives it.
CCamManager CardCam(int nMethod) {
    // With lobe centre 110 and intake centreline 106 the exhaust centreline is 2 x 110 - 106 =
    // 114. Seat to seat, IVO = 252/2 - 106 = 20, IVC = 252/2 + 106 - 180 = 52, EVO = 260/2 + 114 -
    // 180 = 64 and EVC = 260/2 - 114 = 16. The 0.050-inch durations 206 and 214 give -3, 29, 41
    // and -7 in the same way.
    CCamshaft shaft;
    CCamManager m(shaft, 0, 0, "");
    m.Clear();
    // Has to follow Clear, which puts the method back to seat-to-seat and would undo the choice.
    m.SetTimingMethod(nMethod);
    Type(m, CCamManager::kLobeCenter, "110");
    Type(m, CCamManager::kIntakeCenterline, "106");
    Type(m, CCamManager::kSeatIntakeDuration, "252");
    Type(m, CCamManager::kSeatExhaustDuration, "260");
    Type(m, CCamManager::kFiftyIntakeDuration, "206");
    Type(m, CCamManager::kFiftyExhaustDuration, "214");
    Type(m, CCamManager::kIntakeLift, "0.5");
    Type(m, CCamManager::kExhaustLift, "0.51");
    return m;
}

TEST(CamManager, SpecsPageEditsKeepBothCopiesOneCamInEitherMethod) {
    // The expected numbers are the same for both methods, since the method picks what is displayed
    // and must not change what an edit does to the two copies.
    for (int method : {kSeatToSeat, kFiftyThou}) {
        CCamManager m = CardCam(method);
        ExpectEvents(m.SeatCopy(), 20, 52, 64, 16);
        ExpectEvents(m.FiftyCopy(), -3, 29, 41, -7);
        EXPECT_NEAR(0.51f, m.FiftyCopy().exhaustValveLift.GetValue(), 1e-6f);
        // A new centreline moves the events of both copies, each from its own
        // durations (the exhaust centreline is 2 x LCA - ICL).
        Type(m, CCamManager::kIntakeCenterline, "104");
        // The exhaust centreline rises to 2 x 110 - 104 = 116, so EVO gains 2 and EVC loses 2,
        // while the intake events move the other way: IVO = 126 - 104 = 22.
        ExpectEvents(m.SeatCopy(), 22, 50, 66, 14);
        ExpectEvents(m.FiftyCopy(), -1, 27, 43, -9);
        // The lobe centre moves only the exhaust events, in both copies.
        Type(m, CCamManager::kLobeCenter, "112");
        // The exhaust centreline is now 2 x 112 - 104 = 120, which gives EVO 130 + 120 - 180 = 70
        // and EVC 130 - 120 = 10.
        ExpectEvents(m.SeatCopy(), 22, 50, 70, 10);
        ExpectEvents(m.FiftyCopy(), -1, 27, 47, -13);
        // Each centreline is read from a different copy, to show that the edits reached both.
        EXPECT_FLOAT_EQ(104.0f, m.SeatCopy().intakeCenterline.GetValue());
        EXPECT_FLOAT_EQ(112.0f, m.FiftyCopy().lobeCenterAngle.GetValue());
        EXPECT_TRUE(m.IsMarked(CCamManager::kLowExhaust));
        EXPECT_TRUE(m.IsMarked(CCamManager::kLowIntake));
    }
}

TEST(CamManager, AutomaticRampRateMatchesAFreshMerge) {
    CCamManager m = CardCam(kSeatToSeat);
    std::uint16_t nSet = 0;
    // The return value tells whether a rate could be computed; the code is separate, and 0 means
    // there was nothing to warn about.
    ASSERT_TRUE(m.SetAutomaticRamp(nSet));
    EXPECT_EQ(nSet, 0);
    Type(m, CCamManager::kIntakeCenterline, "108");  // both sets move together
    std::uint16_t nWarning = 0;
    ASSERT_TRUE(m.ComputeDialogRampRate(nWarning));
    CCamshaft merged;
    // Merging the two working copies gives one cam with both timing sets, which the ramp rate
    // needs. Computing the rate again from that cam checks that the manager's own result is not
    // left over from before the centreline edit.
    m.BuildCamshaft(merged);
    CCam fresh(merged.lowSpeedCam);
    ASSERT_TRUE(fresh.HasBothTimingSets());
    fresh.autoRampRate = true;
    const std::uint16_t nFresh = fresh.ComputeRampRate();
    EXPECT_EQ(nFresh, nWarning);
    EXPECT_FLOAT_EQ(fresh.rampRate.GetValue(), m.SeatCopy().rampRate.GetValue());
    EXPECT_FLOAT_EQ(fresh.rampRate.GetValue(), m.FiftyCopy().rampRate.GetValue());

    // Missing data: no rate; manual mode gives the saved rate back.
    CCamshaft empty;
    CCamManager n(empty, 0, 0, "");
    // 4.0 differs from a new cam's rate of 3.0, so getting it back below proves that the saved
    // rate was restored and not a default.
    n.SeatCopy().rampRate.SetValue(4.0f);
    n.FiftyCopy().rampRate.SetValue(4.0f);
    EXPECT_FALSE(n.SetAutomaticRamp(nSet));
    EXPECT_FALSE(n.SeatCopy().rampRate.IsValid());
    n.SetManualRamp();
    EXPECT_FLOAT_EQ(4.0f, n.SeatCopy().rampRate.GetValue());
    EXPECT_FALSE(n.AutoRampRate());
}

TEST(CamManager, AutomaticRampRateOnAlikeSetsGivesWarning210AndStaysManual) {
    CCamManager m = CardCam(kSeatToSeat);
    // The 0.050-inch durations made the seat-to-seat ones: no ramp between.
    Type(m, CCamManager::kFiftyIntakeDuration, "252");
    Type(m, CCamManager::kFiftyExhaustDuration, "260");
    std::uint16_t nWarning = 0;
    // True together with warning 210: the call had its data, but sets of equal duration leave no
    // ramp to measure, so automatic mode is not kept in the manager or in the copy's flag.
    EXPECT_TRUE(m.SetAutomaticRamp(nWarning));
    EXPECT_EQ(nWarning, 210);
    EXPECT_FALSE(m.AutoRampRate());
    EXPECT_FALSE(m.FiftyCopy().autoRampRate);
}

TEST(CamManager, SpecsPageEditsNameEachSideWhoseEventsWereLost) {
    using F = CCamManager::SpecField;
    // Code 106 stands for lost intake events and 107 for lost exhaust events, so one edit can
    // return both. Intake duration 380 gives IVO 190 - 106 = 84. Intake centreline 40 pushes the
    // exhaust centreline to 180, hence EVC 130 - 180 = -50.
    const struct {
        F field;
        const char* text;
        std::vector<std::uint16_t> messages;
    } cases[] = {
        {F::kSeatIntakeDuration, "380", {106}},    // IVO 84, past 80
        {F::kSeatExhaustDuration, "400", {107}},   // EVC 86, past 80
        {F::kIntakeCenterline, "40", {106, 107}},  // IVO 86 and EVC -50
        {F::kIntakeCenterline, "104", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh cam for each case, because a side already reported stays silent on the next
        // edit.
        CCamManager m = CardCam(kSeatToSeat);
        bool bRefused = false;
        EXPECT_EQ(m.EditSpec(c.field, c.text, bRefused), c.messages);
        // Losing events is not a refusal: the typed figure itself is accepted and only the events
        // derived from it drop out.
        EXPECT_FALSE(bRefused);
        // A further change that keeps the events out says nothing more.
        if (!c.messages.empty()) {
            EXPECT_TRUE(m.EditSpec(c.field, c.text, bRefused).empty());
        }
    }
}

TEST(CamManager, TimingPageEditsAndTheSlider) {
    CCamManager m = CardCam(kSeatToSeat);
    // Building the cam by typing leaves modified flags behind; they are cleared so that the next
    // check sees the effect of this edit alone.
    m.ClearModified();
    bool bRefused = false;
    m.EditEvent(kSeatToSeat, 0, "20", bRefused);  // the value it has
    EXPECT_FALSE(m.SeatCopy().modified);
    m.EditEvent(kFiftyThou, 0, "60", bRefused);  // above 50 at 0.050 in
    EXPECT_TRUE(bRefused);
    // A refused entry leaves the old event in place.
    EXPECT_NEAR(-3.0f, m.FiftyCopy().ivoA.GetValue(), 1e-3f);
    m.EditEvent(kFiftyThou, 0, "0", bRefused);
    EXPECT_FALSE(bRefused);
    EXPECT_TRUE(m.FiftyCopy().modified);
    // Editing an event works back to the duration: IVO 0 + IVC 29 + 180 = 209, up from 206.
    EXPECT_NEAR(209.0f, m.FiftyCopy().intakeDuration.GetValue(), 1e-3f);
    m.SetTimingMethod(kFiftyThou);
    // Typed while the 0.050-inch method is shown, yet read from the seat-to-seat copy, because the
    // lift belongs to both.
    m.EditLift(true, "0.55", bRefused);
    EXPECT_FLOAT_EQ(0.55f, m.SeatCopy().intakeValveLift.GetValue());

    // The slider runs against the rate: rate = 7 - position / 10, so position 10 gives 6, 25 gives
    // 4.5 and 60 gives 1, and rate 3 maps back to position 40.
    EXPECT_FLOAT_EQ(6.0f, CCamManager::RateFromSlider(10));
    EXPECT_FLOAT_EQ(1.0f, CCamManager::RateFromSlider(60));
    EXPECT_EQ(40, CCamManager::SliderFromRate(3.0f));
    m.SetRampFromSlider(25);
    EXPECT_FLOAT_EQ(4.5f, m.FiftyCopy().rampRate.GetValue());
}

TEST(CamManager, LobesMethodsClearAndTheSettings) {
    CCamshaft shaft;
    shaft.variableValveTiming = true;
    shaft.activationRpm.SetValue(5250.0f);  // between the list's steps: kept
    CCamManager m(shaft, 1, 0, "old.kcm");
    EXPECT_EQ(CCamManager::kHighLobe, m.SelectedLobe());
    EXPECT_FLOAT_EQ(5250.0f, m.activationRpm.GetValue());
    // The shaft's cams have no type, and the manager supplies this name for them.
    EXPECT_EQ("Custom", m.CurrentCam().camshaftType.GetText());
    m.SetVariableValveTiming(false);
    // Turning variable timing off while the high lobe is selected has to move the selection to the
    // low lobe.
    EXPECT_EQ(CCamManager::kLowLobe, m.SelectedLobe());
    // The result reports a change of method: choosing the one already shown returns false.
    EXPECT_FALSE(m.SetTimingMethod(kSeatToSeat));
    EXPECT_TRUE(m.SetTimingMethod(kFiftyThou));
    m.SetCamName("");
    m.SetCamName("My Grind");
    EXPECT_EQ("My Grind", m.Copy(3).camshaftType.GetText());
    m.SetDescription(CCam::kManufacturer, "Shop");
    EXPECT_EQ("Shop", m.Copy(0).descriptions[CCam::kManufacturer]);
    m.Clear();
    EXPECT_EQ(kSeatToSeat, m.TimingMethod());
    EXPECT_TRUE(m.fileName.empty());
    // Clear empties the activation RPM and does not go back to the 5000 of a new camshaft.
    EXPECT_FALSE(m.activationRpm.IsValid());
    std::uint16_t nCode = 0;
    EXPECT_FALSE(m.Validate(nCode));  // no cam
    // A whole cam without variable timing needs no activation RPM.
    CCamManager card = CardCam(kFiftyThou);
    card.activationRpm.ClearValue();
    EXPECT_TRUE(card.Validate(nCode)) << nCode;
    card.SetVariableValveTiming(true);
    // With variable timing on, the empty activation RPM and the unfilled high lobe now count, so
    // the same cam no longer validates.
    EXPECT_FALSE(card.Validate(nCode));
}

TEST(CamManager, SaveOpenAndAFileTheFormSaved) {
    const std::filesystem::path dir = test::UniqueTempPath("kst_cammgr");
    std::filesystem::create_directories(dir);
    CCamManager m = CardCam(kSeatToSeat);
    m.SetActivationRpm(5000.0f);
    m.SetLifterType(2);
    std::uint16_t nMessage = 0;
    ASSERT_TRUE(m.SaveFile(dir / "grind.kcm", nMessage)) << nMessage;
    EXPECT_FALSE(m.AnyModified());
    // Emptied before opening, so the events checked below can only come from the file.
    m.Clear();
    ASSERT_TRUE(m.OpenFile(dir / "grind.kcm", nMessage)) << nMessage;
    ExpectEvents(m.SeatCopy(), 20, 52, 64, 16);
    ExpectEvents(m.FiftyCopy(), -3, 29, 41, -7);
    EXPECT_EQ("grind.kcm", m.fileName);
    EXPECT_TRUE(m.loaded);

    // A ".cam" the engine form writes (the current record) opens here too.
    CCam single(m.SeatCopy());
    ASSERT_TRUE(single.SaveCamFile(dir / "FORM.CAM", nMessage));
    // The third argument selects metric units here, which is why the lift typed as 0.5 inch is
    // expected as 12.7 mm.
    CCamManager n(CCamshaft(), 0, 1, "");
    ASSERT_TRUE(n.OpenFile(dir / "FORM.CAM", nMessage)) << nMessage;
    ExpectEvents(n.SeatCopy(), 20, 52, 64, 16);
    EXPECT_NEAR(0.5f * 25.4f, n.SeatCopy().intakeValveLift.GetValue(),
                1e-3f);  // the document's units
    EXPECT_FALSE(n.OpenFile(dir / "grind.txt", nMessage));
    std::filesystem::remove_all(dir);
}

TEST(CamManager, TheImportSideCopyCarriesTheTrueCentrelineAndType) {
    CCam source;
    source.SetTimingMethodA(kSeatToSeat);
    source.SetLimitsA(kSeatToSeat);
    source.SetTimingMethodB(kFiftyThou);
    source.SetLimitsB(kFiftyThou);
    source.ivoA.SetValue(30);
    source.ivcA.SetValue(70);
    source.ivoB.SetValue(19);
    source.ivcB.SetValue(59);
    source.intakeValveLift.SetValue(0.57f);
    // Differs on purpose from the centreline the events imply, (70 + 180 - 30) / 2 = 110, so the
    // checks can tell a carried value from a computed one.
    source.trueIntakeCenterline.SetValue(108.0f);
    source.camshaftType.SetValue(14, "Imported Profile", false);
    source.intakeProfile[180] = 0.4f;
    CCamManager m = CardCam(kSeatToSeat);
    // Side 0 is the intake. Set A goes to the seat-to-seat copy and set B to set A of the
    // 0.050-inch copy, while the profile and the true centreline go to both. The copies end up
    // unmodified and their profiles are marked valid.
    m.TakeImport(source, 0);
    for (const CCam* c : {&m.SeatCopy(), &m.FiftyCopy()}) {
        EXPECT_FLOAT_EQ(108.0f, c->trueIntakeCenterline.GetValue());
        EXPECT_EQ("Imported Profile", c->camshaftType.GetText());
        EXPECT_TRUE(c->intakeProfileValid);
        EXPECT_FLOAT_EQ(0.4f, c->intakeProfile[180]);
        EXPECT_FALSE(c->modified);
    }
    EXPECT_FLOAT_EQ(30.0f, m.SeatCopy().ivoA.GetValue());
    EXPECT_FLOAT_EQ(19.0f, m.FiftyCopy().ivoA.GetValue());
    EXPECT_FLOAT_EQ(64.0f, m.SeatCopy().evoA.GetValue());  // the exhaust side stays
}

}  // namespace
}  // namespace kst
