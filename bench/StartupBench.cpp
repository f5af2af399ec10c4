// Start-up of the headless game: process start to the end of its first frame (the game quits after
// that frame, --seconds 0, so this is an upper bound that also holds the quit work), beside a bare
// program that loads the same libraries and starts SDL and its three helpers (tools/bare-start).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Runs the program with the arguments once per iteration, its error output thrown away.
void TimeRuns(benchmark::State& state, std::vector<std::string> args) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  for (auto _ : state) {
    pid_t pid;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
      state.SkipWithError("cannot start the program");
      break;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the program did not exit cleanly");
      break;
    }
  }
  posix_spawn_file_actions_destroy(&actions);
}

void BM_HeadlessStartToFirstFrame(benchmark::State& state) {
  std::string dir = (std::filesystem::temp_directory_path() / "malltower-bench-startup").string();
  std::filesystem::create_directories(dir);
  TimeRuns(state, {MT_GAME_BINARY, "--headless", "--seconds", "0", "--data-dir", dir});
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_HeadlessStartToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

// The baseline: the same libraries loaded and SDL, SDL_image, SDL_ttf and SDL_mixer started and stopped.
void BM_BareStart(benchmark::State& state) {
  TimeRuns(state, {MT_BARE_BINARY});
}
BENCHMARK(BM_BareStart)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

}  // namespace
