#pragma once
// Where the button-press counter asks for an interstitial advertisement. The ads facade implements it
// and resets BaseMonBehaviour::PressButtonCount itself, whether or not an advertisement then shows.
class IInterstitialAsker {
 public:
  virtual ~IInterstitialAsker() = default;
  virtual void ShowInterstitialAD() = 0;
};
