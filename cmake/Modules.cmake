# Modules: the parts of the program that pull in large libraries (Cairo for the pictures,
# GDAL for elevation data) are shared objects of their own, loaded only by the commands
# that need them (src/modules/module_loader.h), so that the calculator and compute start
# without them. A module lives in lib/kalpore2 beside the program's bin: the same
# relative place in the build tree as where it is installed.

set(KALPORE2_MODULE_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/kalpore2)
set(KALPORE2_MODULE_BUILD_DIR ${CMAKE_BINARY_DIR}/${KALPORE2_MODULE_INSTALL_DIR})
# Where the program looks for its modules, from the folder that holds it.
file(RELATIVE_PATH KALPORE2_MODULE_DIR_FROM_BINARY ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${KALPORE2_MODULE_INSTALL_DIR})

# kalpore2_add_module(NAME SOURCES file... LIBS library... [NEEDED_BY target])
# Builds kalpore2-NAME.so from SOURCES, which define its entry with KALPORE2_MODULE_ENTRY
# (src/modules/module_entry.h), linked with LIBS; nothing else of it is visible from
# outside. Whatever links kalpore2_modules (the loader), or only NEEDED_BY when given,
# has the module built first, and `make install` and `make package` carry it.
function(kalpore2_add_module name)
  cmake_parse_arguments(MODULE "" "NEEDED_BY" "SOURCES;LIBS" ${ARGN})
  set(target kalpore2_${name}_module)
  add_library(${target} MODULE ${MODULE_SOURCES})
  set_target_properties(${target} PROPERTIES
    PREFIX ""
    OUTPUT_NAME kalpore2-${name}
    LIBRARY_OUTPUT_DIRECTORY ${KALPORE2_MODULE_BUILD_DIR}
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PRIVATE ${MODULE_LIBS})
  # The static libraries inside stay private to the module, and every symbol it uses
  # must be found when it is linked, not when a user's command first needs it. Clang
  # links the sanitizers' runtime into programs only: a sanitized module leaves those
  # symbols to the program that loads it.
  target_link_options(${target} PRIVATE -Wl,--exclude-libs,ALL)
  if(NOT (KALPORE2_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang"))
    target_link_options(${target} PRIVATE -Wl,--no-undefined)
  endif()
  install(TARGETS ${target} LIBRARY DESTINATION ${KALPORE2_MODULE_INSTALL_DIR})
  if(MODULE_NEEDED_BY)
    add_dependencies(${MODULE_NEEDED_BY} ${target})
  else()
    add_dependencies(kalpore2_modules ${target})
  endif()
endfunction()

# The static libraries that a module takes in are built as position-independent code;
# without semantic interposition the compiler still inlines within them as it does in
# the program.
function(kalpore2_position_independent)
  foreach(library IN LISTS ARGN)
    set_target_properties(${library} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    target_compile_options(${library} PRIVATE -fno-semantic-interposition)
  endforeach()
endfunction()
