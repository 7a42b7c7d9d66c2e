#include "app/instances.h"

#include <gtest/gtest.h>

TEST(Placeholder, Builds) {}
