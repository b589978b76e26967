#include "cli/text_report.h"

#include <array>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "analysis/input_names.h"
#include "text/number_format.h"
#include "text/panel_wording.h"
#include "text/unit_ranging.h"

namespace cli {

using analysis::kCorrectionOrder;

namespace {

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
  for (const auto& fields : text::kParameterRows) {
    std::string row;
    for (int index : fields) {
      if (index < 0) continue;
      const text::ParameterField& field = text::kParameterFields[static_cast<std::size_t>(index)];
      const double value = inputs.*MemberOf(static_cast<InputField>(index));
      PlaceAt(row, field.labelColumn, field.label);
      PlaceAt(row, field.valueColumn, text::FormatNumber(value, field.width, field.decimals));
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
  return text::FormatNumber(decibels, text::kLossField.width, text::kLossField.decimals);
}
std::string Angle(double degrees) {
  return text::FormatNumber(degrees, text::kAngleField.width, text::kAngleField.decimals);
}
std::string Margin(double metres) {
  return text::FormatNumber(metres, text::kMarginField.width, text::kMarginField.decimals);
}
std::string Ranged(const text::RangedValue& ranged) {
  std::string figure = text::FormatNumber(ranged.number, text::kRangedWidth, ranged.decimals);
  figure += ranged.unit;
  return figure;
}

// A row of the results panel with its loss, and the bending angle of a diffraction row.
std::string LossRow(const text::ResultCaption& row, double decibels) {
  return Spaced({row.caption, Loss(decibels), "  " + std::string(row.words)});
}
std::string DiffractionRow(const text::ResultCaption& row, double decibels, double degrees) {
  return Spaced({row.caption, Loss(decibels), "  " + std::string(row.words), Angle(degrees),
                 text::kDegreesWords});
}
std::string RangedRow(const text::ResultCaption& row, const text::RangedValue& ranged) {
  return Spaced({row.caption, Ranged(ranged)});
}

void AppendResults(std::string& out, const PathResults& r) {
  EndRow(out, LossRow(text::kBasicLossRow, r.basicLossDb));
  EndRow(out, DiffractionRow(text::kDiffraction1Row, r.diffraction1Db, r.bendingAngle1Degrees));
  EndRow(out, DiffractionRow(text::kDiffraction2Row, r.diffraction2Db, r.bendingAngle2Degrees));
  EndRow(out, LossRow(text::kTotalLossRow, r.totalLossDb));
  out += '\n';
  EndRow(out, LossRow(text::kOverallLossRow, r.overallLossDb));
  out += '\n';
  EndRow(out,
         RangedRow(text::kFieldStrengthRow, text::RangeFieldStrength(r.fieldMicrovoltsPerMetre)));
  out += '\n';
  EndRow(out, RangedRow(text::kPowerRow, text::RangePower(r.powerPicowatts)));
  EndRow(out, RangedRow(text::kVoltageRow, text::RangeVoltage(r.voltageMicrovolts)));
  out += '\n';
  // The screen's messages, the 2nd before the 1st, each on a line of its own here.
  if (r.FirstEffective() && r.SecondEffective()) EndRow(out, std::string(text::kBothEffective));
  if (!r.SecondEffective()) EndRow(out, std::string(text::kSecondIneffective));
  if (!r.FirstEffective()) EndRow(out, std::string(text::kFirstIneffective));
  EndRow(out, Spaced({Margin(r.margin1Metres), Margin(r.margin2Metres)}));
}

// The figures of --method and --k, to three decimals: they exist to be compared.
constexpr int kMethodWidth = 8, kMethodDecimals = 3;

std::string Caption(std::string_view caption) {
  const auto end = static_cast<std::size_t>(text::kResultCaptionEnd);
  std::string padded(end > caption.size() ? end - caption.size() : 0, ' ');
  padded += caption;
  return padded;
}

std::string Figure(double value) {
  return text::FormatNumber(value, kMethodWidth, kMethodDecimals);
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
  EndRow(out, EdgeLine(text::kDiffraction1Row.caption, f.edge1Db));
  EndRow(out, EdgeLine(text::kDiffraction2Row.caption, f.edge2Db));
  EndRow(out,
         Spaced({Caption("Diffraction loss"), Figure(f.diffractionDb),
                 f.spacingCorrectionApplied ? "  dB with the spacing correction Lc" : "  dB"}));
  EndRow(out, Spaced({Caption(text::kBasicLossRow.caption), Figure(f.basicLossDb), "  dB"}));
  EndRow(out, Spaced({Caption(text::kTotalLossRow.caption), Figure(f.totalLossDb), "  dB"}));
  EndRow(out, Spaced({Caption(text::kOverallLossRow.caption), Figure(f.overallLossDb),
                      "  " + std::string(text::kOverallLossRow.words)}));
  EndRow(out, RangedRow(text::kPowerRow, text::RangePower(f.powerPicowatts)));
  EndRow(out, RangedRow(text::kVoltageRow, text::RangeVoltage(f.voltageMicrovolts)));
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
