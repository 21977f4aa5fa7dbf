# Wave-action engine model: sweeps of the reference V8.
add_executable(EngKstBench
    "${CMAKE_CURRENT_SOURCE_DIR}/EngKstBench.cpp"
    "${CMAKE_SOURCE_DIR}/sim/tests/ReferenceEngines.cpp")
target_link_libraries(EngKstBench PRIVATE kst_sim benchmark::benchmark)
