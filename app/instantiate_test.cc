#include "app/instantiate.h"

#include <gtest/gtest.h>

TEST(Placeholder_instantiate, Builds) {}
