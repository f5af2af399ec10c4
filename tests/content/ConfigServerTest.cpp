// The static configuration server of tools/malltower-config-server, run in-process.
#include "../../tools/malltower-config-server/StaticConfigServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <thread>

#include "ConfigFixture.h"
#include "content/CDKeyMgr.h"
#include "content/ShopTables.h"
#include "content/ShopsMgr.h"
#include "support/ParamNames.h"

namespace {

namespace fs = std::filesystem;
using configtest::ConfigFixture;

// Sends one raw request line and returns the status code of the answer (0 when none came).
int RawStatus(int port, const std::string& requestLine) {
  // The request is written to a bare socket so the target reaches the server exactly as given,
  // with dot segments and %2e escapes intact, where an ordinary HTTP client might tidy them first.
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(fd);
    return 0;
  }
  std::string req = requestLine + "\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
  (void)!::write(fd, req.data(), req.size());
  std::string answer;
  char buf[512];
  // Reading goes on until the server closes the connection, which the Connection: close header
  // asks for; without it a kept-open connection could hold this loop.
  for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) answer.append(buf, static_cast<size_t>(n));
  ::close(fd);
  // "HTTP/1.1 200 OK"
  return answer.size() > 12 ? std::atoi(answer.c_str() + 9) : 0;
}

// A server on a free loopback port for the length of a test.
class RunningServer {
 public:
  // Binding comes before the thread starts, so the port is known as soon as the constructor
  // returns. Port 0 lets the system pick a free one, which keeps tests running side by side from
  // colliding.
  explicit RunningServer(const fs::path& root) : server(root) {
    server.SetQuiet(true);
    port = server.Bind("127.0.0.1", 0);
    thread = std::thread([this] { server.Listen(); });
    // Listen runs on the other thread, so the constructor waits until the server reports running,
    // for at most 500 × 5 ms = 2.5 s. When that bound runs out it returns anyway and the first
    // request shows the failure.
    for (int i = 0; i < 500 && !server.IsRunning(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Stop has to come before join, because the thread sits in Listen until then. The join is needed
  // too: destroying a std::thread that is still joinable ends the process.
  ~RunningServer() {
    server.Stop();
    thread.join();
  }
  std::string Host() const { return "http://127.0.0.1:" + std::to_string(port); }
  int port = -1;

 private:
  configserver::StaticConfigServer server;
  std::thread thread;
};

class ConfigServerTest : public ConfigFixture {
 protected:
  // The base SetUp must run first, since it creates dir. The served root is a subfolder of dir,
  // and secret.txt lies beside it, one level up. Because that file really exists, a 403 for it
  // means a refusal and not merely a missing file. The base TearDown removes the whole tree.
  void SetUp() override {
    ConfigFixture::SetUp();
    root = dir / "served";
    engine::test::WriteFile(root / "resource" / "a.json", "[1]");
    engine::test::WriteFile(root / "resource" / "sub" / "b.txt", "bee");
    engine::test::WriteFile(dir / "secret.txt", "secret");
  }
  fs::path root;
};

struct PathCase {
  const char* path;
  int status;
};

// Slashes, backslashes and dots are spelled as words, so paths that differ only in punctuation
// stay distinct in plain letters: "/" prints slash, "/resource/.." prints slash, resource, slash,
// dot, dot, and the empty path prints empty.
void PrintTo(const PathCase& c, std::ostream* os) {
  *os << c.status << " ";
  if (!*c.path) *os << " empty";
  for (const char* ch = c.path; *ch; ++ch) {
    if (*ch == '/')
      *os << " slash ";
    else if (*ch == '\\')
      *os << " backslash ";
    else if (*ch == '.')
      *os << " dot ";
    else
      *os << *ch;
  }
}

class ResolveTest : public ConfigServerTest, public ::testing::WithParamInterface<PathCase> {};

// Calls Resolve directly, without a socket or a running server, so a failure here lies in the path
// rules and not in the HTTP handling.
TEST_P(ResolveTest, ServesFilesUnderTheRootOnly) {
  EXPECT_EQ(configserver::Resolve(root, GetParam().path).status, GetParam().status) << GetParam().path;
}

// 404 is for well-formed paths that name no file, and a folder such as "/resource" or "/" counts
// as one. 403 is for the form of the path itself: a dot segment is refused even where it would
// stay inside the root, as in "/resource/./a.json", and so are backslashes, a doubled leading
// slash and a path without a leading slash.
INSTANTIATE_TEST_SUITE_P(Paths, ResolveTest,
                         ::testing::Values(PathCase{"/resource/a.json", 200}, PathCase{"/resource/sub/b.txt", 200},
                                           PathCase{"/resource/missing.json", 404}, PathCase{"/resource", 404},
                                           PathCase{"/", 404}, PathCase{"/../secret.txt", 403},
                                           PathCase{"/resource/../../secret.txt", 403},
                                           PathCase{"/resource/./a.json", 403}, PathCase{"/resource/..", 403},
                                           PathCase{"//etc/passwd", 403},
                                           PathCase{"/resource\\..\\..\\secret.txt", 403},
                                           PathCase{"resource/a.json", 403}, PathCase{"", 403}),
                         testnames::ByPrint());

// The requested path has nothing odd in its text; only following the link shows that the file lies
// outside the root. A check of the text alone would answer 200 here.
TEST_F(ConfigServerTest, ALinkOutOfTheRootIsRefused) {
  fs::create_symlink(dir / "secret.txt", root / "resource" / "link.txt");
  EXPECT_EQ(configserver::Resolve(root, "/resource/link.txt").status, 403);
}

TEST_F(ConfigServerTest, AnswersGetOnlyOverHttp) {
  RunningServer server(root);
  ASSERT_GT(server.port, 0);
  EXPECT_EQ(RawStatus(server.port, "GET /resource/a.json HTTP/1.1"), 200);
  EXPECT_EQ(RawStatus(server.port, "GET /resource/nothing.json HTTP/1.1"), 404);
  EXPECT_EQ(RawStatus(server.port, "GET /../secret.txt HTTP/1.1"), 403);
  // No folder is literally named "%2e%2e", so an undecoded path would give 404. The 403 shows that
  // escapes are decoded before the path is judged.
  EXPECT_EQ(RawStatus(server.port, "GET /resource/%2e%2e/%2e%2e/secret.txt HTTP/1.1"), 403);
  EXPECT_EQ(RawStatus(server.port, "DELETE /resource/a.json HTTP/1.1"), 405);
  // The status alone would not prove that the request had no effect, so the disk is checked after
  // both refused methods.
  EXPECT_TRUE(fs::exists(root / "resource" / "a.json"));
  EXPECT_EQ(RawStatus(server.port, "PUT /resource/new.json HTTP/1.1\r\nContent-Length: 2\r\n\r\n[]"), 405);
  EXPECT_FALSE(fs::exists(root / "resource" / "new.json"));
}

// The counts passed to ParseArgs include the program name, as in main. Options may come in either
// order, and port 0 is accepted. Without --bind the server stays on loopback.
TEST_F(ConfigServerTest, ParsesItsCommandLine) {
  std::string error;
  const std::string rootArg = root.string();
  const char* full[] = {"srv", "--root", rootArg.c_str(), "--port", "8080", "--bind", "0.0.0.0"};
  auto o = configserver::ParseArgs(7, full, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->port, 8080);
  EXPECT_EQ(o->bind, "0.0.0.0");
  const char* plain[] = {"srv", "--port", "0", "--root", rootArg.c_str()};
  o = configserver::ParseArgs(5, plain, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->bind, "127.0.0.1");
  // The whole value must be a number: reading only the leading digits would turn "80x" into port
  // 80.
  const char* badPort[] = {"srv", "--root", rootArg.c_str(), "--port", "80x"};
  EXPECT_FALSE(configserver::ParseArgs(5, badPort, error));
  const char* noPort[] = {"srv", "--root", rootArg.c_str()};
  EXPECT_FALSE(configserver::ParseArgs(3, noPort, error));
  const char* noRoot[] = {"srv", "--root", "/no/such/folder", "--port", "1"};
  EXPECT_FALSE(configserver::ParseArgs(5, noRoot, error));
  const char* unknown[] = {"srv", "--root", rootArg.c_str(), "--port", "1", "--verbose", "1"};
  EXPECT_FALSE(configserver::ParseArgs(7, unknown, error));
}

TEST_F(ConfigServerTest, TheServedFolderGivesTheGameItsRemoteTables) {
  // The managers' shipped tables now come from the source tree instead of the fixture's small set;
  // TearDown puts the old root back. Root and host are both set before the managers are made,
  // because their Start runs on the next frame.
  engine::Resources::SetRoot(configtest::ShippedResources());
  RunningServer server(fs::path(MT_SOURCE_DIR) / "server");
  ASSERT_GT(server.port, 0);
  DownloadEndpoints::SetConfigHost(server.Host());
  engine::LogCapture log;
  auto* shops = Make<ShopsMgr>("ShopsMgr");
  auto* keys = Make<CDKeyMgr>("CDKeyMgr");
  // The source string is also filled when a manager falls back to its shipped file, so the wait
  // ends either way and the checks below tell which happened.
  ASSERT_TRUE(FramesUntil([&] { return shops->ShopDefaultConfigDic && !keys->cdkeySource.empty(); }));
  EXPECT_EQ(shops->shopDefaultsSource, "remote");
  EXPECT_EQ(keys->cdkeySource, "remote");
  EXPECT_EQ(log.Errors(), 0);
  // The served copies differ from the shipped ones on purpose.
  std::string shipped;
  ASSERT_TRUE(engine::Resources::LoadText("Config/ShopDefaultConfig", shipped));
  std::string error;
  auto shippedRows = ShopTables::ParseShopDefaults(shipped, error);
  ASSERT_TRUE(shippedRows) << error;
  int differing = 0;
  for (const auto& row : *shippedRows)
    if (shops->ShopDefaultConfigDic->at(row.shopType).buyShopCostMoney != row.buyShopCostMoney) ++differing;
  // One differing price is enough. If all were equal, the test could not tell served rows from
  // shipped ones by their content.
  EXPECT_GT(differing, 0);
  EXPECT_EQ(keys->GetLocalizedValue("SERVERGIFT"), CDKeyStateEnum::InUse);
}

}  // namespace
