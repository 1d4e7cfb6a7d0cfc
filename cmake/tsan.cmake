# Only the channel stress test, with ThreadSanitizer.
add_compile_options(-fsanitize=thread -g -O1)
add_link_options(-fsanitize=thread)
add_executable(test_channels_tsan ${CMAKE_CURRENT_SOURCE_DIR}/tests/tsan/channel_stress.cpp)
target_include_directories(test_channels_tsan PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
target_link_libraries(test_channels_tsan PRIVATE GTest::gtest GTest::gtest_main Threads::Threads)
gtest_discover_tests(test_channels_tsan)
