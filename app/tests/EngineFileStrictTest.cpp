// Every engine and cam file written here opens in a reader that follows the
// format to the letter: a number wherever the format has one, "***" only
// where a text or a path stands. Engines in the states that used to write
// "***" for a number (a cleared high-speed cam, records never set, every
// choice taken back) are written and read back strictly.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/KestDoc.h"
#include "app/RunDriver.h"
#include "app/tests/KestDocTestSupport.h"
#include "base/FileError.h"
#include "base/TextStream.h"
#include "base/tests/TempPath.h"
#include "sim/SpecLines.h"

namespace kst {
namespace {

// Puts engines into a set of named states, writes each as an engine file and as cam files, and
// reads the result into a new document while strict number reading is in force. States() supplies
// the same list to both strict tests, so a state added there is covered for engines and cams
// alike. A third test reads without the strict guard and checks that cleared choices come back
// without a value.
struct EngineState {
    const char* name;
    std::function<void(CKestDoc&)> make;
};

std::vector<EngineState> States() {
    return {
        {"new document", [](CKestDoc&) {}},
        {"demo engine", [](CKestDoc& d) { BuildDemoEngine(d); }},
        {"demo engine, high-speed cam cleared",
         [](CKestDoc& d) {
             BuildDemoEngine(d);
             // Clearing has to follow BuildDemoEngine, which would otherwise fill the engine in
             // again.
             d.camshaft.highSpeedCam.Clear();
             d.camshaft.variableValveTiming = false;
         }},
        {"demo engine, variable timing on and the second lobe empty",
         [](CKestDoc& d) {
             BuildDemoEngine(d);
             d.camshaft.highSpeedCam.Clear();
             // Differs from the state before only in this flag, so the empty cam is written once
             // as unused and once as in use.
             d.camshaft.variableValveTiming = true;
         }},
        {"demo engine, every whole-number and choice record taken back",
         [](CKestDoc& d) {
             BuildDemoEngine(d);
             d.ForEachInteger([](CIntegerSpec& spec) { spec.ClearValue(); });
             d.ForEachPartType([](CPartTypeSpec& spec) { spec.ClearValue(); });
             // The cams' own choices are cleared one by one, so they are unset whether or not the
             // loop over the document's part types reaches them.
             for (CCam* cam : {&d.camshaft.lowSpeedCam, &d.camshaft.highSpeedCam}) {
                 for (CPartTypeSpec* choice : {&cam->camshaftType, &cam->lifterType,
                                               &cam->timingMethodA, &cam->timingMethodB})
                     choice->ClearValue();
             }
         }},
        {"demo engine in metric units",
         [](CKestDoc& d) {
             BuildDemoEngine(d);
             d.SetMetricUnits(1);
         }},
    };
}

TEST(EngineFileStrict, EveryEngineWrittenOpensInAStrictReader) {
    test::CRecordingSink sink;
    for (const EngineState& state : States()) {
        SCOPED_TRACE(state.name);
        CKestDoc doc;
        doc.bAutoRun = false;
        state.make(doc);
        const std::string text = test::EngineText(doc);
        CTextReader reader(text);
        CKestDoc opened;
        // Nothing is passed to the reader: the object works by being alive. It is made after the
        // text is written and before the read, and goes at the end of each round.
        const spec_lines::CStrictNumberLines strict;
        EXPECT_NO_THROW(opened.ReadEngine(reader));
    }
}

TEST(EngineFileStrict, ChoicesTakenBackStayUnsetThroughAFile) {
    test::CRecordingSink sink;
    CKestDoc doc;
    doc.bAutoRun = false;
    BuildDemoEngine(doc);
    doc.camshaft.highSpeedCam.Clear();
    doc.manifoldType.ClearValue();
    CTextReader reader(test::EngineText(doc));
    CKestDoc opened;
    opened.ReadEngine(reader);
    EXPECT_FALSE(opened.manifoldType.HasValue());
    EXPECT_FALSE(opened.camshaft.highSpeedCam.camshaftType.HasValue());
    EXPECT_FALSE(opened.camshaft.highSpeedCam.lifterType.HasValue());
    // The low-speed cam was not cleared, so its type must survive; a reader that unset every
    // choice would fail here.
    EXPECT_TRUE(opened.camshaft.lowSpeedCam.camshaftType.IsValid());
}

TEST(EngineFileStrict, EveryCamFileWrittenOpensInAStrictReader) {
    test::CRecordingSink sink;
    const auto dir = test::UniqueTempPath("kst_strict_cams");
    std::filesystem::create_directories(dir);
    for (const EngineState& state : States()) {
        SCOPED_TRACE(state.name);
        CKestDoc doc;
        doc.bAutoRun = false;
        state.make(doc);
        for (const char* name : {"engine.kcm", "lobe.cam"}) {
            SCOPED_TRACE(name);
            const auto path = dir / name;
            ASSERT_TRUE(doc.SaveCamFile(path));
            const spec_lines::CStrictNumberLines strict;
            CKestDoc opened;
            opened.bAutoRun = false;
            // Drops messages from building or saving, so that the check below sees only those of
            // the opening, where a failure shows as a message.
            sink.shown.clear();
            EXPECT_TRUE(opened.OpenCamFile(path));
            EXPECT_TRUE(sink.shown.empty());
        }
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace kst
