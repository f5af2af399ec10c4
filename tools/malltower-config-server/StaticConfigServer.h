#pragma once
// A small static file server for the remote configuration: GET answers with a
// file under the root folder, nothing else. Paths are checked before any file is
// touched: a ".." or "." segment, a backslash, a NUL or a second leading "/" is
// refused (403), and the file found must still lie inside the root once links are
// resolved. Other methods get 405. Header-only, so the tests can run it in-process.
#include <httplib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace configserver {

/// What the command line asks for.
struct Options {
  /// Folder whose files are served.
  std::string root;
  /// Port to listen on (0: any free port).
  int port = 0;
  /// Address to bind; loopback unless told otherwise.
  std::string bind = "127.0.0.1";
};

/// Reads "--root DIR --port P [--bind ADDR]"; nullopt with the reason when they are wrong.
inline std::optional<Options> ParseArgs(int argc, const char* const* argv, std::string& error) {
  Options o;
  bool havePort = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (i + 1 >= argc) {
      error = "missing value after " + std::string(arg);
      return std::nullopt;
    }
    std::string value = argv[++i];
    if (arg == "--root") {
      o.root = value;
    } else if (arg == "--bind") {
      o.bind = value;
    } else if (arg == "--port") {
      char* end = nullptr;
      long p = std::strtol(value.c_str(), &end, 10);
      if (value.empty() || *end != '\0' || p < 0 || p > 65535) {
        error = "--port wants a number from 0 to 65535, not \"" + value + "\"";
        return std::nullopt;
      }
      o.port = static_cast<int>(p);
      havePort = true;
    } else {
      error = "unknown option " + std::string(arg);
      return std::nullopt;
    }
  }
  if (o.root.empty() || !havePort) {
    error = "usage: malltower-config-server --root DIR --port P [--bind ADDR]";
    return std::nullopt;
  }
  std::error_code ec;
  if (!std::filesystem::is_directory(o.root, ec)) {
    error = "--root " + o.root + " is not a folder";
    return std::nullopt;
  }
  return o;
}

/// The outcome of mapping a request path onto the root.
struct Resolved {
  /// 200 with a file, 403 for a refused path, 404 when there is no such file.
  int status = 404;
  /// The file to send when status is 200.
  std::filesystem::path file;
};

/// Maps a decoded request path ("/resource/a.json") onto a regular file under root.
inline Resolved Resolve(const std::filesystem::path& root, const std::string& urlPath) {
  namespace fs = std::filesystem;
  if (urlPath.empty() || urlPath[0] != '/' || urlPath.find('\\') != std::string::npos ||
      urlPath.find('\0') != std::string::npos)
    return {403, {}};
  std::string rel = urlPath.substr(1);
  if (!rel.empty() && rel[0] == '/') return {403, {}};  // an absolute path in disguise
  size_t start = 0;
  while (start <= rel.size()) {
    size_t end = rel.find('/', start);
    if (end == std::string::npos) end = rel.size();
    std::string_view segment(rel.data() + start, end - start);
    if (segment == ".." || segment == ".") return {403, {}};
    start = end + 1;
  }
  std::error_code ec;
  fs::path base = fs::canonical(root, ec);
  if (ec) return {404, {}};
  fs::path file = fs::weakly_canonical(base / rel, ec);
  if (ec) return {404, {}};
  // A link may still point outside; only what lies under the root is served.
  auto [rootEnd, fileIt] = std::mismatch(base.begin(), base.end(), file.begin(), file.end());
  if (rootEnd != base.end()) return {403, {}};
  if (!fs::is_regular_file(file, ec)) return {404, {}};
  return {200, file};
}

/// The static server itself.
class StaticConfigServer {
 public:
  /// Serves the files under root.
  explicit StaticConfigServer(std::filesystem::path root_) : root(std::move(root_)) {
    server.set_keep_alive_max_count(1);
    server.Get(".*", [this](const httplib::Request& req, httplib::Response& res) { Answer(req, res); });
    auto refuse = [](const httplib::Request&, httplib::Response& res) {
      res.status = 405;
      res.set_header("Allow", "GET");
      res.set_content("only GET is served\n", "text/plain");
    };
    server.Post(".*", refuse);
    server.Put(".*", refuse);
    server.Patch(".*", refuse);
    server.Delete(".*", refuse);
    server.Options(".*", refuse);
  }

  /// Binds the address; port 0 picks a free one. The port bound, or -1.
  int Bind(const std::string& address, int port) {
    if (port == 0) return server.bind_to_any_port(address);
    return server.bind_to_port(address, port) ? port : -1;
  }
  /// Answers requests until Stop; false when the loop could not run.
  bool Listen() { return server.listen_after_bind(); }
  /// Ends Listen (from any thread).
  void Stop() { server.stop(); }
  /// Whether the loop is running.
  bool IsRunning() const { return server.is_running(); }
  /// Turns the per-request line on standard output on or off.
  void SetQuiet(bool on) { quiet = on; }

 private:
  static std::string ContentType(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    if (ext == ".json") return "application/json";
    if (ext == ".txt") return "text/plain";
    return "application/octet-stream";
  }

  void Answer(const httplib::Request& req, httplib::Response& res) {
    Resolved r = Resolve(root, req.path);
    res.status = r.status;
    if (r.status == 200) {
      std::ifstream in(r.file, std::ios::binary);
      std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (in.bad()) {
        res.status = 500;
      } else {
        res.set_content(std::move(body), ContentType(r.file));
      }
    } else {
      res.set_content(r.status == 403 ? "forbidden\n" : "not found\n", "text/plain");
    }
    if (!quiet) std::cout << req.method << " " << req.path << " " << res.status << std::endl;
  }

  std::filesystem::path root;
  httplib::Server server;
  bool quiet = false;
};

}  // namespace configserver
