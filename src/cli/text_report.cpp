#include "cli/text_report.h"

#include <array>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "analysis/input_names.h"
#include "console/number_format.h"
#include "panels/unit_ranging.h"

namespace cli {

using analysis::kCorrectionOrder;

namespace {

// The parameter panel: each input's label, where its field starts (column from 1) and
// its width:decimals, as the interactive panel writes them.
struct PanelField {
  std::string_view label;
  int labelColumn, valueColumn, width, decimals;
};

constexpr std::array<PanelField, kInputFieldCount> kPanelFields{{
    {" A. Slant distance D1, kilometres", 1, 34, 9, 3},
    {" B. Slant distance D2, kilometres", 1, 34, 9, 3},
    {" C. Slant distance D3, kilometres", 1, 34, 9, 3},
    {" D. Height 1st obstructn,  metres", 1, 34, 9, 1},
    {" E. Height 2nd obstructn,  metres", 1, 34, 9, 1},
    {" F. Frequency, megahertz ........", 1, 34, 9, 2},
    {"G. Tx ant.  power gain", 49, 72, 7, 1},
    {"H. Rx ant.  power gain", 49, 72, 7, 1},
    {"J. Tx power out, watts", 49, 72, 7, 2},
}};

// The panel's rows: the left field of each row, then the right one of the first three.
constexpr std::array<std::array<int, 2>, 6> kPanelRows{
    {{0, 6}, {1, 7}, {2, 8}, {3, -1}, {4, -1}, {5, -1}}};

// What each input is called in a sentence about its correction.
constexpr std::array<std::string_view, kInputFieldCount> kSentenceNames{"D1",
                                                                        "D2",
                                                                        "D3",
                                                                        "The 1st height",
                                                                        "The 2nd height",
                                                                        "The frequency",
                                                                        "The Tx antenna gain",
                                                                        "The Rx antenna gain",
                                                                        "The power"};
constexpr std::array<std::string_view, kInputFieldCount> kSentenceUnits{
    " km", " km", " km", " m", " m", " MHz", "", "", " W"};

// The results panel's captions, up to the value field at column 37, and what follows.
constexpr int kLossWidth = 8, kLossDecimals = 1;
constexpr int kAngleWidth = 5, kAngleDecimals = 1;
constexpr int kRangedWidth = 8;
constexpr int kMarginWidth = 10, kMarginDecimals = 3;

constexpr std::string_view kBothEffective = " Both obstructions are effective.";
constexpr std::string_view kSecondIneffective =
    " 2nd obstruction is not high enough to have much affect.";
constexpr std::string_view kFirstIneffective =
    " 1st obstruction is not high enough to have much effect.";

// A value that needs more than its field's columns would run into the text beside it
// (`through angle134.3`): the pieces of a row are joined with a blank between any two
// that would otherwise touch. Values of usual size keep the screen's columns.
void AppendSpaced(std::string& row, std::string_view piece) {
  if (!row.empty() && !piece.empty() && row.back() != ' ' && piece.front() != ' ') row += ' ';
  row += piece;
}

std::string Spaced(std::initializer_list<std::string_view> pieces) {
  std::string row;
  for (std::string_view piece : pieces) AppendSpaced(row, piece);
  return row;
}

// Places the text at its column, or a blank after what is already there when that
// reaches the column, so that nothing is overwritten.
void PlaceAt(std::string& row, int column, std::string_view text) {
  const std::size_t at = static_cast<std::size_t>(column - 1);
  if (row.size() < at) row.resize(at, ' ');
  AppendSpaced(row, text);
}

void EndRow(std::string& out, std::string row) {
  const std::size_t last = row.find_last_not_of(' ');
  row.resize(last == std::string::npos ? 0 : last + 1);
  out += row;
  out += '\n';
}

void AppendPanel(std::string& out, const PathInputs& inputs) {
  for (const auto& fields : kPanelRows) {
    std::string row;
    for (int index : fields) {
      if (index < 0) continue;
      const PanelField& field = kPanelFields[static_cast<std::size_t>(index)];
      const double value = inputs.*MemberOf(static_cast<InputField>(index));
      PlaceAt(row, field.labelColumn, field.label);
      PlaceAt(row, field.valueColumn, FormatNumber(value, field.width, field.decimals));
    }
    EndRow(out, std::move(row));
  }
}

// A value in a sentence: to 15 significant digits, what a double holds reliably, so that
// 999.999 x 0.001 reads 0.999999 and not as its last binary digit makes it.
void AppendForAPerson(std::string& out, double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.15g", value);
  out += text;
}

void AppendCorrections(std::string& out, const analysis::PathAnalysis& path) {
  for (InputField field : kCorrectionOrder) {
    if (!path.corrections.Has(field)) continue;
    const auto index = static_cast<std::size_t>(field);
    out += ' ';
    out += kSentenceNames[index];
    out += " was ";
    AppendForAPerson(out, path.corrections.before[index]);
    out += kSentenceUnits[index];
    out += " and is taken as ";
    AppendForAPerson(out, path.inputs.*MemberOf(field));
    out += kSentenceUnits[index];
    out += ".\n";
  }
}

std::string Loss(double decibels) {
  return FormatNumber(decibels, kLossWidth, kLossDecimals);
}
std::string Angle(double degrees) {
  return FormatNumber(degrees, kAngleWidth, kAngleDecimals);
}
std::string Ranged(const RangedValue& ranged) {
  std::string text = FormatNumber(ranged.number, kRangedWidth, ranged.decimals);
  text += ranged.unit;
  return text;
}

void AppendResults(std::string& out, const PathResults& r) {
  EndRow(out, Spaced({"      Basic path loss along D1+D2+D3", Loss(r.basicLossDb),
                      "  dB between isotropic antennas."}));
  EndRow(out, Spaced({"    1st obstruction diffraction loss", Loss(r.diffraction1Db),
                      "  dB through angle", Angle(r.bendingAngle1Degrees), " degrees."}));
  EndRow(out, Spaced({"    2nd obstruction diffraction loss", Loss(r.diffraction2Db),
                      "  dB through angle", Angle(r.bendingAngle2Degrees), " degrees."}));
  EndRow(out, Spaced({"         Total loss between antennas", Loss(r.totalLossDb), "  dB"}));
  out += '\n';
  EndRow(out, Spaced({"  Overall loss Tx output to Rx input", Loss(r.overallLossDb),
                      "  dB including antenna gain/loss"}));
  out += '\n';
  EndRow(out, Spaced({"    Field strength at receiving site",
                      Ranged(RangeFieldStrength(r.fieldMicrovoltsPerMetre))}));
  out += '\n';
  EndRow(out,
         Spaced({"        Matched receiver power input", Ranged(RangePower(r.powerPicowatts))}));
  EndRow(out, Spaced({"            Input to 50-ohm receiver",
                      Ranged(RangeVoltage(r.voltageMicrovolts))}));
  out += '\n';
  // The screen's messages, the 2nd before the 1st, each on a line of its own here.
  if (r.FirstEffective() && r.SecondEffective()) EndRow(out, std::string(kBothEffective));
  if (!r.SecondEffective()) EndRow(out, std::string(kSecondIneffective));
  if (!r.FirstEffective()) EndRow(out, std::string(kFirstIneffective));
  EndRow(out, Spaced({FormatNumber(r.margin1Metres, kMarginWidth, kMarginDecimals),
                      FormatNumber(r.margin2Metres, kMarginWidth, kMarginDecimals)}));
}

// The figures of --method and --k, to three decimals: they exist to be compared.
constexpr int kMethodWidth = 8, kMethodDecimals = 3;
constexpr std::size_t kCaptionEnd = 36;  // the results panel's captions end there

std::string Caption(std::string_view caption) {
  std::string text(kCaptionEnd > caption.size() ? kCaptionEnd - caption.size() : 0, ' ');
  text += caption;
  return text;
}

std::string Figure(double value) {
  return FormatNumber(value, kMethodWidth, kMethodDecimals);
}

std::string EdgeLine(std::string_view caption, const std::optional<double>& loss) {
  return loss ? Spaced({Caption(caption), Figure(*loss), "  dB"})
              : Caption(caption) + "  not split by edge";
}

void AppendClearance(std::string& out, const char* top, double radius, double fraction,
                     methods::Clearance verdict) {
  EndRow(out, Spaced({std::string(" ") + top + " top: first Fresnel zone", Figure(radius),
                      " m, clearance", Figure(fraction),
                      " of it: " + std::string(methods::NameOf(verdict)) + "."}));
}

void AppendMethod(std::string& out, const analysis::MethodFigures& f) {
  EndRow(out, " By " + std::string(f.choice.Name()) +
                  (f.choice.IsScreen() ? ", wavelength 300/f:" : ", wavelength c/f:"));
  EndRow(out, EdgeLine("1st obstruction diffraction loss", f.edge1Db));
  EndRow(out, EdgeLine("2nd obstruction diffraction loss", f.edge2Db));
  EndRow(out,
         Spaced({Caption("Diffraction loss"), Figure(f.diffractionDb),
                 f.spacingCorrectionApplied ? "  dB with the spacing correction Lc" : "  dB"}));
  EndRow(out, Spaced({Caption("Basic path loss along D1+D2+D3"), Figure(f.basicLossDb), "  dB"}));
  EndRow(out, Spaced({Caption("Total loss between antennas"), Figure(f.totalLossDb), "  dB"}));
  EndRow(out, Spaced({Caption("Overall loss Tx output to Rx input"), Figure(f.overallLossDb),
                      "  dB including antenna gain/loss"}));
  EndRow(out,
         Spaced({Caption("Matched receiver power input"), Ranged(RangePower(f.powerPicowatts))}));
  EndRow(out,
         Spaced({Caption("Input to 50-ohm receiver"), Ranged(RangeVoltage(f.voltageMicrovolts))}));
}

void AppendExtra(std::string& out, const analysis::ExtraFigures& a, std::optional<double> kFactor) {
  out += '\n';
  if (kFactor) {
    std::string line = " Earth bulge with k = ";
    AppendForAPerson(line, *kFactor);
    // By append: a literal + a temporary string sets off g++ 12's false -Wrestrict.
    line.append(":");
    EndRow(out, Spaced({line, Figure(a.bulge1Metres), " m at the 1st top,", Figure(a.bulge2Metres),
                        " m at the 2nd."}));
    EndRow(out, " The results above are those of the path with its tops so raised.");
  }
  AppendClearance(out, "1st", a.fresnel1Metres, a.clearance1, a.verdict1);
  AppendClearance(out, "2nd", a.fresnel2Metres, a.clearance2, a.verdict2);
  for (std::size_t i = 0; i < a.methodCount; ++i) {
    out += '\n';
    AppendMethod(out, a.methods[i]);
  }
}

}  // namespace

std::string TextReport(const analysis::PathAnalysis& path, std::optional<double> kFactor) {
  std::string out;
  AppendPanel(out, path.inputs);
  AppendCorrections(out, path);
  out += '\n';
  if (path.hasResults) AppendResults(out, path.results);
  if (path.hasResults && path.extra) AppendExtra(out, *path.extra, kFactor);
  return out;
}

}  // namespace cli
