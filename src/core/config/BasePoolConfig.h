#pragma once
// A row of a pooled table: each row has a pool of clones of its template, found by the row's pool key
// (its numbers joined with "_", such as "2_5" for world 2, kind 5).
#include <string>

#include "core/config/BaseConfig.h"
#include "platform/scene.h"

class BasePoolConfig : public BaseConfig {
 public:
  virtual std::string GetPoolKey() const = 0;
  virtual const engine::Node* GetTemplateObject() const = 0;
};
