/*
 * Runs real transfers against a local server and checks what a request reports in flight, at its
 * end and on failure. The fixture gives each test its own engine and server. A test writes the
 * files to serve, sets faults by path, starts requests and then runs engine frames, because the
 * frames poll the transfers and deliver the callbacks. The settings and the running count belong
 * to the request class rather than to one request, so a changed setting applies to what is started
 * afterwards, and the last test shows a restart putting one back to its default.
 */
#include "engine/web/WebRequest.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/files/Files.h"
#include "engine/image/ImageCodec.h"
#include "tests/engine/WebTestSupport.h"
#include "tests/support/LocalServer.h"

using engine::Files;
using engine::WebRequest;
using testing_support::LocalServer;
using testing_support::runFramesUntil;
using testing_support::TestEngine;
using Result = WebRequest::Result;

namespace {

// Bytes that differ from position to position, so a wrong offset shows.
std::string pattern(size_t size) {
    std::string s(size, '\0');
    // 7 shares no factor with 26, so each block of 26 positions holds every letter once, and i /
    // 26 shifts the next block by one letter. Position 0 gives 'a', position 1 gives 'h', and
    // position 26 gives (182 + 1) % 26 = 1, a 'b', so a slip by one whole block shows too.
    for (size_t i = 0; i < size; ++i) s[i] = static_cast<char>('a' + (i * 7 + i / 26) % 26);
    return s;
}

// GoogleTest builds a new fixture for each test. Members are destroyed in reverse order, so the
// server goes away before the engine does.
class WebRequestTest : public ::testing::Test {
  protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test waits on a server that
    // is not there.
    void SetUp() override { ASSERT_TRUE(server.running()) << "starling-server did not start"; }
    // Returns false when the 30 second default of runFramesUntil runs out. Callers wrap it in
    // ASSERT_TRUE so that they don't go on to read the results of an unfinished request.
    bool finish(const std::shared_ptr<WebRequest>& r) {
        return runFramesUntil(engine, [&] { return r->isDone(); });
    }

    TestEngine engine;
    LocalServer server;
};

// The predicate captures by reference: g++ 12 destroys lambda captures copied into a co_await operand twice.
engine::Routine awaitRequest(std::shared_ptr<WebRequest> request, std::string* seen) {
    // The captured reference points at the by-value parameter, which lives in the coroutine frame
    // and so stays valid while the routine is suspended. The string behind seen belongs to the
    // caller and must outlive the routine.
    co_await engine::waitUntil([&] { return request->isDone(); });
    *seen = request->text();
}

TEST_F(WebRequestTest, TextGetCanBeAwaitedFromARoutine) {
    server.writeFile("static/hello.txt", "hello starling");
    auto r = WebRequest::get(server.url("/static/hello.txt"));
    // Starting a request with the network reachable must not complete it on the spot; the end
    // arrives through later frames.
    EXPECT_FALSE(r->isDone());
    std::string seen;
    auto* owner = engine->createObject("Waiter");
    engine->startRoutine(owner, awaitRequest(r, &seen));
    // Waits for the routine's output instead of r->isDone(), so the test also proves that the
    // routine was resumed. This needs a body that isn't empty, or the condition would never hold.
    ASSERT_TRUE(runFramesUntil(engine, [&] { return !seen.empty(); }));
    EXPECT_EQ(seen, "hello starling");
    EXPECT_TRUE(r->succeeded());
    EXPECT_FALSE(r->isNetworkError());
    EXPECT_FALSE(r->isHttpError());
    EXPECT_EQ(r->responseCode(), 200);
    EXPECT_EQ(r->bytesReceived(), 14u);
    EXPECT_EQ(r->contentLength(), 14);
    EXPECT_FLOAT_EQ(r->progress(), 1.0f);
    EXPECT_TRUE(r->error().empty());
}

TEST_F(WebRequestTest, CompletionIsDeliveredOnceOnTheMainThread) {
    server.writeFile("static/a.txt", "a");
    auto mainThread = std::this_thread::get_id();
    int calls = 0;
    bool onMain = false;
    auto r = WebRequest::get(server.url("/static/a.txt"));
    // The callback records its thread and the request's state, so a call made from a transfer
    // thread, or before the request counts as done, leaves onMain false.
    r->onDone([&](WebRequest& done) {
        ++calls;
        onMain = std::this_thread::get_id() == mainThread && done.isDone();
    });
    ASSERT_TRUE(finish(r));
    // Extra frames after the end give a wrongly repeated delivery the chance to show up in the
    // count.
    engine.frames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(onMain);

    // Set after the end: delivered on the next frame, not inside onDone itself.
    int late = 0;
    r->onDone([&](WebRequest&) { ++late; });
    EXPECT_EQ(late, 0);
    engine.frames(1);
    EXPECT_EQ(late, 1);
}

TEST_F(WebRequestTest, FileGetStoresTheBodyAndReportsProgress) {
    // 300000 bytes at 600000 bytes a second take about half a second, which leaves many frames in
    // which the download is only part-way.
    std::string body = pattern(300000);
    server.writeFile("static/packs/Story9BGs.zip", body);
    // Slow enough to be seen in flight.
    server.setFaults(R"({"/static/packs/*": {"mode": "trickle", "bytesPerSecond": 600000}})");
    std::string dest = Files::temporaryCachePath() + "/Story9BGs.zip";
    auto r = WebRequest::getFile(server.url("/static/packs/Story9BGs.zip"), dest);
    std::vector<float> seen;
    ASSERT_TRUE(runFramesUntil(engine, [&] {
        // The condition runs before each frame and once more when the request is done, so the
        // samples cover the whole download, including its final value.
        seen.push_back(r->progress());
        return r->isDone();
    }));
    ASSERT_TRUE(r->succeeded()) << r->error();
    EXPECT_EQ(Files::readAll(dest), body);
    EXPECT_EQ(r->bytesReceived(), body.size());
    EXPECT_TRUE(r->text().empty()) << "a file download keeps nothing in memory";
    EXPECT_FLOAT_EQ(r->progress(), 1.0f);
    bool between = false;
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_GE(seen[i], 0.0f);
        EXPECT_LE(seen[i], 1.0f);
        if (i) {
            EXPECT_GE(seen[i], seen[i - 1]) << "progress never goes back";
        }
        between = between || (seen[i] > 0 && seen[i] < 1);
    }
    EXPECT_TRUE(between) << "some frame saw the download part-way";
    // The exact list also proves that no partial or temporary file stays beside the finished one.
    EXPECT_EQ(Files::list(Files::temporaryCachePath()), std::vector<std::string>{"Story9BGs.zip"});
}

TEST_F(WebRequestTest, ProgressIsTheReceivedShareOfTheAnnouncedLength) {
    server.writeFile("static/big.bin", pattern(4000));
    // The stall holds the transfer at 1000 of 4000 bytes, so progress rests at 1000 / 4000 = 0.25
    // and can be compared exactly, without depending on timing.
    server.setFaults(R"({"/static/big.bin": {"mode": "stall", "afterBytes": 1000}})");
    std::string dest = Files::temporaryCachePath() + "/big.bin";
    // An older file at the destination lets the test tell a download that leaves it alone until
    // success from one that overwrites it as bytes arrive.
    Files::writeAll(dest, "previous version");
    auto r = WebRequest::getFile(server.url("/static/big.bin"), dest);
    // The isDone half ends the wait early if the request fails, and the next check then reports it
    // instead of the time limit.
    ASSERT_TRUE(runFramesUntil(engine, [&] { return r->bytesReceived() >= 1000 || r->isDone(); }));
    EXPECT_FALSE(r->isDone());
    EXPECT_EQ(r->contentLength(), 4000);
    EXPECT_FLOAT_EQ(r->progress(), 0.25f);

    // Aborting mid-download: done at once, a failure, and the earlier file is untouched with no leftovers.
    r->abort();
    EXPECT_TRUE(r->isDone());
    EXPECT_EQ(r->result(), Result::Aborted);
    // An abort counts as a network error, so code that only asks the two error flags still sees a
    // failure.
    EXPECT_TRUE(r->isNetworkError());
    EXPECT_FALSE(r->isHttpError());
    EXPECT_FLOAT_EQ(r->progress(), 0.25f) << "keeps its last value";
    EXPECT_EQ(Files::readAll(dest), "previous version");
    EXPECT_EQ(Files::list(Files::temporaryCachePath()), std::vector<std::string>{"big.bin"});
    EXPECT_EQ(WebRequest::runningCount(), 0u);
    r->abort();  // twice is harmless
    r->dispose();
}

TEST_F(WebRequestTest, HttpErrorsSetTheHttpFlagAndKeepNoFile) {
    server.writeFile("static/x.txt", "x");
    struct Case {
        const char* faults;
        const char* path;
        long code;
    };
    // The same failure comes about in three ways: a file that doesn't exist, a fault on one exact
    // path and a fault on a wildcard path. The last one also shows that a 500 is treated like a
    // 404.
    const Case cases[] = {
        {"{}", "/static/missing.txt", 404},
        {R"({"/static/x.txt": {"mode": "404"}})", "/static/x.txt", 404},
        {R"({"/static/*": {"mode": "500"}})", "/static/x.txt", 500},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.path + std::string(" ") + c.faults);
        server.setFaults(c.faults);
        auto text = WebRequest::get(server.url(c.path));
        std::string dest = Files::temporaryCachePath() + "/x.txt";
        // Both kinds of request meet the same error, because they treat its body differently: the
        // text request keeps the error page, while the file request must not store it as if it
        // were the download.
        auto file = WebRequest::getFile(server.url(c.path), dest);
        ASSERT_TRUE(finish(text));
        ASSERT_TRUE(finish(file));
        for (auto& r : {text, file}) {
            EXPECT_TRUE(r->isHttpError());
            EXPECT_FALSE(r->isNetworkError());
            EXPECT_FALSE(r->succeeded());
            EXPECT_EQ(r->responseCode(), c.code);
            EXPECT_NE(r->error().find(std::to_string(c.code)), std::string::npos) << r->error();
        }
        EXPECT_FALSE(text->text().empty()) << "the error page is readable";
        EXPECT_FALSE(Files::exists(dest));
        EXPECT_TRUE(Files::list(Files::temporaryCachePath()).empty());
    }
}

TEST_F(WebRequestTest, RedirectsAreFollowed) {
    server.writeFile("static/new.txt", "moved here");
    server.setFaults(
        R"({"/static/old.txt": {"mode": "redirect", "location": "/static/new.txt", "status": 301}})");
    auto r = WebRequest::get(server.url("/static/old.txt"));
    ASSERT_TRUE(finish(r));
    EXPECT_TRUE(r->succeeded()) << r->error();
    EXPECT_EQ(r->text(), "moved here");
    // Code and length describe the final answer, not the 301 before it: "moved here" is 10 bytes.
    EXPECT_EQ(r->responseCode(), 200);
    EXPECT_EQ(r->contentLength(), 10);

    // A redirect loop ends as a network error instead of running forever.
    server.setFaults(R"({"/static/loop": {"mode": "redirect", "location": "/static/loop"}})");
    auto loop = WebRequest::get(server.url("/static/loop"));
    ASSERT_TRUE(finish(loop));
    EXPECT_TRUE(loop->isNetworkError());
}

TEST_F(WebRequestTest, DeadConnectionsEndThroughTheLowSpeedLimit) {
    // Both limits are set before the requests start. One second is far below the 30 seconds finish
    // allows, so the dead transfers end by this limit and not by the test's own.
    WebRequest::settings().lowSpeedLimitBytes = 100;
    WebRequest::settings().lowSpeedTimeSeconds = 1;
    server.writeFile("static/big.bin", pattern(50000));
    server.setFaults(
        R"({"/static/big.bin": {"mode": "stall", "afterBytes": 10}, "/static/quiet": {"mode": "noanswer"}})");
    std::string dest = Files::temporaryCachePath() + "/big.bin";
    // Two ways to be dead: one answer starts and stops after 10 bytes, the other never begins.
    // That is why the first still reports 10 bytes received and the second has response code 0.
    auto stalled = WebRequest::getFile(server.url("/static/big.bin"), dest);
    auto silent = WebRequest::get(server.url("/static/quiet"));
    ASSERT_TRUE(finish(stalled));
    ASSERT_TRUE(finish(silent));
    for (auto& r : {stalled, silent}) {
        EXPECT_EQ(r->result(), Result::ConnectionError);
        EXPECT_TRUE(r->isNetworkError());
        EXPECT_FALSE(r->isHttpError());
        EXPECT_FALSE(r->error().empty());
    }
    EXPECT_EQ(stalled->bytesReceived(), 10u);
    EXPECT_EQ(silent->responseCode(), 0);
    EXPECT_FALSE(Files::exists(dest));
    EXPECT_TRUE(Files::list(Files::temporaryCachePath()).empty());
}

TEST_F(WebRequestTest, UnknownLengthGivesProgressMinusOne) {
    server.writeFile("static/chunked.bin", pattern(20000));
    server.setFaults(R"({"/static/chunked.bin": {"mode": "stall", "afterBytes": 500, "nolength": true},
                        "/static/whole.bin": {"mode": "nolength"}})");
    auto r = WebRequest::get(server.url("/static/chunked.bin"));
    ASSERT_TRUE(runFramesUntil(engine, [&] { return r->bytesReceived() >= 500 || r->isDone(); }));
    EXPECT_FALSE(r->isDone());
    EXPECT_EQ(r->contentLength(), -1);
    // Without an announced length no share can be worked out, so progress is -1 in flight. Only a
    // successful end turns it into 1, as the second request shows, while contentLength stays -1
    // even then.
    EXPECT_FLOAT_EQ(r->progress(), -1.0f);
    r->abort();

    server.writeFile("static/whole.bin", pattern(20000));
    auto whole = WebRequest::get(server.url("/static/whole.bin"));
    ASSERT_TRUE(finish(whole));
    EXPECT_TRUE(whole->succeeded()) << whole->error();
    EXPECT_EQ(whole->text(), pattern(20000));
    EXPECT_EQ(whole->contentLength(), -1);
    EXPECT_FLOAT_EQ(whole->progress(), 1.0f);
}

// A body is refused while it arrives once it passes the request's limit (or its kind's), announced or not;
// a file download over its limit leaves no file; the overall deadline ends a trickling answer.
TEST_F(WebRequestTest, AnswersOverTheirLimitOrDeadlineFailWhileArriving) {
    server.writeFile("static/big.bin", pattern(300000));
    server.writeFile("static/nolength.bin", pattern(300000));
    server.setFaults(R"({"/static/nolength.bin": {"mode": "nolength"},
                        "/static/slow.bin": {"mode": "stall", "afterBytes": 10}})");
    server.writeFile("static/slow.bin", pattern(1000));
    engine::RequestLimits small;
    small.maxBytes = 100000;
    std::string dest = Files::temporaryCachePath() + "/big.bin";
    // The body of 300000 bytes is over both limits: 100000 from the request and 200000 for text in
    // general. The request without limits of its own falls under the second, which is why its
    // error has to name 200000.
    WebRequest::settings().maxTextBytes = 200000;
    auto announced = WebRequest::get(server.url("/static/big.bin"), small);
    auto unannounced = WebRequest::get(server.url("/static/nolength.bin"), small);
    auto byKind = WebRequest::get(server.url("/static/nolength.bin"));
    auto file = WebRequest::getFile(server.url("/static/nolength.bin"), dest, small);
    for (auto& r : {announced, unannounced, byKind, file}) {
        ASSERT_TRUE(finish(r));
        EXPECT_EQ(r->result(), Result::DataProcessingError) << r->url();
        EXPECT_NE(r->error().find("larger than"), std::string::npos) << r->error();
        EXPECT_LE(r->bytesReceived(), 300000u);
    }
    EXPECT_NE(byKind->error().find("200000"), std::string::npos) << byKind->error();
    EXPECT_FALSE(Files::exists(dest));

    engine::RequestLimits quick;
    quick.timeoutMs = 300;
    // The server goes quiet after 10 bytes, so the 300 ms deadline is what ends this request.
    // Running out of time is reported as a connection error, unlike a body that is too large.
    auto slow = WebRequest::get(server.url("/static/slow.bin"), quick);
    ASSERT_TRUE(finish(slow));
    EXPECT_EQ(slow->result(), Result::ConnectionError);
    EXPECT_EQ(slow->bytesReceived(), 10u);

    engine::RequestLimits roomy;
    // The limit is inclusive: a body of exactly 300000 bytes passes. It also lies above the 200000
    // set for text, so a request's own limit replaces the general one and can raise it.
    roomy.maxBytes = 300000;
    auto fits = WebRequest::get(server.url("/static/big.bin"), roomy);
    ASSERT_TRUE(finish(fits));
    EXPECT_EQ(fits->text(), pattern(300000)) << fits->error();
}

TEST_F(WebRequestTest, NetworkOffFailsAtOnceWithoutContactingTheServer) {
    engine->device().networkReachable = false;
    auto get = WebRequest::get(server.url("/static/a.txt"));
    auto post = WebRequest::postForm(server.url("/surveys/submit"), {{"rating", "5"}});
    std::string dest = Files::temporaryCachePath() + "/a.txt";
    auto file = WebRequest::getFile(server.url("/static/a.txt"), dest);
    // No frame has run yet, so all three requests must already have failed inside the call that
    // started them.
    for (auto& r : {get, post, file}) {
        EXPECT_TRUE(r->isDone());
        EXPECT_TRUE(r->isNetworkError());
        EXPECT_FALSE(r->isHttpError());
        EXPECT_EQ(r->responseCode(), 0);
    }
    int calls = 0;
    // A callback set on a request that failed at once is still delivered, once, by the frames that
    // follow.
    get->onDone([&](WebRequest&) { ++calls; });
    engine.frames(2);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(Files::exists(dest));
    // The server stores posted forms under posts, so a missing file shows that the form never
    // reached it.
    EXPECT_FALSE(Files::exists(server.root() + "/posts/surveys.jsonl"));

    // The flag is looked at again for each new request, so coming back online needs no restart.
    engine->device().networkReachable = true;
    server.writeFile("static/a.txt", "back");
    auto again = WebRequest::get(server.url("/static/a.txt"));
    ASSERT_TRUE(finish(again));
    EXPECT_EQ(again->text(), "back");
}

TEST_F(WebRequestTest, RefusedConnectionIsANetworkError) {
    std::string url;
    {
        // The inner scope destroys the server before the request starts, while the copied url
        // still names its port.
        LocalServer gone;
        url = gone.url("/static/a.txt");
    }
    auto r = WebRequest::get(url);
    ASSERT_TRUE(finish(r));
    EXPECT_TRUE(r->isNetworkError());
    EXPECT_FALSE(r->error().empty());
}

TEST_F(WebRequestTest, FormPostSendsFieldsInOrder) {
    // The names are not in alphabetical order, so fields that pass through a sorted container
    // would fail the test. The values hold separators, a percent sign and accented letters, which
    // come back intact only if they are encoded properly.
    auto r = WebRequest::postForm(server.url("/feedback/submit"),
                                  {{"zeta", "last & first"}, {"alpha", "a=b"}, {"text", "Très bien! 100%"}});
    ASSERT_TRUE(finish(r));
    EXPECT_TRUE(r->succeeded()) << r->error();
    EXPECT_EQ(r->responseCode(), 200);
    auto second = WebRequest::postForm(server.url("/feedback/submit"), {{"rating", "4"}});
    ASSERT_TRUE(finish(second));
    EXPECT_EQ(
        server.readFile("posts/feedback.jsonl"),
        "{\"zeta\":\"last & first\",\"alpha\":\"a=b\",\"text\":\"Très bien! 100%\"}\n{\"rating\":\"4\"}\n");
}

TEST_F(WebRequestTest, ImagesAreDecodedOnArrival) {
    engine::Texture t;
    t.width = 4;
    t.height = 2;
    t.rgba.assign(4 * 2 * 4, 200);
    std::string png, error;
    ASSERT_TRUE(engine::ImageCodec::encodePng(t, png, error));
    server.writeFile("static/promo/one.png", png);
    // Half a PNG is delivered whole by the server, so the transfer succeeds with code 200 and only
    // the decoding fails. That still counts as a network error for the caller.
    server.writeFile("static/promo/bad.png", png.substr(0, png.size() / 2));
    auto good = WebRequest::getImage(server.url("/static/promo/one.png"));
    auto bad = WebRequest::getImage(server.url("/static/promo/bad.png"));
    ASSERT_TRUE(finish(good));
    ASSERT_TRUE(finish(bad));
    ASSERT_TRUE(good->succeeded()) << good->error();
    ASSERT_TRUE(good->texture());
    EXPECT_EQ(good->texture()->width, 4);
    ASSERT_TRUE(good->sprite());
    EXPECT_FLOAT_EQ(good->sprite()->pixelsPerUnit, 100.0f);
    EXPECT_EQ(bad->result(), Result::DataProcessingError);
    EXPECT_TRUE(bad->isNetworkError());
    EXPECT_EQ(bad->responseCode(), 200);
    EXPECT_EQ(bad->texture(), nullptr);
    EXPECT_NE(bad->error().find("decode"), std::string::npos) << bad->error();
}

TEST_F(WebRequestTest, MalformedAndDamagedFaultsChangeTheBody) {
    std::string body = pattern(10000);
    server.writeFile("static/doc.json", "{\"ok\": true}");
    server.writeFile("static/pack.zip", body);
    server.setFaults(
        R"({"/static/doc.json": {"mode": "malformed"}, "/static/pack.zip": {"mode": "damagedzip"}})");
    auto doc = WebRequest::get(server.url("/static/doc.json"));
    auto pack = WebRequest::get(server.url("/static/pack.zip"));
    ASSERT_TRUE(finish(doc));
    ASSERT_TRUE(finish(pack));
    EXPECT_EQ(doc->text(), "{not json");
    // The size is asserted first because substr(6000) throws when the text is shorter than that.
    ASSERT_EQ(pack->text().size(), body.size());
    EXPECT_NE(pack->text(), body);
    EXPECT_EQ(pack->text().substr(0, 4000), body.substr(0, 4000)) << "only the middle is damaged";
    EXPECT_EQ(pack->text().substr(6000), body.substr(6000));
}

TEST_F(WebRequestTest, ANewEngineStartsWithoutTheOldTransfers) {
    server.writeFile("static/big.bin", pattern(4000));
    server.setFaults(R"({"/static/big.bin": {"mode": "stall", "afterBytes": 100}})");
    std::string dest = Files::temporaryCachePath() + "/big.bin";
    auto r = WebRequest::getFile(server.url("/static/big.bin"), dest);
    ASSERT_TRUE(runFramesUntil(engine, [&] { return r->bytesReceived() >= 100; }));
    // Changed after the transfer began, so it has no part in that transfer; it is there for the
    // restart to undo.
    WebRequest::settings().lowSpeedTimeSeconds = 5;
    engine.restart();
    // The test's shared pointer keeps the request alive past the restart, so its final state can
    // still be read: a transfer cut off by a restart reads as aborted and leaves no file.
    EXPECT_TRUE(r->isDone());
    EXPECT_EQ(r->result(), Result::Aborted);
    EXPECT_EQ(WebRequest::runningCount(), 0u);
    EXPECT_EQ(WebRequest::settings().lowSpeedTimeSeconds, engine::WebSettings{}.lowSpeedTimeSeconds);
    EXPECT_FALSE(Files::exists(dest));
    EXPECT_TRUE(Files::list(Files::temporaryCachePath()).empty());
}

}  // namespace
