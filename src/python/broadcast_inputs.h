#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

// The number-or-array arguments of a vectorised function, broadcast against each other
// as NumPy broadcasts them, and read element by element in C order without the GIL.
namespace python {

namespace py = pybind11;

class BroadcastInputs {
 public:
  /// Takes each argument as float64 (a number, a NumPy array or a sequence). Raises
  /// ValueError, naming the argument, for one that is not made of real numbers, and for
  /// shapes that do not broadcast.
  BroadcastInputs(std::span<const py::handle> arguments, std::span<const std::string_view> names);

  const std::vector<py::ssize_t>& Shape() const { return shape_; }
  std::size_t Size() const { return size_; }
  std::size_t Count() const { return arrays_.size(); }

  /// The most arguments one call broadcasts.
  static constexpr std::size_t kMostInputs = 16;

  /// Walks elements [begin, end) of the broadcast shape in C order. Safe in several
  /// threads at once, without the GIL.
  class Cursor {
   public:
    Cursor(const BroadcastInputs& inputs, std::size_t begin);
    /// The value of input `i` at the current element.
    double operator[](std::size_t i) const { return *reinterpret_cast<const double*>(at_[i]); }
    void Next() {
      if (inputs_.flat_) {
        for (std::size_t i = 0; i < count_; ++i) at_[i] += inputs_.flatSteps_[i];
      } else {
        NextAlongAxes();
      }
    }

   private:
    void NextAlongAxes();

    const BroadcastInputs& inputs_;
    std::size_t count_;
    std::array<const char*, kMostInputs> at_{};  ///< each input's current element
    std::vector<py::ssize_t> index_;
  };

 private:
  std::vector<py::array_t<double>> arrays_;
  std::vector<py::ssize_t> shape_;
  std::vector<std::vector<py::ssize_t>> strides_;  ///< per input, bytes, 0 along broadcast axes
  std::size_t size_ = 1;
  /// True when every input is either one number or laid out as the broadcast shape in C
  /// order (the usual case): each steps by flatSteps_ bytes, 0 or its item size.
  bool flat_ = true;
  std::array<py::ssize_t, kMostInputs> flatSteps_{};
};

}  // namespace python
