/*
 * Checks the message catalogue: which numbers each family has, how a number becomes a caption,
 * text, icon and buttons, and what showing it returns. The Build functions make a
 * MessageBoxRequest without showing it, so most tests compare its fields directly, while the Show
 * functions go through the installed sink, which ScriptedSink replaces and records. kCaptionGroups
 * is the shared table that the whole-catalogue tests walk by way of Numbers and Build.
 * ScriptedSink and ThrowingAssertions swap a global setting for their own scope and put the former
 * one back.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/Assert.h"
#include "base/ErrCode.h"
#include "base/FileError.h"

namespace kst {
namespace {

// Numbers that a family must not have, checked when this file compiles.
static_assert(!IsErrorNumber(217) && !IsErrorNumber(220) && !IsErrorNumber(0) &&
              !IsErrorNumber(241) && !IsErrorNumber(165) && !IsErrorNumber(-1));
// 199 and 214 lie just outside the family's 200 to 213, and 209 is a gap within it.
static_assert(!IsWarningNumber(199) && !IsWarningNumber(209) && !IsWarningNumber(214));
// 110 is a gap, and 100 and 131 lie just outside 101 to 130.
static_assert(!IsInformationNumber(110) && !IsInformationNumber(100) && !IsInformationNumber(131));
// The ranges overlap: the family decides.
static_assert(IsErrorNumber(101) && IsInformationNumber(101) && IsErrorNumber(213) &&
              IsWarningNumber(213));

// Answers every box with a scripted button and keeps what it was shown.
class ScriptedSink final : public MessageSink {
public:
    // Constructing the object installs it, so a test only has to declare it. Nested sinks must end
    // in reverse order, which local variables do by themselves, or an outdated pointer would be
    // put back.
    explicit ScriptedSink(int answer = IDOK) : m_nAnswer(answer) {
        m_pPrevious = SetMessageSink(this);
    }
    ~ScriptedSink() override { SetMessageSink(m_pPrevious); }

    int Show(const MessageBoxRequest& request) override {
        // Keeps a copy, because the request belongs to the caller and the tests look at it after
        // Show has returned.
        shown.push_back(request);
        return m_nAnswer;
    }

    std::vector<MessageBoxRequest> shown;

private:
    // Returned for each box whatever buttons it offers, so a test can answer Cancel even to a box
    // that has OK alone.
    int m_nAnswer;
    // The sink to put back; it is not owned here and must outlive this object.
    MessageSink* m_pPrevious;
};

// Installs the throwing assertion reporter for one scope.
struct ThrowingAssertions {
    // Without this a failed assertion would end the whole test process. With it the failure
    // arrives as AssertionFailureException and can be expected.
    ThrowingAssertions() : previous(SetAssertionReporter(&ThrowingAssertionReporter)) {}
    ~ThrowingAssertions() { SetAssertionReporter(previous); }
    // The reporter that was active before this scope, set again by the destructor.
    AssertionReporter previous;
};

// One entry point for the three families, so that tables can name a message by kind and number.
// bChoice has no effect on a warning, and detail reaches errors alone. FromNumber checks the
// number at run time, so one that the family lacks fails an assertion here.
MessageBoxRequest Build(MsgKind kind, int number, bool bChoice = false,
                        const char* detail = nullptr) {
    switch (kind) {
        case MsgKind::Error:
            return BuildErrorMessage(ErrorMsg::FromNumber(number), bChoice, detail);
        case MsgKind::Information:
            return BuildImportantMessage(InfoMsg::FromNumber(number), bChoice);
        case MsgKind::Warning: return BuildWarningMessage(WarningMsg::FromNumber(number));
    }
    // Reached only by a value that is none of the three kinds above.
    return {};
}

// "1-3 7" -> {1, 2, 3, 7}
std::vector<int> Numbers(const std::string& ranges) {
    std::vector<int> out;
    std::istringstream in(ranges);
    std::string token;
    while (in >> token) {
        const auto dash = token.find('-');
        // For a single number find gives npos, and substr(0, npos) is the whole token: "42" gives
        // from 42 and, on the next line, to 42. "171-172" is cut at position 3 into 171 and 172.
        const int from = std::stoi(token.substr(0, dash));
        const int to = dash == std::string::npos ? from : std::stoi(token.substr(dash + 1));
        for (int n = from; n <= to; ++n) out.push_back(n);
    }
    return out;
}

// One caption of one family with its messages. The kind is part of the key, because "Iterator
// Testing Error" and "Import Warning" each occur in two families.
struct CaptionGroup {
    MsgKind kind;
    const char* caption;
    // Single numbers and inclusive ranges separated by blanks, in the form that Numbers parses.
    const char* numbers;
};

// Every message of the catalogue by family and caption.
constexpr CaptionGroup kCaptionGroups[] = {
    {MsgKind::Error, "Incomplete Engine", "1-41 105 168 171-172 188-216 221"},
    {MsgKind::Error, "Simulation Run Time Error", "42 239"},
    {MsgKind::Error, "File Error", "43-47 173"},
    {MsgKind::Error, "Invalid File Version", "48-50"},
    {MsgKind::Error, "Incomplete Airflow Data", "51-61"},
    {MsgKind::Error, "Iterator Testing Error", "62-68 86 109-110"},
    {MsgKind::Error, "Registry Error", "69 72 182-185"},
    {MsgKind::Error, "User Manual Error", "70-71 73-76"},
    {MsgKind::Error, "Corvel Software Error", "77"},
    {MsgKind::Error, "File Export Error", "78-85 87"},
    {MsgKind::Error, "Incomplete Short Block", "88"},
    {MsgKind::Error, "Out-of-Range Compression Ratio", "89"},
    {MsgKind::Error, "Incomplete Compression Ratio Data", "90-96 177-181"},
    {MsgKind::Error, "Incomplete Airflow Math Data", "97-98"},
    {MsgKind::Error, "Out-of-Range Airflow Rating Value", "99"},
    {MsgKind::Error, "Data Zones Setup Error", "100-101"},
    {MsgKind::Error, "Cam Search Error", "102-104 108"},
    {MsgKind::Error, "Cam Timing Error", "106-107"},
    {MsgKind::Error, "Sollent Error", "123-143"},
    {MsgKind::Error, "Internet connection not available", "144"},
    {MsgKind::Error, "Email Submission Error", "145"},
    {MsgKind::Error, "Internet Communication Error", "146-149"},
    {MsgKind::Error, "Contest Entry Error", "162-164 166 186"},
    {MsgKind::Error, "Contest Information File missing", "167"},
    {MsgKind::Error, "Out-of-Range Rod Ratio", "169"},
    {MsgKind::Error, "Out-of-Range Rod Length", "170"},
    {MsgKind::Error, "Invalid X-Axis Graph Range!", "174"},
    {MsgKind::Error, "Invalid Y1-Axis Graph Range!", "175"},
    {MsgKind::Error, "Invalid Y2-Axis Graph Range!", "176"},
    {MsgKind::Error, "Contest Rules File missing", "187"},
    {MsgKind::Error, "Cam Import Error", "222 229"},
    {MsgKind::Error, "3D Display Error", "223-225"},
    {MsgKind::Error, "Kestrune Import Error", "226"},
    {MsgKind::Error, "Sport-Compact Vardel Import Error", "227"},
    {MsgKind::Error, "Vardel Import Error", "228"},
    {MsgKind::Error, "Import Error", "230-238"},
    {MsgKind::Error, "Demo Error", "240"},
    {MsgKind::Information, "Important!", "101-109 111 113-116 128-130"},
    {MsgKind::Information, "Demo", "112"},
    {MsgKind::Information, "Iterator Testing Error", "117"},
    {MsgKind::Information, "Import Warning", "118"},
    {MsgKind::Information, "Header Error", "119"},
    {MsgKind::Information, "Induction Error", "120 124-126"},
    {MsgKind::Information, "Collector Error", "121"},
    {MsgKind::Information, "Megaphone Error", "122-123"},
    {MsgKind::Information, "Intercooler Warning", "127"},
    {MsgKind::Warning, "Warning!", "200-207 210-213"},
    {MsgKind::Warning, "Import Warning", "208"},
};

// Taking the array by reference lets the compiler deduce N, so the catalogue's number lists need
// no separate length. As a set, the result compares without regard to order.
template <std::size_t N>
std::set<int> AsSet(const std::uint16_t (&numbers)[N]) {
    return std::set<int>(std::begin(numbers), std::end(numbers));
}

TEST(ErrCode, EveryMessageHasItsCaptionAndAText) {
    // Details for the messages that must have one.
    const std::set<int> needsDetail = {76, 108, 145, 166};
    // Indexed by the value of MsgKind, so the kinds must be numbered 0 to 2 in the order error,
    // information, warning, as the comparisons at the end expect.
    std::set<int> seen[3];
    for (const CaptionGroup& group : kCaptionGroups) {
        for (int number : Numbers(group.numbers)) {
            SCOPED_TRACE(testing::Message() << group.caption << " " << number);
            // Stops the test instead of going on, because Build would fail an assertion on such a
            // number, and no throwing reporter is installed here.
            ASSERT_TRUE(IsMessageNumber(group.kind, number));
            // The kind is tested as well as the number, since 108 is also an information message,
            // which takes no detail.
            const char* detail =
                group.kind == MsgKind::Error && needsDetail.count(number) ? "x" : nullptr;
            const MessageBoxRequest box = Build(group.kind, number, false, detail);
            EXPECT_EQ(box.caption, group.caption);
            EXPECT_FALSE(box.text.empty());
            // Line breaks in the texts are a bare newline.
            EXPECT_EQ(box.text.find('\r'), std::string::npos);
            // Catalogue messages differ here from the assertion report, which asks for an
            // ownerless box.
            EXPECT_FALSE(box.ownerless);
            seen[static_cast<int>(group.kind)].insert(number);
        }
    }
    // No number of a family is left without its caption group.
    EXPECT_EQ(seen[0], AsSet(kErrorMessageNumbers));
    // Equality works for the whole family: a catalogue number left out of the table shows up here,
    // whereas a table number unknown to the catalogue has already stopped the loop.
    EXPECT_EQ(seen[1], AsSet(kInformationMessageNumbers));
    EXPECT_EQ(seen[2], AsSet(kWarningMessageNumbers));
}

TEST(ErrCode, IconAndButtonsFollowFamilyAndChoice) {
    // Offering a choice gives error 108 a second button and also swaps the stop icon for the
    // information icon. Warnings have OK and Cancel with or without a choice, which the last two
    // rows compare.
    struct Case {
        MsgKind kind;
        int number;
        bool bChoice;
        MsgIcon icon;
        MsgButtons buttons;
    } cases[] = {
        {MsgKind::Error, 42, false, MsgIcon::Stop, MsgButtons::Ok},
        {MsgKind::Error, 108, true, MsgIcon::Information, MsgButtons::OkCancel},
        {MsgKind::Information, 101, false, MsgIcon::Information, MsgButtons::Ok},
        {MsgKind::Information, 107, true, MsgIcon::Information, MsgButtons::OkCancel},
        {MsgKind::Warning, 200, false, MsgIcon::Warning, MsgButtons::OkCancel},
        {MsgKind::Warning, 213, true, MsgIcon::Warning, MsgButtons::OkCancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        // The detail is there for error 108, which cannot be built without one.
        const MessageBoxRequest box = Build(c.kind, c.number, c.bChoice, "path");
        EXPECT_EQ(box.icon, c.icon);
        EXPECT_EQ(box.buttons, c.buttons);
    }
}

// 101 and 213 each exist in two families with unrelated texts, so a number alone does not identify
// a message.
TEST(ErrCode, SameNumberInTwoFamiliesIsTwoMessages) {
    EXPECT_EQ(BuildErrorMessage(101).caption, "Data Zones Setup Error");
    EXPECT_EQ(BuildImportantMessage(101).caption, "Important!");
    EXPECT_EQ(BuildErrorMessage(213).text, "Valid Collector Taper Angle value Required");
    EXPECT_EQ(BuildWarningMessage(213).text,
              "Do you want to keep any changes made to the current lobe?\n"
              "Select 'OK' to keep the changes, otherwise select 'CANCEL'.");
}

TEST(ErrCode, FixedTextsAreJoinedExactly) {
    // Whole texts are compared, so the blank before a line break in 89 and 99 and the closing
    // newline of 164 count. Texts 47, 48 and 50 contain the program version, and 89, 99 and 164
    // contain limits; changing one of those values means changing the expected text too.
    struct Case {
        int number;
        const char* text;
    } cases[] = {
        {42,
         "Kestrune was unable to complete the simulation.\n"
         "A more balanced combination of engine components is required.\n"
         "Try increasing the induction flow, stroke length, or port flow.\n"
         "Also try reducing the camshaft duration."},
        {43, "Unable to Open the Selected File"},
        {47,
         "The Kestrune File you have selected contains an invalid value.\n\n"
         "Please select a File created by this version of the Kestrune program"
         " ( Version 4.23.0308 )."},
        {48,
         "The Kestrune File you have selected was not created\n"
         "by this version of the Kestrune program ( Version 4.23.0308 ).\n\n"
         "Data files created with other versions of this program\n"
         "or with other simulation software are not compatible with\n"
         "this version of the Kestrune Program.\n\n"
         "Please select a File created by this program."},
        {50,
         "The Cam Data File you have selected was not created\n"
         "by this version of the Kestrune program ( Version 4.23.0308 ).\n\n"
         "Data files created with other versions of this program\n"
         "or with other simulation software are not compatible with\n"
         "this version of the Kestrune Program.\n\n"
         "Please select a Cam Data File created by this program."},
        {89,
         "The Compression Ratio calculated is correct, but is \n"
         "not within the range of compression ratios allowable\n"
         "by the Kestrune program.\n\n"
         "In order to run the simulation, Compression Ratios\n"
         "must be within the range of 3.00 to 18.00 ."},
        {99,
         "The Induction Airflow Rating value is correct, but is \n"
         "not within the range of Induction Airflow ratings allowable\n"
         "by the Kestrune program.\n\n"
         "In order to run the simulation, Induction Airflow ratings\n"
         "must be within the range of 40.00 to 7000.00 cfm."},
        {164,
         "The Maximum number of contest submissions is 3 for this specific contest.\n"
         "You have already submitted 3 entries to the contest.\n\n"
         "Thank you for your submissions and good luck.\n"},
        {195, "Valid Air Fuel Ratio value Required"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(BuildErrorMessage(ErrorMsg::FromNumber(c.number)).text, c.text);
    }
    // Checked outside the table because its rows hold error numbers alone.
    EXPECT_EQ(BuildImportantMessage(103).text,
              "3-Valve heads use either two intake or two exhaust\n"
              "valves per cylinder. Make sure to select\n"
              "valve sizes that will fit side-by-side within\n"
              "the chamber (limited by bore size).\n\n"
              "If you choose \"Auto Calculate Valve Size\", the\n"
              "program will select appropriate valve sizes.");
}

TEST(ErrCode, DetailGoesInItsPlace) {
    // The fixed opening of message 146, up to the point where a detail paragraph may follow.
    const std::string head146 =
        "An Internet Initialization error has occurred. The current attempt to submit data\n"
        "must be terminated.\n\n";
    // The closing reference to the manual, which 145 and 146 share.
    const std::string tail =
        "For more information, see \"Help\"\n"
        "in the User Manual (Help > User Manual).\n";
    // Three ways of placing a detail are covered. Message 146 drops its whole "Windows reports"
    // paragraph when the detail is null or empty, 145 keeps its heading even over an empty detail,
    // and 169 and 170 set the detail inside a sentence. Numbers such as "19.500" arrive already
    // formatted, so the number of decimals is the caller's choice.
    struct Case {
        int number;
        const char* detail;
        // A std::string, because some rows are joined from the shared pieces at run time.
        std::string text;
    } cases[] = {
        {146, nullptr, head146 + tail},
        {146, "", head146 + tail},
        {146, "Connection refused",
         head146 + "Windows reports the problem to be:\nConnection refused\n\n" + tail},
        {145, "",
         "A problem has occurred performing the requested email submission\n"
         "and must be terminated.\n\n"
         "The problem was determined to be caused by:\n\n\n" +
             tail},
        {169, "3.25",
         "The Rod Length entered is valid and the calculated Rod Ratio value of \n"
         "3.25 is correct, but is not within the range of Rod Ratios allowable \n"
         "by the Kestrune program.\n\n"
         "In order to run the simulation, Rod Ratios must be within the range\n"
         "of 1.0 to 3.0 ."},
        {170, "19.500",
         "The Rod Ratio entered is valid and the calculated Rod Length value of\n"
         "19.500 is correct, but is not within the range of Rod Lengths allowable \n"
         "by the Kestrune program.\n\n"
         "In order to run the simulation, Rod Lengths must be within the range\n"
         "of 1.000 to 18.000 inches (25.400 to 457.200 mm) ."},
        {108, "/home/u/cams/a.cam",
         "A problem has occurred attempting to open the current Cam File:\n"
         "/home/u/cams/a.cam\n\n"
         "The problem could be due to an invalid file version or because\n"
         "the file contains an invalid cam specification value.\n\n"
         "Press OK to continue with the current Cam search or \n"
         "choose Cancel to abort.\n"},
        // The manual's message names the manual's file, and no manual that
        // does not ship.
        {76, "/opt/kestrune/share/kestrune/Manuals & Videos/Kestrune-UsersManual.pdf",
         "Unable to start a PDF viewer program.\n"
         "A PDF viewer (the desktop's default application for .pdf files)\n"
         "is required for viewing of the Kestrune User Manual, which is the file\n"
         "/opt/kestrune/share/kestrune/Manuals & Videos/Kestrune-UsersManual.pdf\n"},
        // Messages without a detail ignore one.
        {43, "ignored", "Unable to Open the Selected File"},
    };
    for (const Case& c : cases) {
        // Writes a null detail as "(null)", so that its row can be told from the one with an empty
        // detail.
        SCOPED_TRACE(testing::Message() << c.number << " " << (c.detail ? c.detail : "(null)"));
        EXPECT_EQ(BuildErrorMessage(ErrorMsg::FromNumber(c.number), false, c.detail).text, c.text);
    }
}

TEST(ErrCode, MissingRequiredDetailIsAnInternalFault) {
    ThrowingAssertions throwing;
    ScriptedSink sink;
    // Null is refused here, while the test above builds 145 with an empty string: an empty detail
    // counts as given.
    for (int number : {108, 145, 166}) {
        SCOPED_TRACE(number);
        EXPECT_THROW(ShowErrorMessage(ErrorMsg::FromNumber(number), true, nullptr),
                     AssertionFailureException);
    }
    // The fault must be raised before a box is shown, so the user never sees a half-filled
    // message.
    EXPECT_TRUE(sink.shown.empty());
}

TEST(ErrCode, RuntimeNumberWithoutMessageIsAnInternalFault) {
    ThrowingAssertions throwing;
    // The rows cover a gap inside a range (217, 209, 110), zero, the number just past the last
    // error (241), the one just before the first warning (199), a negative number, and 200, which
    // other families have but information does not.
    struct Case {
        MsgKind kind;
        long long number;
    } cases[] = {
        {MsgKind::Error, 217},       {MsgKind::Error, 0},         {MsgKind::Error, 241},
        {MsgKind::Error, -1},        {MsgKind::Warning, 199},     {MsgKind::Warning, 209},
        {MsgKind::Information, 110}, {MsgKind::Information, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        try {
            Build(c.kind, static_cast<int>(c.number));
            ADD_FAILURE() << "no assertion";
        } catch (const AssertionFailureException& e) {
            // The check has to fail in the catalogue's own source file; moving it to another file
            // changes this name.
            EXPECT_EQ(e.file, "ErrCode.cpp");
        }
    }
    // Only the low 16 bits of a number count.
    EXPECT_EQ(ErrorMsg::FromNumber(0x10000 + 42).Number(), 42);
}

TEST(ErrCode, ShowReturnsTheButtonPressed) {
    {
        // Lives in its own block, so it is uninstalled before the cancelling sink below is set up.
        ScriptedSink ok(IDOK);
        EXPECT_EQ(ShowErrorMessage(42), IDOK);
        // Stops here if nothing was recorded, since the next lines read the first element.
        ASSERT_EQ(ok.shown.size(), 1u);
        EXPECT_EQ(ok.shown[0].caption, "Simulation Run Time Error");
        EXPECT_EQ(ok.shown[0].icon, MsgIcon::Stop);
        EXPECT_EQ(ok.shown[0].buttons, MsgButtons::Ok);
    }
    // Answers Cancel to each box from here to the end of the test.
    ScriptedSink cancel(IDCANCEL);
    for (std::uint16_t number : kWarningMessageNumbers) {
        // Warnings always offer Cancel, so the sink's answer comes back as it is, even with no
        // choice asked for.
        EXPECT_EQ(ShowWarningMessage(WarningMsg::FromNumber(number)), IDCANCEL) << number;
    }
    // The second argument asks for a choice, which adds the Cancel button; without it the same
    // answer would come back as OK, as the last two checks show for other messages.
    EXPECT_EQ(ShowImportantMessage(107, true), IDCANCEL);
    EXPECT_EQ(ShowErrorMessage(108, true, "a.cam"), IDCANCEL);
    // A box with OK alone is answered OK however it is closed.
    EXPECT_EQ(ShowErrorMessage(42), IDOK);
    EXPECT_EQ(ShowImportantMessage(101), IDOK);
}

TEST(ErrCode, FileErrorShowsItsMessage) {
    ScriptedSink sink;
    // The exception's own message number selects the catalogue text, so a read failure needs no
    // further argument.
    ShowFileErrorMessage(CFileException(FileError::Read));
    ASSERT_EQ(sink.shown.size(), 1u);
    EXPECT_EQ(sink.shown[0].caption, "File Error");
    EXPECT_EQ(sink.shown[0].text, "Unable to Read from the Selected File");

    ThrowingAssertions throwing;
    // 218 lies in the gap between 216 and 221, so an exception carrying it is an internal fault
    // and not a message to show.
    EXPECT_THROW(ShowFileErrorMessage(CFileException(218)), AssertionFailureException);
    // Still one: the refused number added no box to the one recorded above.
    EXPECT_EQ(sink.shown.size(), 1u);
}

TEST(ErrCode, SystemErrorShowsTheSystemText) {
    ScriptedSink sink;
    EXPECT_EQ(ShowSystemErrorMessage(ENOENT), IDOK);
    ASSERT_EQ(sink.shown.size(), 1u);
    EXPECT_EQ(sink.shown[0].caption, "Error");
    // Compared with strerror and not with a literal, because the wording depends on the system and
    // its language.
    EXPECT_EQ(sink.shown[0].text, std::strerror(ENOENT));
    // Unlike a catalogue error without a choice, which has the stop icon.
    EXPECT_EQ(sink.shown[0].icon, MsgIcon::Information);
    EXPECT_EQ(sink.shown[0].buttons, MsgButtons::Ok);
    // A code the system does not know still gets a text.
    EXPECT_FALSE(BuildSystemErrorMessage(0xFFFFFFF0u).text.empty());
}

TEST(ErrCodeDeathTest, NumberWithoutMessageEndsTheProcess) {
    // Each expectation runs its statement in a child process, so the test itself goes on after the
    // child has ended. The threadsafe style starts the test program afresh for that child.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Without a sink the report goes to standard error.
    EXPECT_EXIT(ShowErrorMessage(ErrorMsg::FromNumber(217)), testing::ExitedWithCode(9999 & 0xFF),
                "File: ErrCode\\.cpp");
    // The warning family ends the same way; this pattern matches the report's title where the one
    // above matches its file line.
    EXPECT_EXIT(ShowWarningMessage(WarningMsg::FromNumber(199)),
                testing::ExitedWithCode(9999 & 0xFF), "ASSERTION FAILURE");
}

// Work nobody watches gets each message as one line: its number and its
// text, the line breaks made spaces.
TEST(ErrCode, OneLineMessagesCarryTheNumberAndTheWholeText) {
    // The prefix comes from the request's number field, which the Build functions fill in, as the
    // next two checks confirm.
    EXPECT_EQ(OneLineMessage(BuildErrorMessage(43)), "43 Unable to Open the Selected File");
    EXPECT_EQ(BuildErrorMessage(44).number, 44);
    EXPECT_EQ(BuildWarningMessage(200).number, 200);
    // Message 76 runs over several lines and ends with a newline after the path, so it exercises
    // both the joining and the end of the text.
    const std::string line = OneLineMessage(BuildErrorMessage(76, false, "/x/manual.pdf"));
    // rfind with start position 0 can match only at the beginning, which makes this a test for a
    // prefix.
    EXPECT_EQ(line.rfind("76 Unable to start a PDF viewer program. A PDF viewer", 0), 0u) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_EQ(line.find("  "), std::string::npos);
    // 13 is the length of the path. Ending exactly there shows that the final newline left no
    // blank behind.
    EXPECT_EQ(line.substr(line.size() - 13), "/x/manual.pdf");
    // With no number set, the caption takes the number's place at the front of the line.
    MessageBoxRequest unnumbered;
    unnumbered.caption = "Print";
    unnumbered.text = "Page 2\ncould not be printed.\n";
    EXPECT_EQ(OneLineMessage(unnumbered), "Print Page 2 could not be printed.");
}

// The manual every message sends the user to is the one that ships: each
// "see "chapter"" names a chapter heading of the user manual, and no text
// points at a printed manual this program never had.
TEST(ErrCode, ManualReferencesNameChaptersOfTheUserManual) {
    std::set<std::string> chapters;
    // Matches a bare h2 tag with plain text inside. A heading with attributes or nested tags is
    // not collected, and a reference to it would then fail below.
    const std::regex heading("<h2>([^<]*)</h2>");
    // The manual is read from the source tree while the test runs, so the tree must still be where
    // it was at build time. Subdirectories are not entered.
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(KST_SOURCE_DIR) / "kestrune/manual")) {
        std::ifstream in(entry.path());
        // Read into a named string because the regex iterators point into it and need it for the
        // whole loop.
        const std::string html((std::istreambuf_iterator<char>(in)), {});
        for (std::sregex_iterator it(html.begin(), html.end(), heading), end; it != end; ++it)
            chapters.insert((*it)[1]);
    }
    // If this chapter is not found, the headings were not read as expected, and going on would
    // only report each reference as wrong.
    ASSERT_TRUE(chapters.count("Help"));
    // The same four numbers as in the caption test; an error that starts to require a detail has
    // to be added in both places.
    const std::set<int> needsDetail = {76, 108, 145, 166};
    // The texts break the line between the quoted chapter and "in the User Manual", so any run of
    // white space is accepted there.
    const std::regex reference("see \"([^\"]*)\"\\s+in the User Manual \\(Help > User Manual\\)");
    int nReferences = 0;
    for (const CaptionGroup& group : kCaptionGroups) {
        for (int number : Numbers(group.numbers)) {
            const char* detail =
                group.kind == MsgKind::Error && needsDetail.count(number) ? "x" : nullptr;
            // Kept in a variable of its own, since the iterators in the loop below refer to its
            // characters.
            const std::string text = Build(group.kind, number, false, detail).text;
            SCOPED_TRACE(testing::Message() << group.caption << " " << number << ": " << text);
            EXPECT_EQ(text.find("Installation And"), std::string::npos);
            for (std::sregex_iterator it(text.begin(), text.end(), reference), end; it != end;
                 ++it) {
                ++nReferences;
                EXPECT_TRUE(chapters.count((*it)[1])) << (*it)[1];
            }
        }
    }
    // Guards against an empty pass: if the wording of the references changed, the pattern would
    // match nothing and no chapter would be checked.
    EXPECT_GT(nReferences, 0);
}

// Plain slips of the catalogue, mended where they turned a text's meaning
// round or garbled it.
TEST(ErrCode, SlipsInTheCatalogueAreMended) {
    struct Case {
        MsgKind kind;
        int number;
        // A fragment and not the whole text, so the rest of the message may be reworded. Where a
        // fragment contains a newline, the position of that line break is fixed as well.
        const char* wanted;
    } cases[] = {
        {MsgKind::Information, 108, "the data will no longer be associated with the"},
        {MsgKind::Information, 109, "the data will no longer be associated with"},
        {MsgKind::Information, 114, "exceeding its maximum rated RPM"},
        {MsgKind::Information, 116, "is no longer operating"},
        {MsgKind::Information, 117, "re-run the iterator"},
        {MsgKind::Error, 232,
         "An opening timing point you have specified is out of the\nprogram's"},
        {MsgKind::Error, 236, "will force either\n"},
        {MsgKind::Warning, 212, "usable\nrange."},
    };
    for (const Case& c : cases) {
        // No detail is needed: of the numbers that require one only 108 is listed, and here it is
        // the information message.
        const std::string text = Build(c.kind, c.number, false, nullptr).text;
        // npos means the fragment was not found; the full text is then printed beside the number.
        EXPECT_NE(text.find(c.wanted), std::string::npos) << c.number << ": " << text;
    }
}

}  // namespace
}  // namespace kst
