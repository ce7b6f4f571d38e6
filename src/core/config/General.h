#pragma once
// The general asset: templates the framework itself needs.
#include "core/config/ConfigAsset.h"
#include "core/config/TemplateRef.h"

class General : public ConfigAsset {
  TIDY_TYPE_NAME("General")

 public:
  TemplateRef LbText;  // the floating text label, pooled as TextAnimation at boot
  TemplateRef Finger;  // the tutorial finger

  void Fields(engine::FieldVisitor& v) override;
};
