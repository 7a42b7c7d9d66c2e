#include "app/instantiate.h"

#include <gtest/gtest.h>

TEST(Placeholder, Builds) {}
