#pragma once
// Who opens the offline-earnings form when the player comes back (the boot state machine).
#include <cstdint>

namespace Offline {

class IOfflineInterface {
 public:
  virtual ~IOfflineInterface() = default;
  // Opens UIOffline with the seconds away as its one argument.
  virtual void ShowUIOffice(std::int64_t endSecTime) = 0;
};

}  // namespace Offline
