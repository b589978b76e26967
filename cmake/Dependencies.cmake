# Every dependency comes from the machine's package manager. When one is missing,
# configuring stops with one line that names the Debian package to install.

function(kalpore2_require found what package)
  if(NOT ${found})
    message(FATAL_ERROR "${what} not found: install the Debian package ${package} "
                        "(sudo apt-get install ${package})")
  endif()
endfunction()

find_package(PkgConfig QUIET)

# The command line spreads its rows over threads.
find_package(Threads REQUIRED)
kalpore2_require(PKG_CONFIG_FOUND "pkg-config" pkg-config)

# The console needs the wide-character build of ncurses.
pkg_check_modules(NCURSESW QUIET IMPORTED_TARGET ncursesw)
kalpore2_require(NCURSESW_FOUND "ncursesw (wide-character ncurses)" libncurses-dev)

# The diffraction methods: the Faddeeva function and the complex error function from
# libcerf, the quadrature rules from Boost.Math (header-only).
pkg_check_modules(CERF QUIET IMPORTED_TARGET libcerf)
kalpore2_require(CERF_FOUND "libcerf (complex error functions)" libcerf-dev)
find_path(BOOST_MATH_QUADRATURE_DIR boost/math/quadrature/gauss_kronrod.hpp)
kalpore2_require(BOOST_MATH_QUADRATURE_DIR "Boost.Math quadrature" libboost-dev)

# The pictures draw once through Cairo and write SVG, PDF or PNG from that drawing.
pkg_check_modules(CAIRO QUIET IMPORTED_TARGET cairo cairo-svg cairo-pdf cairo-png)
kalpore2_require(CAIRO_FOUND "Cairo (with its SVG, PDF and PNG surfaces)" libcairo2-dev)

# Elevation data: every raster read through GDAL, the geodesic between two sites through
# GeographicLib. Only the elevation library and the commands that read rasters link them.
pkg_check_modules(GDAL QUIET IMPORTED_TARGET gdal)
kalpore2_require(GDAL_FOUND "GDAL (raster reading)" libgdal-dev)
pkg_check_modules(GEOGRAPHICLIB QUIET IMPORTED_TARGET geographiclib)
kalpore2_require(GEOGRAPHICLIB_FOUND "GeographicLib (geodesics)" libgeographiclib-dev)

if(KALPORE2_TESTS)
  find_package(GTest QUIET)
  kalpore2_require(GTest_FOUND "GoogleTest" libgtest-dev)
  if(NOT TARGET GTest::gmock)
    kalpore2_require(FALSE "GoogleMock" libgmock-dev)
  endif()
  find_program(TMUX_EXECUTABLE tmux)
  kalpore2_require(TMUX_EXECUTABLE "tmux (for the end-to-end tests)" tmux)
  # The picture tests hand fontconfig's caches back before the leak checker looks.
  pkg_check_modules(FONTCONFIG QUIET IMPORTED_TARGET fontconfig)
  kalpore2_require(FONTCONFIG_FOUND "fontconfig" libfontconfig-dev)
  find_program(PDFTOTEXT_EXECUTABLE pdftotext)
  kalpore2_require(PDFTOTEXT_EXECUTABLE "pdftotext (to read the pictures' text back)" poppler-utils)
endif()

if(KALPORE2_BENCHMARKS)
  find_package(benchmark QUIET)
  kalpore2_require(benchmark_FOUND "Google Benchmark" libbenchmark-dev)
endif()

# The command line: its option parser, CSV reader and JSON string writer.
find_package(CLI11 CONFIG QUIET)
kalpore2_require(CLI11_FOUND "CLI11 (command-line parser)" libcli11-dev)
find_package(nlohmann_json CONFIG QUIET)
kalpore2_require(nlohmann_json_FOUND "nlohmann JSON" nlohmann-json3-dev)
find_path(CSV_INCLUDE_DIR csv.h)
find_library(CSV_LIBRARY csv)
if(CSV_INCLUDE_DIR AND CSV_LIBRARY)
  add_library(Csv::Csv UNKNOWN IMPORTED)
  set_target_properties(Csv::Csv PROPERTIES IMPORTED_LOCATION ${CSV_LIBRARY}
                                            INTERFACE_INCLUDE_DIRECTORIES ${CSV_INCLUDE_DIR})
endif()
kalpore2_require(CSV_LIBRARY "libcsv (CSV reader)" libcsv-dev)

# Numbers in and out of the command line's records: fast_float reads the cells,
# Dragonbox finds the shortest digits that read back (both header-only).
find_path(FAST_FLOAT_INCLUDE_DIR fast_float/fast_float.h)
kalpore2_require(FAST_FLOAT_INCLUDE_DIR "fast_float" libfast-float-dev)
add_library(FastFloat::FastFloat INTERFACE IMPORTED)
set_target_properties(FastFloat::FastFloat PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${FAST_FLOAT_INCLUDE_DIR})
find_package(dragonbox CONFIG QUIET)
kalpore2_require(dragonbox_FOUND "Dragonbox" libdragonbox-dev)

# The Python module: pybind11 for Debian's own interpreter (not one found first on PATH,
# such as pyenv's), its headers, and NumPy; the tests run pytest with that interpreter.
if(KALPORE2_PYTHON)
  set(Python_EXECUTABLE /usr/bin/python3 CACHE FILEPATH
      "The Python interpreter the module is built for (Debian's python3)")
  find_package(Python 3 QUIET COMPONENTS Interpreter Development.Module)
  kalpore2_require(Python_Interpreter_FOUND "Python 3 (${Python_EXECUTABLE})" python3)
  kalpore2_require(Python_Development.Module_FOUND "Python 3 headers" python3-dev)
  set(PYBIND11_FINDPYTHON ON)
  find_package(pybind11 CONFIG QUIET)
  kalpore2_require(pybind11_FOUND "pybind11" pybind11-dev)
  # Stops unless the interpreter imports `module`, from the Debian package `package`.
  function(kalpore2_require_python_module module package)
    execute_process(COMMAND ${Python_EXECUTABLE} -c "import ${module}" RESULT_VARIABLE status
                    OUTPUT_QUIET ERROR_QUIET)
    if(status EQUAL 0)
      set(imported TRUE)
    endif()
    kalpore2_require(imported "${module} for ${Python_EXECUTABLE}" ${package})
  endfunction()
  kalpore2_require_python_module(numpy python3-numpy)
  if(KALPORE2_TESTS)
    kalpore2_require_python_module(pytest python3-pytest)
  endif()
  # Where make install puts the module, under the prefix: Debian's interpreter looks in
  # lib/python3.X/dist-packages under /usr and /usr/local alike.
  set(KALPORE2_PYTHON_INSTALL_DIR
      lib/python${Python_VERSION_MAJOR}.${Python_VERSION_MINOR}/dist-packages
      CACHE STRING "Where the Python module is installed, under the prefix")
endif()
