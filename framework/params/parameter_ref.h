#pragma once
#include "framework/params/bool_parameter.h"
#include "framework/params/enum_parameter.h"
#include "framework/params/float_parameter.h"
#include "framework/params/int_parameter.h"

namespace framework {

// A typed handle to one parameter of a set; valid as long as the set lives.
class ParameterRef {
 public:
  ParameterRef(FloatParameter& p) : parameter_(&p) {}
  ParameterRef(IntParameter& p) : parameter_(&p) {}
  ParameterRef(BoolParameter& p) : parameter_(&p) {}
  ParameterRef(EnumParameter& p) : parameter_(&p) {}

  ParameterKind kind() const { return parameter_->kind(); }
  Parameter& parameter() const { return *parameter_; }
  Parameter* operator->() const { return parameter_; }

  // The parameter as its own kind, or null when it is another kind.
  FloatParameter* as_float() const { return as<FloatParameter>(ParameterKind::Float); }
  IntParameter* as_int() const { return as<IntParameter>(ParameterKind::Int); }
  BoolParameter* as_bool() const { return as<BoolParameter>(ParameterKind::Bool); }
  EnumParameter* as_enum() const { return as<EnumParameter>(ParameterKind::Enum); }

  bool operator==(const ParameterRef& other) const { return parameter_ == other.parameter_; }

 private:
  template <typename T>
  T* as(ParameterKind wanted) const {
    return kind() == wanted ? static_cast<T*>(parameter_) : nullptr;
  }
  Parameter* parameter_;
};

}  // namespace framework
