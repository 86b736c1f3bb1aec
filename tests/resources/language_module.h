#pragma once
// The language module, loaded for one test and freed after.

#include <gtest/gtest.h>

#include "platform/win/module.h"

class LanguageModule : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(module_, nullptr) << "vexacad.SLV did not load"; }
  void TearDown() override {
    if (module_) FreeLibrary(module_);
  }
  HINSTANCE module() const { return module_; }

 private:
  HINSTANCE module_ = LoadLibrary("vexacad.SLV");
};
