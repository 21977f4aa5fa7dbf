// The cam file search: word tests, ranges, the match test on files of every
// kind (a ".cam" the engine form writes included), the depth-first walk,
// stopping, unreadable files and symbolic links.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <vector>

#include "base/tests/TempPath.h"
#include "cam/CamSearch.h"

namespace kst {
namespace {

namespace fs = std::filesystem;

// A complete seat-to-seat cam with a 0.050-inch set B.
CCam Cam(float ivo) {
    CCam c;
    c.camshaftType.SetValue(13, "Custom", false);
    c.lifterType.SetValue(1, "Hydraulic", false);
    c.SetTimingMethodA(kSeatToSeat);
    c.SetLimitsA(kSeatToSeat);
    c.SetTimingMethodB(kFiftyThou);
    c.SetLimitsB(kFiftyThou);
    c.ivoA.SetValue(ivo);
    c.ivcA.SetValue(60);
    c.evoA.SetValue(70);
    c.evcA.SetValue(25);
    c.ivoB.SetValue(std::min(ivo - 20.0f, 40.0f));
    c.ivcB.SetValue(30);
    c.evoB.SetValue(40);
    c.evcB.SetValue(-5);
    c.intakeValveLift.SetValue(0.5f);
    c.exhaustValveLift.SetValue(0.5f);
    c.intakeAdvance.SetValue(0);
    c.exhaustAdvance.SetValue(0);
    c.rampRate.SetValue(3);
    c.ComputeDerived();
    return c;
}

class CamSearchTree : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(m_root / "b-sub");
        std::uint16_t n = 0;
        ASSERT_TRUE(Cam(20).SaveCamFile(m_root / "XE268H.cam", n)) << n;
        ASSERT_TRUE(Cam(30).SaveCamFile(m_root / "XE274H.CAM", n)) << n;
        CCamshaft shaft;
        shaft.lowSpeedCam.CopyFrom(Cam(30.5f));
        shaft.highSpeedCam.CopyFrom(Cam(25));
        ASSERT_TRUE(shaft.SaveCamshaftFile(m_root / "b-sub" / "grind.kcm", n)) << n;
        std::ofstream(m_root / "notes.txt") << "hydraulic roller XE268";
        std::ofstream(m_root / "c-text.cam") << "a hydraulic roller cam, not a cam record\r\n";
    }
    void TearDown() override { fs::remove_all(m_root); }

    std::vector<std::string> Found(CCamSearch& s, int* pSearched = nullptr) {
        std::vector<std::string> found;
        int nSearched = 0;
        CCamSearch::Walker w;
        w.onFile = [&](const fs::path& p, bool bMatched) {
            ++nSearched;
            if (bMatched) found.push_back(fs::relative(p, m_root).generic_string());
        };
        w.onUnreadable = [&](const fs::path&) { return true; };
        s.Walk(m_root, w);
        if (pSearched) *pSearched = nSearched;
        return found;
    }
    fs::path m_root = test::UniqueTempPath("kst_camsearch");
};

TEST(CamSearchWords, EveryPieceMustOccur) {
    EXPECT_TRUE(MatchAllWords("xe 268", "xe268h.cam"));
    EXPECT_FALSE(MatchAllWords("xe 268", "xe274h.cam"));
    EXPECT_TRUE(MatchAllWords("roller hydraulic", "a hydraulic roller cam"));
    EXPECT_FALSE(MatchAllWords("   ", "anything"));
    EXPECT_FALSE(MatchAllWords("", "anything"));
    EXPECT_TRUE(
        MatchAllWords(std::string(255, 'a') + " zzz", std::string(300, 'a')));  // past 255 is cut
}

TEST_F(CamSearchTree, NoCriterionListsEveryCamFileDepthFirst) {
    CCamSearch s;
    int nSearched = 0;
    EXPECT_EQ(
        (std::vector<std::string>{"XE268H.cam", "XE274H.CAM", "b-sub/grind.kcm", "c-text.cam"}),
        Found(s, &nSearched));
    EXPECT_EQ(5, nSearched);  // notes.txt is searched, never listed
}

TEST_F(CamSearchTree, NameAndTextWords) {
    CCamSearch s;
    s.nameWords = "  XE 268 ";
    EXPECT_EQ((std::vector<std::string>{"XE268H.cam"}), Found(s));
    s.nameWords.clear();
    s.textWords = "roller hydraulic";
    EXPECT_EQ((std::vector<std::string>{"c-text.cam"}), Found(s));
}

TEST_F(CamSearchTree, RangesAreInclusiveOnTheLowSpeedLobe) {
    CCamSearch s;
    s.specSearch = true;
    CCam seat = Cam(25);
    s.SetRangeKind(0, 1, seat, seat);  // IVO seat-to-seat 23..27
    EXPECT_FLOAT_EQ(23.0f, s.ranges[0].from.GetValue());
    EXPECT_FLOAT_EQ(27.0f, s.ranges[0].to.GetValue());
    s.ranges[0].from.SetValue(20);
    s.ranges[0].to.SetValue(30);
    std::vector<fs::path> unreadable;
    CCamSearch::Walker w;
    std::vector<std::string> found;
    w.onFile = [&](const fs::path& p, bool b) {
        if (b) found.push_back(p.filename().string());
    };
    w.onUnreadable = [&](const fs::path& p) {
        unreadable.push_back(p.filename());
        return true;  // OK: go on
    };
    s.Walk(m_root, w);
    // 20 and 30 match (the current ".cam" record the form writes included),
    // 30.5 does not; the high-speed lobe (25) is never tested.
    EXPECT_EQ((std::vector<std::string>{"XE268H.cam", "XE274H.CAM"}), found);
    EXPECT_EQ((std::vector<fs::path>{"c-text.cam"}), unreadable);
    // A second range on the 0.050-inch set B.
    s.SetRangeKind(1, 5, seat, seat);
    s.ranges[1].from.SetValue(0);
    s.ranges[1].to.SetValue(5);
    found.clear();
    s.Walk(m_root, w);
    EXPECT_EQ((std::vector<std::string>{"XE268H.cam"}), found);
    // Cancel at the unreadable file ends the walk.
    w.onUnreadable = [](const fs::path&) { return false; };
    EXPECT_FALSE(s.Walk(m_root, w));
}

TEST_F(CamSearchTree, ChecksStopAndLinks) {
    CCamSearch s;
    EXPECT_EQ(102, s.CheckSearch(""));
    s.specSearch = true;
    CCam seat = Cam(79);
    s.SetRangeKind(0, 1, seat, seat);
    EXPECT_FLOAT_EQ(77.0f, s.ranges[0].from.GetValue());
    EXPECT_FLOAT_EQ(80.0f, s.ranges[0].to.GetValue());  // clamped to the limit
    s.ranges[0].to.SetValue(70);
    EXPECT_EQ(104, s.CheckSearch(m_root));
    s.ranges[0].to.ClearValue();
    EXPECT_EQ(103, s.CheckSearch(m_root));
    s.Reset();
    // Stop before the next entry.
    int nSeen = 0;
    CCamSearch::Walker w;
    w.onFile = [&](const fs::path&, bool) { ++nSeen; };
    w.between = [&] { return nSeen == 2; };
    EXPECT_FALSE(s.Walk(m_root, w));
    EXPECT_EQ(2, nSeen);
    // A link back to the root is not followed.
    std::error_code ec;
    fs::create_directory_symlink(m_root, m_root / "b-sub" / "loop", ec);
    ASSERT_FALSE(ec);
    EXPECT_EQ(4u, Found(s).size());
}

}  // namespace
}  // namespace kst
