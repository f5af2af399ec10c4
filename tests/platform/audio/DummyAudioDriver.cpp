// Every audio test runs on SDL's dummy driver (real decoding and mixing, no sound card), also when
// the test program is started by hand rather than by ctest. A driver chosen outside is kept.
#include <cstdlib>

#include <gtest/gtest.h>

namespace {

class DummyAudioDriver : public ::testing::Environment {
 public:
  void SetUp() override { ::setenv("SDL_AUDIODRIVER", "dummy", 0); }
};

[[maybe_unused]] const ::testing::Environment* const kDummyAudioDriver =
    ::testing::AddGlobalTestEnvironment(new DummyAudioDriver);

}  // namespace
