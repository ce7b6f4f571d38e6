// A library opened at first use: one that is there hands out its functions; a missing one, or a
// function it lacks, is one error line naming it, and the caller gets nothing to call.
#include <gtest/gtest.h>

#include "platform/library/late_library.h"
#include "support/log_capture.h"

using engine::LateLibrary;
using engine::log::Level;

TEST(LateLibrary, AnOpenedLibraryGivesItsFunctionsAndNamesTheOneItLacks) {
  LogCapture logs;
  LateLibrary maths("libm.so.6");  // the program has it already: the same library answers
  ASSERT_TRUE(maths.ok());
  double (*cosine)(double) = nullptr;
  ASSERT_TRUE(maths.Bind(cosine, "cos"));
  EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
  EXPECT_EQ(logs.Count(Level::Error), 0);

  void (*missing)() = reinterpret_cast<void (*)()>(1);
  EXPECT_FALSE(maths.Bind(missing, "tidy_no_such_call"));
  EXPECT_EQ(missing, nullptr);
  EXPECT_TRUE(logs.Contains(Level::Error, "libm.so.6 has no tidy_no_such_call"));
}

TEST(LateLibrary, AMissingLibraryIsOneErrorLineAndBindsNothing) {
  LogCapture logs;
  LateLibrary absent("libtidy-no-such-library.so.7");
  EXPECT_FALSE(absent.ok());
  void (*fn)() = nullptr;
  EXPECT_FALSE(absent.Bind(fn, "anything"));
  EXPECT_FALSE(absent.Bind(fn, "anything_else"));
  EXPECT_EQ(fn, nullptr);
  EXPECT_EQ(logs.Count(Level::Error), 1);
  EXPECT_TRUE(logs.Contains(Level::Error, "cannot open libtidy-no-such-library.so.7"));
}
