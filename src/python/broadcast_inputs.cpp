#include "python/broadcast_inputs.h"

#include <stdexcept>
#include <string>

namespace python {

namespace {

// "(3, 4)", as NumPy writes a shape.
std::string ShapeText(const py::array& array) {
  py::tuple shape(array.ndim());
  for (py::ssize_t axis = 0; axis < array.ndim(); ++axis) shape[axis] = py::int_(array.shape(axis));
  return py::repr(shape).cast<std::string>();
}

// The argument as a float64 array; ValueError for None, text, complex or object values,
// which NumPy would turn into NaN, fail on, or cut to their real part.
py::array_t<double> RealArray(py::handle argument, std::string_view name) {
  const py::array array = py::module_::import("numpy").attr("asarray")(argument);
  const char kind = array.dtype().kind();
  if (argument.is_none() || (kind != 'f' && kind != 'i' && kind != 'u')) {
    const std::string shown = py::isinstance<py::str>(argument)
                                  ? "\"" + argument.cast<std::string>() + "\""
                                  : py::repr(argument).cast<std::string>();
    throw py::value_error(std::string(name) + ": " + shown + " is not a number");
  }
  return py::array_t<double>::ensure(array);
}

}  // namespace

BroadcastInputs::BroadcastInputs(std::span<const py::handle> arguments,
                                 std::span<const std::string_view> names) {
  if (arguments.size() > kMostInputs) throw std::logic_error("too many arguments to broadcast");
  py::ssize_t ndim = 0;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    arrays_.push_back(RealArray(arguments[i], names[i]));
    ndim = std::max(ndim, arrays_.back().ndim());
  }
  // NumPy's rule: align the shapes at their last axis; each axis is 1 or the common length.
  shape_.assign(static_cast<std::size_t>(ndim), 1);
  for (std::size_t i = 0; i < arrays_.size(); ++i) {
    const py::array_t<double>& a = arrays_[i];
    for (py::ssize_t axis = 0; axis < a.ndim(); ++axis) {
      const py::ssize_t length = a.shape(axis);
      py::ssize_t& common = shape_[static_cast<std::size_t>(ndim - a.ndim() + axis)];
      if (length == common || length == 1) continue;
      if (common != 1) {
        std::string message =
            "the shapes of the arguments do not broadcast: " + std::string(names[i]) +
            " has shape " + ShapeText(a);
        for (std::size_t j = 0; j < i; ++j)
          if (arrays_[j].ndim() > 0)
            message += ", " + std::string(names[j]) + " " + ShapeText(arrays_[j]);
        throw py::value_error(message);
      }
      common = length;
    }
  }
  for (py::ssize_t length : shape_) size_ *= static_cast<std::size_t>(length);
  for (std::size_t i = 0; i < arrays_.size(); ++i) {
    const py::array_t<double>& a = arrays_[i];
    std::vector<py::ssize_t> strides(static_cast<std::size_t>(ndim), 0);
    for (py::ssize_t axis = 0; axis < a.ndim(); ++axis)
      if (a.shape(axis) != 1)
        strides[static_cast<std::size_t>(ndim - a.ndim() + axis)] = a.strides(axis);
    // Flat when its strides are those of a C-ordered array of the whole shape, or all 0.
    bool constant = true, ordered = true;
    py::ssize_t expected = sizeof(double);
    for (std::size_t axis = strides.size(); axis-- > 0;) {
      constant = constant && strides[axis] == 0;
      ordered = ordered && (strides[axis] == expected || shape_[axis] == 1);
      expected *= shape_[axis];
    }
    flat_ = flat_ && (constant || ordered);
    flatSteps_[i] = constant ? 0 : static_cast<py::ssize_t>(sizeof(double));
    strides_.push_back(std::move(strides));
  }
}

BroadcastInputs::Cursor::Cursor(const BroadcastInputs& inputs, std::size_t begin)
    : inputs_(inputs), count_(inputs.arrays_.size()), index_(inputs.shape_.size(), 0) {
  for (std::size_t i = 0; i < count_; ++i)
    at_[i] = reinterpret_cast<const char*>(inputs.arrays_[i].data());
  if (inputs.size_ == 0) return;
  // Unravel `begin` into its index along each axis, last axis fastest.
  std::size_t rest = begin;
  for (std::size_t axis = index_.size(); axis-- > 0;) {
    const auto length = static_cast<std::size_t>(inputs.shape_[axis]);
    index_[axis] = static_cast<py::ssize_t>(rest % length);
    rest /= length;
    for (std::size_t i = 0; i < count_; ++i) at_[i] += index_[axis] * inputs.strides_[i][axis];
  }
}

void BroadcastInputs::Cursor::NextAlongAxes() {
  const std::vector<std::vector<py::ssize_t>>& strides = inputs_.strides_;
  for (std::size_t axis = index_.size(); axis-- > 0;) {
    if (++index_[axis] < inputs_.shape_[axis]) {
      for (std::size_t i = 0; i < count_; ++i) at_[i] += strides[i][axis];
      return;
    }
    for (std::size_t i = 0; i < count_; ++i) at_[i] -= (index_[axis] - 1) * strides[i][axis];
    index_[axis] = 0;
  }
}

}  // namespace python
