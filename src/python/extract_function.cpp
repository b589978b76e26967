// kalpore2.extract: the profile that `kalpore2 extract` writes, as NumPy arrays.
#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <cmath>
#include <string>
#include <vector>

#include "elevation/elevation_error.h"
#include "elevation/elevation_profile.h"
#include "elevation/elevation_rasters.h"
#include "python/functions.h"

namespace python {

namespace {

// A site given as (lat, lon); the message names the argument as the command line names
// its option.
elevation::GeoPoint Site(const char* name, const py::object& site) {
  try {
    const auto pair = site.cast<std::pair<double, double>>();
    return {pair.first, pair.second};
  } catch (const py::cast_error&) {
    throw py::value_error(std::string(name) + ": " + py::repr(site).cast<std::string>() +
                          " is not (lat, lon) in decimal degrees");
  }
}

std::vector<std::string> Paths(const py::object& paths) {
  if (py::isinstance<py::str>(paths)) return {paths.cast<std::string>()};
  return paths.cast<std::vector<std::string>>();
}

// The command line's failures as Python's: a raster that cannot be used is an OSError
// (as a file that cannot be opened), anything else a ValueError.
[[noreturn]] void Raise(const elevation::ElevationError& error) {
  using elevation::ElevationFault;
  if (error.Fault() == ElevationFault::kCannotOpen ||
      error.Fault() == ElevationFault::kReadFailed) {
    PyErr_SetString(PyExc_OSError, error.what());
    throw py::error_already_set();
  }
  throw py::value_error(error.what());
}

py::tuple Extract(const py::object& demPaths, const py::object& tx, const py::object& rx,
                  const py::object& stepM, const py::object& fill, double maxGapM) {
  elevation::ProfileRequest request;
  request.tx = Site("tx", tx);
  request.rx = Site("rx", rx);
  if (!stepM.is_none()) {
    request.stepM = stepM.cast<double>();
    if (!(*request.stepM > 0) || !std::isfinite(*request.stepM))
      throw py::value_error("step_m: " + py::repr(stepM).cast<std::string>() +
                            " is not a distance above 0 m");
  }
  if (!fill.is_none()) {
    if (py::str(fill).cast<std::string>() != "linear")
      throw py::value_error("fill: " + py::repr(fill).cast<std::string>() +
                            " is not None or \"linear\"");
    request.fillLinear = true;
  }
  if (!(maxGapM >= 0) || !std::isfinite(maxGapM))
    throw py::value_error("max_gap_m: not a distance of 0 m or more");
  request.maxGapM = maxGapM;
  const std::vector<std::string> paths = Paths(demPaths);

  elevation::ElevationProfile profile;
  try {
    py::gil_scoped_release released;
    const elevation::ElevationRasters rasters(paths);
    profile = elevation::ExtractProfile(rasters, request);
  } catch (const elevation::ElevationError& error) {
    Raise(error);
  }
  if (!profile.unfilledVoids.empty())
    throw py::value_error("the void from " + profile.unfilledVoids.front() +
                          " is longer than max_gap_m or reaches an end of the path");

  const auto size = static_cast<py::ssize_t>(profile.points.size());
  py::array_t<double> distance(size), height(size), lat(size), lon(size);
  py::array_t<bool> isVoid(size);
  for (py::ssize_t i = 0; i < size; ++i) {
    const elevation::ProfilePoint& point = profile.points[static_cast<std::size_t>(i)];
    distance.mutable_at(i) = point.distanceKm;
    height.mutable_at(i) = point.heightM;
    lat.mutable_at(i) = point.latDeg;
    lon.mutable_at(i) = point.lonDeg;
    isVoid.mutable_at(i) = point.isVoid;
  }
  return py::make_tuple(distance, height, lat, lon, isVoid);
}

}  // namespace

void AddExtract(py::module_& module) {
  using py::arg;
  module.def("extract", &Extract, arg("dem_paths"), arg("tx"), arg("rx"),
             arg("step_m") = py::none(), arg("fill") = py::none(),
             arg("max_gap_m") = elevation::kDefaultMaxGapM,
             "extract(dem_paths, tx=(lat, lon), rx=(lat, lon), step_m=None, fill=None,\n"
             "        max_gap_m=500)\n\n"
             "The profile that `kalpore2 extract` writes, the same points with the same bits:\n"
             "a tuple of NumPy arrays (distance_km, height_m, lat, lon, void). dem_paths is\n"
             "a raster's name or a list of them (the first listed with a valid height wins);\n"
             "tx and rx are WGS 84 (lat, lon) in decimal degrees; step_m the largest spacing\n"
             "(None: the finest raster's pixel size at the path's middle). A point where no\n"
             "raster has a height is NaN with void True; fill=\"linear\" fills voids of at\n"
             "most max_gap_m metres (void stays True) and raises ValueError for a longer\n"
             "one. Then kalpore2.terrain(distance_km, height_m, ...) computes on it.\n\n"
             "Raises OSError for a raster that cannot be opened or read (with GDAL's\n"
             "message), ValueError for bad sites or arguments and heights not in metres.");
}

}  // namespace python
