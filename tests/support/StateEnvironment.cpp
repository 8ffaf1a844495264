#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace mivora::testing {
namespace {

// What a data folder cannot take is kept in the user's state folder: a test program keeps it
// in one of its own, never in the home of whoever runs the tests.
class StateEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        folder_ = std::make_unique<TempFolder>();
        setting_ = std::make_unique<ScopedEnvironment>("XDG_STATE_HOME", folder_->path);
    }
    void TearDown() override {
        setting_.reset();
        folder_.reset();
    }

private:
    std::unique_ptr<TempFolder> folder_;
    std::unique_ptr<ScopedEnvironment> setting_;
};

::testing::Environment* const state = ::testing::AddGlobalTestEnvironment(new StateEnvironment);

} // namespace
} // namespace mivora::testing
