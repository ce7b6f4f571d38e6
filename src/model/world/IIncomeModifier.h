#pragma once
// A bonus to what a piece of rubbish pays, earned outside the economy (collected achievements). The
// model cannot see those goals, so whoever keeps them registers here; with nobody registered a piece
// pays its plain price.

namespace K537_Game {

class IIncomeModifier {
 public:
  virtual ~IIncomeModifier() = default;
  // The factor for the gold a piece pays in this world; 1 is no bonus.
  virtual float IncomeRatio(int worldID) const = 0;

  static IIncomeModifier* Current();
  static void Set(IIncomeModifier* modifier);
  // Clears the registration only if it is still this one.
  static void Clear(const IIncomeModifier* modifier);
};

}  // namespace K537_Game
