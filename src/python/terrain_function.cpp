// kalpore2.terrain: every figure of `kalpore2 terrain` for one profile given as arrays.
#include <pybind11/numpy.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "analysis/terrain_analysis.h"
#include "analysis/terrain_record.h"
#include "methods/path_helpers.h"
#include "python/functions.h"
#include "python/option_words.h"

namespace python {

namespace {

// A number argument as the command line reads its option: finite, and not negative or
// positive as asked; the message names the argument as the command line names the option.
double Number(const char* name, const py::object& value, bool positive) {
  if (!py::isinstance<py::float_>(value) && !py::isinstance<py::int_>(value))
    throw py::value_error(std::string(name) + ": " + py::repr(value).cast<std::string>() +
                          " is not a number");
  const double number = value.cast<double>();
  const std::string typed = "\"" + py::str(value).cast<std::string>() + "\"";
  if (!std::isfinite(number))
    throw py::value_error(std::string(name) + ": " + typed + " is not a number");
  if (positive && !(number > 0))
    throw py::value_error(std::string(name) + ": " + typed + " is not positive");
  if (!positive && number < 0)
    throw py::value_error(std::string(name) + ": " + typed + " is negative");
  return number;
}

std::vector<double> Column(const char* name, const py::object& values) {
  py::array_t<double, py::array::c_style | py::array::forcecast> array;
  try {
    array = py::array_t<double, py::array::c_style | py::array::forcecast>::ensure(values);
  } catch (const py::error_already_set&) {
  }
  if (!array || array.ndim() != 1)
    throw py::value_error(std::string(name) + ": not a one-dimensional array of numbers");
  return {array.data(), array.data() + array.size()};
}

std::vector<terrain::Zone> Zones(const py::object& zone, std::size_t points) {
  std::vector<terrain::Zone> zones;
  if (zone.is_none()) return zones;
  for (const py::handle item : zone) {
    const std::string text = py::str(item).cast<std::string>();
    if (text != "land" && text != "sea")
      throw py::value_error("zone: \"" + text + "\" is neither land nor sea");
    zones.push_back(text == "sea" ? terrain::Zone::Sea : terrain::Zone::Land);
  }
  if (zones.size() != points) throw py::value_error("zone: zones and points differ in number");
  return zones;
}

py::object ValueOf(const analysis::Cell& cell) {
  switch (cell.kind) {
    case analysis::Cell::Kind::kEmpty:
      return py::none();
    case analysis::Cell::Kind::kNumber:
      return py::float_(cell.number);
    case analysis::Cell::Kind::kBoolean:
      return py::bool_(cell.flag);
    case analysis::Cell::Kind::kText:
      return py::str(std::string(cell.text));
  }
  return py::none();
}

py::dict Terrain(const py::object& distanceKm, const py::object& heightMetres,
                 const py::object& frequencyMhz, const py::object& txHeightMetres,
                 const py::object& rxHeightMetres, const py::object& k,
                 const py::object& earthRadiusKm, const std::string& method,
                 const std::string& polarisation, const py::object& zone, const py::object& txGain,
                 const py::object& rxGain, const py::object& powerWatts, const std::string& name) {
  terrain::TerrainPath path;
  path.frequencyMhz = Number("freq_mhz", frequencyMhz, true);
  path.txHeightMetres = Number("tx_height_m", txHeightMetres, false);
  path.rxHeightMetres = Number("rx_height_m", rxHeightMetres, false);
  if (!earthRadiusKm.is_none() && !k.is_none())
    throw py::value_error("k and earth_radius_km: give one of them, not both");
  path.earthRadiusKm = earthRadiusKm.is_none() ? (k.is_none() ? 4.0 / 3 : Number("k", k, true)) *
                                                     methods::kEarthRadiusKm
                                               : Number("earth_radius_km", earthRadiusKm, true);
  if (polarisation != "horizontal" && polarisation != "vertical")
    RefuseWord("polarisation", polarisation, {"horizontal", "vertical"});
  path.polarisation = polarisation == "vertical" ? terrain::Polarisation::Vertical
                                                 : terrain::Polarisation::Horizontal;

  analysis::TerrainOptions options;
  const auto methods = analysis::TerrainMethodsNamed(method);
  if (!methods) RefuseWord("method", method, analysis::TerrainMethodWords());
  options.methods = *methods;
  options.sideBySide = methods->size() > 1;
  options.txGain = Number("tx_gain", txGain, true);
  options.rxGain = Number("rx_gain", rxGain, true);
  options.powerWatts = Number("power_w", powerWatts, false);
  if (const std::string fault = analysis::FrequencyFault(py::str(frequencyMhz).cast<std::string>(),
                                                         path.frequencyMhz, options);
      !fault.empty())
    throw py::value_error("freq_mhz: " + fault);

  path.profile.distanceKm = Column("distance_km", distanceKm);
  path.profile.heightMetres = Column("height_m", heightMetres);
  path.profile.zones = Zones(zone, path.profile.distanceKm.size());
  if (const std::string fault = terrain::ProfileFault(path.profile); !fault.empty())
    throw py::value_error(fault);

  analysis::TerrainOutcome outcome;
  outcome.name = name;
  outcome.points = path.profile.distanceKm.size();
  outcome.path = &path;
  {
    py::gil_scoped_release release;
    outcome.figures = analysis::AnalyseTerrain(path, options);
  }
  outcome.error = std::string(outcome.figures->failure);
  const std::vector<std::string> names = analysis::TerrainFieldNames(options);
  const std::vector<analysis::Cell> cells = analysis::TerrainCells(outcome, options);
  py::dict result;
  for (std::size_t i = 0; i < names.size(); ++i) result[py::str(names[i])] = ValueOf(cells[i]);
  return result;
}

std::string TerrainHelp() {
  return "Every figure of `kalpore2 terrain` for one terrain profile.\n\n"
         "  distance_km     distances from the transmitter, km: from 0, strictly increasing,\n"
         "                  three at least (a 1-D array or sequence of numbers)\n"
         "  height_m        the ground above sea level at each distance, m\n"
         "  freq_mhz        frequency, MHz\n"
         "  tx_height_m     transmitting antenna above the ground at the first point, m\n"
         "  rx_height_m     receiving antenna above the ground at the last point, m\n"
         "  k               effective Earth-radius factor; None: 4/3 (or earth_radius_km)\n"
         "  earth_radius_km the effective Earth radius itself, km; not with k\n"
         "  method          \"delta-bullington\" (the default), \"bullington\", \"deygout\",\n"
         "                  \"screen\", \"ep-exact\", \"ep-lc\", \"p526\", \"vogler\", or \"all\"\n"
         "                  side by side (each method field then ends in _delta_bullington ...)\n"
         "  polarisation    \"horizontal\" (the default) or \"vertical\"\n"
         "  zone            None (land throughout) or one \"land\" or \"sea\" per point\n"
         "  tx_gain, rx_gain numerical power gains of the antennas; default 1\n"
         "  power_w         transmitter output power, W; default 1\n"
         "  name            the record's path field; default \"\"\n\n"
         "The methods and the dominant edges are those of `kalpore2 terrain --help`;\n"
         "delta-bullington and bullington hold from 100 MHz to 50 GHz.\n\n"
         "Returns a dict of the command line's field names, in its order, to Python\n"
         "values with the same bits as `kalpore2 terrain --format json` writes: float for\n"
         "figures, bool for line_of_sight, str for path, method and error, None where the\n"
         "command line leaves a field empty (the second edge and the calculator's inputs\n"
         "of a profile with one edge, the Bullington point of a line-of-sight path).\n\n"
         "Raises ValueError, with the command line's message, for a profile the command\n"
         "line would refuse and for an argument it would refuse as an option.";
}

}  // namespace

void AddTerrain(py::module_& module) {
  using py::arg;
  module.def("terrain", &Terrain, arg("distance_km"), arg("height_m"), arg("freq_mhz"),
             arg("tx_height_m"), arg("rx_height_m"), arg("k") = py::none(),
             arg("earth_radius_km") = py::none(), arg("method") = "delta-bullington",
             arg("polarisation") = "horizontal", arg("zone") = py::none(), arg("tx_gain") = 1,
             arg("rx_gain") = 1, arg("power_w") = 1, arg("name") = "", TerrainHelp().c_str());
}

}  // namespace python
