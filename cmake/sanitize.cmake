# Address and undefined-behaviour sanitizers over everything that is built;
# with TORVIK_FUZZ the readers the fuzz targets feed are also instrumented for them. Leaks
# are reported; Mesa's exit-time ones are suppressed (.ci/lsan.supp).
add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)
if(TORVIK_FUZZ)
  # The fuzz targets' coverage is on the code that reads what they feed (fuzz/fuzz.cmake sets
  # it there). Here: what keeps it off. clang 14 cannot emit coverage for coroutines that may
  # throw ("Cannot represent a difference across sections"): the files that hold timed
  # sequences are sanitized but not coverage-guided. Nor are the tests, which no fuzz target
  # runs (torvik_tests in CMakeLists.txt sets it on each test target as a whole, so that their
  # sources still build in batches, cmake/unity.cmake).
  set(fuzz_coverage "-fsanitize=fuzzer-no-link")
  set(no_coverage "-fno-sanitize-coverage=inline-8bit-counters,indirect-calls,trace-cmp,pc-table")
  file(GLOB_RECURSE sanitized_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp)
  foreach(source ${sanitized_sources})
    file(READ ${source} text)
    string(REGEX MATCH "co_(await|return|yield)" coroutine "${text}")
    if(coroutine)
      set_source_files_properties(${source} PROPERTIES COMPILE_OPTIONS "${no_coverage}")
    endif()
  endforeach()
endif()
