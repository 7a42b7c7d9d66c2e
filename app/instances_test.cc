#include "app/instances.h"

#include <gtest/gtest.h>

TEST(Placeholder_instances, Builds) {}
