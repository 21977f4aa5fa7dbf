// The information messages (ShowImportantMessage) and the warnings
// (ShowWarningMessage). Information message 110 and warning 209 do not exist.

#include "base/ErrCodeCatalog.h"

namespace kst::errcode_detail {
namespace {

// clang-format off
constexpr MessageDef kInformation[] = {
    {101, Cap(Caption::Important),
         "Cam timing values have been changed FROM\n"
         "0.050-inch lifter rise TO Seat-To-Seat figures.\n\n"
         "Make sure the cam timing specs you enter are\n"
         "measured at seat-to-seat: variously described as\n"
         "0.006-open/0.010-close valve rise, 0.020-inch\n"
         "lifter rise and others.\n\n"
         "For more information, see \"The engine form\"\n"
         "in the User Manual (Help > User Manual)."},
    {102, Cap(Caption::Important),
         "Cam timing values have been changed FROM\n"
         "Seat-To-Seat TO 0.050-inch figures.\n\n"
         "Make sure the cam timing specs you enter are\n"
         "measured at 0.050-inch lifter (tappet) rise.\n\n"
         "For more information, see \"The engine form\"\n"
         "in the User Manual (Help > User Manual)."},
    {103, Cap(Caption::Important),
         "3-Valve heads use either two intake or two exhaust\n"
         "valves per cylinder. Make sure to select\n"
         "valve sizes that will fit side-by-side within\n"
         "the chamber (limited by bore size).\n\n"
         "If you choose "
         "\"Auto Calculate Valve Size\""
         ", the\n"
         "program will select appropriate valve sizes."},
    {104, Cap(Caption::Important),
         "4-Valve heads use two intake and exhaust\n"
         "valves per cylinder. Make sure to select\n"
         "valve sizes that will fit side-by-side within\n"
         "the chamber (limited by bore size).\n\n"
         "If you choose "
         "\"Auto Calculate Valve Size\""
         ", the\n"
         "program will select appropriate valve sizes."},
    {105, Cap(Caption::Important),
         "The Individual Runner induction model feeds each cylinder\n"
         "through a separate runner and uses no common plenum.\n"
         "Induction airflow will be divided equally between all\n"
         "cylinders with no flow sharing or pressure wave interaction\n"
         "between cylinders.\n\n"
         "Enter an Induction Flow equal to the SUM of the flow\n"
         "ratings of all individual barrels/injector stacks."},
    {106, Cap(Caption::Important),
         "The Display Monitor's color depth setting has been changed to a \n"
         "low color mode with less than or equal to 256 colors available.\n\n"
         "In this low color mode, the Kestrune's enhanced color features will \n"
         "not be available for use.\n\n"
         "For more information, see \"Colour schemes\"\n"
         "in the User Manual (Help > User Manual).\n"},
    {107, Cap(Caption::Important),
         "In order to automatically compute the Lifter Acceleration Ramp Rate\n"
         "value, valid values for the Intake and Exhaust Valve Lifts and for \n"
         "the Seat-To-Seat and 0.050-inch cam timing specs must be entered.\n\n"
         "Because one or more of these cam specs have not been assigned values\n"
         "yet, the Ramp Rate value can not be computed and is labeled Undefined.\n\n"
         "Press OK to proceed or choose Cancel to restore the Ramp Rate\n"
         "value to its previous value.\n"},
    {108, Cap(Caption::Important),
         "The Cylinder Head Flow Data has been modified and no longer\n"
         "matches the data in the indicated Air Flow File. It is recommended\n"
         "that you Save the modified data so that it can continue to be\n"
         "associated with the indicated Air Flow File.\n\n"
         "If you proceed, the data will no longer be associated with the\n"
         "indicated Air Flow File. Press OK to proceed or choose\n"
         "Cancel to return.\n"},
    {109, Cap(Caption::Important),
         "The Cam Data has been modified and no longer matches\n"
         "the data in the indicated Cam File. It is recommended\n"
         "that you Save the modified data so that it can continue\n"
         "to be associated with the indicated Cam File.\n\n"
         "If you proceed, the data will no longer be associated with\n"
         "the indicated Cam File. Press OK to proceed or choose\n"
         "Cancel to return.\n"},
    {111, Cap(Caption::Important),
         "The use of Combo Style Axis Data Types is not supported when \n"
         "using Multiple Documents for a Chart's data sets.\n\n"
         "If you proceed, the Axis Data Types will be set to types that\n"
         "can be used when charting Multiple Document data sets.\n"
         "Press OK to proceed or choose Cancel to return.\n"},
    {112, "Demo",
         "A more comprehensive Demo of this product is available from\n"
         "the makers of Kestrune on CD.\n\n"
         "To learn more about the demos and the full-featured simulations,\n"
         "visit the Kestrune support page or call the support line\n"
         "listed in the chapter \"Help\" of the User Manual."},
    {113, Cap(Caption::Important),
         "You must exit and restart the program to use a different color scheme.\n"
         "Press OK to exit the program or choose Cancel to return.\n"},
    {114, Cap(Caption::Important),
         "A potential problem exists with the current supercharger configuration.\n"
         "The compressor appears to be exceeding its maximum rated RPM.\n"
         "If the supercharger is a turbocharger try selecting a different compressor or\n"
         "select a larger turbine wheel and/or a larger A/R ratio.\n"
         "If the supercharger is a centrifugal supercharger, select a different\n"
         "compressor or a smaller belt or internal gear ratio.\n"},
    {115, Cap(Caption::Important),
         "A potential problem exists with the current supercharger configuration.\n"
         "The compressor appears to enter the 'surge' area of the compressor.\n"
         "When the compressor enters surge, the compressor is no longer operating\n"
         "in an ideal state. The condition may or may not be a potential problem but\n"
         "should be evaluated further.\n"
         "If the supercharger is a turbocharger try selecting a different compressor or\n"
         "select a smaller turbine wheel and/or a smaller A/R ratio.\n"
         "If the supercharger is a centrifugal supercharger, select a different\n"
         "compressor or a larger belt or internal gear ratio.\n"},
    {116, Cap(Caption::Important),
         "A potential problem exists with the current supercharger configuration.\n"
         "The compressor appears to enter the 'choke' area of the compressor.\n"
         "When the compressor enters choke, the compressor is no longer operating\n"
         "in an ideal state and can no longer produce any more boost.\n"
         "If the supercharger is a turbocharger try selecting a different compressor or\n"
         "select a larger turbine wheel and/or a larger A/R ratio.\n"
         "If the supercharger is a centrifugal supercharger, select a different\n"
         "compressor or a smaller belt or internal gear ratio.\n"},
    {117, Cap(Caption::IteratorTestingError),
         "The iterator can only be used with the Filling and Emptying simulation\n"
         "model. Switch to the Filling and Emptying model and re-run the iterator.\n\n"
         "Would you like to switch to this model now?"},
    {118, Cap(Caption::ImportWarning),
         "Modifying this field has invalidated the imported\n"
         "profile data. The entered data will be used to\n"
         "approximate the imported data but if you want to\n"
         "use the actual profile data you must re-import the\n"
         "cam file and adjust the event data there."},
    {119, Cap(Caption::HeaderError),
         "The header Exit Diameter must be the same size\n"
         "or larger than the header Inlet Diameter.\n"
         "The Exit Diameter has been adjusted accordingly."},
    {120, Cap(Caption::InductionError),
         "The induction Beginning Area must be the same size\n"
         "or larger than the Minimum Port Area.\n"
         "The Beginning Area has been adjusted accordingly."},
    {121, Cap(Caption::CollectorError),
         "The collector Exit Diameter must be the same size\n"
         "or larger than the Inlet Diameter.\n"
         "The Exit Diameter has been adjusted accordingly."},
    {122, Cap(Caption::MegaphoneError),
         "The megaphone Exit Diameter must be the same size\n"
         "or larger than the collector Inlet Diameter.\n"
         "The Exit Diameter has been adjusted accordingly."},
    {123, Cap(Caption::MegaphoneError),
         "The megaphone Exit Diameter must be the same size\n"
         "or larger than the header Exit Diameter.\n"
         "The megaphone Exit Diameter has been adjusted accordingly."},
    {124, Cap(Caption::InductionError),
         "You currently have Individual-Runner AND Common-Plenum induction \n"
         "systems selected. If you wish to use results from both\n"
         "the Filling-And-Emptying and Wave-Action Simulations, make sure \n"
         "to select the same manifold modeling for both simulation models."},
    {125, Cap(Caption::InductionError),
         "The Wave Action Simulation model does not support forced \n"
         "induction. You must select 'None' in the Forced Induction\n"
         "menu in order to run the Wave Action Simulation."},
    {126, Cap(Caption::InductionError),
         "The Wave Action Simulation model does not support forced \n"
         "induction. You will be switched to the Filling and Emptying\n"
         "simulation model in order to complete the selection."},
    {127, Cap(Caption::IntercoolerWarning),
         "Intercooler pressure drop lowers boost pressure at the intake\n"
         "manifold. To restore boost to the level set at the wastegate\n"
         "(Boost Limit), increase the Boost Limit pressure by the same\n"
         "amount as the IC Pressure Drop. (Boost Limit is referenced to\n"
         "the outlet of the compressor.)"},
    {128, Cap(Caption::Important),
         "Induction and Exhaust system component selections between\n"
         "Kestrune and Vardel are not identical. To ensure accurate\n"
         "power predictions, reselect Filling-And-Emptying Manifold Type\n"
         "and Exhaust Model choices after importing a Vardel file."},
    {129, Cap(Caption::Important),
         "The imported file had one or more values out of the program's\n"
         "range limits. These values have been adjusted. Because of this,\n"
         "the sim results may not be identical to the DOS file's results."},
    {130, Cap(Caption::Important),
         "Making the intake and exhaust advance/retard different values\n"
         "will simulate a dual-cam setup. If this was not your intention\n"
         "you will need to set the intake and exhaust to the same value."},
};
// clang-format on

// clang-format off
constexpr MessageDef kWarnings[] = {
    {200, Cap(Caption::Warning),
         "If you proceed, all displayed flow data will\n"
         "be reset to default values.\n\n"
         "Press OK to reset flow data or choose\n"
         "Cancel to leave data values intact."},
    {201, Cap(Caption::Warning),
         "The cam timing method has been changed for the\n"
         "document registered as the Iterator's Baseline Engine.\n"
         "If you proceed, the Iterator will have to reset all\n"
         "iteration parameters.\n"
         "Press OK to reset all iteration parameters or choose\n"
         "Cancel to exit Iterator."},
    {202, Cap(Caption::Warning),
         "The specification of a new Compression Ratio value will\n"
         "invalidate the current Compression Ratio and Total Combustion\n"
         "Volume values computed by the Compression Ratio Calculator.\n\n"
         "If you proceed, the Compression Ratio Calculator's data \n"
         "values for this engine will be cleared. Press OK to proceed \n"
         "or choose Cancel to leave the Compression Ratio Calculator's \n"
         "current data intact."},
    {203, Cap(Caption::Warning),
         "The specification of a new cylinder-bore or crankshaft-stroke\n"
         "value will invalidate the current Total Combustion Volume value\n"
         "computed by the Compression Ratio Calculator.\n\n"
         "If you proceed, the Compression Ratio Calculator's data \n"
         "values for this engine will be cleared. Press OK to proceed \n"
         "or choose Cancel to leave the Compression Ratio Calculator's \n"
         "current data intact."},
    {204, Cap(Caption::Warning),
         "Simulation results are missing. Run the simulation on\n"
         "this Kestrune document and then retry file saving.\n\n"
         "If the simulation is unable to run this document using its \n"
         "current component settings, it can still be saved to file without\n"
         "its simulation results by pressing the OK button. However, doing\n"
         "so may cause problems when trying to import the file into other\n"
         "Kestrune compatible programs.\n\n"
         "Press OK to proceed with saving of this document or choose \n"
         "Cancel to abort saving.\n"},
    {205, Cap(Caption::Warning),
         "The specification to be changed belongs to an Engine\n"
         "registered as the Morvane's Baseline Engine. If changed,\n"
         "the Morvane's current results will become invalid.\n\n"
         "If you proceed, the Morvane's current results will be\n"
         "cleared. Press OK to proceed or choose Cancel to leave\n"
         "the current specification and Morvane results intact."},
    {206, Cap(Caption::Warning),
         "The Kestrune document about to be used in the Tessick\n"
         "is currently registered as the Morvane's Baseline Engine.\n"
         "In order to be compatible with the Tessick, the Morvane's\n"
         "current settings and results will need to be cleared.\n\n"
         "Press OK to proceed or choose Cancel to leave the current\n"
         "Morvane settings and results intact."},
    {207, Cap(Caption::Warning),
         "You must select a fuel type before you can fill the table\n"
         "with the default Air/Fuel ratio."},
    {208, Cap(Caption::ImportWarning),
         "The imported file has a value that is out of range\n"
         "of the current program limits. The value has been\n"
         "adjusted to fit within the acceptable limits."},
    {210, Cap(Caption::Warning),
         "The values entered for Seat-To-Seat and 0.050-Inch Timing\n"
         "values are too similar or incorrect. Lifter acceleration\n"
         "cannot be calculated..."},
    {211, Cap(Caption::Warning),
         "An error occurred while initializing the supercharger.\n"
         "This is usually caused by a missing or corrupt map\n"
         "file. Make sure the installed directory has not changed\n"
         "or reinstall the product from the original CD."},
    {212, Cap(Caption::Warning),
         "The calculated flow is outside the simulation's usable\n"
         "range. The flow has been adjusted to be within range."},
    {213, Cap(Caption::Warning),
         "Do you want to keep any changes made to the current lobe?\n"
         "Select 'OK' to keep the changes, otherwise select 'CANCEL'."},
};
// clang-format on

static_assert(TableMatches(kInformation, kInformationMessageNumbers),
              "the information table and kInformationMessageNumbers must list the same numbers");
// A warning added to or taken out of kWarnings needs the same change in kWarningMessageNumbers, or
// the build stops here; the check runs at compile time and costs nothing in the running program.
// The list has to leave out the same number as the table, which goes from 208 straight to 210.
// Only the numbers are compared under this rule, so a changed caption or text needs no change to
// the list.
static_assert(TableMatches(kWarnings, kWarningMessageNumbers),
              "the warning table and kWarningMessageNumbers must list the same numbers");

}  // namespace

// The tables have internal linkage, so other source files reach an information message through
// this function. The message number can't serve as an index: 101 to 109 stand at indexes 0 to 8,
// but as 110 is left out, 111 stands at index 9 and 130 at index 28, where subtracting 101 would
// give 10 and 29. An entry sets number, caption and text here and no buttons, so a text that
// offers Cancel, such as 108, has to agree with the buttons chosen elsewhere. Some texts end in a
// line break and others don't; OneLineMessage evens that out for one-line output.
const MessageDef* FindInformationDef(std::uint16_t number) {
    return FindInTable(kInformation, number);
}

// Searches the warnings alone, so the caller has to know which kind of message it wants: 118 and
// 208 share the caption Caption::ImportWarning, yet 118 is an information message and belongs to
// FindInformationDef. As with the other table, position and number drift apart at the gap: 200 to
// 208 stand at indexes 0 to 8, 210 at index 9 and the last one, 213, at index 12. Several texts,
// such as 202 to 206, say what OK and Cancel will do, so a change of wording must still fit what
// the calling code does with each answer.
const MessageDef* FindWarningDef(std::uint16_t number) { return FindInTable(kWarnings, number); }

}  // namespace kst::errcode_detail
