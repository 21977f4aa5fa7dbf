#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "chart/ChartMenus.h"
#include "chart/ChartViewSettings.h"
#include "chart/GraphDataType.h"

namespace kst {
namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// The words of a menu text, as they appear in the name of the type it sets:
// "HP" is power, "High" is "Hi", "VVT" and "port" have no counterpart.
std::vector<std::string> Words(const std::string& text) {
    static const std::map<std::string, std::string> synonyms = {{"hp", "power"}, {"high", "hi"}};
    static const std::set<std::string> ignored = {"vvt", "port"};
    std::vector<std::string> words;
    std::string word;
    auto flush = [&] {
        if (word.empty()) return;
        if (auto it = synonyms.find(word); it != synonyms.end()) word = it->second;
        if (!ignored.contains(word)) words.push_back(word);
        word.clear();
    };
    for (char c : Lower(text)) {
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '(' || c == ')') word += c;
        else flush();
    }
    flush();
    return words;
}

TEST(ChartMenus, EveryItemNamesTheTypeItSets) {
    for (int kind = 0; kind < 2; ++kind)
        for (int axis = 0; axis < 3; ++axis)
            for (const ChartMenuItem& item : ChartTypeMenu(kind, axis)) {
                const GraphDataTypeInfo& type = GraphDataType(item.nType);
                const std::string name = Lower(type.pszName);
                // Menu texts separate alternatives with a slash, never a backslash.
                EXPECT_EQ(std::string(item.pszText).find('\\'), std::string::npos) << item.pszText;
                for (const std::string& w : Words(item.pszText)) {
                    if (w == "combo") {
                        EXPECT_GT(type.nCurves, 1) << item.pszText;
                        continue;
                    }
                    EXPECT_NE(name.find(w), std::string::npos)
                        << "\"" << item.pszText << "\" sets \"" << type.pszName << "\"";
                }
                // The id maps back to the same type and axis.
                int nAxis = -1;
                EXPECT_EQ(ChartCommandType(item.nId, nAxis), item.nType) << item.pszText;
                EXPECT_EQ(nAxis, axis) << item.pszText;
                // Each item is one the view can chart in single-document mode.
                EXPECT_TRUE(CChartViewSettings::CanChart(kind, axis, item.nType, false))
                    << item.pszText;
            }
}

TEST(ChartMenus, ListsAreCompleteAndIdsAreTheCommandRanges) {
    EXPECT_EQ(ChartTypeMenu(0, 0).size(), 23u);
    EXPECT_EQ(ChartTypeMenu(1, 0).size(), 2u);
    EXPECT_EQ(ChartTypeMenu(0, 1).size(), 28u);
    EXPECT_EQ(ChartTypeMenu(1, 1).size(), 10u);
    EXPECT_EQ(ChartTypeMenu(0, 2).size(), 29u);
    EXPECT_STREQ(ChartTypeMenu(1, 2)[0].pszText, "(None)");
    EXPECT_EQ(ChartTypeMenu(1, 2)[0].nType, 0);
    // The crank-angle left list keeps its order with the combination fifth.
    EXPECT_STREQ(ChartTypeMenu(1, 1)[4].pszText, "Port pressure combo");
    EXPECT_EQ(ChartTypeMenu(1, 1)[4].nType, 39);
    EXPECT_EQ(ChartTypeMenu(1, 1)[4].nId, 34687u);
    for (int axis = 0; axis < 3; ++axis) {
        const auto ranges = ChartRangeMenu(axis);
        ASSERT_EQ(ranges.size(), 5u);
        for (int m = 0; m < 5; ++m) {
            EXPECT_STREQ(ranges[m].pszText, RangeModeText(m));
            int nAxis = -1;
            EXPECT_EQ(ChartCommandRange(ranges[m].nId, nAxis), m);
            EXPECT_EQ(nAxis, axis);
        }
    }
    EXPECT_EQ(ChartRangeMenu(2)[4].nId, 33517u);
    // Quick Comparison's ids are no type or range command.
    int nAxis = -1;
    for (unsigned id : {ChartCommand::kCompareFromFile, ChartCommand::kCompareFromTest,
                        ChartCommand::kProperties}) {
        EXPECT_EQ(ChartCommandType(id, nAxis), -1);
        EXPECT_EQ(ChartCommandRange(id, nAxis), -1);
    }
}

}  // namespace
}  // namespace kst
