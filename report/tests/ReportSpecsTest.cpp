/*
 * Drives CReportSpecs through its text block, its validation, its saved defaults and its lookup of
 * report files. Most tests write a block with CTextWriter, read it back with CTextReader and
 * compare fields or whole objects. The fixture points the user and data paths at a scratch folder,
 * so saving and recalling work on files made by the test itself. Refused input is checked twice:
 * for the error it gives and for settings left equal to a copy taken beforehand.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "base/FileError.h"
#include "base/Paths.h"
#include "base/TextStream.h"
#include "report/ReportSpecs.h"

namespace kst {
namespace {

namespace fs = std::filesystem;

class ReportSpecsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time apart. Tests within one
        // process use the same path one after another, which works because TearDown empties it.
        m_dir = fs::temp_directory_path() / ("kst_report_" + std::to_string(::getpid()));
        fs::create_directories(m_dir / "data");
        // The user folder is only named here, while the data folder is created above.
        SetUserDataDir(m_dir / "user");
        SetDataRoot(m_dir / "data");
    }
    void TearDown() override {
        // Both paths outlive the fixture object, so they are cleared before the folder they name
        // is removed.
        SetUserDataDir({});
        SetDataRoot({});
        fs::remove_all(m_dir);
    }
    fs::path m_dir;
};

TEST_F(ReportSpecsTest, BlockRoundTripKeepsWhatItCarriesAndNothingElse) {
    CReportSpecs specs;
    specs.SetDefaults("Dyno 350");
    specs.m_strCompanyName = "Race Shop";
    // An empty text is written as "***", so each field still fills exactly one line of the block.
    specs.m_strAddressLine2 = "";
    specs.m_bIncludeToc = false;
    specs.m_bFullGlossary = false;
    specs.m_bMiniGlossary = true;
    specs.m_strTocFile = "Mine.html";  // not in the block

    CTextWriter w;
    specs.WriteBlock(w);
    // The last four lines are flags: 0 for the table of contents switched off above, then 1, then
    // 0 and 1 for the full and the mini glossary.
    EXPECT_EQ(w.Text(),
              "1\nDyno 350\nRace Shop\n***\n***\n***\n***\n***\n***\n1\nDefaultLogo.bmp\n1\n"
              "DefaultCopyright.txt\n0\n1\n0\n1\n");

    CReportSpecs read;
    // The reader starts with an empty title, so "Dyno 350" below can only have come from the
    // block.
    read.SetDefaults("");
    CTextReader r(w.Text());
    read.ReadBlock(r);
    EXPECT_EQ(read.m_strTestEngine, "Dyno 350");
    EXPECT_EQ(read.m_strCompanyName, "Race Shop");
    EXPECT_TRUE(read.m_strAddressLine1.empty());
    EXPECT_FALSE(read.m_bIncludeToc);
    EXPECT_TRUE(read.m_bMiniGlossary);
    // Names the block does not carry keep their defaults.
    EXPECT_EQ(read.m_strTocFile, "DefaultToc.html");
    EXPECT_EQ(read.m_strInputFile, "DefaultFileInput.html");
    EXPECT_EQ(read.m_strFullGlossaryFile, "DefaultFullGlossary.html");
}

// A heading text with line breaks (a title taken from such a file name)
// stays on its line: the block keeps its 17 lines and reads back whole.
TEST_F(ReportSpecsTest, ATextWithLineBreaksStaysOnItsLine) {
    CReportSpecs specs;
    specs.SetDefaults("Dyno\n350\r\nrun");
    specs.m_strCompanyName = "Race\nShop";
    CTextWriter w;
    specs.WriteBlock(w);
    std::size_t nLines = 0;
    // Adds 1 for each newline character, since the comparison converts to 0 or 1.
    for (char c : w.Text()) nLines += c == '\n';
    EXPECT_EQ(nLines, 17u);
    CReportSpecs read;
    read.SetDefaults("");
    CTextReader r(w.Text());
    ASSERT_NO_THROW(read.ReadBlock(r));
    // Each line-break character becomes one space: "\n" gives one, "\r\n" gives two, hence the
    // double space before "run".
    EXPECT_EQ(read.m_strTestEngine, "Dyno 350  run");
    EXPECT_EQ(read.m_strCompanyName, "Race Shop");
    EXPECT_EQ(read.m_strLogoFile, "DefaultLogo.bmp");
}

TEST_F(ReportSpecsTest, BadBlocksAreRefusedAndLeaveTheSettingsAsTheyWere) {
    CReportSpecs good;
    good.SetDefaults("T");
    CTextWriter w;
    good.WriteBlock(w);
    const std::string text = w.Text();

    // All but two blocks are cut from or built on a valid one. The "x" replaces the leading flag,
    // and dropping the last four characters, "1\n0\n", removes both glossary flags so that
    // "1\n1\n" can choose both.
    struct Case {
        const char* what;
        std::string block;
        std::uint16_t message;
    } cases[] = {
        {"truncated", text.substr(0, text.size() / 2), FileError::Read},
        {"empty", "", FileError::Read},
        {"flag not a number", "x" + text.substr(1), FileError::Read},
        {"both glossaries", text.substr(0, text.size() - 4) + "1\n1\n", FileError::InvalidValue},
        {"logo outside the report folder",
         "1\nT\n***\n***\n***\n***\n***\n***\n***\n1\n../../etc/passwd\n1\nx.txt\n1\n1\n1\n0\n",
         FileError::InvalidValue},
    };
    for (const auto& c : cases) {
        CReportSpecs specs;
        // The title differs from the "T" in the blocks, so a read that stored its first lines
        // before failing would show in the comparison below.
        specs.SetDefaults("Before");
        const CReportSpecs before = specs;
        CTextReader r(c.block);
        try {
            specs.ReadBlock(r);
            ADD_FAILURE() << c.what << ": read succeeded";
        } catch (const CFileException& e) {
            EXPECT_EQ(e.GetMessageNumber(), c.message) << c.what;
        }
        EXPECT_TRUE(specs == before) << c.what;
    }
}

TEST_F(ReportSpecsTest, ValidateReportsTheFirstMissingName) {
    struct Case {
        // A plain function pointer, so the lambdas in the table cannot capture anything.
        void (*change)(CReportSpecs&);
        int code;
    } cases[] = {
        {[](CReportSpecs&) {}, 0},
        {[](CReportSpecs& s) { s.m_strInputFile.clear(); }, 131},
        {[](CReportSpecs& s) { s.m_strOutputFile.clear(); }, 132},
        {[](CReportSpecs& s) { s.m_strLogoFile.clear(); }, 133},
        {[](CReportSpecs& s) { s.m_strPageBottomFile.clear(); }, 134},
        {[](CReportSpecs& s) { s.m_strTocFile.clear(); }, 137},
        {[](CReportSpecs& s) { s.m_strFullGlossaryFile.clear(); }, 138},
        {[](CReportSpecs& s) {
             // The defaults choose the full glossary, so the choice is switched to make the mini
             // glossary's name the one that is needed.
             s.m_bFullGlossary = false;
             s.m_bMiniGlossary = true;
             s.m_strMiniGlossaryFile.clear();
         },
         139},
        // An excluded part needs no file name.
        {[](CReportSpecs& s) {
             s.m_bIncludeLogo = false;
             s.m_strLogoFile.clear();
         },
         0},
    };
    for (const auto& c : cases) {
        CReportSpecs s;
        s.SetDefaults("T");
        c.change(s);
        // Starts at a value no case expects, which proves that Validate writes the code on success
        // too, as 0.
        int code = -1;
        EXPECT_EQ(s.Validate(code), c.code == 0);
        EXPECT_EQ(code, c.code);
    }
}

TEST_F(ReportSpecsTest, RecallUsesTheSavedDefaultsAndAlwaysTheDocumentTitle) {
    CReportSpecs specs;
    EXPECT_FALSE(specs.Recall("First"));  // nothing saved yet: the caller takes the defaults
    EXPECT_FALSE(specs.isSetUp);
    specs.SetDefaults("First");

    // The saved title is blank, yet Recall puts in the title it is given, "Second" below. The
    // other texts come from the file.
    specs.m_strTestEngine.clear();  // saved as "***"
    specs.m_strTestedBy = "J. Doe";
    ASSERT_TRUE(specs.SaveAsDefault());
    EXPECT_TRUE(fs::exists(m_dir / "user" / "Sollent" / "Sollent.INI"));

    CReportSpecs other;
    EXPECT_TRUE(other.Recall("Second"));
    EXPECT_EQ(other.m_strTestEngine, "Second");
    EXPECT_EQ(other.m_strTestedBy, "J. Doe");

    // A damaged settings file: Recall fails with the read message and the
    // settings are as they were, not half read.
    WriteFileAtomically(CReportSpecs::SharedSettingsPath(), "1\nonly\n");
    // A value that is in no file, so its survival shows that the failed Recall left the object
    // alone.
    other.m_strCompanyName = "Kept";
    const CReportSpecs before = other;
    int code = 0;
    EXPECT_FALSE(other.Recall("Third", &code));
    EXPECT_EQ(code, FileError::Read);
    EXPECT_TRUE(other == before);

    // Nothing saved: false without a message, settings as they were.
    fs::remove(CReportSpecs::SharedSettingsPath());
    // The code still holds the read error of the call before, so the 0 expected next shows that
    // Recall resets it when there is no file.
    EXPECT_FALSE(other.Recall("Fourth", &code));
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(other == before);
}

TEST_F(ReportSpecsTest, OnlyPlainNamesAreReportFilesAndTheUserFolderComesFirst) {
    // Spaces and brackets are allowed. Separators of either kind, a colon, a control character, an
    // empty name and the two dot names are not.
    const struct {
        const char* name;
        bool plain;
    } names[] = {
        {"DefaultLogo.bmp", true},
        {"My Logo (2).bmp", true},
        {"..", false},
        {".", false},
        {"", false},
        {"../x.txt", false},
        {"a/b.txt", false},
        {"a\\b.txt", false},
        {"http://x.example/l.bmp", false},
        {"C:logo.bmp", false},
        {"tab\tname", false},
    };
    for (const auto& n : names) EXPECT_EQ(CReportSpecs::IsPlainFileName(n.name), n.plain) << n.name;

    const fs::path shipped = m_dir / "data" / "Manuals & Videos" / "Sollent";
    fs::create_directories(shipped);
    WriteFileAtomically(shipped / "DefaultToc.html", "shipped");
    // With no file of that name in the user folder, the shipped one is found. Once the user has
    // one, it hides the shipped file.
    EXPECT_EQ(CReportSpecs::FindReportFile("DefaultToc.html"), shipped / "DefaultToc.html");
    WriteFileAtomically(CReportSpecs::UserReportFolder() / "DefaultToc.html", "mine");
    EXPECT_EQ(CReportSpecs::FindReportFile("DefaultToc.html"),
              CReportSpecs::UserReportFolder() / "DefaultToc.html");
    // This path would lead back to a file that exists, so it is refused for its form and not
    // because nothing is there.
    EXPECT_FALSE(CReportSpecs::FindReportFile("../Sollent/DefaultToc.html"));
    EXPECT_FALSE(CReportSpecs::FindReportFile("Missing.html"));

    CReportSpecs s;
    s.SetDefaults("T");
    EXPECT_EQ(s.LogoMacroText(), "DefaultLogo.bmp");
    // Leaving the logo out gives the name of a substitute picture, although m_strLogoFile still
    // holds its own name.
    s.m_bIncludeLogo = false;
    EXPECT_EQ(s.LogoMacroText(), "DefaultNullLogo.bmp");
}

// Needs no fixture, as it looks only at an object in memory. A new object has the mini glossary
// chosen, and SetDefaults moves the choice to the full one.
TEST(ReportSpecs, ClearAndDefaultsFollowTheirTables) {
    CReportSpecs s;
    EXPECT_FALSE(s.isSetUp);
    EXPECT_TRUE(s.m_bIncludeLogo);
    EXPECT_TRUE(s.m_bMiniGlossary);
    EXPECT_FALSE(s.m_bFullGlossary);
    s.SetDefaults("");
    EXPECT_TRUE(s.m_strTestEngine.empty());
    EXPECT_TRUE(s.m_bFullGlossary);
    EXPECT_FALSE(s.m_bMiniGlossary);
    EXPECT_EQ(s.m_strPageBottomFile, "DefaultCopyright.txt");
}

}  // namespace
}  // namespace kst
