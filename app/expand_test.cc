#include "app/expand.h"

#include <gtest/gtest.h>

TEST(Placeholder, Builds) {}
