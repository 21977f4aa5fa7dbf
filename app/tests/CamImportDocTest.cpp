// The document's cam import: the file read and dispatched, one message for
// each failure, and the lobe written into the cam its destination names.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/KestDoc.h"
#include "app/KestDocCams.h"
#include "app/tests/KestDocTestSupport.h"
#include "base/tests/TempPath.h"
#include "cam/tests/CamImportFixtures.h"

namespace kst {
namespace {

using test::RampLobe;

// Writes a file into a scratch folder that goes with the fixture.
class CamImportDoc : public ::testing::Test {
protected:
    // gtest builds a new fixture object for each test, so the chooser count and the lobe names
    // start empty. The folder has to exist before Write, because an ofstream does not create
    // directories.
    void SetUp() override { std::filesystem::create_directories(m_dir); }
    void TearDown() override {
        // The chooser is kept outside the fixture and its lambda holds this fixture's address.
        // Left in place, it would be called on a destroyed object by the next import, and the test
        // that starts without a chooser would find one.
        SetCamLobeChooser(nullptr);
        // The error_code overload does not throw, so a folder that cannot be removed does not fail
        // a test that passed.
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    std::filesystem::path Write(const std::string& name, const std::string& bytes) {
        const std::filesystem::path p = m_dir / name;
        // Binary mode keeps bytes such as 0x0A unchanged on Windows, where text mode would alter
        // the length. The stream is a temporary, so it is flushed and closed at the end of this
        // statement, before the import opens the file.
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }
    // A chooser that takes lobe nIndex to a destination at a centreline, as
    // a user would in the dialog (the dialog's own arithmetic is tested on
    // its own); counts its calls.
    void Choose(int nIndex, int nDestination, float fCenterline = 110.0f, bool bConvert = false) {
        // Captured by copy because the import calls the lambda after Choose has returned;
        // references to the parameters would dangle by then.
        SetCamLobeChooser([=, this](CKestDoc&, std::vector<CamLobe>& lobes, int& nChosen) {
            ++m_nChooserCalls;
            m_names.clear();
            for (const CamLobe& l : lobes) m_names.push_back(l.name);
            // The index is not checked here, so nIndex must be below the number of lobes the file
            // yields; CamDoctor() yields two.
            CamLobe& lobe = lobes[static_cast<std::size_t>(nIndex)];
            lobe.destination = nDestination;
            lobe.profileCenterline = fCenterline;
            // Even destinations are intake sides and odd ones exhaust sides. The B events lie 11
            // degrees inside the A events, 30 to 19 and 70 to 59, so a mix-up of the two timing
            // sets shows in the asserts.
            const bool bIntake = nDestination == 0 || nDestination == 2;
            lobe.openA = bIntake ? 30.0f : 70.0f;
            lobe.closeA = bIntake ? 70.0f : 30.0f;
            lobe.openB = bIntake ? 19.0f : 59.0f;
            lobe.closeB = bIntake ? 59.0f : 19.0f;
            lobe.convertToTenPoint = bConvert;
            nChosen = nIndex;
            return true;
        });
    }
    // The two lobes have the same shape but different peaks, 0.40 and 0.38, so a test can tell
    // from the lift which one was taken.
    std::string CamDoctor() const {
        test::CamDoctorFields f;
        f.intake = RampLobe(110, 180, 250, 0.40f);
        f.exhaust = RampLobe(110, 180, 250, 0.38f);
        return test::CamDoctorFile(f);
    }

    std::filesystem::path m_dir = test::UniqueTempPath("kst_camimport");
    int m_nChooserCalls = 0;
    std::vector<std::string> m_names;
};

// The cases cover an empty file, a wrong extension, a file cut short and contents that do not
// decode. Engine text taken before and after shows that a refused file leaves no partial change.
TEST_F(CamImportDoc, EachFailureShowsOneMessageAndChangesNothing) {
    const struct {
        const char* name;
        std::string bytes;
        int result;
        const char* fragment;
    } kCases[] = {
        {"empty.c01", "", 238, "not a valid cam file"},
        {"lobe.cam", CamDoctor(), 238, "not a valid cam file"},  // "cam" is no Cam Doctor extension
        {"short.C01", CamDoctor().substr(0, 3000), 238, "not a valid cam file"},
        {"bad.p01", std::string(4000, '\0'), 238, "not a valid cam file"},
        {"bad.CPP", std::string(1861, 'C'), 222, "Invalid Cam Pro/Cam Pro Plus file."},
    };
    for (const auto& c : kCases) {
        CKestDoc doc;
        const std::string before = test::EngineText(doc);
        // A new sink for each case, so the count of one below belongs to that case alone.
        test::CRecordingSink sink;
        // A willing chooser is installed on purpose: the call count staying 0 then proves that the
        // file was refused before any lobe was offered. The counter is not reset between cases and
        // need not be.
        Choose(0, 0);
        EXPECT_EQ(c.result, ImportCamData(doc, Write(c.name, c.bytes))) << c.name;
        ASSERT_EQ(1u, sink.shown.size()) << c.name;
        EXPECT_NE(std::string::npos, sink.shown[0].text.find(c.fragment)) << c.name;
        EXPECT_EQ(0, m_nChooserCalls) << c.name;
        EXPECT_EQ(before, test::EngineText(doc)) << c.name;
    }
    // A file that cannot be opened: its file message, result 4.
    CKestDoc doc;
    test::CRecordingSink sink;
    EXPECT_EQ(cam_import_result::kNotRead, ImportCamData(doc, m_dir / "missing.c01"));
    EXPECT_EQ(1u, sink.shown.size());
}

TEST_F(CamImportDoc, ALobeGoesIntoTheCamItsDestinationNames) {
    CKestDoc doc;
    doc.camshaft.variableValveTiming = true;
    // Both cams start with the flag set, so the asserts can show that it is cleared in the cam
    // that receives the lobe and kept in the other.
    doc.camshaft.highSpeedCam.liftsFromCamType = true;
    doc.camshaft.lowSpeedCam.liftsFromCamType = true;
    test::CRecordingSink sink;
    Choose(1, 3);  // the exhaust lobe into the high-speed exhaust
    ASSERT_EQ(0, ImportCamData(doc, Write("TEST.C01", CamDoctor())));
    EXPECT_TRUE(sink.shown.empty());
    EXPECT_EQ((std::vector<std::string>{"Intake", "Exhaust"}), m_names);

    const CCam& cam = doc.camshaft.highSpeedCam;
    EXPECT_EQ(kSeatToSeat, cam.timingMethodA.GetValue());
    EXPECT_EQ(kFiftyThou, cam.timingMethodB.GetValue());
    EXPECT_FLOAT_EQ(70.0f, cam.evoA.GetValue());
    EXPECT_FLOAT_EQ(30.0f, cam.evcA.GetValue());
    EXPECT_FLOAT_EQ(59.0f, cam.evoB.GetValue());
    EXPECT_FLOAT_EQ(19.0f, cam.evcB.GetValue());
    EXPECT_FLOAT_EQ(110.0f, cam.trueExhaustCenterline.GetValue());
    // Valve lift is lobe lift times rocker ratio less lash: 0.38 x 1.5 - 0.03 = 0.54.
    EXPECT_NEAR(0.38f * 1.5f - 0.03f, cam.exhaustValveLift.GetValue(), 1e-5f);
    EXPECT_FLOAT_EQ(0.03f, cam.exhaustLash.GetValue());
    EXPECT_FLOAT_EQ(1.5f, cam.exhaustRockerRatio.GetValue());
    EXPECT_TRUE(cam.exhaustProfileValid);
    EXPECT_FALSE(cam.intakeProfileValid);
    // The profile keeps the lift at the lobe, 0.38 at its peak at index 180, not the 0.54 at the
    // valve.
    EXPECT_NEAR(0.38f, cam.exhaustProfile[180], 1e-5f);
    EXPECT_TRUE(cam.autoRampRate);
    EXPECT_FALSE(cam.liftsFromCamType);
    EXPECT_TRUE(doc.camshaft.lowSpeedCam.liftsFromCamType);  // only the receiving cam
    // The type number and its name mark the camshaft as imported. The name appears on both cams
    // although one of them received the lobe.
    EXPECT_EQ(14, cam.camshaftType.GetValue());
    EXPECT_EQ("Imported Profile", doc.camshaft.highSpeedCam.camshaftType.GetText());
    EXPECT_EQ("Imported Profile", doc.camshaft.lowSpeedCam.camshaftType.GetText());
    EXPECT_EQ(3, doc.nCamImportDestination);
}

TEST_F(CamImportDoc, TheReceivingCamTurnsSeatToSeatAndAMetricCamTakesMillimetres) {
    CKestDoc doc;
    doc.SetMetricUnits(1);
    // The low-speed cam shown in 0.050-inch timing; the high-speed cam is
    // the form's active one and is left as it is.
    doc.camshaft.variableValveTiming = true;
    doc.nCamSelector = 1;
    // The receiving cam starts with the reverse of what an import writes: 0.050-inch in set A and
    // seat-to-seat in set B. The import has to switch the method before storing, or 30 and 19
    // would stand under the wrong timing.
    doc.camshaft.lowSpeedCam.SetTimingMethodA(kFiftyThou);
    doc.camshaft.lowSpeedCam.SetLimitsA(kFiftyThou);
    doc.camshaft.lowSpeedCam.SetTimingMethodB(kSeatToSeat);
    doc.camshaft.lowSpeedCam.SetLimitsB(kSeatToSeat);
    doc.camshaft.highSpeedCam.SetTimingMethodA(kFiftyThou);
    test::CRecordingSink sink;
    // The last argument asks for conversion to 10-point timing, which is why the profile is
    // expected not to be valid afterwards.
    Choose(0, 0, 106.0f, true);
    ASSERT_EQ(0, ImportCamData(doc, Write("t.c1", CamDoctor())));
    const CCam& cam = doc.camshaft.lowSpeedCam;
    EXPECT_EQ(kSeatToSeat, cam.timingMethodA.GetValue());
    EXPECT_FLOAT_EQ(30.0f, cam.ivoA.GetValue());
    EXPECT_FLOAT_EQ(19.0f, cam.ivoB.GetValue());
    // The lift is worked out in inches and then converted for the metric cam: 0.57 x 25.4 = 14.478
    // mm.
    EXPECT_NEAR((0.40f * 1.5f - 0.03f) * 25.4f, cam.intakeValveLift.GetValue(), 1e-3f);
    EXPECT_FALSE(cam.intakeProfileValid);  // to be converted to 10-point timing
    EXPECT_EQ(kFiftyThou, doc.camshaft.highSpeedCam.timingMethodA.GetValue());
    EXPECT_EQ(0, doc.nCamImportDestination);
}

TEST_F(CamImportDoc, ALobeWhoseValveLiftIsOutOfRangeIsRefused) {
    // 0.03 in of lobe lift x 1.5 - 0.03 lash is 0.015 in at the valve;
    // 1.2 in of lobe lift gives 1.77 in.
    const struct {
        float peak;
        int destination;
        int result;
    } kCases[] = {{0.03f, 0, 32}, {0.03f, 1, 33}, {1.2f, 0, 32}};
    // The limit is judged at the valve, and the result tells the side: 32 for an intake
    // destination, 33 for an exhaust one. The side is known once the chooser has run, so the
    // refusal comes after the choice and must still leave the engine text as it was.
    for (const auto& c : kCases) {
        CKestDoc doc;
        const std::string before = test::EngineText(doc);
        test::CRecordingSink sink;
        test::CamDoctorFields f;
        f.intake = RampLobe(110, 180, 250, c.peak);
        // Both lobes are the same, so lobe 0 can be sent to either side with the same lift.
        f.exhaust = f.intake;
        Choose(0, c.destination);
        EXPECT_EQ(c.result, ImportCamData(doc, Write("tiny.c02", test::CamDoctorFile(f))));
        EXPECT_EQ(1u, sink.shown.size());
        EXPECT_EQ(before, test::EngineText(doc));
    }
}

TEST_F(CamImportDoc, CancelOrNoChooserLeavesTheEngineAlone) {
    CKestDoc doc;
    const std::string before = test::EngineText(doc);
    test::CRecordingSink sink;
    // A readable file is needed here, because an unreadable one would be refused with a message
    // before the chooser matters.
    const std::filesystem::path p = Write("lobe.s96", test::S96File(std::vector<float>(360, 0.2f)));
    // No chooser is set at this point. That counts as a cancel, the same as the chooser returning
    // false below, and neither shows a message.
    EXPECT_EQ(cam_import_result::kCancelled, ImportCamData(doc, p));
    SetCamLobeChooser([](CKestDoc&, std::vector<CamLobe>&, int&) { return false; });
    EXPECT_EQ(cam_import_result::kCancelled, ImportCamData(doc, p));
    EXPECT_TRUE(sink.shown.empty());
    EXPECT_EQ(before, test::EngineText(doc));
}

}  // namespace
}  // namespace kst
