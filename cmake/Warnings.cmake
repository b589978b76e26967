# The one warning set of the project, for the calculator, its tests and the fuzzers.
# Warnings never stop a user's or a packager's build: -Werror comes only with
# KALPORE2_WERROR, which continuous integration turns on.
# The environment variable of the same name sets its first value, so that CI reaches
# every build its scripts configure.
if(DEFINED ENV{KALPORE2_WERROR} AND NOT DEFINED CACHE{KALPORE2_WERROR})
  set(KALPORE2_WERROR "$ENV{KALPORE2_WERROR}" CACHE BOOL "Treat compiler warnings as errors")
endif()
option(KALPORE2_WERROR "Treat compiler warnings as errors (for developers and CI)" OFF)

set(KALPORE2_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align
                      -Wunused -Woverloaded-virtual -Wdouble-promotion -Wformat=2)
if(KALPORE2_WERROR)
  list(APPEND KALPORE2_WARNINGS -Werror)
endif()
