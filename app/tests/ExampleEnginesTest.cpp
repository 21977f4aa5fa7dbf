// The example engines shipped in the data root's "Engine Files" folder, so a
// new user has complete engines to open and run. Each is built here from
// catalog parts through the document's component commands, as a user picks
// them on the engine form, and saved by the document's own writer:
//
//   kst_app_tests --gtest_also_run_disabled_tests
//       --gtest_filter=ExampleEngines.DISABLED_WriteTheShippedFiles
//
// writes them into data/Engine Files of the source tree. The other test
// opens the committed files and runs each with every simulation model.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "app/KestDoc.h"
#include "app/tests/KestDocTestSupport.h"
#include "base/Util.h"

namespace kst {
namespace {

namespace fs = std::filesystem;

struct ExampleEngine {
    const char* fileName;
    const char* notes;
    std::vector<unsigned> parts;  // catalog command ids, in the form's order
};

const std::vector<ExampleEngine>& ExampleEngines() {
    static const std::vector<ExampleEngine> engines = {
        {"Small-Block V8 Street.kvr",
         "A 350 cubic-inch small-block street build: pocket-ported wedge heads with\n"
         "2.02/1.60 valves, 10.5:1, a dual-plane manifold under a 750 cfm carburetor,\n"
         "a high-performance street cam and small-tube headers without a catalyst.",
         {
             34104,  // short block "Chevy 350": 4.000 x 3.484 in, 8 cylinders
             32799,  // 2-valve wedge heads, high performance, pocket porting
             33042,  // intake valve 2.02 in
             33059,  // exhaust valve 1.60 in
             33559,  // compression 10.5
             35220,  // induction 750 cfm at 1.5 inHg
             34786,  // manifold "Dual-Plane High-Torque"
             35005,  // intake runner 9.0 in
             35023,  // runner beginning area 3.0 sq in
             35032,  // runner minimum port area 2.0 sq in
             32866,  // small-tube headers, mufflers without catalyst
             35239,  // exhaust minimum port area 1.5 sq in
             35048,  // header pipes 30 in
             35060,  // header inlet 1.75 in
             35068,  // header exit 1.75 in
             35078,  // collector 10 in
             35095,  // collector inlet 3.0 in
             35101,  // collector exit 3.0 in
             34880,  // cam "2-Valve High-Performance Street"
             35157,  // start 2000 rpm
             35170,  // finish 7000 rpm
         }},
        {"2.0L 16-Valve Four.kvr",
         "A 2-litre four with four valves per cylinder: ported pentroof heads,\n"
         "11.0:1, individual tuned runners from a large plenum, a high-performance\n"
         "street cam and a 4-into-1 header.",
         {
             34256,  // short block "Honda 2.0L": 3.260 x 3.580 in, 4 cylinders
             32817,  // 4-valve pentroof heads, ported with large valves
             33037,  // intake valve 1.4 in
             33054,  // exhaust valve 1.2 in
             33560,  // compression 11.0
             35216,  // induction 500 cfm at 1.5 inHg
             34804,  // manifold "Honda Type, Standard Runner, Large Volume"
             35011,  // intake runner 12.0 in
             35022,  // runner beginning area 2.5 sq in
             35031,  // runner minimum port area 1.5 sq in
             32866,  // small-tube headers, mufflers without catalyst
             35238,  // exhaust minimum port area 1.0 sq in
             35048,  // header pipes 30 in
             35059,  // header inlet 1.5 in
             35067,  // header exit 1.5 in
             35080,  // collector 12 in
             35094,  // collector inlet 2.5 in
             35100,  // collector exit 2.5 in
             34886,  // cam "4-Valve High-Performance Street"
             35157,  // start 2000 rpm
             35171,  // finish 8000 rpm
         }},
        {"Supercharged Big-Block V8.kvr",
         "A 454 cubic-inch big-block with a street 6-71 Roots blower: pocket-ported\n"
         "canted-valve heads with 2.19/1.90 valves, 9.0:1 for boost, a dual-purpose\n"
         "cam and large-tube headers, open exhaust. A blower runs under the\n"
         "filling/emptying model.",
         {
             34117,  // short block "Chevy 454": 4.251 x 4.000 in, 8 cylinders
             32805,  // 2-valve hemi/canted heads, pocket ported, large valves
             33044,  // intake valve 2.19 in
             33062,  // exhaust valve 1.90 in
             33556,  // compression 9.0
             35225,  // induction 1000 cfm at 1.5 inHg
             34789,  // manifold "Tunnel-Ram Std-Design"
             35007,  // intake runner 10.0 in
             35025,  // runner beginning area 4.0 sq in
             35034,  // runner minimum port area 3.0 sq in
             33747,  // forced induction "Roots- BDS 671 (Street)"
             33650,  // no intercooler
             32870,  // large-tube headers, open exhaust
             35241,  // exhaust minimum port area 2.5 sq in
             35050,  // header pipes 34 in
             35062,  // header inlet 2.25 in
             35070,  // header exit 2.25 in
             35080,  // collector 12 in
             35097,  // collector inlet 4.0 in
             35103,  // collector exit 4.0 in
             34881,  // cam "2-Valve Dual-Purpose Street/Track"
             35157,  // start 2000 rpm
             35170,  // finish 7000 rpm
         }},
    };
    return engines;
}

fs::path ShippedFolder() { return fs::path(KST_SOURCE_DIR) / "data" / "Engine Files"; }

// Builds each engine from its parts, checks that it runs and saves it with
// Auto Run on, so opening it runs it.
TEST(ExampleEngines, DISABLED_WriteTheShippedFiles) {
    test::CRecordingSink sink;  // the blower's change of model is answered OK
    fs::create_directories(ShippedFolder());
    for (const ExampleEngine& engine : ExampleEngines()) {
        SCOPED_TRACE(engine.fileName);
        CKestDoc doc;
        doc.bAutoRun = false;
        for (unsigned id : engine.parts) doc.SelectComponent(id);
        doc.headerPipes.SetValue(1);
        doc.notes.SetFromString(engine.notes, false);
        doc.RecalculateEngine();
        std::uint16_t nCode = 0;
        ASSERT_TRUE(doc.ValidateEngine(nCode)) << nCode;
        ASSERT_TRUE(doc.RunSimulation(true, true));
        doc.bAutoRun = true;
        ASSERT_TRUE(doc.OnSaveDocument(ShippedFolder() / engine.fileName));
    }
}

// The shipped files are as today's writer writes them: reading one and
// writing it again gives the same lines (no "***" left where a number is
// read, say, from an older writer). Only the power and torque of the run
// the file was written after differ: a file keeps them for other programs,
// an open does not take them in (it runs the engine again), and they move
// with the models.
TEST(ExampleEngines, EachIsAsTheWriterWritesIt) {
    for (const ExampleEngine& engine : ExampleEngines()) {
        const fs::path path = ShippedFolder() / engine.fileName;
        SCOPED_TRACE(path.string());
        const std::optional<std::string> bytes = ReadWholeFile(path);
        ASSERT_TRUE(bytes.has_value());
        test::CRecordingSink sink;
        CKestDoc doc;
        ASSERT_TRUE(doc.ReadEngineFile(path));
        const std::vector<std::string> written = test::SplitLines(test::EngineText(doc));
        std::vector<std::string> shipped = test::SplitLines(*bytes);
        ASSERT_EQ(written.size(), shipped.size());
        for (std::size_t i = 0; i < written.size(); ++i) {
            // CR LF on disk, the format's line end.
            ASSERT_TRUE(!shipped[i].empty() && shipped[i].back() == '\r') << "line " << i + 1;
            shipped[i].pop_back();
            const std::size_t nRpmEnd = written[i].find(' ');
            const bool bResultPoint =
                nRpmEnd != std::string::npos &&
                written[i].substr(nRpmEnd) == " 0.000000 0.000000" &&
                shipped[i].compare(0, nRpmEnd + 1, written[i], 0, nRpmEnd + 1) == 0;
            if (!bResultPoint) {
                ASSERT_EQ(written[i], shipped[i]) << "line " << i + 1;
            }
        }
    }
}

TEST(ExampleEngines, EachOpensAndRunsWithEveryModel) {
    for (const ExampleEngine& engine : ExampleEngines()) {
        const fs::path path = ShippedFolder() / engine.fileName;
        SCOPED_TRACE(path.string());
        ASSERT_TRUE(fs::is_regular_file(path));
        for (int nModel = 1; nModel <= 5; ++nModel) {
            SCOPED_TRACE(nModel);
            test::CRecordingSink sink;
            CKestDoc doc;
            ASSERT_TRUE(doc.ReadEngineFile(path));
            EXPECT_TRUE(doc.bAutoRun);  // so opening it shows its run
            doc.bAutoRun = false;
            doc.RecalculateEngine();  // the derived values, as an open does
            std::uint16_t nCode = 0;
            ASSERT_TRUE(doc.ValidateEngine(nCode)) << nCode;
            // Three points keep the test short; the engine is the file's.
            doc.startRpm.SetValue(3000);
            doc.finishRpm.SetValue(7000);
            doc.rpmStep.SetValue(2000);
            doc.SetSimulationModel(nModel);
            doc.RecalculateEngine();
            ASSERT_TRUE(doc.RunSimulation(true, true)) << sink.shown.size();
            const CSimResults& results = doc.GetSimResults();
            ASSERT_GT(results.Count(), 0);
            float peak = 0.0f;
            for (int i = 0; i < results.Count(); ++i) peak = std::max(peak, results.Curve(2)[i]);
            EXPECT_GT(peak, 50.0f);    // hp: a running engine
            EXPECT_LT(peak, 2000.0f);  // and not a broken one
        }
    }
}

}  // namespace
}  // namespace kst
