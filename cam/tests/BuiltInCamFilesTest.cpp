// The cam files shipped in the data root open and describe complete cams.

#include <gtest/gtest.h>

#include <filesystem>

#include "cam/CamFileFormat.h"
#include "cam/Camshaft.h"

namespace kst {
namespace {

namespace fs = std::filesystem;

TEST(BuiltInCamFiles, EveryFileOpensAndIsComplete) {
    const fs::path root = fs::path(KST_SOURCE_DIR) / "data" / "Cam Files";
    ASSERT_TRUE(fs::is_directory(root / "CamFiles (.KCM)"));
    int files = 0;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file() || cam_file::KindOfPath(e.path()) == cam_file::Kind::None)
            continue;
        ++files;
        CCamshaft shaft;
        std::uint16_t message = 0;
        ASSERT_TRUE(shaft.LoadByExtension(e.path(), message)) << e.path() << " " << message;
        EXPECT_TRUE(shaft.Validate(message)) << e.path() << " " << message;
        for (CCam* cam : {&shaft.lowSpeedCam, &shaft.highSpeedCam}) {
            if (cam == &shaft.highSpeedCam && !shaft.variableValveTiming) continue;
            // Both timing sets, in different methods: the ramp rate can be estimated.
            ASSERT_TRUE(cam->HasBothTimingSets()) << e.path();
            EXPECT_NE(cam->timingMethodA.GetValue(), cam->timingMethodB.GetValue());
            EXPECT_EQ(cam->ComputeRampRate(), 0) << e.path();
        }
    }
    EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace kst
