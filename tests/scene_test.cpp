// Placeholder, replaced by the scene's property test.
#include "layout.hpp"

#include <gtest/gtest.h>

TEST(scene, placeholder)
{
    SUCCEED();
}
