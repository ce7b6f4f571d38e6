/*
 * Keeps the exposed answers in one map by name and gives the page a window function for each. That
 * function calls tidy_page_ask, which looks the name up at that moment, runs the answer and hands
 * its text back to the script.
 */
#include <emscripten.h>

#include <map>

#include "platform/page.h"

namespace engine::page {
namespace {

std::map<std::string, std::function<std::string()>, std::less<>>& Answers() {
  static std::map<std::string, std::function<std::string()>, std::less<>> answers;
  return answers;
}

}  // namespace

void Expose(const std::string& name, std::function<std::string()> answer) {
  Answers()[name] = std::move(answer);
  EM_ASM(
      {
        const name = UTF8ToString($0);
        window[name] = () => Module.ccall("tidy_page_ask", "string", ["string"], [name]);
      },
      name.c_str());
}

void Finished(int exitCode) {
  EM_ASM({ if (Module.tidyFinished) Module.tidyFinished($0); }, exitCode);
}

void FirstFrameShown() {
  EM_ASM({ window.tidyFirstFrame = performance.now(); });
}

}  // namespace engine::page

// The page's one way in; the text stays valid until the next question.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tidy_page_ask(const char* name) {
  // Static, since the script reads the text only after this function has returned.
  static std::string text;
  auto& answers = engine::page::Answers();
  auto it = answers.find(std::string_view(name ? name : ""));
  text = it == answers.end() ? std::string() : it->second();
  return text.c_str();
}
