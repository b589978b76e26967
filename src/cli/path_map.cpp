#include "cli/path_map.h"

#include <nlohmann/json.hpp>

#include "cli/byte_streams.h"
#include "cli/output_file.h"
#include "text/number_text.h"

namespace cli {

namespace {

using Point = elevation::ProfilePoint;

// `text` as valid UTF-8, through the JSON writer's own replacement of bad bytes.
std::string ValidUtf8(const std::string& text) {
  return nlohmann::json::parse(
             nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))
      .get<std::string>();
}

// `text` as XML character data or attribute value. The control characters that XML 1.0
// forbids become U+FFFD.
std::string XmlText(const std::string& text) {
  std::string out;
  for (const char c : ValidUtf8(text)) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r')
          out += "\xEF\xBF\xBD";
        else
          out += c;
    }
  }
  return out;
}

std::string KmlCoordinates(const Point& point) {
  return text::Shortest(point.lonDeg) + "," + text::Shortest(point.latDeg);
}

std::string Placemark(const std::string& name, const Point& point) {
  return "<Placemark><name>" + XmlText(name) + "</name><Point><coordinates>" +
         KmlCoordinates(point) + "</coordinates></Point></Placemark>\n";
}

std::string RasterList(const std::vector<std::string>& rasters) {
  std::string list;
  for (const std::string& raster : rasters) list += (list.empty() ? "" : ", ") + raster;
  return list;
}

nlohmann::ordered_json Position(const Point& point) {
  return nlohmann::ordered_json::array({point.lonDeg, point.latDeg});
}

nlohmann::ordered_json SiteFeature(const char* name, const Point& point) {
  return {{"type", "Feature"},
          {"properties", {{"name", name}}},
          {"geometry", {{"type", "Point"}, {"coordinates", Position(point)}}}};
}

// The line's parts: one, or one each side of every crossing of the antimeridian, where
// both end on the meridian at the latitude between their neighbouring points.
nlohmann::ordered_json LineParts(const std::vector<Point>& points) {
  nlohmann::ordered_json parts = nlohmann::ordered_json::array();
  nlohmann::ordered_json part = nlohmann::ordered_json::array();
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (i > 0 && std::abs(points[i].lonDeg - points[i - 1].lonDeg) > 180) {
      const Point& a = points[i - 1];
      const Point& b = points[i];
      const double east = a.lonDeg > 0 ? 180 : -180;  // the side a is on
      const double bUnwrapped = b.lonDeg + (east > 0 ? 360 : -360);
      const double t = (east - a.lonDeg) / (bUnwrapped - a.lonDeg);
      const double lat = a.latDeg + t * (b.latDeg - a.latDeg);
      part.push_back(nlohmann::ordered_json::array({east, lat}));
      parts.push_back(part);
      part = nlohmann::ordered_json::array({nlohmann::ordered_json::array({-east, lat})});
    }
    part.push_back(Position(points[i]));
  }
  parts.push_back(part);
  return parts;
}

}  // namespace

std::string PathKml(const elevation::ElevationProfile& profile, const PathMapText& text) {
  std::string kml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n<Document>\n<name>" +
      XmlText(text.name) + "</name>\n<description>" + XmlText("from " + RasterList(text.rasters)) +
      "</description>\n";
  kml += Placemark("Tx", profile.points.front());
  kml += Placemark("Rx", profile.points.back());
  kml += "<Placemark><name>" + XmlText(text.name) +
         "</name><LineString><tessellate>1</tessellate><coordinates>\n";
  for (const Point& point : profile.points) kml += KmlCoordinates(point) + "\n";
  kml += "</coordinates></LineString></Placemark>\n</Document>\n</kml>\n";
  return kml;
}

std::string PathGeoJson(const elevation::ElevationProfile& profile, const PathMapText& text) {
  const nlohmann::ordered_json parts = LineParts(profile.points);
  const nlohmann::ordered_json line =
      parts.size() == 1
          ? nlohmann::ordered_json{{"type", "LineString"}, {"coordinates", parts[0]}}
          : nlohmann::ordered_json{{"type", "MultiLineString"}, {"coordinates", parts}};
  const nlohmann::ordered_json path = {{"type", "Feature"},
                                       {"properties",
                                        {{"name", text.name},
                                         {"rasters", text.rasters},
                                         {"distance_km", profile.points.back().distanceKm},
                                         {"points", profile.points.size()}}},
                                       {"geometry", line}};
  const nlohmann::ordered_json collection = {{"type", "FeatureCollection"},
                                             {"features",
                                              {SiteFeature("Tx", profile.points.front()),
                                               SiteFeature("Rx", profile.points.back()), path}}};
  return collection.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

void WriteWholeFile(const std::string& name, const std::string& bytes) {
  OpenedFile file(CreateOutputFile(name));
  FdSink sink(file.Fd());
  sink.Write(bytes);
  sink.Flush();
  file.Close(name);
}

}  // namespace cli
