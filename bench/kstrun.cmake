# The command-line run driver: a thin main over kst_app's RunDriverMain.
add_executable(kstrun "${CMAKE_CURRENT_SOURCE_DIR}/kstrun.cpp")
target_link_libraries(kstrun PRIVATE kst_app)
