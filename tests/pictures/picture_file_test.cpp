// Writing a picture: the kind follows the extension, the file is a valid SVG, PNG or PDF of
// the size asked for, and an unknown kind, a bad size, an uncreatable file or a failing
// write each give their own status and leave no half-written file.

#include "pictures/picture_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>

#include "raster.h"

namespace {

using pictures::PictureStatus;
using pictures::WritePicture;
namespace fs = std::filesystem;

/// A cross on white: enough for every kind to hold something.
void DrawCross(cairo_t* cr, double width, double height) {
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_move_to(cr, 0, 0);
  cairo_line_to(cr, width, height);
  cairo_move_to(cr, width, 0);
  cairo_line_to(cr, 0, height);
  cairo_stroke(cr);
}

std::uint32_t BigEndian(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i)
    value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

TEST(WritePicture, WritesTheKindItsExtensionNames) {
  pictures_test::ScratchDir dir;
  const struct {
    const char* name;
    std::string magic;
  } cases[] = {{"a.svg", "<?xml"},
               {"b.png", "\x89PNG\r\n\x1a\n"},
               {"c.pdf", "%PDF-"},
               {"D.PDF", "%PDF-"},
               {"e.tar.Svg", "<?xml"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    double seenWidth = 0, seenHeight = 0;
    const PictureStatus status =
        WritePicture((dir / c.name).string(), 320, 200, [&](cairo_t* cr, double w, double h) {
          seenWidth = w, seenHeight = h;
          DrawCross(cr, w, h);
        });
    ASSERT_EQ(status, PictureStatus::kWritten);
    EXPECT_EQ(seenWidth, 320);
    EXPECT_EQ(seenHeight, 200);
    const std::string bytes = pictures_test::ReadFile(dir / c.name);
    EXPECT_EQ(bytes.substr(0, c.magic.size()), c.magic);
  }
  // The PNG is one pixel a point (its IHDR holds the size); the SVG and PDF end whole.
  const std::string png = pictures_test::ReadFile(dir / "b.png");
  ASSERT_GE(png.size(), 24u);
  EXPECT_EQ(BigEndian(png, 16), 320u);
  EXPECT_EQ(BigEndian(png, 20), 200u);
  EXPECT_NE(pictures_test::ReadFile(dir / "a.svg").find("</svg>"), std::string::npos);
  EXPECT_NE(pictures_test::ReadFile(dir / "c.pdf").find("%%EOF"), std::string::npos);
}

TEST(WritePicture, RefusesWhatItCannotWriteAndLeavesNothingBehind) {
  pictures_test::ScratchDir dir;
  fs::create_directory(dir / "taken.pdf");
  fs::create_symlink("/dev/full", dir / "full.png");
  fs::create_symlink("/dev/full", dir / "full.svg");
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  const struct {
    std::string path;
    double width, height;
    PictureStatus status;
  } cases[] = {
      {"picture.jpg", 100, 100, PictureStatus::kUnknownKind},
      {"picture", 100, 100, PictureStatus::kUnknownKind},
      {"picture.svg.txt", 100, 100, PictureStatus::kUnknownKind},
      {"dir.png/picture", 100, 100, PictureStatus::kUnknownKind},
      {".png.", 100, 100, PictureStatus::kUnknownKind},
      {"zero.png", 0, 100, PictureStatus::kBadSize},
      {"nan.svg", 100, kNaN, PictureStatus::kBadSize},
      {"huge.png", 40000, 100, PictureStatus::kBadSize},
      {"missing/picture.svg", 100, 100, PictureStatus::kCannotCreate},
      {"taken.pdf", 100, 100, PictureStatus::kCannotCreate},
      {"full.png", 100, 100, PictureStatus::kWriteFailed},
      {"full.svg", 100, 100, PictureStatus::kWriteFailed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(WritePicture((dir / c.path).string(), c.width, c.height, DrawCross), c.status);
  }
  // Only the directory and the two links stand: no file was made, none was half written,
  // and a link to a device stays a link.
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir / "")) ++entries;
  EXPECT_EQ(entries, 3);
  EXPECT_TRUE(fs::is_symlink(dir / "full.png"));
}

TEST(WritePicture, ReportsADrawingThatLeavesCairoInError) {
  pictures_test::ScratchDir dir;
  const PictureStatus status =
      WritePicture((dir / "bad.png").string(), 100, 100, [](cairo_t* cr, double, double) {
        cairo_restore(cr);  // a restore without a save puts the context in error
      });
  EXPECT_EQ(status, PictureStatus::kWriteFailed);
  EXPECT_FALSE(fs::exists(dir / "bad.png"));
}

}  // namespace
