/*
 * Runs a real server process against a folder of files and checks its answers over HTTP:
 * configuration documents, static files, stored posts and injected faults. Tests prepare the
 * folder with writeFile, send requests through the engine's WebRequest, and then look at the
 * response or at the files the server wrote. WebRequest only progresses while engine frames run,
 * so fetch and post pump frames until it is done. Requests that must be malformed, oversized or
 * slow go through plain sockets instead.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/web/WebRequest.h"
#include "tests/engine/WebTestSupport.h"
#include "tests/support/LocalServer.h"

using engine::WebRequest;
using testing_support::LocalServer;
using testing_support::runFramesUntil;
using testing_support::TestEngine;

namespace {

class ContentServerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test waits on a server
        // that is not there.
        ASSERT_TRUE(server.running()) << "starling-server did not start";
        server.writeFile("config/starling_diaries_android_2_9.json", config);
    }
    // Returns the finished request whatever its status, so callers can check refusals as well as
    // successes. The check inside is non-fatal because gtest's ASSERT macros cannot be used in a
    // function that returns a value.
    std::shared_ptr<WebRequest> fetch(const std::string& path) {
        auto r = WebRequest::get(server.url(path));
        EXPECT_TRUE(runFramesUntil(engine, [&] { return r->isDone(); }));
        return r;
    }
    std::shared_ptr<WebRequest> post(const std::string& path, const WebRequest::Fields& fields) {
        auto r = WebRequest::postForm(server.url(path), fields);
        EXPECT_TRUE(runFramesUntil(engine, [&] { return r->isDone(); }));
        return r;
    }

    const std::string config = R"({"result": {"interstitial_timer": "45", "extras": {"coinpack_1": 600}}})";
    TestEngine engine;
    LocalServer server;
};

TEST_F(ContentServerTest, ConfigRouteReturnsTheGamesDocument) {
    auto r = fetch("/games/init?game_id=starling_diaries_android_2_9");
    ASSERT_TRUE(r->succeeded()) << r->error();
    EXPECT_EQ(r->text(), config);
    EXPECT_EQ(r->contentLength(), static_cast<int64_t>(config.size()));

    auto missing = fetch("/games/init?game_id=other_game");
    EXPECT_EQ(missing->responseCode(), 404);
}

TEST_F(ContentServerTest, ConfigRouteRefusesGameIdsThatAreNotPlainIdentifiers) {
    // This file lies one level above config/, exactly where the id "../secret" would lead once
    // ".json" is appended.
    server.writeFile("secret.json", "{\"secret\": 1}");
    // These ids must fail on their form, with 400; 404 is kept for a well-formed id that has no
    // document, such as other_game above. The list covers separators both plain and encoded, a
    // dot, a NUL byte, and an empty or absent id.
    for (const char* query : {"?game_id=../secret", "?game_id=..%2Fsecret", "?game_id=a%2Fb", "?game_id=a.b",
                              "?game_id=%00x", "?game_id=", "", "?other=1"}) {
        SCOPED_TRACE(query);
        auto r = fetch(std::string("/games/init") + query);
        EXPECT_EQ(r->responseCode(), 400);
        EXPECT_EQ(r->text().find("secret"), std::string::npos);
    }
}

TEST_F(ContentServerTest, StaticFilesAreServedWithTheirLength) {
    // 70000 bytes is more than 64 KiB, so the body cannot pass through a single buffer of that
    // size.
    std::string bundle(70000, 'b');
    server.writeFile("content/starling_diaries/3_5/live1/Android/story9bundle", bundle);
    server.writeFile("content/starling_diaries/2_8/Story9BGs.zip", "zip");
    server.writeFile("static/promo/one.png", "png");
    for (auto& [path, body] : std::vector<std::pair<std::string, std::string>>{
             {"/content/starling_diaries/3_5/live1/Android/story9bundle", bundle},
             {"/content/starling_diaries/2_8/Story9BGs.zip", "zip"},
             {"/static/promo/one.png", "png"}}) {
        SCOPED_TRACE(path);
        auto r = fetch(path);
        ASSERT_TRUE(r->succeeded()) << r->error();
        EXPECT_EQ(r->text(), body);
        EXPECT_EQ(r->contentLength(), static_cast<int64_t>(body.size()));
    }
    EXPECT_EQ(fetch("/static/promo/none.png")->responseCode(), 404);
    EXPECT_EQ(fetch("/static/promo")->responseCode(), 404) << "a folder is not a file";
    EXPECT_EQ(fetch("/elsewhere")->responseCode(), 404);
}

TEST_F(ContentServerTest, StaticPathsCannotLeaveTheirFolder) {
    server.writeFile("static/ok.txt", "ok");
    server.writeFile("private/secret.txt", "secret");
    // With this link, /static/link/secret.txt leaves the folder without any dots in the path, so
    // looking at the text of the path is not enough to refuse it.
    std::filesystem::create_directory_symlink(server.root() + "/private", server.root() + "/static/link");
    // Each path reaches for something through encoding: dots, slashes in either case, backslashes
    // or a NUL before a harmless suffix. /static/.%2fok.txt is refused too, although it would
    // resolve to a file inside the folder.
    for (const char* path :
         {"/static/%2e%2e/private/secret.txt", "/static/..%2fprivate/secret.txt",
          "/static/%2E%2E%2Fprivate%2Fsecret.txt", "/content/%2e%2e/private/secret.txt", "/static/.%2fok.txt",
          "/static/link/secret.txt", "/static/ok.txt%00.png", "/static/..%5cprivate%5csecret.txt"}) {
        SCOPED_TRACE(path);
        auto r = fetch(path);
        EXPECT_TRUE(r->isHttpError());
        EXPECT_TRUE(r->responseCode() == 400 || r->responseCode() == 404) << r->responseCode();
        EXPECT_EQ(r->text().find("secret"), std::string::npos);
    }
    // The plain name still works, so the refusals above are not caused by a missing file.
    EXPECT_EQ(fetch("/static/ok.txt")->text(), "ok");
}

TEST_F(ContentServerTest, PostsAreAppendedOneJsonObjectPerLine) {
    ASSERT_TRUE(post("/surveys/submit", {{"rating", "5"}, {"story", "9"}, {"comment", "lovely, \"really\""}})
                    ->succeeded());
    ASSERT_TRUE(post("/surveys/submit", {{"rating", "2"}})->succeeded());
    ASSERT_TRUE(post("/feedback/submit", {{"message", "line one\nline two"}})->succeeded());
    EXPECT_EQ(post("/other/submit", {{"a", "b"}})->responseCode(), 404);

    // ordered_json keeps fields in the order they were read, so the dumps below also check that
    // the server preserved the order of the form. The default json type would sort them by key.
    std::vector<nlohmann::ordered_json> surveys;
    std::string text = server.readFile("posts/surveys.jsonl");
    size_t start = 0;
    // Only text ended by a newline counts as a record. For "A\nB\n" the loop takes A from 0 to 1
    // and B from 2 to 3, then finds no newline from 4 and stops.
    for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
        surveys.push_back(nlohmann::ordered_json::parse(text.substr(start, nl - start)));
    ASSERT_EQ(surveys.size(), 2u);
    EXPECT_EQ(surveys[0].dump(), R"({"rating":"5","story":"9","comment":"lovely, \"really\""})");
    EXPECT_EQ(surveys[1].dump(), R"({"rating":"2"})");
    // The line break inside the message is stored as a backslash and an n, otherwise it would
    // split one record over two lines.
    EXPECT_EQ(server.readFile("posts/feedback.jsonl"), "{\"message\":\"line one\\nline two\"}\n");
    EXPECT_FALSE(std::filesystem::exists(server.root() + "/posts/other.jsonl"));
}

TEST_F(ContentServerTest, FaultsAreReadAtEveryRequest) {
    server.writeFile("static/promo/one.png", "one");
    server.writeFile("static/promo/two.png", "two");
    // two.png matches both the wildcard and its own entry, which is what makes the 404 below
    // meaningful.
    server.setFaults(R"({"/static/promo/*": {"mode": "500"}, "/static/promo/two.png": {"mode": "404"},
                        "/surveys/submit": {"mode": "500"}})");
    EXPECT_EQ(fetch("/static/promo/one.png")->responseCode(), 500);
    EXPECT_EQ(fetch("/static/promo/two.png")->responseCode(), 404) << "the exact path wins over a prefix";
    EXPECT_EQ(post("/surveys/submit", {{"a", "1"}})->responseCode(), 500);
    EXPECT_FALSE(std::filesystem::exists(server.root() + "/posts/surveys.jsonl"))
        << "a failed post stores nothing";

    server.setFaults("{not valid");
    EXPECT_EQ(fetch("/static/promo/one.png")->text(), "one") << "damaged fault rules are ignored";
    server.clearFaults();
    EXPECT_EQ(fetch("/static/promo/two.png")->text(), "two");
}

}  // namespace

namespace {

// Sends raw bytes to the server and returns what it answers (until it closes, or up to the wait).
std::string rawExchange(int port, const std::string& request, int waitMs = 3000) {
    // An empty result means that the connection failed or that nothing came back in time.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return "";
    }
    // Splits milliseconds into seconds and microseconds: 2500 becomes 2 s and 500000 us. The limit
    // holds for each recv, not for the whole exchange.
    timeval tv{waitMs / 1000, (waitMs % 1000) * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    // send may accept only part of the data, hence the loop. MSG_NOSIGNAL turns a connection
    // closed by the server into an error return instead of a SIGPIPE that would end the test
    // process; whatever was answered by then is still read below.
    for (size_t sent = 0; sent < request.size();) {
        ssize_t n = ::send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
    }
    std::string answer;
    char buffer[4096];
    for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
        answer.append(buffer, static_cast<size_t>(n));
    ::close(fd);
    return answer;
}

// Connection: close makes the server end the stream after its answer, so rawExchange returns at
// once instead of waiting for its timeout.
std::string jsonPost(const std::string& body) {
    return "POST /surveys/submit HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

}  // namespace

TEST_F(ContentServerTest, TheConfigurationFolderCannotLinkOutOfTheRoot) {
    server.writeFile("private/secret.json", R"({"secret": true})");
    // "leak" is a plain identifier and passes the check on its form, so the refusal has to come
    // from where the link points. That is why 404 is expected here and not 400.
    std::filesystem::create_symlink(server.root() + "/private/secret.json",
                                    server.root() + "/config/leak.json");
    auto r = fetch("/games/init?game_id=leak");
    EXPECT_EQ(r->responseCode(), 404);
    EXPECT_EQ(r->text().find("secret"), std::string::npos);
    EXPECT_TRUE(fetch("/games/init?game_id=starling_diaries_android_2_9")->succeeded());
}

// Posts that are too large or nested too deep are refused; the server lives on and stores nothing of them.
TEST_F(ContentServerTest, HostilePostsAreRefusedAndTheServerLivesOn) {
    struct Case {
        const char* name;
        std::string body;
    };
    const Case cases[] = {
        {"200 KB nested 100000 deep", std::string(100000, '[') + std::string(100000, ']')},
        {"60 KB nested 30000 deep", std::string(30000, '[') + std::string(30000, ']')},
        {"nested object", R"({"a":)" + std::string(5000, '{') + std::string(5000, '}') + "}"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string answer = rawExchange(server.port(), jsonPost(c.body));
        // rfind with position 0 can only match at the start, so this accepts any 4xx status line.
        EXPECT_TRUE(answer.rfind("HTTP/1.1 4", 0) == 0) << answer.substr(0, 80);
        ASSERT_TRUE(fetch("/games/init?game_id=starling_diaries_android_2_9")->succeeded())
            << "still serving";
    }
    EXPECT_EQ(rawExchange(server.port(), jsonPost(R"({"rating": "4"})")).rfind("HTTP/1.1 200", 0), 0u);
    // The file holds this one record, which shows that none of the refused bodies was written.
    EXPECT_EQ(server.readFile("posts/surveys.jsonl"), "{\"rating\":\"4\"}\n");
}

// Forty clients that send their request a byte at a time do not keep another client waiting.
TEST_F(ContentServerTest, SlowClientsDoNotHoldUpOthers) {
    std::vector<int> slow;
    for (int i = 0; i < 40; ++i) {
        // Non-blocking sockets let all forty connects start without waiting for one another; the
        // poll below waits for each to finish.
        int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<uint16_t>(server.port()));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);  // completes in the background
        slow.push_back(fd);
    }
    for (int fd : slow) {
        pollfd p{fd, POLLOUT, 0};
        // The fatal checks stay ahead of the thread's start: returning from the test with a
        // joinable std::thread would terminate the process.
        ASSERT_EQ(::poll(&p, 1, 15000), 1);
    }
    std::atomic<bool> done{false};
    std::thread dribble([&] {
        // There is no blank line at the end, so the headers never finish. Starting over at the
        // first character only adds more header text.
        const std::string request = "GET /static/ok.txt HTTP/1.1\r\nHost: x\r\n";
        for (size_t i = 0; !done; i = (i + 1) % request.size()) {
            for (int fd : slow) ::send(fd, &request[i], 1, MSG_NOSIGNAL);
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    });
    server.writeFile("static/ok.txt", "ok");
    engine::RequestLimits patient;
    // One pass over the 38 characters takes 7.6 seconds at 200 ms each, so a server that waited
    // for even one slow request would miss this limit.
    patient.timeoutMs = 4000;
    auto r = WebRequest::get(server.url("/static/ok.txt"), patient);
    EXPECT_TRUE(runFramesUntil(engine, [&] { return r->isDone(); }));
    EXPECT_EQ(r->text(), "ok") << r->error();
    // The flag has to be set before join, as it is the loop's only way out, and the sockets are
    // closed after join so that the thread never sends on a closed descriptor.
    done = true;
    dribble.join();
    for (int fd : slow) ::close(fd);
}
