/*
 * Checks where a message shown to the player goes: to the registered receiver if there is one,
 * else to a message form opened through the form service, else only to the log. Two recording
 * fakes stand in for those targets.
 */
#include "core/message/MessageSeam.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "core/IFormService.h"
#include "core/message/IMessageSink.h"

namespace {

struct Sink : IMessageSink {
  void ShowMessage(std::string_view text) override { shown.emplace_back(text); }
  std::vector<std::string> shown;
};

struct Forms : IFormService {
  void ShowForm(std::string_view formName, std::vector<std::any> args) override {
    opened.emplace_back(formName);
    // The text is recorded only if it is the sole argument and held as a std::string; a const
    // char* in the any would leave texts empty.
    if (args.size() == 1 && args[0].type() == typeid(std::string)) texts.push_back(std::any_cast<std::string>(args[0]));
  }
  void CloseAllForm() override {}
  std::vector<std::string> opened, texts;
};

TEST(MessageSeamTest, TheReceiverGetsTheTextElseTheMessageFormOpensWithIt) {
  Forms forms;
  IFormService::Register(&forms);
  MessageSeam::Show("Not much cash");
  EXPECT_EQ(forms.opened, std::vector<std::string>{"UIMessage"});
  EXPECT_EQ(forms.texts, std::vector<std::string>{"Not much cash"});

  Sink sink;
  MessageSeam::SetReceiver(&sink);
  MessageSeam::Show("Not much diamonds");
  EXPECT_EQ(sink.shown, std::vector<std::string>{"Not much diamonds"});
  // Still one form: the receiver takes the place of the form and is not told in addition to it.
  EXPECT_EQ(forms.opened.size(), 1u);

  // Both registrations point at locals of this test, so they have to be cleared before those go
  // out of scope.
  MessageSeam::SetReceiver(nullptr);
  IFormService::Register(nullptr);
  MessageSeam::Show("nobody listens");  // only logged
  EXPECT_EQ(sink.shown.size(), 1u);
}

}  // namespace
