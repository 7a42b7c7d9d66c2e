#include "app/mangle.h"

#include <gtest/gtest.h>

TEST(Placeholder_mangle, Builds) {}
