// The messages whose texts hold a detail text, a formatted range, a count or
// the program's version. Each is its fixed pieces joined in order with the
// variable part at its place.

#include <initializer_list>
#include <string>
#include <string_view>

#include "base/ErrCodeCatalog.h"
#include "base/StrFormat.h"
#include "base/Units.h"

namespace kst::errcode_detail {
namespace {

// Ranges the program accepts; the records that hold these values use the same
// limits.
constexpr double kCompressionRatioMin = 3.0;
// These limits are private to this file and serve only to fill in message texts. A limit changed
// here alone alters what the user is told, not what is accepted, so the limits held elsewhere must
// change with it.
constexpr double kCompressionRatioMax = 18.0;
constexpr double kInductionAirflowMin = 40.0;    // cfm
constexpr double kInductionAirflowMax = 7000.0;  // cfm
constexpr double kRodRatioMin = 1.0;
constexpr double kRodRatioMax = 3.0;
// Lengths are held in inches; the millimetre figures in message 170 are worked out from them, so
// the two units cannot drift apart.
constexpr double kRodLengthMin = 1.0;   // in
constexpr double kRodLengthMax = 18.0;  // in
constexpr double kMmPerInch = units::kMmPerInchDouble;

// The most entries one contest accepts from a user.
constexpr int kMaxContestSubmissions = 3;

// Closes a text as its own paragraph. The pieces before it must end in a blank line, as those in
// InternetErrorTail and Compose145 do.
constexpr const char kSeeManual[] =
    "For more information, see \"Help\"\n"
    "in the User Manual (Help > User Manual).\n";

// Starts by closing the bracket that VersionMismatch opens before the version, giving " ( Version
// 4.23.0308 ).", and ends in a blank line so that the request which follows stands alone.
constexpr const char kIncompatibleVersionTail[] =
    " ).\n\n"
    "Data files created with other versions of this program\n"
    "or with other simulation software are not compatible with\n"
    "this version of the Kestrune Program.\n\n";

// The pieces are views, some of them into temporaries such as a StrFormat result. Those live until
// the end of the calling expression, and the text is copied here before then, so the returned
// string depends on none of them.
std::string Join(std::initializer_list<std::string_view> pieces) {
    std::string text;
    for (std::string_view piece : pieces) text += piece;
    return text;
}

// A string_view must not be built from a null pointer, so null becomes an empty piece and the text
// around it still joins.
std::string_view DetailOrEmpty(const char* detail) {
    return detail ? std::string_view(detail) : std::string_view();
}

// `kindOfFile` lands in mid-sentence ("The Cam Data File you have selected was not created"), so
// it carries no article. `request` ends the message and brings its own full stop.
std::string VersionMismatch(std::string_view kindOfFile, std::string_view request) {
    return Join({"The ", kindOfFile, " you have selected was not created\n",
                 "by this version of the Kestrune program", " ( Version ", kProgramVersion,
                 kIncompatibleVersionTail, request});
}

// The ending that messages 146 to 149 share.
std::string InternetErrorTail(const char* detail) {
    // Completes the sentence each caller leaves open after "submit data", which is why it begins
    // in lower case.
    std::string text = "must be terminated.\n\n";
    // Null is tested before the first character is read. A null or empty detail drops the whole
    // paragraph, heading included, so these messages also work without a cause.
    if (detail && *detail) text += Join({"Windows reports the problem to be:\n", detail, "\n\n"});
    return text + kSeeManual;
}

}  // namespace

// The parameter is unused but keeps the ComposeFn signature, so that a MessageDef can point to
// this function.
std::string Compose47(const char*) {
    return Join({"The Kestrune File you have selected contains an invalid value.\n\n",
                 "Please select a File created by this version of the Kestrune program",
                 " ( Version ", kProgramVersion, " )."});
}

std::string Compose48(const char*) {
    return VersionMismatch("Kestrune File", "Please select a File created by this program.");
}

std::string Compose49(const char*) {
    return VersionMismatch("Airflow Data File",
                           "Please select an Airflow Data File created by this program.");
}

std::string Compose50(const char*) {
    return VersionMismatch("Cam Data File",
                           "Please select a Cam Data File created by this program.");
}

std::string Compose89(const char*) {
    return Join(
        {"The Compression Ratio calculated is correct, but is \n",
         "not within the range of compression ratios allowable\n", "by the Kestrune program.\n\n",
         "In order to run the simulation, Compression Ratios\n", "must be within the range of ",
         StrFormat("%.2f to %.2f", kCompressionRatioMin, kCompressionRatioMax), " ."});
}

std::string Compose99(const char*) {
    return Join({"The Induction Airflow Rating value is correct, but is \n",
                 "not within the range of Induction Airflow ratings allowable\n",
                 "by the Kestrune program.\n\n",
                 "In order to run the simulation, Induction Airflow ratings\n",
                 "must be within the range of ",
                 StrFormat("%.2f to %.2f", kInductionAirflowMin, kInductionAirflowMax), " cfm."});
}

// The manual itself is the only help that ships: the message names its file
// so the user can open it with any PDF viewer.
std::string Compose76(const char* detail) {
    return Join({"Unable to start a PDF viewer program.\n",
                 "A PDF viewer (the desktop's default application for .pdf files)\n",
                 "is required for viewing of the Kestrune User Manual, which is the file\n",
                 DetailOrEmpty(detail), "\n"});
}

// The text offers OK and Cancel, so the box has to be built with bChoice true; the default gives
// it an OK button alone.
std::string Compose108(const char* detail) {
    return Join(
        {"A problem has occurred attempting to open the current Cam File:\n", DetailOrEmpty(detail),
         "\n\n", "The problem could be due to an invalid file version or because\n",
         "the file contains an invalid cam specification value.\n\n",
         "Press OK to continue with the current Cam search or \n", "choose Cancel to abort.\n"});
}

std::string Compose145(const char* detail) {
    std::string text = Join({"A problem has occurred performing the requested email submission\n",
                             "and must be terminated.\n\n"});
    if (detail) text += Join({"The problem was determined to be caused by:\n", detail, "\n\n"});
    return text + kSeeManual;
}

std::string Compose146(const char* detail) {
    // InternetErrorTail returns a std::string, which is what lets a plain literal stand on the
    // left of the plus.
    return "An Internet Initialization error has occurred. The current attempt to submit data\n" +
           InternetErrorTail(detail);
}

std::string Compose147(const char* detail) {
    return "An Internet Connection error has occurred. The current attempt to submit data\n" +
           InternetErrorTail(detail);
}

std::string Compose148(const char* detail) {
    return "An Internet communication protocol command has failed. The current attempt to "
           "submit data\n" +
           InternetErrorTail(detail);
}

std::string Compose149(const char* detail) {
    return "An Internet file transmission request has failed. The current attempt to submit "
           "data\n" +
           InternetErrorTail(detail);
}

std::string Compose164(const char*) {
    // One string fills both places, so the message is true only for a user who has reached the
    // limit exactly.
    const std::string count = StrFormat("%d", kMaxContestSubmissions);
    return Join({"The Maximum number of contest submissions is ", count,
                 " for this specific contest.\n", "You have already submitted ", count,
                 " entries to the contest.\n\n",
                 "Thank you for your submissions and good luck.\n"});
}

// The detail is placed inside "(on ...)", so it should be the bare closing day, without brackets
// or a full stop.
std::string Compose166(const char* detail) {
    return Join({"You cannot submit an entry to this contest since it has already closed (on ",
                 DetailOrEmpty(detail), ").\n",
                 "For information on current contests, visit the Kestrune support page.\n",
                 "Watch for other exciting contests for Kestrune users!\n"});
}

// The detail is the calculated ratio, already formatted by the caller. Nothing is compared with
// the range here; it is only quoted, as "1.0 to 3.0".
std::string Compose169(const char* detail) {
    return Join({"The Rod Length entered is valid and the calculated Rod Ratio value of \n",
                 DetailOrEmpty(detail),
                 " is correct, but is not within the range of Rod Ratios allowable \n",
                 "by the Kestrune program.\n\n",
                 "In order to run the simulation, Rod Ratios must be within the range\n", "of ",
                 StrFormat("%.1f to %.1f", kRodRatioMin, kRodRatioMax), " ."});
}

std::string Compose170(const char* detail) {
    return Join({"The Rod Ratio entered is valid and the calculated Rod Length value of\n",
                 DetailOrEmpty(detail),
                 " is correct, but is not within the range of Rod Lengths allowable \n",
                 "by the Kestrune program.\n\n",
                 "In order to run the simulation, Rod Lengths must be within the range\n", "of ",
                 StrFormat("%.3f to %.3f inches (%.3f to %.3f mm)", kRodLengthMin, kRodLengthMax,
                           kRodLengthMin * kMmPerInch, kRodLengthMax * kMmPerInch),
                 " ."});
}

}  // namespace kst::errcode_detail
