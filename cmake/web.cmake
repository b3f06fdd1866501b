# The web version, built with emscripten (scripts/build-web). The same game sources;
# only the backends that the browser serves differently, and the entry point, change.
#
# MA_WEB_PREFIX is the folder of libraries that scripts/web-libs builds from Debian's
# source packages. Every C++ file is compiled with -fexceptions (emscripten aborts on a
# throw otherwise), and nothing uses threads: they would need cross-origin isolation.

set(MA_WEB_PREFIX "" CACHE PATH "Libraries built for the web by scripts/web-libs")
if(NOT EXISTS "${MA_WEB_PREFIX}/.complete")
  message(FATAL_ERROR "MA_WEB_PREFIX must name a folder made by scripts/web-libs")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH "${MA_WEB_PREFIX}")
set(MA_WEB_DIR ${PROJECT_SOURCE_DIR}/src/app/web)

add_compile_options(-fexceptions)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)

# The libraries, under the names the desktop build finds them by.
macro(ma_web_packages)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${MA_WEB_PREFIX}/include")
  find_package(spdlog REQUIRED)
  add_library(CLI11::CLI11 INTERFACE IMPORTED)
  target_include_directories(CLI11::CLI11 INTERFACE "${MA_WEB_PREFIX}/include")
  add_library(stb::image_write INTERFACE IMPORTED)
  target_include_directories(stb::image_write SYSTEM INTERFACE "${MA_WEB_PREFIX}/include/stb")
  # No threads: an empty target where the desktop links them (spdlog's package may
  # already have made one; emscripten's libc needs no flag for it).
  if(NOT TARGET Threads::Threads)
    add_library(Threads::Threads INTERFACE IMPORTED)
  endif()

  find_package(SQLite3 REQUIRED)
  find_package(ZLIB REQUIRED)
  find_package(box2d REQUIRED)
  find_package(SDL2 REQUIRED)
  find_package(freetype REQUIRED)
  find_package(SDL2_ttf REQUIRED)
  find_package(SDL2_mixer REQUIRED)
  foreach(lib SDL2_ttf SDL2_mixer)
    if(NOT TARGET ${lib}::${lib})
      add_library(${lib}::${lib} INTERFACE IMPORTED)
      target_link_libraries(${lib}::${lib} INTERFACE ${lib}::${lib}-static)
    endif()
  endforeach()
  target_link_libraries(SDL2_ttf::SDL2_ttf INTERFACE freetype)

  find_path(MA_UTF8PROC_INCLUDE_DIR utf8proc.h REQUIRED)
  find_library(MA_UTF8PROC_LIBRARY NAMES utf8proc REQUIRED)
  add_library(utf8proc::utf8proc STATIC IMPORTED)
  set_target_properties(utf8proc::utf8proc PROPERTIES IMPORTED_LOCATION "${MA_UTF8PROC_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${MA_UTF8PROC_INCLUDE_DIR}" INTERFACE_COMPILE_DEFINITIONS UTF8PROC_STATIC)
endmacro()

# The remote configuration through the browser's fetch (the page's own, not
# emscripten's: it reads the body as a stream), the URL opener through a new tab, and
# the data folder's persisting to IndexedDB: the http backend without its libcurl
# files, with the web one instead.
macro(ma_web_backends)
  set(web ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/web)
  add_library(ma_web STATIC ${web}/data_folder_sync.cpp ${web}/browser_url_opener.cpp)
  target_include_directories(ma_web PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/src)
  target_link_libraries(ma_web PUBLIC ma_platform)
  target_link_options(ma_web INTERFACE -lidbfs.js)
  ma_project_target(ma_web)

  file(GLOB http_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/http/*.cpp)
  list(FILTER http_sources EXCLUDE REGEX "/(curl_global|http_remote_config_source)\\.cpp$")
  add_library(ma_http STATIC ${http_sources} ${web}/http_remote_config_source_web.cpp)
  target_include_directories(ma_http PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/src)
  target_link_libraries(ma_http PUBLIC ma_platform ma_web)
  ma_project_target(ma_http)
endmacro()

# The page, and the unit tests that need no window, run under node.
macro(ma_web_targets)
  set(MA_WEB_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf" CACHE FILEPATH "The game's font")
  set(MA_WEB_BOLD_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf" CACHE FILEPATH "The bold font")

  # The desktop program builds too, as a headless game for node (node/monster-arena.js).
  set_target_properties(monster-arena PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/node)
  # Only CI runs it (a headless game under node): a light link.
  target_link_options(monster-arena PRIVATE -O1 -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1)
  # The icon tool runs under node at build time: the page's icons come from the game's
  # own art generator.
  set_target_properties(monster-arena-icons PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/node)
  target_link_options(monster-arena-icons PRIVATE -O1 -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1)
  find_program(MA_NODE NAMES node nodejs REQUIRED)

  # The page: site/index.html with monster-arena.js, .wasm and .data (the fonts).
  add_executable(monster-arena-web ${CMAKE_CURRENT_SOURCE_DIR}/src/app/web_main.cpp)
  target_link_libraries(monster-arena-web PRIVATE ma_appcore ma_web)
  ma_project_target(monster-arena-web)
  set_target_properties(monster-arena-web PROPERTIES OUTPUT_NAME monster-arena SUFFIX ".js"
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/site)
  target_link_options(monster-arena-web PRIVATE
    -sENVIRONMENT=web
    -sEXIT_RUNTIME=0
    -sINITIAL_MEMORY=67108864
    # SDL's audio needs these JavaScript helpers (a file: CMake mangles the '$').
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${MA_WEB_DIR}/library_functions.txt"
    "-sEXPORTED_FUNCTIONS=_main,_ma_web_command,_ma_web_flush,_ma_web_pause,_ma_web_watch_replay"
    "-sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString,stringToUTF8,lengthBytesUTF8"
    "--pre-js=${MA_WEB_DIR}/pre.js"
    "--preload-file=${MA_WEB_FONT}@/fonts/DejaVuSans.ttf"
    "--preload-file=${MA_WEB_BOLD_FONT}@/fonts/DejaVuSans-Bold.ttf")
  set_property(TARGET monster-arena-web APPEND PROPERTY LINK_DEPENDS "${MA_WEB_DIR}/pre.js" "${MA_WEB_DIR}/index.html"
    "${MA_WEB_DIR}/sw.js.in" "${MA_WEB_DIR}/manifest.webmanifest")
  # The designer's tuning beside the page, which fetches it unless ?config= names
  # another document; rebuilt whenever data/tuning.json changes.
  set(site_tuning ${CMAKE_BINARY_DIR}/site/tuning.json)
  add_custom_command(OUTPUT ${site_tuning}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/data/tuning.json ${site_tuning}
    DEPENDS ${PROJECT_SOURCE_DIR}/data/tuning.json)
  add_custom_target(ma_web_tuning DEPENDS ${site_tuning})
  add_dependencies(monster-arena-web ma_web_tuning)
  add_dependencies(monster-arena-web monster-arena-icons)
  # The page beside the program, with the icons drawn now.
  add_custom_command(TARGET monster-arena-web POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${MA_WEB_DIR}/index.html
            ${MA_WEB_DIR}/manifest.webmanifest $<TARGET_FILE_DIR:monster-arena-web>
    COMMAND ${MA_NODE} --no-experimental-fetch $<TARGET_FILE:monster-arena-icons> $<TARGET_FILE_DIR:monster-arena-web>
    COMMAND ${CMAKE_COMMAND} -DSITE=$<TARGET_FILE_DIR:monster-arena-web>
            -P ${PROJECT_SOURCE_DIR}/cmake/web_sizes.cmake
    COMMAND ${CMAKE_COMMAND} -DSITE=$<TARGET_FILE_DIR:monster-arena-web> -DTEMPLATE=${MA_WEB_DIR}/sw.js.in
            -P ${PROJECT_SOURCE_DIR}/cmake/web_offline.cmake)

  if(MA_BUILD_TESTS)
    include(${CMAKE_CURRENT_SOURCE_DIR}/tests/web/unit_tests.cmake)
  endif()

  # The heavy headers once per target rather than once per file (MA_PCH, on for a
  # plain web tree): it halves that build on two cores.
  if(TARGET ma_web_tests AND MA_PCH)
    target_precompile_headers(ma_web_tests PRIVATE ${MA_PCH_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)
  endif()
endmacro()
