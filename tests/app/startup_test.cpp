#include <gtest/gtest.h>

#include "app/startup.h"

TEST(StartUp, SucceedsAndShutsDown) {
  app::StartupResult r = app::StartUp();
  EXPECT_TRUE(r.ok) << r.message;
  app::ShutDown();
}
