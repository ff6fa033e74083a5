#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Sprite.h"

namespace engine {

// Limits that keep a dead connection from hanging a request forever and a hostile answer from filling
// memory or disk. There is no overall time limit unless a request asks for one: a slow but moving
// download may take as long as it needs.
struct WebSettings {
    long connectTimeoutMs = 20000;
    // A transfer slower than lowSpeedLimitBytes per second for lowSpeedTimeSeconds fails as a network error.
    long lowSpeedLimitBytes = 1;
    long lowSpeedTimeSeconds = 60;
    long maxRedirects = 10;
    // The largest answer of each kind unless the request names its own limit. A body is refused while it
    // arrives, as soon as its announced length or the bytes received pass the limit.
    uint64_t maxTextBytes = 1024ULL * 1024;         // text and form answers
    uint64_t maxImageBytes = 8ULL * 1024 * 1024;    // pictures
    uint64_t maxFileBytes = 2048ULL * 1024 * 1024;  // downloads into files
};

// What one request may take; zero keeps the setting of its kind.
struct RequestLimits {
    uint64_t maxBytes = 0;  // body bytes
    long timeoutMs = 0;     // the whole transfer, from the start of the request
};

// Sees the body of a file download as it arrives (read back just behind the writer, on a thread of its
// own), so that a check needing every byte (a checksum, the structure of an archive) costs no second pass
// over the file once it is complete. Only the bytes of the answer that goes into the file are seen, in
// order.
class BodyObserver {
  public:
    virtual ~BodyObserver() = default;
    // False (with the reason) fails the download at once.
    virtual bool consume(const char* data, size_t size, std::string& error) = 0;
    // The whole body has arrived; false (with the reason) fails the download.
    virtual bool finish(std::string& error) = 0;
};

// One HTTP request run by the engine. Transfers run on the engine's transfer thread (the multi interface of
// the HTTP library), so they move at the network's speed between frames and never block a frame; a file
// download goes to its temporary file with its CRC-32 computed on the way. Every completion is delivered on
// the main thread by an engine frame hook. Game code polls the state or awaits it from a routine:
//     auto req = WebRequest::get(url);
//     co_await waitUntil([&] { return req->isDone(); });
// (capture by reference: g++ 12 destroys the copied captures of a lambda in a co_await operand twice)
//     if (req->isNetworkError() || req->isHttpError()) ... else use req->text();
// Redirects are followed. While the device reports no network, a new request fails at once with a network
// error. The engine keeps a running request alive until it ends, even when the caller drops it.
class WebRequest : public std::enable_shared_from_this<WebRequest> {
  public:
    enum class Kind { Text, File, Image, PostForm };
    enum class Result {
        InProgress,
        Success,
        ConnectionError,      // no connection, timeout, stall, the network is off
        ProtocolError,        // the server answered with status >= 400
        DataProcessingError,  // the answer arrived but could not be used (image not decodable, file not
                              // writable)
        Aborted,
    };
    using Fields = std::vector<std::pair<std::string, std::string>>;

    // GET; the body is kept in memory (text(), data()).
    static std::shared_ptr<WebRequest> get(const std::string& url, const RequestLimits& limits = {});
    // GET into a file: the body goes to a temporary name beside destPath, renamed into place only when the
    // whole body has arrived with a success status. On failure nothing is left under either name.
    // An observer, when given, sees the body on its way into the file.
    static std::shared_ptr<WebRequest> getFile(const std::string& url, const std::string& destPath,
                                               const RequestLimits& limits = {},
                                               std::shared_ptr<BodyObserver> observer = nullptr);
    // GET of a PNG or JPEG picture, decoded when it arrives (texture(), sprite()).
    static std::shared_ptr<WebRequest> getImage(const std::string& url, const RequestLimits& limits = {});
    // POST of form fields (application/x-www-form-urlencoded) in the given order.
    static std::shared_ptr<WebRequest> postForm(const std::string& url, const Fields& fields,
                                                const RequestLimits& limits = {});

    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    Kind kind() const { return kind_; }
    const std::string& url() const { return url_; }
    const std::string& destPath() const { return destPath_; }

    bool isDone() const { return result_ != Result::InProgress; }
    Result result() const { return result_; }
    bool succeeded() const { return result_ == Result::Success; }
    // True when the request ended without a usable answer for a reason other than an HTTP status: no
    // connection, timeout or stall, abort, or an answer that could not be processed. A request failed
    // exactly when isNetworkError() || isHttpError().
    bool isNetworkError() const {
        return result_ == Result::ConnectionError || result_ == Result::DataProcessingError ||
               result_ == Result::Aborted;
    }
    bool isHttpError() const { return result_ == Result::ProtocolError; }
    // HTTP status of the final answer (after redirects); 0 when none arrived.
    long responseCode() const { return responseCode_; }
    // 0 until the answer's headers arrive, then received / length; -1 while the length is unknown;
    // 1 once the request has succeeded. Keeps its last value after a failure.
    float progress() const;
    uint64_t bytesReceived() const { return bytesReceived_; }
    // Announced body length, -1 when the server gave none.
    int64_t contentLength() const { return contentLength_; }
    // Why the request failed; empty on success.
    const std::string& error() const { return error_; }
    // The body (also the error page of an HTTP error). Empty for file requests that succeeded.
    const std::string& text() const { return body_; }
    const std::string& data() const { return body_; }
    std::shared_ptr<Texture> texture() const { return texture_; }
    std::shared_ptr<Sprite> sprite() const { return sprite_; }

    // Stops a running request (no-op once done); it ends as Aborted and leaves no file behind.
    void abort();
    // Aborts when running and releases the body and picture.
    void dispose();
    // Called once on the main thread, from the frame loop, when the request has ended (aborts included). Set
    // after the end, it is called on the next frame.
    void onDone(std::function<void(WebRequest&)> callback);

    // Process-wide settings applied to requests started afterwards.
    static WebSettings& settings();
    // Delivers the completions of transfers that have ended. The frame hook calls it; callers outside a
    // running engine (tools) may call it themselves.
    static void pollAll();
    // Waits up to maxMs for a running request to end (lets a loop sleep instead of spinning).
    static void waitForActivity(int maxMs);
    // Called on the transfer thread each time a transfer has ended, so that a loop asleep between frames
    // can deliver the completion at once (pollAll() inside Engine::dispatch, as input is) instead of at its
    // next frame. Empty: completions wait for the next frame.
    static void setEndedNotifier(std::function<void()> notify);
    static size_t runningCount();

    struct Transfer;  // the HTTP library's side of a request

  private:
    WebRequest(Kind kind, std::string url);
    static std::shared_ptr<WebRequest> start(std::shared_ptr<WebRequest> request, const RequestLimits& limits,
                                             std::shared_ptr<BodyObserver> observer = nullptr);
    // Takes the message by value: callers pass texts owned by the transfer that this releases.
    void fail(Result result, std::string error);
    void finishTransfer();
    friend struct WebRequestAccess;

    Kind kind_;
    std::string url_;
    std::string destPath_;
    std::string tempPath_;
    std::string postBody_;
    Result result_ = Result::InProgress;
    // Written by the transfer thread while the request runs, read by the main thread at any time.
    std::atomic<long> responseCode_{0};
    std::atomic<bool> headersReceived_{false};
    std::atomic<uint64_t> bytesReceived_{0};
    std::atomic<int64_t> contentLength_{-1};
    uint64_t maxBytes_ = 0;
    std::string error_;
    std::string body_;
    std::shared_ptr<Texture> texture_;
    std::shared_ptr<Sprite> sprite_;
    std::function<void(WebRequest&)> onDone_;
    bool callbackPending_ = false;
    std::unique_ptr<Transfer> transfer_;
};

}  // namespace engine
