# kst_area(<name> [UI_ONLY] [EXTRA_DIRS dir...] [DEPS area...])
#
# One area of the source tree. Files directly in <name>/ build the Qt-free
# library kst_<name>; files in <name>/ui/ build the Qt library kst_<name>_ui.
# Tests: <name>/tests/*.cpp is one GoogleTest program (label core);
# each <name>/tests/ui/*.cpp is its own Qt Test program (label ui).
# A Qt-free target never links Qt, so a Qt include there fails to build.
function(kst_area name)
    cmake_parse_arguments(A "UI_ONLY" "" "EXTRA_DIRS;DEPS" ${ARGN})
    set(dirs "${CMAKE_SOURCE_DIR}/${name}")
    foreach(extra IN LISTS A_EXTRA_DIRS)
        list(APPEND dirs "${CMAKE_SOURCE_DIR}/${extra}")
    endforeach()

    set(core_deps "")
    set(ui_deps "")
    foreach(dep IN LISTS A_DEPS)
        if(TARGET kst_${dep})
            list(APPEND core_deps kst_${dep})
        endif()
        if(TARGET kst_${dep}_ui)
            list(APPEND ui_deps kst_${dep}_ui)
        endif()
    endforeach()

    set(core_src "")
    set(ui_src "")
    set(test_src "")
    set(ui_tests "")
    foreach(dir IN LISTS dirs)
        file(GLOB s CONFIGURE_DEPENDS "${dir}/*.cpp")
        file(GLOB u CONFIGURE_DEPENDS "${dir}/ui/*.cpp")
        file(GLOB t CONFIGURE_DEPENDS "${dir}/tests/*.cpp")
        file(GLOB q CONFIGURE_DEPENDS "${dir}/tests/ui/*.cpp")
        list(APPEND core_src ${s})
        list(APPEND ui_src ${u})
        list(APPEND test_src ${t})
        list(APPEND ui_tests ${q})
    endforeach()

    if(core_src AND NOT A_UI_ONLY)
        add_library(kst_${name} STATIC ${core_src})
        target_include_directories(kst_${name} PUBLIC "${CMAKE_SOURCE_DIR}")
        target_link_libraries(kst_${name} PUBLIC ${core_deps})
        target_compile_definitions(kst_${name} PUBLIC
            KST_BUILD_DATA_DIR="${KST_DATA_DIR}")
        set(core_lib kst_${name})
    endif()

    if(KST_BUILD_UI)
        if(A_UI_ONLY)
            list(APPEND ui_src ${core_src})
        endif()
        if(ui_src)
            add_library(kst_${name}_ui STATIC ${ui_src})
            target_include_directories(kst_${name}_ui PUBLIC "${CMAKE_SOURCE_DIR}")
            target_link_libraries(kst_${name}_ui PUBLIC ${core_lib} ${ui_deps} ${core_deps}
                Qt6::Widgets Qt6::PrintSupport)
            set_target_properties(kst_${name}_ui PROPERTIES AUTOMOC ON)
            set(ui_lib kst_${name}_ui)
        endif()
    endif()

    if(test_src AND NOT A_UI_ONLY)
        add_executable(kst_${name}_tests ${test_src})
        target_link_libraries(kst_${name}_tests PRIVATE ${core_lib} GTest::gtest GTest::gmock GTest::gtest_main)
        target_compile_definitions(kst_${name}_tests PRIVATE
            KST_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
        gtest_discover_tests(kst_${name}_tests
            PROPERTIES LABELS core
            DISCOVERY_TIMEOUT 60)
    endif()

    if(KST_BUILD_UI)
        foreach(qt_test IN LISTS ui_tests)
            get_filename_component(stem "${qt_test}" NAME_WE)
            set(target kst_${name}_ui_${stem})
            add_executable(${target} "${qt_test}")
            set_target_properties(${target} PROPERTIES AUTOMOC ON)
            target_link_libraries(${target} PRIVATE ${ui_lib} ${core_lib} Qt6::Test)
            target_compile_definitions(${target} PRIVATE KST_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
            add_test(NAME ${target} COMMAND ${target})
            set_tests_properties(${target} PROPERTIES LABELS ui
                ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
        endforeach()
    endif()
endfunction()
