#pragma once

#include <string>
#include <vector>

namespace pictures {

/// One method's losses, one per x value of the sweep; NaN where the method gave none.
/// A shorter vector leaves the last x values without a point.
struct SweepCurve {
  std::string name;  ///< the method's name, shown in the legend
  std::vector<double> lossDb;
};

/// A value of the varied quantity where an obstruction stops being effective.
struct SweepMark {
  double x = 0;
  std::string label;  ///< e.g. "2nd obstruction no longer effective"
};

/// The loss against one varied input. Plain data: the command line fills it.
struct SweepPlot {
  std::string quantityName;  ///< e.g. "Frequency"
  std::string unit;          ///< e.g. "MHz"; empty for none
  std::vector<double> x;     ///< the varied values, in order of the sweep
  bool logX = false;         ///< a logarithmic x axis (non-positive x values are left out)
  std::vector<SweepCurve> curves;
  std::vector<SweepMark> marks;
  std::string lossName = "Total loss";  ///< what the y axis shows, in dB
  std::string title;                    ///< empty: "<lossName> against <quantityName>"
  std::string subtitle;  ///< beside the title, e.g. the inputs held fixed; may be empty
};

}  // namespace pictures
