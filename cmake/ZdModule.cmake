# Declarative helpers: one line per module, test and program.
#
#   zd_add_module(game SOURCES a.cpp b.cpp DEPS zd::other [QT] [SMALL])
#   zd_add_test(game_tests SOURCES t.cpp DEPS zd::game [QT])
#   zd_add_program(zorvane-sim SOURCES main.cpp DEPS zd::sim)
#
# A module is a static library zd_<name> with the alias zd::<name>. Includes are
# rooted at the project, so an include names its module: "game/GameState.h".

add_library(zd_warnings INTERFACE)
add_library(zd::warnings ALIAS zd_warnings)
target_compile_options(zd_warnings INTERFACE
  $<$<CXX_COMPILER_ID:GNU,Clang>:-Wall -Wextra -Wpedantic -Wshadow -Wconversion
    -Wsign-conversion -Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual>)
if(ZD_WERROR)
  target_compile_options(zd_warnings INTERFACE $<$<CXX_COMPILER_ID:GNU,Clang>:-Werror>)
endif()
# GCC's manual: the sanitizers raise the rate of false maybe-uninitialized
# warnings (seen in libstdc++'s std::regex); the plain builds still judge them.
if(ZD_SANITIZE)
  target_compile_options(zd_warnings INTERFACE $<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized>)
endif()

# SMALL: code that runs once or at the player's pace (the window, start-up,
# the tables, the links) is optimised for size. Every page of code the game
# touches stays resident, and at -O3 such code is twice its size at -Os
# without being noticeably faster; the core and what its benchmarks measure
# keep the build type's optimisation.
function(zd_add_module name)
  cmake_parse_arguments(ARG "QT;SMALL" "" "SOURCES;DEPS" ${ARGN})
  add_library(zd_${name} STATIC ${ARG_SOURCES})
  add_library(zd::${name} ALIAS zd_${name})
  target_include_directories(zd_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(zd_${name} PUBLIC ${ARG_DEPS} PRIVATE zd::warnings)
  if(ARG_SMALL AND NOT ZD_SANITIZE)
    target_compile_options(zd_${name} PRIVATE $<$<CONFIG:Release,RelWithDebInfo>:-Os>)
  endif()
  if(ARG_QT)
    set_target_properties(zd_${name} PROPERTIES AUTOMOC ON AUTORCC ON)
  else()
    # A core module must not see Qt at all: no Qt include path reaches it.
    set_target_properties(zd_${name} PROPERTIES AUTOMOC OFF AUTORCC OFF AUTOUIC OFF)
  endif()
endfunction()

# Sanitizer builds: what LeakSanitizer passes over, in every executable.
if(ZD_SANITIZE)
  set(zd_sanitizer_sources ${CMAKE_CURRENT_LIST_DIR}/LeakSuppressions.cpp)
endif()

function(zd_add_program name)
  cmake_parse_arguments(ARG "QT" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${zd_sanitizer_sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} zd::warnings)
  target_compile_definitions(${name} PRIVATE ZD_VERSION="${PROJECT_VERSION}")
  if(ARG_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON AUTORCC ON)
  endif()
endfunction()

function(zd_add_test name)
  cmake_parse_arguments(ARG "QT" "RUNNER" "SOURCES;DEPS" ${ARGN})
  find_package(GTest REQUIRED)
  include(GoogleTest)
  if(ARG_QT)
    # GoogleTest's main with a QApplication, which widgets and pixmaps need.
    list(APPEND ARG_SOURCES ${PROJECT_SOURCE_DIR}/tests/support/QtTestMain.cpp)
  endif()
  add_executable(${name} ${ARG_SOURCES} ${zd_sanitizer_sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock zd::warnings)
  if(NOT ARG_QT)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
  target_compile_definitions(${name} PRIVATE ZD_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    ZD_RUNTIME_DIR="${ZD_RUNTIME_DIR}")
  set(env "")
  if(ARG_QT)
    # Each run, and the listing of the tests, with a session bus of its own,
    # or through a RUNNER script that gives it one and more.
    if(NOT ARG_RUNNER)
      set(ARG_RUNNER "${ZD_OWN_SESSION_BUS}")
    endif()
    set_target_properties(${name} PROPERTIES AUTOMOC ON AUTORCC ON
      CROSSCOMPILING_EMULATOR "${ARG_RUNNER}")
    set(env "QT_QPA_PLATFORM=offscreen;XDG_RUNTIME_DIR=${PROJECT_BINARY_DIR}/xdg-runtime")
    file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/xdg-runtime)
    file(CHMOD ${PROJECT_BINARY_DIR}/xdg-runtime DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  endif()
  gtest_discover_tests(${name}
    TEST_PREFIX "${name}."
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}/tests
    PROPERTIES ENVIRONMENT "${env}" TIMEOUT 60
    DISCOVERY_TIMEOUT 60)
endfunction()

# A libFuzzer target (only with ZD_FUZZ, which needs clang). The libraries
# under test are built with coverage and the sanitizers, so everything that
# links them takes the sanitizer runtime along.
#
#   zd_add_fuzzer(settings_fuzz SOURCES f.cpp DEPS zd::settings INSTRUMENT zd_settings)
function(zd_add_fuzzer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;INSTRUMENT" ${ARGN})
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "ZD_FUZZ needs clang (for example -DCMAKE_CXX_COMPILER=clang++-14)")
  endif()
  set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=undefined)
  foreach(library IN LISTS ARG_INSTRUMENT)
    target_compile_options(${library} PRIVATE ${sanitizers} -fsanitize=fuzzer-no-link)
    target_link_options(${library} INTERFACE ${sanitizers})
  endforeach()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} zd::warnings)
  target_compile_options(${name} PRIVATE ${sanitizers} -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
endfunction()
