# Fixed-grid engine model: single runs, runs in a row and the hybrid run.
add_executable(EngKestBench
    "${CMAKE_CURRENT_SOURCE_DIR}/EngKestBench.cpp"
    "${CMAKE_SOURCE_DIR}/sim/tests/ReferenceEngines.cpp")
target_link_libraries(EngKestBench PRIVATE kst_sim benchmark::benchmark)
