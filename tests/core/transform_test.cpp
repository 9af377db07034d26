#include <gtest/gtest.h>
#include "engine/core/runtime.h"
using namespace engine;
TEST(Transform, Smoke) { Runtime rt; Object* o = rt.CreateObject("a"); EXPECT_EQ(o->Path(), "a"); }
