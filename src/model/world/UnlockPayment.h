#pragma once
// One step of paying into an unlock pad, shared by worlds and houses. The caller handles "already
// unlocked", the unlock itself and the progress event; this takes the gold and records the payment.
#include <optional>

class SaveDoubleData;

namespace K537_Game::UnlockPayment {

enum class Step { Refused, Paid, Completed };

// Refused: nothing happened (less than 1 gold in the wallet, or an offer that is not a positive
// number). Paid: `offer`, cut to the wallet, was taken and added to `paid`. Completed: what was still
// owed was taken and `paid` now equals `cost`.
Step Pay(SaveDoubleData& paid, double cost, double offer);

}  // namespace K537_Game::UnlockPayment
