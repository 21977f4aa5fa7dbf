# Reads the built user manual back (pdftotext) and checks that it explains
# what a new user needs and says nothing that is not so.
#   cmake -DPDF=<manual.pdf> -P CheckManual.cmake
find_program(PDFTOTEXT pdftotext)
if(NOT PDFTOTEXT)
    message("pdftotext is not installed")
    return()
endif()
execute_process(COMMAND "${PDFTOTEXT}" -layout "${PDF}" - OUTPUT_VARIABLE text RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cannot read ${PDF}")
endif()
string(REGEX REPLACE "[ \t\r\n]+" " " text "${text}")
# The typeset text joins f, fi, fl ... into ligatures.
foreach(pair "ﬀ=ff" "ﬁ=fi" "ﬂ=fl" "ﬃ=ffi" "ﬄ=ffl")
    string(REPLACE "=" ";" pair "${pair}")
    list(GET pair 0 ligature)
    list(GET pair 1 letters)
    string(REPLACE "${ligature}" "${letters}" text "${text}")
endforeach()
set(required
    # the workbook and the form's groups
    "Results" "Pro Results" "Simulation" "Short Block" "Cylinder Heads" "Compression"
    "Induction" "Fuel" "Exhaust" "Camshaft" "Notes"
    # values with their units
    "Bore (in / mm" "Runner Length (in / mm" "Induction Flow (cfm" "Boost Limit (psi, gauge"
    # the models and when to use each
    "Wave-Action Model" "Filling/Emptying Model" "HybridSim Model" "Use it"
    # the result columns
    "Eff %" "volumetric efficiency" "Int Man Pressure (PSI / BAR, absolute)" "Absolute" "Gauge"
    "Mech. Eff %"
    # files, printing, schemes, command line, keyboard
    "Files stay safe" "Print Preview" "Colour schemes" "kestrune -pt engine.kvr" "exit code"
    "Alt+Down" "F4" "Engine Files"
    # the command-line run driver and its models
    "kstrun --help" "older wave-action model" "kestrune --help")
foreach(phrase IN LISTS required)
    string(FIND "${text}" "${phrase}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the manual does not say \"${phrase}\"")
    endif()
endforeach()
# A new document is empty, and no manual is named that does not ship. An engine
# window has four tabs (the charts too); the filling/emptying model shows its
# whole fixed grid, so the blown example peaks where that grid says.
foreach(phrase IN ITEMS "default engine" "Installation And Overview" "three tabs of its own"
        "shows those between the start and the finish RPM" "about 660 HP")
    string(FIND "${text}" "${phrase}" at)
    if(NOT at EQUAL -1)
        message(FATAL_ERROR "the manual still says \"${phrase}\"")
    endif()
endforeach()
