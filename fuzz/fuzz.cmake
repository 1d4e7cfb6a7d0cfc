# libFuzzer targets (clang only): scene and template files, scripts and the
# preference store's saved values. Only the libraries they need are built,
# none of the GL side.
set(fuzz_dir ${CMAKE_CURRENT_SOURCE_DIR}/fuzz)
# Coverage guides the fuzzers through the code that reads their input: the data files' reader
# and the scene builder (platform_data), the saved values (platform_prefs) and the script
# parser. The rest of the game runs under the fuzzers sanitized but without coverage: with it
# everywhere, the whole sanitized suite, which shares this build, took half as long again.
target_compile_options(platform_data PRIVATE ${fuzz_coverage})
target_compile_options(platform_prefs PRIVATE ${fuzz_coverage})
# The parser alone of its library: it builds without the library's precompiled header, which
# was made without coverage.
set_property(SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/runtime/script.cpp APPEND PROPERTY COMPILE_OPTIONS
             ${fuzz_coverage})
set_property(SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/runtime/script.cpp PROPERTY SKIP_PRECOMPILE_HEADERS ON)
add_library(fuzz_setup STATIC ${fuzz_dir}/fuzz_setup.cpp)
target_link_libraries(fuzz_setup PUBLIC game_registry platform_runtime)
# Like the tests, the fuzz targets stand above every module and see all of src/.
target_include_directories(fuzz_setup PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/src)
target_compile_definitions(fuzz_setup PRIVATE TORVIK_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
foreach(name scene_file template_file script saved_values)
  add_executable(fuzz_${name} ${fuzz_dir}/${name}_fuzzer.cpp)
  target_link_libraries(fuzz_${name} PRIVATE fuzz_setup SQLite::SQLite3)
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
endforeach()
