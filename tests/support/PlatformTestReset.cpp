// Linked into the test programs of the layers above the platform: every test engine opens and closes with
// the platform's SDKs back at their local defaults.
#include "platform/Platform.h"
#include "tests/support/TestEngine.h"

namespace testing_support {
namespace {
const bool installed = (TestEngine::addResetHook(&platform::Platform::reset), true);
}  // namespace
}  // namespace testing_support
