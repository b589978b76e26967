// The bytes that cross between the program and a module (modules/wire.h) read back as
// the figures that were written, and bytes that are cut short, run on or claim more than
// they hold are refused without reading beyond them.
#include "modules/wire.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "elevation/elevation_module.h"
#include "pictures/picture_module.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

pictures::SweepPlot ASweep() {
  pictures::SweepPlot plot;
  plot.quantityName = "Frequency";
  plot.unit = "MHz";
  plot.x = {30, 100, 300};
  plot.logX = true;
  plot.curves = {{"screen", {100.5, kNaN, 120.25}}, {"", {}}, {"deygout", {101, 111}}};
  plot.marks = {{100, "2nd obstruction no longer effective"}};
  plot.title = "Total loss against Frequency";
  return plot;
}

TEST(Wire, ASweepReadsBackWithItsCurvesAndMarksInOrder) {
  const pictures::SweepPlot sent = ASweep();
  pictures::SweepPlot got;
  ASSERT_TRUE(modules::ReadBack(modules::Written(sent).Bytes(), got));
  EXPECT_EQ(got.quantityName, "Frequency");
  EXPECT_EQ(got.unit, "MHz");
  EXPECT_EQ(got.x, sent.x);
  EXPECT_TRUE(got.logX);
  ASSERT_EQ(got.curves.size(), 3u);
  EXPECT_EQ(got.curves[0].name, "screen");
  EXPECT_EQ(got.curves[0].lossDb[0], 100.5);
  EXPECT_TRUE(std::isnan(got.curves[0].lossDb[1]));
  EXPECT_EQ(got.curves[0].lossDb[2], 120.25);
  EXPECT_TRUE(got.curves[1].name.empty() && got.curves[1].lossDb.empty());
  EXPECT_EQ(got.curves[2].lossDb, (std::vector<double>{101, 111}));
  ASSERT_EQ(got.marks.size(), 1u);
  EXPECT_EQ(got.marks[0].x, 100);
  EXPECT_EQ(got.marks[0].label, "2nd obstruction no longer effective");
  EXPECT_EQ(got.lossName, "Total loss");
  EXPECT_EQ(got.title, sent.title);
  EXPECT_TRUE(got.subtitle.empty());
}

TEST(Wire, AProfileReadsBackWithAnEarthFactorOrWithout) {
  pictures::ProfileFigures sent;
  sent.span1Km = 9.99;
  sent.kFactor = 4.0 / 3;
  sent.edge2.angleDeg = 0.25;
  sent.methodName = "screen";
  sent.frequencyMhz = 100;
  pictures::ProfileFigures got;
  ASSERT_TRUE(modules::ReadBack(modules::Written(sent).Bytes(), got));
  EXPECT_EQ(got.span1Km, 9.99);
  EXPECT_EQ(got.kFactor, 4.0 / 3);
  EXPECT_TRUE(std::isnan(got.edge2.lossDb));
  EXPECT_EQ(got.edge2.angleDeg, 0.25);
  EXPECT_EQ(got.methodName, "screen");
  EXPECT_EQ(got.frequencyMhz, 100);

  sent.kFactor.reset();
  ASSERT_TRUE(modules::ReadBack(modules::Written(sent).Bytes(), got));
  EXPECT_FALSE(got.kFactor.has_value());
}

TEST(Wire, AnElevationProfileReadsBackPointForPoint) {
  elevation::ElevationProfile sent;
  sent.points = {{0, 512.5, 45, 7, false}, {0.5, kNaN, 45.001, 7.002, true}};
  sent.lengthM = 1000;
  sent.voidPoints = 1;
  sent.unfilledVoids = {"0.500 to 0.500 km"};
  elevation::ElevationProfile got;
  ASSERT_TRUE(modules::ReadBack(modules::Written(sent).Bytes(), got));
  ASSERT_EQ(got.points.size(), 2u);
  EXPECT_EQ(got.points[0].heightM, 512.5);
  EXPECT_TRUE(std::isnan(got.points[1].heightM) && got.points[1].isVoid);
  EXPECT_EQ(got.points[1].lonDeg, 7.002);
  EXPECT_EQ(got.lengthM, 1000);
  EXPECT_EQ(got.voidPoints, 1u);
  EXPECT_EQ(got.unfilledVoids, sent.unfilledVoids);
}

TEST(Wire, BytesCutShortOrRunningOnAreRefusedAtEveryLength) {
  const modules::WireWriter written = modules::Written(ASweep());
  const modules::WireBytes bytes = written.Bytes();
  pictures::SweepPlot got;
  for (std::size_t size = 0; size < bytes.size; ++size) {
    // A copy of exactly `size` bytes, so that a read beyond them is a fault the
    // sanitizers see.
    const std::vector<unsigned char> cut(bytes.data, bytes.data + size);
    EXPECT_FALSE(modules::ReadBack({cut.data(), cut.size()}, got)) << size << " bytes";
  }
  std::vector<unsigned char> longer(bytes.data, bytes.data + bytes.size);
  longer.push_back(0);
  EXPECT_FALSE(modules::ReadBack({longer.data(), longer.size()}, got));
}

TEST(Wire, ACountBeyondTheBytesIsRefusedBeforeAnythingIsMade) {
  std::vector<std::string> sent{"a"};
  const modules::WireWriter written = modules::Written(sent);
  std::vector<unsigned char> bytes(written.Bytes().data,
                                   written.Bytes().data + written.Bytes().size);
  const std::size_t huge = std::numeric_limits<std::size_t>::max() / 2;
  std::memcpy(bytes.data(), &huge, sizeof huge);
  std::vector<std::string> got;
  EXPECT_FALSE(modules::ReadBack({bytes.data(), bytes.size()}, got));
  EXPECT_TRUE(got.empty());
}

}  // namespace
