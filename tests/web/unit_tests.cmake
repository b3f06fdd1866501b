# The game's unit tests built with the web compiler flags and run under node
# (scripts/test-web), so what does not port shows up as a failing test.
#
# Left to the desktop build, by what the file uses: a window or an audio device
# (sdl_test_env.h), the real game binary (game_process.h, MA_GAME_BINARY) and local
# HTTP servers (cpp-httplib), and the benchmark's counting allocator (allocations are
# counted on the desktop). Single tests that need processes or signals are
# skipped by name in WEB_TEST_SKIPS below.
file(GLOB web_test_sources CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/tests/web/*.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/tests/support/png_read.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/tests/support/read_only_guard.cpp)
set(web_test_excluded "")
foreach(file IN LISTS web_test_sources)
  file(READ ${file} text)
  if(text MATCHES "sdl_test_env\\.h|game_process\\.h|MA_GAME_BINARY|httplib|counting_allocator\\.h")
    list(APPEND web_test_excluded ${file})
  endif()
endforeach()
if(web_test_excluded)
  list(REMOVE_ITEM web_test_sources ${web_test_excluded})
endif()

find_package(GTest REQUIRED)
add_executable(ma_web_tests ${web_test_sources})
target_link_libraries(ma_web_tests PRIVATE ma_appcore ma_web GTest::gtest GTest::gmock GTest::gtest_main)
target_include_directories(ma_web_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
target_compile_definitions(ma_web_tests PRIVATE MA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
ma_project_target(ma_web_tests)
set_target_properties(ma_web_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/node)
# Under node: files in memory like the page's, exit code from main(). The test files
# compile at -O0 (the game's libraries they test keep the page's -O3) and link at -O1:
# the page's -O3 link (wasm-opt's full passes) would take minutes for a program that
# runs once.
target_compile_options(ma_web_tests PRIVATE -O0)
target_link_options(ma_web_tests PRIVATE -O1 -sENVIRONMENT=node -sEXIT_RUNTIME=1 -sINITIAL_MEMORY=268435456)
