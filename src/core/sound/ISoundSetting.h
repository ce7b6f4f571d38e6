#pragma once
// The player's sound switch, answered by the device settings; the sound player asks it before every
// sound.

class ISoundSetting {
 public:
  virtual ~ISoundSetting() = default;
  virtual bool IsSoundOn() const = 0;
};
