#pragma once
#include <cassert>
#include <optional>
#include <string>
#include <utility>

namespace drevolt {

// The message of a failed operation, worded for the user.
struct TextError {
  std::string text;
};

// A value, or the error text saying why there is none.
template <typename T>
class TextResult {
 public:
  TextResult(T value) : value_(std::move(value)) {}
  TextResult(TextError error) : error_(std::move(error.text)) {}

  bool ok() const { return value_.has_value(); }
  const T& value() const {
    assert(ok());
    return *value_;
  }
  const std::string& error() const {
    assert(!ok());
    return error_;
  }

 private:
  std::optional<T> value_;
  std::string error_;
};

}  // namespace drevolt
