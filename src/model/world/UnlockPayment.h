#pragma once
// One step of paying into an unlock pad, shared by worlds and houses. The caller handles "already
// unlocked", the unlock itself and the progress event; this takes the gold and records the payment.
#include <optional>

class LogClass;
class SaveDoubleData;

namespace K537_Game::UnlockPayment {

enum class Step { Refused, Paid, Completed };

// Refused: nothing happened (less than 1 gold in the wallet, or an offer that is not a positive
// number). Paid: `offer`, cut to the wallet, was taken and added to `paid`. Completed: what was still
// owed was taken and `paid` now equals `cost`.
Step Pay(SaveDoubleData& paid, double cost, double offer);

// A saved payment that is not a number, or below zero, comes from a damaged save: the pad starts again
// from nothing paid, with an error line from `owner`, rather than never completing (NaN) or asking
// more than its price (below zero).
void RepairPaid(SaveDoubleData& paid, const LogClass& owner);

}  // namespace K537_Game::UnlockPayment
