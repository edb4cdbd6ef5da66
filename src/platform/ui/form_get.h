#pragma once
// Typed control access: TypeMismatch when the named control is of another kind.
#include "platform/lang/error.h"
#include "platform/ui/form.h"

namespace qx::ui {

template <class T>
T& Form::Get(std::string_view name, int index) const {
  auto* typed = dynamic_cast<T*>(&Find(name, index));
  if (!typed) lang::Raise(lang::ErrorCode::TypeMismatch);
  return *typed;
}

}  // namespace qx::ui
