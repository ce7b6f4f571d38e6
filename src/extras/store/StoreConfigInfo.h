#pragma once
// One store offer.
#include <string>

#include "core/config/BaseConfig.h"
#include "extras/store/StoreType.h"
#include "model/player/PrizeType.h"

namespace Store {

class StoreConfigInfo : public BaseConfig {
 public:
  int ID = 0;
  int Prize = 0;
  // The currency the price is shown in and checked against.
  K537_Game::PrizeType PrizeType = K537_Game::PrizeType::Diamond;
  int Value = 0;  // seconds: of production (GetTimeMoney) or of the boost (TimeSpeedUp)
  Store::StoreType StoreType = Store::StoreType::None;
  // AddDiamondByAdvertising: "a;b", the advertisement pays a to b - 1 diamonds.
  std::string OtherArg;
  std::string ImageName;

  int GetKey() const override { return ID; }
  void Fields(engine::FieldVisitor& v) override {
    v.Field("ID", ID);
    v.Field("Prize", Prize);
    v.Field("PrizeType", PrizeType);
    v.Field("Value", Value);
    v.Field("StoreType", StoreType);
    v.Field("OtherArg", OtherArg);
    v.Field("ImageName", ImageName);
  }
};

}  // namespace Store
