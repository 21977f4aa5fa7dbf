# kst_area(<name> [EXTRA_DIRS dir...] [DEPS area...])
#
# The Qt-free part of one area of the source tree: files directly in <name>/
# build the library kst_<name>; <name>/tests/*.cpp is one GoogleTest program
# (label core). A Qt-free target never links Qt, so a Qt include there fails
# to build.
#
# kst_area_ui(<name> [UI_ONLY] [EXTRA_DIRS dir...] [DEPS area...] [CORE area...] [LIBS target...])
#
# The Qt part of the area: files in <name>/ui/ (and, for a UI_ONLY area such
# as platform/, the files directly in <name>/ too) build kst_<name>_ui on the
# area's own Qt-free library; each <name>/tests/ui/*.cpp is its own Qt Test
# program (label ui, offscreen). DEPS name areas whose Qt-free and Qt
# libraries it may use, CORE areas whose Qt-free library only; LIBS are
# further link targets (QCustomPlot, OpenGL).
# An area may use only the areas set up before it in the top CMakeLists.txt.

function(kst_area_dirs out name)
    set(dirs "${CMAKE_SOURCE_DIR}/${name}")
    foreach(extra IN LISTS ARGN)
        list(APPEND dirs "${CMAKE_SOURCE_DIR}/${extra}")
    endforeach()
    set(${out} "${dirs}" PARENT_SCOPE)
endfunction()

function(kst_area name)
    cmake_parse_arguments(A "" "" "EXTRA_DIRS;DEPS" ${ARGN})
    kst_area_dirs(dirs ${name} ${A_EXTRA_DIRS})
    set(deps "")
    foreach(dep IN LISTS A_DEPS)
        if(TARGET kst_${dep})
            list(APPEND deps kst_${dep})
        endif()
    endforeach()

    set(src "")
    set(test_src "")
    foreach(dir IN LISTS dirs)
        file(GLOB s CONFIGURE_DEPENDS "${dir}/*.cpp")
        file(GLOB t CONFIGURE_DEPENDS "${dir}/tests/*.cpp")
        list(APPEND src ${s})
        list(APPEND test_src ${t})
    endforeach()
    if(NOT src)
        return()
    endif()

    add_library(kst_${name} STATIC ${src})
    target_include_directories(kst_${name} PUBLIC "${CMAKE_SOURCE_DIR}")
    target_link_libraries(kst_${name} PUBLIC ${deps})
    target_compile_definitions(kst_${name} PUBLIC KST_BUILD_DATA_DIR="${KST_DATA_DIR}")

    if(test_src)
        add_executable(kst_${name}_tests ${test_src})
        target_link_libraries(kst_${name}_tests PRIVATE kst_${name} GTest::gtest GTest::gmock GTest::gtest_main)
        target_compile_definitions(kst_${name}_tests PRIVATE KST_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
        gtest_discover_tests(kst_${name}_tests
            PROPERTIES LABELS core
            DISCOVERY_TIMEOUT 60)
    endif()
endfunction()

function(kst_area_ui name)
    if(NOT KST_BUILD_UI)
        return()
    endif()
    cmake_parse_arguments(A "UI_ONLY" "" "EXTRA_DIRS;DEPS;CORE;LIBS" ${ARGN})
    kst_area_dirs(dirs ${name} ${A_EXTRA_DIRS})
    set(deps "")
    if(TARGET kst_${name})
        list(APPEND deps kst_${name})
    endif()
    foreach(dep IN LISTS A_DEPS)
        if(TARGET kst_${dep}_ui)
            list(APPEND deps kst_${dep}_ui)
        endif()
        if(TARGET kst_${dep})
            list(APPEND deps kst_${dep})
        endif()
    endforeach()
    foreach(dep IN LISTS A_CORE)
        if(TARGET kst_${dep})
            list(APPEND deps kst_${dep})
        endif()
    endforeach()

    set(src "")
    set(ui_tests "")
    foreach(dir IN LISTS dirs)
        file(GLOB u CONFIGURE_DEPENDS "${dir}/ui/*.cpp")
        file(GLOB q CONFIGURE_DEPENDS "${dir}/tests/ui/*.cpp")
        if(A_UI_ONLY)
            file(GLOB s CONFIGURE_DEPENDS "${dir}/*.cpp")
            list(APPEND src ${s})
        endif()
        list(APPEND src ${u})
        list(APPEND ui_tests ${q})
    endforeach()
    if(NOT src)
        return()
    endif()

    add_library(kst_${name}_ui STATIC ${src})
    target_include_directories(kst_${name}_ui PUBLIC "${CMAKE_SOURCE_DIR}")
    target_link_libraries(kst_${name}_ui PUBLIC ${deps} ${A_LIBS} Qt6::Widgets Qt6::PrintSupport)
    target_compile_definitions(kst_${name}_ui PUBLIC KST_BUILD_DATA_DIR="${KST_DATA_DIR}")
    set_target_properties(kst_${name}_ui PROPERTIES AUTOMOC ON)

    foreach(qt_test IN LISTS ui_tests)
        get_filename_component(stem "${qt_test}" NAME_WE)
        set(target kst_${name}_ui_${stem})
        add_executable(${target} "${qt_test}")
        set_target_properties(${target} PROPERTIES AUTOMOC ON)
        target_link_libraries(${target} PRIVATE kst_${name}_ui Qt6::Test)
        target_compile_definitions(${target} PRIVATE KST_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
        add_test(NAME ${target} COMMAND ${target})
        set_tests_properties(${target} PROPERTIES LABELS ui
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    endforeach()
endfunction()
