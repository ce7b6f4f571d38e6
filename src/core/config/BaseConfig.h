#pragma once
// A row of a configuration table. Rows declare their designer fields once, in Fields(), with the same
// visitor that components use; the table reads them from the file's "tableList".
#include <string>

#include "platform/fields.h"

class BaseConfig {
 public:
  virtual ~BaseConfig() = default;
  virtual int GetKey() const = 0;
  virtual void Fields(engine::FieldVisitor& /*visitor*/) {}
};

// A row found by a text key (image names, text keys, sound names); its integer key is always 0.
class BaseStrConfig : public BaseConfig {
 public:
  int GetKey() const override { return 0; }
  virtual std::string GetStrKey() const = 0;
};
