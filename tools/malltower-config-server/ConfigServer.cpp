// malltower-config-server: serves the remote configuration files from a folder,
// for local play and tests.
//   malltower-config-server --root server --port 8080 [--bind 127.0.0.1]
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <iostream>
#include <thread>

#include "StaticConfigServer.h"

int main(int argc, char** argv) {
  std::string error;
  auto options = configserver::ParseArgs(argc, argv, error);
  if (!options) {
    std::cerr << error << std::endl;
    return 2;
  }
  // Ctrl-C and SIGTERM are taken by one waiting thread, which stops the server cleanly.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  configserver::StaticConfigServer server(options->root);
  int port = server.Bind(options->bind, options->port);
  if (port < 0) {
    std::cerr << "cannot listen on " << options->bind << ":" << options->port << std::endl;
    return 1;
  }
  std::cout << "serving " << options->root << " on http://" << options->bind << ":" << port << std::endl;
  std::atomic<bool> signalled{false};
  std::thread waiter([&] {
    int sig = 0;
    sigwait(&stopSignals, &sig);
    signalled = true;
    server.Stop();
  });
  bool ok = server.Listen();
  // Listen also ends without a signal when the socket fails; wake the waiter then.
  if (!signalled) pthread_kill(waiter.native_handle(), SIGTERM);
  waiter.join();
  return ok ? 0 : 1;
}
