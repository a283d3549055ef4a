#pragma once

#include "platform/registry/MemoryRegistryStore.h"
#include "platform/registry/Registry.h"

#include <gtest/gtest.h>

namespace quinterra {

// Each test starts from an empty hive of its own.
class MemoryRegistryFixture : public ::testing::Test {
protected:
    void SetUp() override { SetCurrentRegistryStore(&store_); }
    void TearDown() override { SetCurrentRegistryStore(nullptr); }

    MemoryRegistryStore store_;
};

}  // namespace quinterra
