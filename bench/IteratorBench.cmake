# The iterator loop over the fixed-grid model on the street V8 of the examples.
add_executable(IteratorBench "${CMAKE_CURRENT_SOURCE_DIR}/IteratorBench.cpp")
target_link_libraries(IteratorBench PRIVATE kst_app benchmark::benchmark)
target_compile_definitions(IteratorBench PRIVATE KST_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
