# Address and undefined-behaviour sanitizers over everything that is built;
# with TORVIK_FUZZ the readers the fuzz targets feed are also instrumented for them. Leaks
# are reported; Mesa's exit-time ones are suppressed (.ci/lsan.supp).
add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)
if(TORVIK_FUZZ)
  # The fuzz targets' coverage, which fuzz/fuzz.cmake puts on the code that reads what they feed.
  set(fuzz_coverage "-fsanitize=fuzzer-no-link")
endif()
