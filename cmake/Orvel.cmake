# Shared build settings and the helpers that turn a folder into a library or a test.

add_library(orvel_options INTERFACE)
target_compile_options(orvel_options INTERFACE -Wall -Wextra)
target_compile_definitions(orvel_options INTERFACE QT_NO_KEYWORDS)

if(ORVEL_SANITIZE)
  target_compile_options(orvel_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(orvel_options INTERFACE -fsanitize=address,undefined)
endif()

if(ORVEL_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "ORVEL_FUZZ needs clang (CXX=clang++)")
  endif()
  # The list of code left out of coverage changes every object, but the build does not look
  # into it: its checksum goes on the command line, and an edit configures the build again.
  set(coverage_ignore ${PROJECT_SOURCE_DIR}/tests/fuzz/coverage-ignore.txt)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${coverage_ignore})
  file(MD5 ${coverage_ignore} coverage_ignore_md5)
  target_compile_options(orvel_options INTERFACE
    -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
    -fsanitize-coverage-ignorelist=${coverage_ignore} -DORVEL_COVERAGE_IGNORE=${coverage_ignore_md5})
  target_link_options(orvel_options INTERFACE -fsanitize=address,undefined)
endif()

# Everything the program links. The program's subsystems call each other through the main
# window (the hub) and the framework and media layers use each other, so the modules are
# linked as one group that the linker rescans (orvel_link_modules, called once at the end).
add_library(orvel_all INTERFACE)
set_property(GLOBAL PROPERTY ORVEL_MODULE_TARGETS "")

# orvel_module(<name> [DEPENDS libs...]): every .cpp below src/<name> becomes orvel_<name>.
# DEPENDS names outside libraries only (Qt, FFmpeg); other modules come through orvel_all.
function(orvel_module name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  if(NOT sources)
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/empty_${name}.cpp "// this folder has no code yet\n")
    set(sources ${CMAKE_CURRENT_BINARY_DIR}/empty_${name}.cpp)
  endif()
  add_library(orvel_${name} STATIC ${sources})
  target_include_directories(orvel_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(orvel_${name} PUBLIC orvel_options orvel_external ${ARG_DEPENDS})
  set_property(GLOBAL APPEND PROPERTY ORVEL_MODULE_TARGETS orvel_${name})
endfunction()

function(orvel_link_modules)
  get_property(modules GLOBAL PROPERTY ORVEL_MODULE_TARGETS)
  list(JOIN modules "," joined)
  target_link_libraries(orvel_all INTERFACE "$<LINK_GROUP:RESCAN,${joined}>")
endfunction()
