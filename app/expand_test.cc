/*
 * Checks only that app/expand.h compiles in a test build.
 */
#include "app/expand.h"

#include <gtest/gtest.h>

TEST(Placeholder_expand, Builds) {}
