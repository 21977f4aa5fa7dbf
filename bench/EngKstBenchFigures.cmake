# Wave-action models: figures of the reference engines and their variations.
add_executable(EngKstBenchFigures
    "${CMAKE_CURRENT_SOURCE_DIR}/EngKstBenchFigures.cpp"
    "${CMAKE_SOURCE_DIR}/sim/tests/ReferenceEngines.cpp")
target_link_libraries(EngKstBenchFigures PRIVATE kst_sim)
