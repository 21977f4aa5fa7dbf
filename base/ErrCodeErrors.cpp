// The error messages (ShowErrorMessage). Numbers 111 to 122, 150 to 161, 165
// and 217 to 220 have none; 194 and 195 share one text. The misspellings in
// some texts are the messages' own and are kept as users know them.

#include "base/ErrCodeCatalog.h"

namespace kst::errcode_detail {
namespace {

// clang-format off
constexpr MessageDef kErrors[] = {
    {1, Cap(Caption::IncompleteEngine), "Bore/Stroke Selection Required"},
    {2, Cap(Caption::IncompleteEngine), "Valid Bore value Required"},
    {3, Cap(Caption::IncompleteEngine), "Valid Stroke value Required"},
    {4, Cap(Caption::IncompleteEngine), "Valid Number of Cylinders value Required"},
    {5, Cap(Caption::IncompleteEngine), "Cylinder Head Selection Required"},
    {6, Cap(Caption::IncompleteEngine),
         "Valid Number of Intake Valves per Cylinder value Required"},
    {7, Cap(Caption::IncompleteEngine),
         "Valid Number of Exhaust Valves per Cylinder value Required"},
    {8, Cap(Caption::IncompleteEngine), "Valid Intake Valve Diameter Required"},
    {9, Cap(Caption::IncompleteEngine), "Valid Exhaust Valve Diameter Required"},
    {10, Cap(Caption::IncompleteEngine), "Compression Ratio Selection Required"},
    {11, Cap(Caption::IncompleteEngine), "Induction Flow Selection Required"},
    {12, Cap(Caption::IncompleteEngine), "Induction Flow Pressure Drop value Required"},
    {13, Cap(Caption::IncompleteEngine), "Manifold Selection Required"},
    {14, Cap(Caption::IncompleteEngine), "Fuel Type Selection Required"},
    {15, Cap(Caption::IncompleteEngine), "Nitrous Flow Selection Required"},
    {16, Cap(Caption::IncompleteEngine), "Blower Selection Required"},
    {17, Cap(Caption::IncompleteEngine), "Valid Blower Flow value Required"},
    {18, Cap(Caption::IncompleteEngine), "Valid Intercooler Pressure Drop value Required"},
    {19, Cap(Caption::IncompleteEngine), "Valid Blower Efficiency value Required"},
    {20, Cap(Caption::IncompleteEngine), "Valid Blower Turbine Size"},
    {21, Cap(Caption::IncompleteEngine), "Valid Blower Turbine A/R Ratio."},
    {22, Cap(Caption::IncompleteEngine), "Valid Blower Internal Gear Ratio Required"},
    {23, Cap(Caption::IncompleteEngine), "Valid Blower Belt Gear Ratio value Required"},
    {24, Cap(Caption::IncompleteEngine), "Valid Blower Boost Level Limit value Required"},
    {25, Cap(Caption::IncompleteEngine), "Valid Intercooler Efficiency value Required"},
    {26, Cap(Caption::IncompleteEngine), "Exhaust Selection Required"},
    {27, Cap(Caption::IncompleteEngine), "Camshaft Selection Required"},
    {28, Cap(Caption::IncompleteEngine), "A valid Cam Description is Required"},
    {29, Cap(Caption::IncompleteEngine), "Lifter type entry Required"},
    {30, Cap(Caption::IncompleteEngine), "A valid Cam Timing Method is Required"},
    {31, Cap(Caption::IncompleteEngine), "A valid Cam Advance/Retard value is Required"},
    {32, Cap(Caption::IncompleteEngine), "A valid Cam Intake Lift value is Required"},
    {33, Cap(Caption::IncompleteEngine), "A valid Cam Exhaust Lift value is Required"},
    {34, Cap(Caption::IncompleteEngine), "A valid Cam IVO value is Required"},
    {35, Cap(Caption::IncompleteEngine), "A valid Cam IVC value is Required"},
    {36, Cap(Caption::IncompleteEngine), "A valid Cam EVO value is Required"},
    {37, Cap(Caption::IncompleteEngine), "A valid Cam EVC value is Required"},
    {38, Cap(Caption::IncompleteEngine), "A valid Cam Intake Center Angle value is Required"},
    {39, Cap(Caption::IncompleteEngine), "A valid Cam Lobe Center Angle value is Required"},
    {40, Cap(Caption::IncompleteEngine), "A valid Cam Intake Duration value is Required"},
    {41, Cap(Caption::IncompleteEngine), "A valid Cam Exhaust Duration value is Required"},
    {42, Cap(Caption::SimulationRunTimeError),
         "Kestrune was unable to complete the simulation.\n"
         "A more balanced combination of engine components is required.\n"
         "Try increasing the induction flow, stroke length, or port flow.\n"
         "Also try reducing the camshaft duration."},
    {43, Cap(Caption::FileError), "Unable to Open the Selected File"},
    {44, Cap(Caption::FileError), "Unable to Write to the Selected File"},
    {45, Cap(Caption::FileError), "Unable to Read from the Selected File"},
    {46, Cap(Caption::FileError), "Unable to Close the Selected File"},
    {47, Cap(Caption::FileError), nullptr, &Compose47, DetailUse::None},
    {48, Cap(Caption::InvalidFileVersion), nullptr, &Compose48, DetailUse::None},
    {49, Cap(Caption::InvalidFileVersion), nullptr, &Compose49, DetailUse::None},
    {50, Cap(Caption::InvalidFileVersion), nullptr, &Compose50, DetailUse::None},
    {51, Cap(Caption::IncompleteAirflowData),
         "The Intake Valve Lift Data Set contains a data point whose\n"
         "lift value is less than or equal to the lift value associated\n"
         "with the Set's previous data point.\n\n"
         "Make sure that the valve lifts you enter define an\n"
         "ascending data set. For more information, see \"Calculators\"\n"
         "in the User Manual (Help > User Manual)."},
    {52, Cap(Caption::IncompleteAirflowData),
         "The Exhaust Valve Lift Data Set contains a data point whose\n"
         "lift value is less than or equal to the lift value associated\n"
         "with the Set's previous data point.\n\n"
         "Make sure that the valve lifts you enter define an\n"
         "ascending data set. For more information, see \"Calculators\"\n"
         "in the User Manual (Help > User Manual)."},
    {53, Cap(Caption::IncompleteAirflowData),
         "A valid Intake Valve Test Diameter value is Required"},
    {54, Cap(Caption::IncompleteAirflowData),
         "A valid Intake Valve Test Pressure value is Required"},
    {55, Cap(Caption::IncompleteAirflowData),
         "A valid Exhaust Valve Test Diameter value is Required"},
    {56, Cap(Caption::IncompleteAirflowData),
         "A valid Exhaust Valve Test Pressure value is Required"},
    {57, Cap(Caption::IncompleteAirflowData), "A valid set of Intake Valve Lift Data is Required"},
    {58, Cap(Caption::IncompleteAirflowData), "A valid set of Intake Valve Flow Data is Required"},
    {59, Cap(Caption::IncompleteAirflowData), "A valid set of Exhaust Valve Lift Data is Required"},
    {60, Cap(Caption::IncompleteAirflowData), "A valid set of Exhaust Valve Flow Data is Required"},
    {61, Cap(Caption::IncompleteAirflowData), "A valid Airflow Data Description is Required"},
    {62, Cap(Caption::IteratorTestingError),
         "A valid baseline engine with Simulation results is Required"},
    {63, Cap(Caption::IteratorTestingError),
         "The total tests required for Iteration must be greater\n"
         "than 2. Make sure that the Iterator's Setup parameters\n"
         "have been specified.\n"
         "For more information, see \"Iterators: searching for the best engine\"\n"
         "in the User Manual (Help > User Manual)."},
    {64, Cap(Caption::IteratorTestingError),
         "A Number of Steps value greater than 2 is required for each\n"
         "Iteration Parameter selected.\n"
         "For more information, see \"Iterators: searching for the best engine\"\n"
         "in the User Manual (Help > User Manual)."},
    {65, Cap(Caption::IteratorTestingError),
         "An Iteration Data Type specification has been duplicated.\n"
         "Make sure that the Data Type specified for each\n"
         "Iteration Parameter occurs only once.\n"
         "For more information, see \"Iterators: searching for the best engine\"\n"
         "in the User Manual (Help > User Manual)."},
    {66, Cap(Caption::IteratorTestingError),
         "Unable to create the new Best Results Kestrune Document.\n"
         "The system may have insufficient memory available.\n"
         "This problem may be correctable by closing some of\n"
         "the documents currently open.\n"
         "For more information, see \"Iterators: searching for the best engine\"\n"
         "in the User Manual (Help > User Manual)."},
    {67, Cap(Caption::IteratorTestingError),
         "The Maximum RPM value must be larger than \n"
         "Minimum RPM value when defining the RPM range."},
    {68, Cap(Caption::IteratorTestingError),
         "The Auto Calculate Valve Sizes and/or Valve Lifts feature\n"
         "is enabled for the Kestrune document selected. These\n"
         "features must be disabled for Iterator Testing."},
    {69, Cap(Caption::RegistryError),
         "Unable to connect with the System Registry.\n"
         "For more information, see \"Help\"\n"
         "in the User Manual (Help > User Manual)."},
    {70, Cap(Caption::UserManualError),
         "Unable to open the Acrobat Reader file extension\n"
         "(.pdf) key in the System Registry.\n"
         "Adobe Acrobat Reader (version 4.0 or higher) must be \n"
         "installed in order to view the Kestrune User Manual.\n"
         "For more information, see \"Help\"\n"
         "in the User Manual (Help > User Manual)."},
    {71, Cap(Caption::UserManualError),
         "Unable to read the Document Type value associated\n"
         "with the (.pdf) key in the System Registry.\n"
         "Adobe Acrobat Reader (version 4.0 or higher) must be \n"
         "installed in order to view the Kestrune User Manual.\n"
         "For more information, see \"Help\"\n"
         "in the User Manual (Help > User Manual)."},
    {72, Cap(Caption::RegistryError),
         "Unable to close sub-key in the System Registry.\n"
         "For more information, see \"Help\"\n"
         "in the User Manual (Help > User Manual)."},
    {73, Cap(Caption::UserManualError),
         "Unable to open the Acrobat Reader Document Type\n"
         "sub-key in the System Registry.\n"
         "Adobe Acrobat Reader (version 4.0 or higher) must be \n"
         "installed in order to view the Kestrune User Manual.\n"
         "For more information, see \"Help\"\n"
         "in the User Manual (Help > User Manual)."},
    {74, Cap(Caption::UserManualError),
         "Unable to read the command line value associated\n"
         "with the Acrobat Reader Document Type sub-key in the\n"
         "System Registry.\n"
         "Adobe Acrobat Reader (version 4.0 or higher) must be \n"
         "installed in order to view the Kestrune User Manual.\n"
         "For more information, see \"Help\"\n"
         "in the User Manual (Help > User Manual)."},
    {75, Cap(Caption::UserManualError),
         "The command line value associated with the Acrobat\n"
         "Reader Document Type in the System Registry is invalid.\n"
         "Adobe Acrobat Reader (version 4.0 or higher) must be \n"
         "installed in order to view the Kestrune User Manual.\n"
         "For more information, see \"Help\"\n"
         "in the User Manual (Help > User Manual)."},
    {76, Cap(Caption::UserManualError), nullptr, &Compose76, DetailUse::Required},
    {77, "Corvel Software Error",
         "Unable to start the Corvel Software product info program.\n"
         "For more information, see \"Help\"\n"
         "in the User Manual (Help > User Manual)."},
    {78, Cap(Caption::FileExportError),
         "After converting the file name entered to the DOS 8 \n"
         "character limit, the resulting file name matches the \n"
         "name of a file already present. Please enter a unique file \n"
         "name that contains no more than 8 characters.\n"
         "For more information, see \"Files\"\n"
         "in the User Manual (Help > User Manual).\n"},
    {79, Cap(Caption::FileExportError),
         "Simulation results are missing. Run the simulation on\n"
         "this Kestrune document and then retry file exporting.\n"},
    {80, Cap(Caption::FileExportError),
         "The Auto Calculate Valve Sizes and/or Valve Lifts feature\n"
         "is enabled for the Kestrune document selected. These\n"
         "features must be disabled for file exporting."},
    {81, Cap(Caption::FileExportError),
         "Incompatible induction pressure drop specified. The pressure \n"
         "drop specified must be at 1.5 inches when exporting files.\n"},
    {82, Cap(Caption::FileExportError),
         "Custom airflow data specified. File exporting does not \n"
         "support this feature. Please select one of the pre-defined \n"
         "cylinder heads and then retry file exporting.\n"},
    {83, Cap(Caption::FileExportError),
         "File exporting requires that for 4 valve heads, the\n"
         "number of intake valves must equal 2 and the number of \n"
         "exhaust valves must equal 2.\n"},
    {84, Cap(Caption::FileExportError),
         "File exporting requires that for 2 valve heads, the \n"
         "number of intake valves must equal 1 and the number of \n"
         "exhaust valves must equal 1.\n"},
    {85, Cap(Caption::FileExportError),
         "Forced Induction specified. File exporting does not \n"
         "support this feature. Please select one of the other\n"
         "Non-Forced Induction manifolds and then retry file exporting.\n"},
    {86, Cap(Caption::IteratorTestingError),
         "You have selected parameters and step values that have\n"
         "resulted in an Iterator test series of over 300-million \n"
         "cycles (may take longer than 1 year to calculate).\n"
         "Increase the step values and try again.\n"},
    {87, Cap(Caption::FileExportError),
         "File exporting requires that the units are set to \n"
         "Domestic/English. Please select these units and retry.\n"},
    {88, Cap(Caption::IncompleteShortBlock),
         "In order to use the Compression Ratio Calculator,\n"
         "all components in the SHORT BLOCK component \n"
         "category must be specified.\n"},
    {89, Cap(Caption::OutOfRangeCompressionRatio), nullptr, &Compose89, DetailUse::None},
    {90, Cap(Caption::IncompleteCompressionRatioData),
         "Valid Cylinder Head Chamber Volume value Required"},
    {91, Cap(Caption::IncompleteCompressionRatioData),
         "Valid Head Gasket Bore Diameter value Required"},
    {92, Cap(Caption::IncompleteCompressionRatioData),
         "Valid Head Gasket Thickness value Required"},
    {93, Cap(Caption::IncompleteCompressionRatioData),
         "A Valid piston distance down bore value\n"
         "at TDC (top dead center) is required."},
    {94, Cap(Caption::IncompleteCompressionRatioData),
         "A Valid piston distance down bore value\n"
         "from TDC (top dead center) is required."},
    {95, Cap(Caption::IncompleteCompressionRatioData),
         "A Valid measured volume above the Domed Piston\n"
         "value is required."},
    {96, Cap(Caption::IncompleteCompressionRatioData),
         "A Valid Compression Ratio Value has not been computed.\n"
         "This can occur when the Combustion Chamber data values specified \n"
         "result in a Total Combustion Volume of zero.\n"},
    {97, Cap(Caption::IncompleteAirflowMathData), "Valid Airflow value Required"},
    {98, Cap(Caption::IncompleteAirflowMathData), "Valid Airflow Pressure Drop value Required"},
    {99, "Out-of-Range Airflow Rating Value", nullptr, &Compose99, DetailUse::None},
    {100, Cap(Caption::DataZonesSetupError),
         "A data zone range has been setup with its maximum limit\n"
         "less than or equal to its minimum limit.\n\n"
         "Make sure that the data zone range you enter defines\n"
         "the zone's maximum limit to be greater than its minimum limit.\n\n"
         "For more information, see \"Result charts and the crank-angle data window\"\n"
         "in the User Manual (Help > User Manual)."},
    {101, Cap(Caption::DataZonesSetupError),
         "A data zone range has been setup so that it overlaps one\n"
         "or more other zones.\n\n"
         "Make sure that the data zone range you enter contains minimum\n"
         "and maximum limits that do not overlap other data zone ranges.\n\n"
         "For more information, see \"Result charts and the crank-angle data window\"\n"
         "in the User Manual (Help > User Manual)."},
    {102, Cap(Caption::CamSearchError), "A starting search folder must be specified."},
    {103, Cap(Caption::CamSearchError),
         "A Cam spec search range is incomplete. Each Cam \n"
         "spec search range selected must contain valid\n"
         "'From' and 'To' values."},
    {104, Cap(Caption::CamSearchError),
         "A Cam spec search range is incorrectly specified.\n"
         "A valid Cam spec search range requires the 'To' value\n"
         "to be greater than or equal to the 'From' value."},
    {105, Cap(Caption::IncompleteEngine), "A valid Cam Lifter Acceleration value is Required"},
    {106, Cap(Caption::CamTimingError),
         "The cam specification entered is valid, but has resulted in\n"
         "a corresponding IVO or IVC value that is outside the limits\n"
         "permissible by this program.\n\n"
         "A valid IVO and IVC value is required.\n"},
    {107, Cap(Caption::CamTimingError),
         "The cam specification entered is valid, but has resulted in\n"
         "a corresponding EVO or EVC value that is outside the limits\n"
         "permissible by this program.\n\n"
         "A valid EVO and EVC value is required.\n"},
    {108, Cap(Caption::CamSearchError), nullptr, &Compose108, DetailUse::Required},
    {109, Cap(Caption::IteratorTestingError),
         "In order for the Iterator to perform constant Engine Displacement\n"
         "Iteration, the Bore or Stroke Tolerance must be greater than zero.\n\n"
         "Make sure that either the Bore or Stroke Tolerance is greater than\n"
         "zero and that the Step Value selected is small enough so that the\n"
         "Number of Tests value is greater than 1.\n\n"
         "For more information, see \"Iterators: searching for the best engine\"\n"
         "in the User Manual (Help > User Manual)."},
    {110, Cap(Caption::IteratorTestingError),
         "In order for the Iterator to perform Induction Manifold Iteration,\n"
         "at least 2 Manifolds must be selected.\n\n"
         "For more information, see \"Iterators: searching for the best engine\"\n"
         "in the User Manual (Help > User Manual)."},
    {123, Cap(Caption::SollentError), "Unable to Open the Sollent Input File"},
    {124, Cap(Caption::SollentError), "Unable to Write to the Sollent Input File"},
    {125, Cap(Caption::SollentError), "Unable to Close the Sollent Input File"},
    {126, Cap(Caption::SollentError), "Unable to Open the Sollent Output File"},
    {127, Cap(Caption::SollentError), "Unable to Write to the Sollent Output File"},
    {128, Cap(Caption::SollentError), "Unable to Close the Sollent Output File"},
    {129, Cap(Caption::SollentError), "Unable to determine System Default Printer"},
    {130, Cap(Caption::SollentError),
         "Unable to start the Application required for viewing the Sollent Output file."},
    {131, Cap(Caption::SollentError), "Invalid Input Report File name specified."},
    {132, Cap(Caption::SollentError), "Invalid Output Report File name specified."},
    {133, Cap(Caption::SollentError), "Invalid Logo File name specified."},
    {134, Cap(Caption::SollentError), "Invalid Page Bottom File name specified."},
    {135, Cap(Caption::SollentError), "Unable to Open the Sollent Page Footer File"},
    {136, Cap(Caption::SollentError), "Unable to Close the Sollent Page Footer File"},
    {137, Cap(Caption::SollentError), "Invalid Table of Contents File name specified."},
    {138, Cap(Caption::SollentError), "Invalid Full Glossary File name specified."},
    {139, Cap(Caption::SollentError), "Invalid Mini Glossary File name specified."},
    {140, Cap(Caption::SollentError), "Unable to Open the Sollent Glossary File"},
    {141, Cap(Caption::SollentError), "Unable to Close the Sollent Glossary File"},
    {142, Cap(Caption::SollentError), "Unable to Open the Sollent Table of Contents File"},
    {143, Cap(Caption::SollentError), "Unable to Close the Sollent Table of Contents File"},
    {144, "Internet connection not available",
         "You are currently not connected to the Internet. Please start\n"
         "up your Internet Connection and retry.\n\n"
         "For more information, see \"Help\"\n"
         "in the User Manual (Help > User Manual).\n"},
    {145, Cap(Caption::EmailSubmissionError), nullptr, &Compose145, DetailUse::Required},
    {146, Cap(Caption::InternetCommunicationError), nullptr, &Compose146, DetailUse::None},
    {147, Cap(Caption::InternetCommunicationError), nullptr, &Compose147, DetailUse::None},
    {148, Cap(Caption::InternetCommunicationError), nullptr, &Compose148, DetailUse::None},
    {149, Cap(Caption::InternetCommunicationError), nullptr, &Compose149, DetailUse::None},
    {162, Cap(Caption::ContestEntryError),
         "Contest Submission requires the entry of a valid Contest Number"},
    {163, Cap(Caption::ContestEntryError),
         "Contest Submission requires the Contest Entry to be saved to disk.\n"
         "Please Save the current Document and then retry Contest Submission."},
    {164, Cap(Caption::ContestEntryError), nullptr, &Compose164, DetailUse::None},
    {166, Cap(Caption::ContestEntryError), nullptr, &Compose166, DetailUse::Required},
    {167, "Contest Information File missing",
         "The Contest Information text file cannot be found.\n"
         "Visit the Kestrune support page for the latest information\n"
         "on contests.\n"},
    {168, Cap(Caption::IncompleteEngine), "Valid Rod Ratio value Required"},
    {169, "Out-of-Range Rod Ratio", nullptr, &Compose169, DetailUse::None},
    {170, "Out-of-Range Rod Length", nullptr, &Compose170, DetailUse::None},
    {171, Cap(Caption::IncompleteEngine), "A valid Cam High Speed Activation RPM is Required"},
    {172, Cap(Caption::IncompleteEngine),
         "A valid Cam Exhaust Lobe Advance/Retard value is Required"},
    {173, Cap(Caption::FileError), "Unable to Open the Selected Map File.\n"},
    {174, "Invalid X-Axis Graph Range!",
         "The Range Maximum must be larger than \n"
         "Range Minimum when defining the axis range."},
    {175, "Invalid Y1-Axis Graph Range!",
         "The Range Maximum must be larger than \n"
         "Range Minimum when defining the axis range."},
    {176, "Invalid Y2-Axis Graph Range!",
         "The Range Maximum must be larger than \n"
         "Range Minimum when defining the axis range."},
    {177, Cap(Caption::IncompleteCompressionRatioData), "Valid Piston Dome Volume value Required"},
    {178, Cap(Caption::IncompleteCompressionRatioData),
         "Valid Piston Valve Reliefs Volume value Required"},
    {179, Cap(Caption::IncompleteCompressionRatioData),
         "Valid Piston to Deck Clearance value\n"
         "at TDC (top dead center) Required."},
    {180, Cap(Caption::IncompleteCompressionRatioData),
         "Valid Piston down bore value\n"
         "from TDC (top dead center) Required."},
    {181, Cap(Caption::IncompleteCompressionRatioData),
         "A Valid measured volume above the Piston\n"
         "value is required."},
    {182, Cap(Caption::RegistryError),
         "Unable to create System Registry sub-key.\n"
         "For more information, see \"Help\"\n"
         "in the User Manual (Help > User Manual)."},
    {183, Cap(Caption::RegistryError),
         "Unable to open System Registry sub-key.\n"
         "For more information, see \"Help\"\n"
         "in the User Manual (Help > User Manual)."},
    {184, Cap(Caption::RegistryError),
         "Unable to read System Registry sub-key entry value.\n"
         "For more information, see \"Help\"\n"
         "in the User Manual (Help > User Manual)."},
    {185, Cap(Caption::RegistryError),
         "Unable to write System Registry sub-key entry value.\n"
         "For more information, see \"Help\"\n"
         "in the User Manual (Help > User Manual)."},
    {186, Cap(Caption::ContestEntryError),
         "Contest Submission requires the Rules to be read and acknowledged.\n\n"
         "For more information, see \"Help\"\n"
         "in the User Manual (Help > User Manual)."},
    {187, "Contest Rules File missing",
         "The Contest Rules file cannot be found.\n"
         "Visit the Kestrune support page for the latest Rules information\n"
         "associated with this contest.\n"},
    {188, Cap(Caption::IncompleteEngine), "Valid Number of Simulation Cycles value Required"},
    {189, Cap(Caption::IncompleteEngine), "Valid Simulation Accuracy Mode Required"},
    {190, Cap(Caption::IncompleteEngine), "Valid Simulation Start RPM value Required"},
    {191, Cap(Caption::IncompleteEngine), "Valid Simulation Finish RPM value Required"},
    {192, Cap(Caption::IncompleteEngine), "Valid Simulation Step RPM value Required"},
    {193, Cap(Caption::IncompleteEngine), "Valid Wrist Pin Offset value Required"},
    {194, Cap(Caption::IncompleteEngine), "Valid Air Fuel Ratio value Required"},
    {195, Cap(Caption::IncompleteEngine), "Valid Air Fuel Ratio value Required"},
    {196, Cap(Caption::IncompleteEngine), "Valid Number of Cylinders per Carb value Required"},
    {197, Cap(Caption::IncompleteEngine), "Valid Throttle Bore value Required"},
    {198, Cap(Caption::IncompleteEngine), "Valid Throttle Style value Required"},
    {199, Cap(Caption::IncompleteEngine), "Valid Intake Runner Length value Required"},
    {200, Cap(Caption::IncompleteEngine), "Valid Intake Runner Beginning Area value Required"},
    {201, Cap(Caption::IncompleteEngine), "Valid Intake Runner Minimum Port Area value Required"},
    {202, Cap(Caption::IncompleteEngine), "Valid Intake Runner Taper Angle value Required"},
    {203, Cap(Caption::IncompleteEngine), "Valid Exhaust Style value Required"},
    {204, Cap(Caption::IncompleteEngine), "Valid Exhaust Minimum Port Area value Required"},
    {205, Cap(Caption::IncompleteEngine),
         "Valid Number of Header Pipes per Cylinder value Required"},
    {206, Cap(Caption::IncompleteEngine), "Valid Header Pipe Length value Required"},
    {207, Cap(Caption::IncompleteEngine), "Valid Header Pipe Inlet Diameter value Required"},
    {208, Cap(Caption::IncompleteEngine), "Valid Header Pipe Exit Diameter value Required"},
    {209, Cap(Caption::IncompleteEngine), "Valid Header Pipe Taper Angle value Required"},
    {210, Cap(Caption::IncompleteEngine), "Valid Collector Length value Required"},
    {211, Cap(Caption::IncompleteEngine), "Valid Collector Inlet Diameter value Required"},
    {212, Cap(Caption::IncompleteEngine), "Valid Collector Exit Diameter value Required"},
    {213, Cap(Caption::IncompleteEngine), "Valid Collector Taper Angle value Required"},
    {214, Cap(Caption::IncompleteEngine), "Valid Megaphone Length value Required"},
    {215, Cap(Caption::IncompleteEngine), "Valid Megaphone End Diameter value Required"},
    {216, Cap(Caption::IncompleteEngine), "Valid Megaphone Taper Angle value Required"},
    {221, Cap(Caption::IncompleteEngine), "A valid Cam event is Required"},
    {222, Cap(Caption::CamImportError), "Invalid Cam Pro/Cam Pro Plus file."},
    {223, Cap(Caption::Display3DError),
         "The 3D display has failed to initialize.\n"
         "Make sure your graphics driver supports OpenGL 3.3 or higher.\n"
         "Up-to-date graphics drivers are available from the package\n"
         "repositories of your Linux distribution.\n"},
    {224, Cap(Caption::Display3DError),
         "The 3D display lighting mode has failed to initialize.\n"
         "Your video card may not be capable of supporting lighting.\n"
         "Make sure your graphics driver supports OpenGL 3.3 or higher.\n"
         "Up-to-date graphics drivers are available from the package\n"
         "repositories of your Linux distribution.\n"},
    {225, Cap(Caption::Display3DError),
         "3D display rendering failed.\n"
         "Your video card may not be capable of rendering.\n"
         "Make sure your graphics driver supports OpenGL 3.3 or higher.\n"
         "Up-to-date graphics drivers are available from the package\n"
         "repositories of your Linux distribution.\n"},
    {226, Cap(Caption::KestruneImportError), "Invalid Kestrune DOS file."},
    {227, Cap(Caption::SportCompactVardelImportError), "Invalid Sport-Compact Vardel file."},
    {228, Cap(Caption::VardelImportError), "Invalid Vardel file."},
    {229, Cap(Caption::CamImportError), "A location to import the cam data to must be selected."},
    {230, Cap(Caption::ImportError),
         "An opening timing point you have specified is out of the\n"
         "program's range limits. The intake opening point must be\n"
         "between -10 and 80 degrees before TDC."},
    {231, Cap(Caption::ImportError),
         "A closing timing point you have specified is out of the\n"
         "program's range limits. The intake closing point must be\n"
         "between 0 and 120 degrees after BDC."},
    {232, Cap(Caption::ImportError),
         "An opening timing point you have specified is out of the\n"
         "program's range limits. The exhaust opening point must be\n"
         "between 0 and 125 degrees before BDC."},
    {233, Cap(Caption::ImportError),
         "A closing timing point you have specified is out of the\n"
         "program's range limits. The exhaust closing point must be\n"
         "between -15 and 80 degrees before TDC."},
    {234, Cap(Caption::ImportError),
         "The opening point you have specified will force the closing\n"
         "point to exceed the program's range limits. Try choosing\n"
         "an earlier opening point."},
    {235, Cap(Caption::ImportError),
         "The closing point you have specified will force the opening\n"
         "point to exceed the program's range limits. Try choosing\n"
         "a later closing point."},
    {236, Cap(Caption::ImportError),
         "The centerline you have specified will force either\n"
         "the opening or closing point to exceed the program's\n"
         "range limits. Choosing another centerline."},
    {237, Cap(Caption::ImportError),
         "One of the timing points you have specified has caused the\n"
         "opening or closing event to exceed the program's range\n"
         "limits. Choosing a different centerline may help resolve this."},
    {238, Cap(Caption::ImportError),
         "The file specified is not a valid cam file.\n"
         "Kestrune can only import files saved\n"
         "in the following formats:\n"
         "   Cam Doctor (.CXX)\n"
         "   Cam Pro (.PXX)\n"
         "   Cam Pro Plus (.CPP)\n"
         "   S96 (.S96)"},
    {239, Cap(Caption::SimulationRunTimeError),
         "Kestrune was unable to resolve pressure-wave dynamics\n"
         "at the port boundary. If you are using tapered\n"
         "header/collector pipes, try reducing the taper angle."},
    {240, Cap(Caption::DemoError),
         "The demo you selected is either invalid or the file\n"
         "is corrupt. Try another demo file or try reinstalling."},
};
// clang-format on

static_assert(TableMatches(kErrors, kErrorMessageNumbers),
              "the error table and kErrorMessageNumbers must list the same numbers");

}  // namespace

// Looks a row up by its message number, which can't serve as an index because the numbering has
// gaps: 110 sits at index 110 - 1 = 109, but the next row, at index 110, is number 123. kErrors is
// private to this file, so other code reaches its rows through this function. The rows are
// constant data that lasts for the whole run, so a caller must not free or change one. A row holds
// either fixed text or, as for 47, a null text with a Compose function, so check for null text
// before using it. A new row must also be added to kErrorMessageNumbers, or the static_assert
// stops the build.
const MessageDef* FindErrorDef(std::uint16_t number) { return FindInTable(kErrors, number); }

}  // namespace kst::errcode_detail
