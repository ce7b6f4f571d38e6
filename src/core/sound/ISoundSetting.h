#pragma once
// The player's sound and music switches, answered by the device settings; the sound player asks it before every
// sound.

class ISoundSetting {
 public:
  virtual ~ISoundSetting() = default;
  virtual bool IsSoundOn() const = 0;
  // The background music has its own switch.
  virtual bool IsMusicOn() const { return true; }
};
