#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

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
        ASSERT_TRUE(server.running()) << "starling-server did not start";
        server.writeFile("config/starling_diaries_android_2_9.json", config);
    }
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
    server.writeFile("secret.json", "{\"secret\": 1}");
    for (const char* query : {"?game_id=../secret", "?game_id=..%2Fsecret", "?game_id=a%2Fb", "?game_id=a.b",
                              "?game_id=%00x", "?game_id=", "", "?other=1"}) {
        SCOPED_TRACE(query);
        auto r = fetch(std::string("/games/init") + query);
        EXPECT_EQ(r->responseCode(), 400);
        EXPECT_EQ(r->text().find("secret"), std::string::npos);
    }
}

TEST_F(ContentServerTest, StaticFilesAreServedWithTheirLength) {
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
    std::filesystem::create_directory_symlink(server.root() + "/private", server.root() + "/static/link");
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
    EXPECT_EQ(fetch("/static/ok.txt")->text(), "ok");
}

TEST_F(ContentServerTest, PostsAreAppendedOneJsonObjectPerLine) {
    ASSERT_TRUE(post("/surveys/submit", {{"rating", "5"}, {"story", "9"}, {"comment", "lovely, \"really\""}})
                    ->succeeded());
    ASSERT_TRUE(post("/surveys/submit", {{"rating", "2"}})->succeeded());
    ASSERT_TRUE(post("/feedback/submit", {{"message", "line one\nline two"}})->succeeded());
    EXPECT_EQ(post("/other/submit", {{"a", "b"}})->responseCode(), 404);

    std::vector<nlohmann::ordered_json> surveys;
    std::string text = server.readFile("posts/surveys.jsonl");
    size_t start = 0;
    for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
        surveys.push_back(nlohmann::ordered_json::parse(text.substr(start, nl - start)));
    ASSERT_EQ(surveys.size(), 2u);
    EXPECT_EQ(surveys[0].dump(), R"({"rating":"5","story":"9","comment":"lovely, \"really\""})");
    EXPECT_EQ(surveys[1].dump(), R"({"rating":"2"})");
    EXPECT_EQ(server.readFile("posts/feedback.jsonl"), "{\"message\":\"line one\\nline two\"}\n");
    EXPECT_FALSE(std::filesystem::exists(server.root() + "/posts/other.jsonl"));
}

TEST_F(ContentServerTest, FaultsAreReadAtEveryRequest) {
    server.writeFile("static/promo/one.png", "one");
    server.writeFile("static/promo/two.png", "two");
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
