/*
 * Keeps the registered form classes in one list, searched by name.
 */
#include "ui/form/FormRegistry.h"

namespace {

std::vector<FormType>& Types() {
  // Built on first use, because registrations run during static initialisation, in no fixed order
  // between files.
  static std::vector<FormType> types;
  return types;
}

}  // namespace

void FormRegistry::Register(FormType type) {
  for (FormType& t : Types())
    if (t.name == type.name) {
      t = std::move(type);
      return;
    }
  Types().push_back(std::move(type));
}

const FormType* FormRegistry::Find(std::string_view name) {
  for (const FormType& t : Types())
    if (t.name == name) return &t;
  return nullptr;
}

const std::vector<FormType>& FormRegistry::All() { return Types(); }
