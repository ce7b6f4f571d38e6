#pragma once
// What the two offline-earnings forms share: the amount on offer for the seconds away, the payment
// with its gold flight, and the rewarded advertisement that multiplies it.
//
// An offer is paid once. Its advertisement answers frames later, and by then the player may have
// taken the plain amount, or a new absence may be on show; the late answer then pays nothing.
#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/player/GoldChangeType.h"
#include "platform/ui.h"
#include "ui/form/BaseUI.h"

class BaseOfflineUI : public BaseUI {
  TIDY_TYPE_NAME("BaseOfflineUI")

 public:
  engine::Text* lb_money = nullptr;
  // The base amount on offer.
  double money = 0;
  // Where the gold flight starts.
  engine::Node* startNode = nullptr;

  void Fields(engine::FieldVisitor& v) override;
  // True once this offer has been paid (or dropped): every later press and answer is ignored.
  bool IsSettled() const { return settled; }

 protected:
  // Seconds away from the show's arguments; none (with the error line, the label cleared and the form
  // closing) when they hold nothing usable.
  std::optional<std::int64_t> OfflineSeconds(const std::vector<std::any>& args, bool anyNumber);
  // Starts a new offer worth `amount`; an offer of nothing closes at once.
  void Offer(double amount);
  // Pays money x ratio (the part above the offer itself for `extraWhy`), flies the gold and closes.
  void Pay(double ratio, K537_Game::GoldChangeType extraWhy);
  // A rewarded advertisement for the offer; watched, it pays money x ratio.
  void PayAfterAd(double ratio);

 private:
  void PlayGoldFlight();

  bool settled = true;
  // Which offer an advertisement's answer belongs to.
  std::uint64_t offerSerial = 0;
};
