#pragma once
// A headless scene with the form manager, its tweens, and form templates written to a temporary
// asset folder. The test forms log what happens to them into one shared journal.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/SingletonRegistry.h"
#include "core/events/EventManager.h"
#include "platform/camera.h"
#include "platform/headless.h"
#include "platform/input.h"
#include "platform/loop.h"
#include "platform/resources.h"
#include "platform/tween.h"
#include "ui/form/UI.h"

inline std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

// A form that writes its creation, shows (with their first argument, if a string), closes and
// heard events into the journal.
template <class Self>
class JournalForm : public BaseUI {
 public:
  void Awake() override {
    BaseUI::Awake();
    Journal().push_back(Name() + " created");
    RegEvent(EventEnum::RefreshTip, [this] { Journal().push_back(Name() + " heard"); });
  }
  void OnShow(const std::vector<std::any>& args) override {
    std::string text = Name() + " shown";
    if (!args.empty())
      if (auto* s = std::any_cast<std::string>(&args[0])) text += " " + *s;
    Journal().push_back(text);
  }
  void OnClose() override { Journal().push_back(Name() + " closed"); }
  std::string Name() const { return std::string(ShortTypeName(Self::kFullTypeName)); }
};

#define TEST_FORM(Class, Path)                                                       \
  class Class : public JournalForm<Class> {                                          \
    TIDY_COMPONENT("Tests." #Class)                                                  \
    TIDY_TYPE_NAME("Tests." #Class)                                                  \
                                                                                     \
   public:                                                                           \
    static std::string getPath() { return Path; }                                   \
  };

// In a namespace of their own, so they never clash with the game's forms of the same names.
namespace form_tests {

TEST_FORM(Slide, "UI/Slide")
TEST_FORM(Plain, "UI/Plain")
TEST_FORM(Shaded, "UI/Shaded")
TEST_FORM(Missing, "UI/NoSuchTemplate")
TEST_FORM(Bare, "UI/Bare")
TEST_FORM(Effects, "UI/Effects")
// Short names of the two forms that closing everything spares.
TEST_FORM(UIMessage, "UI/Message")
TEST_FORM(UIFPS, "UI/Fps")

// A form class that never said where its template is.
class Pathless : public JournalForm<Pathless> {
  TIDY_COMPONENT("Tests.Pathless")
  TIDY_TYPE_NAME("Tests.Pathless")
};

}  // namespace form_tests
using namespace form_tests;

class FormFixture : public ::testing::Test {
 protected:
  FormFixture() {
    ResetAllSingletonsForTests();
    engine::Time::ResetForTests();
    engine::Screen::ResetForTests();
    engine::Input::Reset();
    engine::Tweens::ResetForTests();
    engine::Tweens::Install(loop);
    Journal().clear();
    previousRoot = engine::Resources::Root();
    root = std::filesystem::temp_directory_path() / ("tidy_forms_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "UI");
    engine::Resources::SetRoot(root.string());
    engine::Resources::ClearCache();
    IFormService::Register(nullptr);
  }
  ~FormFixture() override {
    engine::Resources::SetRoot(previousRoot);
    engine::Resources::ClearCache();
    std::filesystem::remove_all(root);
    ResetAllSingletonsForTests();
    engine::Tweens::ResetForTests();
    IFormService::Register(nullptr);
  }

  // A form template: a 600 x 400 panel carrying the form component with these fields.
  void Template(const std::string& file, const std::string& formType, const std::string& formFields,
                const std::string& extra = "") {
    std::ofstream(root / "UI" / (file + ".json"))
        << R"({ "name": ")" << file << R"(", "components": [ { "type": "RectTransform", "sizeDelta": [600, 400] })"
        << (formType.empty() ? "" : R"(, { "type": ")" + formType + "\"" + (formFields.empty() ? "" : ", ") +
                                        formFields + " }")
        << extra << " ] }";
  }

  UI& Forms() { return *UI::Instance(); }
  void Frames(int n = 1) { loop.Run(n); }
  void Seconds(float s) { Frames(int(s * 60.0f + 0.5f)); }

  engine::Scene scene;
  engine::HeadlessBackend backend;
  engine::FrameLoop loop{scene, &backend};
  std::filesystem::path root;
  std::string previousRoot;
};
