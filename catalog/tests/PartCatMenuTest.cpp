/*
 * Checks the trees that PartCatBuildMenu returns, both against the catalog table and against fixed
 * texts and paths. Items builds the tree of one group and Collect flattens it depth first into
 * Found records, so the tests work on a plain list in menu order and look an id up with FindItem.
 * Two tests walk all items of a group and compare them with the table; the others pin single ids,
 * texts, paths or positions. Each call of Items builds its tree anew, so the tests share nothing
 * but the constant kHidden.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "catalog/PartCat.h"
#include "catalog/PartCatMenu.h"

namespace kst {
namespace {

// Every item id of a menu tree, with the submenu path that leads to it.
struct Found {
    unsigned id;
    // Captions from the outermost submenu inwards; empty for an item that stands directly in the
    // pop-up menu.
    std::vector<std::string> path;
    std::string text;
};

// Walks the tree depth first. `path` is one shared stack: a caption is pushed before the descent
// and popped after it, so the vector is back in its entry state on return, and each Found keeps
// its own copy. The expectations on the shape of the tree sit here, so every test that calls Items
// checks them as well.
void Collect(const PartCatMenuItem& menu, std::vector<std::string>& path, std::vector<Found>& out) {
    for (const PartCatMenuItem& child : menu.m_children) {
        EXPECT_FALSE(child.m_strText.empty());
        if (child.IsSubmenu()) {
            EXPECT_FALSE(child.m_children.empty()) << child.m_strText;
            path.push_back(child.m_strText);
            Collect(child, path, out);
            path.pop_back();
        } else {
            // IsSubmenu looks at the id alone, so children below an item with an id would not be
            // visited; this expectation reports them instead of letting them drop out of the list.
            EXPECT_TRUE(child.m_children.empty()) << child.m_nID;
            out.push_back({child.m_nID, path, child.m_strText});
        }
    }
}

std::vector<Found> Items(PartCatGroup group) {
    std::vector<Found> out;
    std::vector<std::string> path;
    Collect(PartCatBuildMenu(group), path, out);
    return out;
}

// The result points into `items`, so the vector has to outlive it and must not grow meanwhile. An
// id that occurs twice gives its first place in menu order, a missing one nullptr.
const Found* FindItem(const std::vector<Found>& items, unsigned id) {
    for (const Found& f : items)
        if (f.id == id) return &f;
    return nullptr;
}

// Entries without a menu item: the second cam of each variable-timing pair
// and four turbine A/R sizes.
const std::set<unsigned> kHidden = {34894, 34896, 34898, 34900, 34902, 34904,
                                    34906, 33810, 33813, 33820, 33828};

TEST(PartCatMenu, EveryEntryHasOneItemInItsGroupsMenuExceptTheHiddenOnes) {
    for (const PartCatGroupInfo& g : PartCatGroups()) {
        SCOPED_TRACE(g.m_pszTitle);
        // Multisets, so that an entry shown twice in a menu fails the comparison just as a missing
        // one does; a plain set would hide the repeat.
        std::multiset<unsigned> expected;
        for (unsigned id = g.m_nFirstID; id <= g.m_nLastID; ++id)
            if (!kHidden.count(id)) expected.insert(id);
        // The odd ids 34893 to 34905, seven first cams, belong to the group VariableTimingCams but
        // are expected in two menus: their own group's and this one.
        if (g.m_eGroup == PartCatGroup::CamTypes)  // the variable-timing cams have a submenu there
            for (unsigned id = 34893; id <= 34906; id += 2) expected.insert(id);
        std::multiset<unsigned> got;
        for (const Found& f : Items(g.m_eGroup)) {
            got.insert(f.id);
            EXPECT_EQ(f.text, PartCatMenuText(f.id)) << f.id;
        }
        EXPECT_EQ(got, expected);
    }
}

TEST(PartCatMenu, ShortBlocksNestByRegionMakeAndCylinderGroup) {
    const PartCatMenuItem root = PartCatBuildMenu(PartCatGroup::ShortBlocks);
    std::vector<std::string> top;
    for (const PartCatMenuItem& child : root.m_children) top.push_back(child.m_strText);
    const std::vector<std::string> regions = {"American", "British", "French",  "Japanese",
                                              "German",   "Italian", "Swedish", "Custom"};
    // Compared as vectors, so the order counts too. "Custom" is the last child and is an item, not
    // a submenu.
    EXPECT_EQ(top, regions);

    const std::vector<Found> items = Items(PartCatGroup::ShortBlocks);
    const struct {
        unsigned id;
        std::vector<std::string> path;
        // In the row for 34397 the literal is split after \x99 because a hex escape takes in all
        // hex digits that follow, and the 6 and 8 of "68-69" would become part of it. The three
        // bytes are the UTF-8 form of a right single quote.
        std::string text;
    } cases[] = {
        {33994,
         {"American", "AMC", "4 Cylinder"},
         "121 I4\t(3.410 bore/3.320 stroke/deflt rod ratio)"},
        {33995,
         {"American", "AMC", "4 Cylinder"},
         "134 I4\t(3.125 bore/4.375 stroke/2.100 rod ratio)"},
        {34392,
         {"American", "Olds", "8 Cylinder SB"},
         "330 V8\t(3.938 bore/3.385 stroke/1.773 rod ratio)"},
        {34501,
         {"American", "Ford", "Ford Focus", "4-Cylinder"},
         "1.8L\t(3.170 bore/3.460 stroke/deflt rod ratio)"},
        {34023,
         {"German", "Audi", "4 Cylinder"},
         "2.1L\t(3.130 bore/3.400 stroke/deflt rod ratio)"},
        {34273,
         {"Japanese", "Infiniti", "4 Cylinder"},
         "2.0L\t(3.390 bore/3.390 stroke/1.700 rod ratio)"},
        {34397,
         {"American", "Olds", "8 Cylinder BB"},
         "400 \xE2\x80\x99"
         "68-69\t(3.870 bore/4.250 stroke/1.585 rod ratio)"},
        // Items show the numbers the selection applies.
        {34035, {"German", "BMW", "4 Cylinder"}, "2.0L\t(3.500 bore/3.150 stroke/deflt rod ratio)"},
        {34217,
         {"American", "Ford", "8 Cylinder SB"},
         "302 V8\t(4.002 bore/3.000 stroke/1.697 rod ratio)"},
        {34504, {}, "Custom"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const Found* f = FindItem(items, c.id);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->path, c.path);
        EXPECT_EQ(f->text, c.text);
    }
}

// The menu and the table are kept apart; this ties them together: an
// entry's name is the make as the catalog spells it, a blank and the item's
// label without its layout word, and its cylinder count is its cylinder
// group's, apart from the entries listed here.
TEST(PartCatMenu, ShortBlockNamesAndCylindersFollowTheirMenuPlace) {
    // These ids are excused from the name rule alone; their cylinder count is still checked. The
    // strings must match to the last blank, as in "Ford 330 ".
    const std::map<unsigned, std::string> irregular = {
        {34078, "Chevy 112 I4"},   {34085, "153 I4"},         {34088, "Chevy 191 3.1L"},
        {34089, "Chevy 209 3.4L"}, {34092, "Chevy 231 3.8L"}, {34196, "Ford 98  1.6L"},
        {34222, "Ford 330 "},      {34223, "Ford 352 "},      {34224, "Ford 361 "},
        {34233, "Ford 412"},
    };
    const std::map<std::string, std::string> storedMake = {{"Mercedes-Benz", "Mercedes"},
                                                           {"Infiniti", "Infinity"}};
    const std::set<std::string> layoutWords = {"I4", "I6", "V6", "V8", "V10", "V12"};
    for (const Found& f : Items(PartCatGroup::ShortBlocks)) {
        if (f.path.empty()) continue;  // "Custom"
        SCOPED_TRACE(f.id);
        ASSERT_GE(f.path.size(), 3u);
        // A path of four has a model submenu below the make, and that caption takes the make's
        // place: American / Ford / Ford Focus / 4-Cylinder gives "Ford Focus", and with the label
        // "1.8L" the name "Ford Focus 1.8L".
        std::string make = f.path.size() == 4 ? f.path[2] : f.path[1];
        if (storedMake.count(make)) make = storedMake.at(make);
        std::string name = make;
        const std::string label = f.text.substr(0, f.text.find('\t'));
        std::size_t start = 0;
        // Splits the label at single blanks. For "330 V8" the first word ends at 3 and is kept,
        // the second ends at 6, the label's size, and is dropped as a layout word; start becomes 7
        // and the loop ends with "Olds 330". The min turns npos into the label's size, without
        // which `end + 1` would wrap to 0 and the loop would start over.
        while (start <= label.size()) {
            const std::size_t end = std::min(label.find(' ', start), label.size());
            const std::string word = label.substr(start, end - start);
            if (!layoutWords.count(word)) name += " " + word;
            start = end + 1;
        }
        const auto it = irregular.find(f.id);
        const PartCatEntry* e = PartCatFind(f.id);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(std::string(e->m_pszName), it == irregular.end() ? name : it->second);
        // stof reads the leading number and ignores the rest, so "8 Cylinder SB" gives 8 and
        // "4-Cylinder" gives 4. The caption must therefore begin with a digit. Entry 34023 has
        // five cylinders but stands under "4 Cylinder".
        const float cylinders = f.id == 34023 ? 5.0f : std::stof(f.path.back());
        EXPECT_EQ(e->m_fValues[2], cylinders);
    }
}

TEST(PartCatMenu, ItemTextsFollowTheirMenusWording) {
    // The metric figures are converted and rounded: 0.80 x 25.4 = 20.32 mm, and 1.50 x 645.16 =
    // 967.74, shown as 967.7 Sq mm. 34879 and 34885 share one text, so a text alone does not
    // identify an entry.
    const struct {
        unsigned id;
        const char* text;
    } cases[] = {
        {35244, "Coarse"},
        {33625, "1.400"},
        {33031, "0.80 Inches/ 20.32 mm Diameter"},
        {33071, "0.300 Inches/ 7.62 mm Lift"},
        {33550, "6.00:1"},
        {35210, "300 CFM 2-BBL Carb Only"},
        {35214, "300 CFM @ 1.5 inHg"},
        {33689, "None"},
        {33690, "Garrett T58"},
        {33692, "Garrett T04-60-1"},
        {33720, "KKK K03"},
        {33741, "B&&M 144 Powercharger"},
        {33650, "None"},
        {33651, "10% Efficiency"},
        {33864, "1 Turbo"},
        {33865, "2 Turbos"},
        {34505, "4 psi"},
        {34590, "25 HP"},
        {33580, "-10   (Retard)"},
        {33590, "0   (Straight Up)"},
        {33600, "+10   (Advance)"},
        {34917, "2500 RPM"},
        {35200, "0.100 Inches/ 2.54 mm"},
        {35020, "1.50 Sq In/ 967.7 Sq mm"},
        {34610, "Flat Slide"},
        {34612, "Pipe to Megaphone"},
        {34879, "Stock Street/Economy Profile"},
        {34885, "Stock Street/Economy Profile"},
        {34893, "2-Valve V-V-T Street Cam"},
        {34890, "Custom Cam Type..."},
        {34891, "Import Cam Data..."},
        {32795, "2-Valve, Wedge, Low Perf/Stock Ports & Valves"},
        {32819, "Custom Port Flow..."},
        // No item: hidden entries and ids outside the catalog.
        {34894, ""},
        {33810, ""},
        {0, ""},
        {35247, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(PartCatMenuText(c.id), c.text) << c.id;
}

TEST(PartCatMenu, CamTypesAndForcedInductionGroupTheirItems) {
    const std::vector<Found> cams = Items(PartCatGroup::CamTypes);
    EXPECT_EQ(FindItem(cams, 34879)->path, std::vector<std::string>{"2-Valve"});
    EXPECT_EQ(FindItem(cams, 34889)->path, std::vector<std::string>{"4-Valve"});
    EXPECT_EQ(FindItem(cams, 34905)->path, std::vector<std::string>{"Variable Valve Timing"});
    EXPECT_TRUE(FindItem(cams, 34891)->path.empty());

    const std::vector<Found> blowers = Items(PartCatGroup::ForcedInduction);
    // The ids are picked at the seams: 33735 and 33736 are neighbours in the table but fall into
    // different submenus, and so do 33768 and 33769.
    const struct {
        unsigned id;
        std::vector<std::string> path;
    } cases[] = {
        {33689, {}},
        {33735, {"Turbochargers"}},
        {33736, {"Centrifugal Superchargers"}},
        {33768, {"Roots Blowers"}},
        {33769, {"Screw Compressors"}},
    };
    for (const auto& c : cases) EXPECT_EQ(FindItem(blowers, c.id)->path, c.path) << c.id;
}

TEST(PartCatMenu, CylinderHeadsKeepTheirMenuOrder) {
    const std::vector<Found> heads = Items(PartCatGroup::CylinderHeads);
    // An ASSERT, because the lines below index the list. In id order index 16 would hold 32795 +
    // 16 = 32811; that head is expected at 19 instead.
    ASSERT_EQ(heads.size(), 25u);
    // The four-valve pentroof heads stand before the two-valve pentroof heads.
    EXPECT_EQ(heads[16].id, 32816u);
    EXPECT_EQ(heads[19].id, 32811u);
    EXPECT_EQ(heads[24].id, 32819u);
}

}  // namespace
}  // namespace kst
