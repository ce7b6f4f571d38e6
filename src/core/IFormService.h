#pragma once
// What the boot and the model ask of the form manager: open a form by name with typed arguments,
// close every form. The UI toolkit's form manager implements it and registers itself; until one is
// registered, requests are logged and dropped, so the headless game runs without screens.
#include <any>
#include <string>
#include <string_view>
#include <vector>

class IFormService {
 public:
  virtual ~IFormService() = default;
  virtual void ShowForm(std::string_view formName, std::vector<std::any> args) = 0;
  virtual void CloseAllForm() = 0;
  // Closes the named form if it shows.
  virtual void CloseForm(std::string_view /*formName*/) {}
  // The named form shows (and is not on its way out).
  virtual bool IsShowing(std::string_view /*formName*/) const { return false; }
  // Counts the showings of panels over the town: a change tells that one came up since it was read.
  virtual unsigned long ShadedShowings() const { return 0; }
  // A panel over the town is open (one with a shade behind it): the town takes no steering then.
  virtual bool BlocksTown() const { return false; }

  static void Register(IFormService* service) { current = service; }
  static IFormService* Current() { return current; }

 private:
  static inline IFormService* current = nullptr;
};
