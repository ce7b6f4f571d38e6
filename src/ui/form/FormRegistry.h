#pragma once
// Form classes by class name, for the callers that name a form rather than include it (the boot's
// scene switch opens "UIMain" through IFormService). Each form registers itself from its .cpp:
//   TIDY_REGISTER_FORM(UIMain)
#include <string_view>
#include <vector>

#include "ui/form/FormType.h"

class FormRegistry {
 public:
  static void Register(FormType type);
  // nullptr when no class of that name registered.
  static const FormType* Find(std::string_view name);
  static const std::vector<FormType>& All();
};

#define TIDY_REGISTER_FORM(T) \
  static const bool tidy_form_registered_##T = (FormRegistry::Register(FormType::Of<T>()), true);
