# Precompiled headers: most of a source's compile time goes to the standard
# library and glm, so they are parsed once per group of targets that share the
# same compiler options, and every target of the group reuses that. The groups:
# the game's static libraries (position-independent, for the shared game
# library), the tests and the benchmarks (executables). TORVIK_PCH=OFF builds
# without them, as does a target outside the groups.
option(TORVIK_PCH "Build with precompiled standard and glm headers" ON)
if(NOT TORVIK_PCH)
  return()
endif()

set(torvik_pch_dir ${CMAKE_CURRENT_SOURCE_DIR}/cmake/precompiled)
# GCC 12 does not keep, in a precompiled header, the warnings libstdc++ turns off
# around its own code (#pragma GCC diagnostic), so std::string's inlined copies
# raise false array-bounds and stringop warnings in the sources that use the
# header. They stay on for clang, which builds the same code in the sanitized build.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(torvik_pch_gcc_quiet -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
endif()

# ccache compiles a source that uses a precompiled header only when told that
# the header's macros and time stamps may be taken as they are.
set(torvik_pch_launcher)
if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  set(torvik_pch_launcher env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

# torvik_pch_group(DONOR HEADER TARGET...): DONOR compiles HEADER, the others reuse it.
function(torvik_pch_group donor header)
  target_precompile_headers(${donor} PRIVATE ${torvik_pch_dir}/${header})
  set(members ${ARGN} ${donor})
  list(REMOVE_DUPLICATES members)
  foreach(t ${members})
    if(NOT t STREQUAL donor)
      target_precompile_headers(${t} REUSE_FROM ${donor})
    endif()
    target_compile_options(${t} PRIVATE ${torvik_pch_gcc_quiet})
    if(torvik_pch_launcher)
      set_target_properties(${t} PROPERTIES CXX_COMPILER_LAUNCHER "${torvik_pch_launcher}")
    endif()
  endforeach()
endfunction()

get_property(torvik_targets DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} PROPERTY BUILDSYSTEM_TARGETS)
get_property(torvik_common_options DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} PROPERTY COMPILE_OPTIONS)
set(pch_libs)
set(pch_tests)
set(pch_benches)
foreach(t ${torvik_targets})
  get_target_property(type ${t} TYPE)
  get_target_property(options ${t} COMPILE_OPTIONS)
  # A target with options of its own (the planner's exact arithmetic) builds on its own.
  if(options AND NOT "${options}" STREQUAL "${torvik_common_options}")
    continue()
  endif()
  if(type STREQUAL "STATIC_LIBRARY" AND (t MATCHES "^platform_" OR t MATCHES "^game_"))
    list(APPEND pch_libs ${t})
  endif()
endforeach()
foreach(t ${torvik_targets})
  get_target_property(type ${t} TYPE)
  if(type STREQUAL "EXECUTABLE" AND t MATCHES "^test_" AND NOT t MATCHES "_tsan$")
    list(APPEND pch_tests ${t})
  elseif(type STREQUAL "EXECUTABLE" AND t MATCHES "^bench_")
    list(APPEND pch_benches ${t})
  endif()
endforeach()
# Each group's header is compiled by a small target of its own that has only
# the options every member has (GCC refuses a precompiled header made with a
# definition that the source being compiled lacks, and either compiler one made
# with other position-independence or optimisation).
set(anchor ${CMAKE_CURRENT_BINARY_DIR}/torvik_pch_anchor.cpp)
if(NOT EXISTS ${anchor})
  file(WRITE ${anchor} "// Compiles the precompiled header of its group.\nint main() { return 0; }\n")
endif()
if(pch_libs)
  add_library(torvik_pch_libs STATIC ${anchor})
  target_link_libraries(torvik_pch_libs PRIVATE glm::glm)
  torvik_pch_group(torvik_pch_libs common.h ${pch_libs})
endif()
if(pch_tests)
  add_executable(torvik_pch_tests ${anchor})
  target_link_libraries(torvik_pch_tests PRIVATE glm::glm GTest::gtest Threads::Threads)
  # The tests' own optimisation (torvik_tests in CMakeLists.txt).
  target_compile_options(torvik_pch_tests PRIVATE $<$<CONFIG:RelWithDebInfo>:-O1> $<$<CONFIG:Sanitize>:-O0>)
  torvik_pch_group(torvik_pch_tests tests.h ${pch_tests})
endif()
if(pch_benches)
  add_executable(torvik_pch_benches ${anchor})
  target_link_libraries(torvik_pch_benches PRIVATE glm::glm)
  torvik_pch_group(torvik_pch_benches common.h ${pch_benches})
endif()
