#include "engine/web/WebRequest.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include <strings.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/StaticReset.h"
#include "engine/files/Files.h"
#include "engine/image/ImageCodec.h"

namespace engine {

namespace {
// Bytes after which the disk is asked to start on what a download wrote so far, so that the flush at the
// end has little left to wait for.
constexpr uint64_t kWriteBackStep = 8 * 1024 * 1024;
// The follower of a download reads its file in batches of this size.
constexpr size_t kFollowBatch = 4 * 1024 * 1024;

// Reads a file download's body back from its file just behind the writer, on a thread of its own, for the
// request's observer: the transfer itself only receives and writes, at the network's pace.
class BodyFollower {
  public:
    BodyFollower(int fd, std::shared_ptr<BodyObserver> observer)
        : fd_(fd), observer_(std::move(observer)), thread_([this] { run(); }) {}
    ~BodyFollower() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
        ::close(fd_);
    }
    // The writer wrote this many more bytes. False once the observer has refused the body (error set).
    bool wrote(size_t bytes, std::string& error) {
        bool wake = false;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            written_ += bytes;
            // Woken once per batch: fewer hand-overs between the two threads.
            wake = written_ - notified_ >= kFollowBatch;
            if (wake) notified_ = written_;
        }
        if (wake) wake_.notify_one();
        if (!failed_) return true;
        std::lock_guard<std::mutex> lock(mutex_);
        error = error_;
        return false;
    }
    // Every byte was written: waits for the follower to read them all. False with the reason when the
    // observer refused the body.
    bool finish(std::string& error) {
        std::unique_lock<std::mutex> lock(mutex_);
        ended_ = true;
        wake_.notify_all();
        done_.wait(lock, [&] { return finished_; });
        if (failed_) error = error_;
        return !failed_;
    }

  private:
    void run() {
        std::vector<char> buffer(kFollowBatch);
        uint64_t read = 0;
        std::unique_lock<std::mutex> lock(mutex_);
        while (true) {
            wake_.wait(lock, [&] { return stop_ || ended_ || (written_ > read && !failed_); });
            if (stop_ || failed_) break;  // after a failure only the end is waited for
            const uint64_t available = written_;
            const bool last = ended_;  // nothing is written after the end
            lock.unlock();
            std::string error;
            while (read < available && error.empty()) {
                size_t n = static_cast<size_t>(std::min<uint64_t>(buffer.size(), available - read));
                ssize_t got = ::pread(fd_, buffer.data(), n, static_cast<off_t>(read));
                if (got < 0 && errno == EINTR) continue;
                if (got <= 0) {
                    error = std::string("cannot read the download back: ") + std::strerror(errno);
                    break;
                }
                if (observer_ && !observer_->consume(buffer.data(), static_cast<size_t>(got), error) &&
                    error.empty())
                    error = "the download was refused by its check";
                read += static_cast<uint64_t>(got);
            }
            if (error.empty() && last && observer_ && !observer_->finish(error) && error.empty())
                error = "the download was refused by its check";
            lock.lock();
            if (!error.empty()) {
                error_ = error;
                failed_ = true;
            }
            if (last) break;
        }
        finished_ = true;
        done_.notify_all();
    }

    int fd_;
    std::shared_ptr<BodyObserver> observer_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    uint64_t written_ = 0, notified_ = 0;
    bool ended_ = false, stop_ = false, finished_ = false;
    std::atomic<bool> failed_{false};
    std::string error_;
    std::thread thread_;  // last: starts once everything above exists
};
}  // namespace

// What the transfer thread and the main thread share of one request. The transfer thread owns it from the
// moment it is queued until it is Released; the main thread then reads the outcome and frees it.
struct WebRequest::Transfer {
    enum class State { Queued, Running, Finishing, Released };
    CURL* easy = nullptr;
    int fd = -1;               // file requests: the temporary file
    bool bodyToMemory = true;  // file requests keep an error page in memory instead of the file
    bool sawLocation = false;  // the current answer carries a Location header
    long currentStatus = 0;    // status of the answer whose headers are being read
    std::string statusLine;    // "HTTP/1.1 404 Not Found" of the final answer
    std::string writeError;    // set when the body could not be stored
    char errorBuffer[CURL_ERROR_SIZE] = {0};
    uint64_t written = 0, writeBackFrom = 0;
    std::shared_ptr<BodyObserver> observer;
    std::unique_ptr<BodyFollower> follower;  // file requests, from the first byte of the file
    // Guarded by the manager's mutex:
    State state = State::Queued;
    bool cancelled = false;  // aborted while the transfer thread was finishing it
    CURLcode code = CURLE_OK;
    std::string finishError;  // the file could not be completed (flush, observer)

    ~Transfer() {
        follower.reset();
        if (easy) curl_easy_cleanup(easy);
        if (fd >= 0) ::close(fd);
    }
};

namespace {

constexpr size_t kMaxErrorPageBytes = 1024 * 1024;
// The longest a frame waits for the first step of a transfer started since the previous frame.
constexpr int kFirstStepWaitMs = 20;

// The transfer thread runs every transfer (the HTTP library's multi handle is used by it alone); the main
// thread hands it new transfers and removals and takes back the ended ones.
struct Manager {
    CURLM* multi = nullptr;
    std::mutex mutex;
    std::condition_variable changed;  // a transfer was released or ended
    std::condition_variable work;     // the transfer thread has something to do
    std::thread thread;
    // Downloads whose file is to be flushed, done by a thread of its own so that no transfer waits for the
    // disk.
    std::condition_variable flushWork;
    std::vector<std::shared_ptr<WebRequest>> toFlush;
    std::thread flusher;
    bool stopping = false;
    std::map<CURL*, std::shared_ptr<WebRequest>> running;  // until the main thread takes the outcome
    std::vector<CURL*> toAdd, toRemove;
    std::vector<std::shared_ptr<WebRequest>> ended;  // released by the transfer thread, not yet delivered
    // Transfers queued so far, and how many of them the transfer thread has advanced at least once: a frame
    // waits (briefly) for a new transfer's first step, so what is decided at once (a refused connection,
    // a local answer) arrives in the same frame as it did when frames advanced the transfers themselves.
    uint64_t queued = 0;
    uint64_t stepped = 0;
    std::function<void()> endedNotifier;
    // Main thread only:
    std::vector<std::shared_ptr<WebRequest>> completions;
    Engine* hookEngine = nullptr;
    WebSettings settings;

    void start();
    void loop();
    void flushLoop();
    // Hands back transfers whose last step is done. Called with the mutex held (the lock given).
    void released(std::vector<std::shared_ptr<WebRequest>>& batch, std::unique_lock<std::mutex>& lock);

    ~Manager() {
        if (thread.joinable()) {
            {
                std::lock_guard<std::mutex> lock(mutex);
                stopping = true;
            }
            work.notify_all();
            flushWork.notify_all();
            curl_multi_wakeup(multi);
            thread.join();
            if (flusher.joinable()) flusher.join();
        }
        for (auto& [easy, request] : running)
            if (multi) curl_multi_remove_handle(multi, easy);
        running.clear();
        ended.clear();
        completions.clear();
        if (multi) curl_multi_cleanup(multi);
    }
};

void resetManager();

Manager& manager() {
    static Manager m;
    static bool initialised = false;
    if (!initialised) {
        initialised = true;
        curl_global_init(CURL_GLOBAL_DEFAULT);
        m.multi = curl_multi_init();
        // A new engine (a test, a restart) starts without the transfers of the previous one.
        StaticReset::add(resetManager);
    }
    return m;
}

void ensureHook() {
    auto& m = manager();
    if (!Engine::hasCurrent()) return;
    Engine* engine = &Engine::current();
    if (m.hookEngine == engine) return;
    m.hookEngine = engine;
    engine->addFrameHook([] { WebRequest::pollAll(); });
}

std::string trimLine(std::string s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' ')) s.pop_back();
    return s;
}

std::string formEncode(const std::string& s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace

// The HTTP library's callbacks reach the request's private state through this.
struct WebRequestAccess {
    static WebRequest::Transfer& transfer(WebRequest& r) { return *r.transfer_; }

    // Takes a transfer back from the transfer thread (waiting until that thread lets go of it) and forgets
    // it. Main thread only.
    static void release(WebRequest& r) {
        if (!r.transfer_) return;
        auto& m = manager();
        auto& t = *r.transfer_;
        std::unique_lock<std::mutex> lock(m.mutex);
        using State = WebRequest::Transfer::State;
        switch (t.state) {
            case State::Queued:
                std::erase(m.toAdd, t.easy);
                t.state = State::Released;
                break;
            case State::Running:
                m.toRemove.push_back(t.easy);
                m.work.notify_all();
                curl_multi_wakeup(m.multi);
                m.changed.wait(lock, [&] { return t.state == State::Released; });
                break;
            case State::Finishing:
                t.cancelled = true;
                m.changed.wait(lock, [&] { return t.state == State::Released; });
                break;
            case State::Released:
                std::erase_if(m.ended, [&](auto& ended) { return ended.get() == &r; });
                break;
        }
        m.running.erase(t.easy);
    }

    // A download that arrived whole into its file, which complete() still has to finish.
    static bool needsFlush(WebRequest& r) {
        auto& t = *r.transfer_;
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        return t.code == CURLE_OK && r.kind_ == WebRequest::Kind::File && status < 400 && t.fd >= 0;
    }

    // The last step for a transfer that ended, off the main thread: completes the file (observer, flush)
    // so that the main thread only has to move it into place.
    static void complete(WebRequest& r) {
        if (!needsFlush(r)) return;
        auto& t = *r.transfer_;
        std::string error;
        if (t.observer && !t.follower)
            t.follower =
                std::make_unique<BodyFollower>(::open(r.tempPath_.c_str(), O_RDONLY | O_CLOEXEC), t.observer);
        if (t.follower && !t.follower->finish(error)) {
            t.finishError = error;
            return;
        }
        int fd = t.fd;
        t.fd = -1;
        bool ok = ::fsync(fd) == 0;
        ok = ::close(fd) == 0 && ok;
        if (!ok) t.finishError = "cannot write " + r.tempPath_ + ": " + std::strerror(errno);
    }

    // Ends a request without any callback (its engine is gone).
    static void drop(WebRequest& r) {
        release(r);
        r.transfer_.reset();
        if (!r.tempPath_.empty()) ::unlink(r.tempPath_.c_str());
        r.tempPath_.clear();
        r.result_ = WebRequest::Result::Aborted;
        r.error_ = "aborted: the engine was restarted";
        r.onDone_ = nullptr;
        r.callbackPending_ = false;
    }
    static void forget(WebRequest& r) {
        r.onDone_ = nullptr;
        r.callbackPending_ = false;
    }

    static size_t onHeader(char* data, size_t size, size_t count, void* user) {
        auto* r = static_cast<WebRequest*>(user);
        auto& t = *r->transfer_;
        size_t total = size * count;
        std::string line = trimLine(std::string(data, total));
        if (line.rfind("HTTP/", 0) == 0) {
            // A new answer begins (the first one, or the target of a redirect).
            t.statusLine = line;
            t.sawLocation = false;
            t.currentStatus = 0;
            auto space = line.find(' ');
            if (space != std::string::npos) t.currentStatus = std::atol(line.c_str() + space + 1);
            r->headersReceived_ = false;
            r->bytesReceived_ = 0;
            r->contentLength_ = -1;
        } else if (line.empty()) {
            bool interim = t.currentStatus >= 100 && t.currentStatus < 200;
            bool redirect = t.currentStatus >= 300 && t.currentStatus < 400 && t.sawLocation;
            if (!interim && !redirect) {
                r->headersReceived_ = true;
                r->responseCode_ = t.currentStatus;
                curl_off_t length = -1;
                if (curl_easy_getinfo(t.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK &&
                    length >= 0)
                    r->contentLength_ = static_cast<int64_t>(length);
                t.bodyToMemory = r->kind_ != WebRequest::Kind::File || t.currentStatus >= 400;
            }
        } else if (line.size() > 9 && strncasecmp(line.c_str(), "location:", 9) == 0) {
            t.sawLocation = true;
        }
        return total;
    }

    static size_t onBody(char* data, size_t size, size_t count, void* user) {
        auto* r = static_cast<WebRequest*>(user);
        auto& t = *r->transfer_;
        size_t total = size * count;
        r->bytesReceived_ += total;
        if (t.currentStatus < 400 && r->bytesReceived_ > r->maxBytes_) {
            t.writeError = "the answer is larger than " + std::to_string(r->maxBytes_) + " bytes";
            return 0;
        }
        if (!t.bodyToMemory) {
            if (!Files::writeToDescriptor(t.fd, data, total)) {
                t.writeError = "cannot write " + r->tempPath_ + ": " + std::strerror(errno);
                return 0;
            }
            if (t.observer && !t.follower) {
                int readFd = ::open(r->tempPath_.c_str(), O_RDONLY | O_CLOEXEC);
                if (readFd < 0) {
                    t.writeError = "cannot read " + r->tempPath_ + ": " + std::strerror(errno);
                    return 0;
                }
                t.follower = std::make_unique<BodyFollower>(readFd, t.observer);
            }
            if (t.follower && !t.follower->wrote(total, t.writeError)) return 0;
            t.written += total;
            if (t.written - t.writeBackFrom >= kWriteBackStep) {
                ::sync_file_range(t.fd, static_cast<off_t>(t.writeBackFrom),
                                  static_cast<off_t>(t.written - t.writeBackFrom), SYNC_FILE_RANGE_WRITE);
                t.writeBackFrom = t.written;
            }
            return total;
        }
        if (r->kind_ == WebRequest::Kind::File) {
            // An error page: keep its beginning for error reporting, drop the rest.
            size_t room = kMaxErrorPageBytes > r->body_.size() ? kMaxErrorPageBytes - r->body_.size() : 0;
            r->body_.append(data, std::min(room, total));
            return total;
        }
        if (t.currentStatus >= 400) {
            // An error page: keep its beginning for error reporting, drop the rest.
            size_t room = kMaxErrorPageBytes > r->body_.size() ? kMaxErrorPageBytes - r->body_.size() : 0;
            r->body_.append(data, std::min(room, total));
            return total;
        }
        r->body_.append(data, total);
        return total;
    }
};

WebRequest::WebRequest(Kind kind, std::string url) : kind_(kind), url_(std::move(url)) {}

WebRequest::~WebRequest() {
    if (!tempPath_.empty()) ::unlink(tempPath_.c_str());
}

WebSettings& WebRequest::settings() { return manager().settings; }

std::shared_ptr<WebRequest> WebRequest::get(const std::string& url, const RequestLimits& limits) {
    return start(std::shared_ptr<WebRequest>(new WebRequest(Kind::Text, url)), limits);
}

std::shared_ptr<WebRequest> WebRequest::getFile(const std::string& url, const std::string& destPath,
                                                const RequestLimits& limits,
                                                std::shared_ptr<BodyObserver> observer) {
    auto r = std::shared_ptr<WebRequest>(new WebRequest(Kind::File, url));
    r->destPath_ = destPath;
    return start(r, limits, std::move(observer));
}

std::shared_ptr<WebRequest> WebRequest::getImage(const std::string& url, const RequestLimits& limits) {
    return start(std::shared_ptr<WebRequest>(new WebRequest(Kind::Image, url)), limits);
}

std::shared_ptr<WebRequest> WebRequest::postForm(const std::string& url, const Fields& fields,
                                                 const RequestLimits& limits) {
    auto r = std::shared_ptr<WebRequest>(new WebRequest(Kind::PostForm, url));
    for (auto& [key, value] : fields) {
        if (!r->postBody_.empty()) r->postBody_ += '&';
        r->postBody_ += formEncode(key) + "=" + formEncode(value);
    }
    return start(r, limits);
}

std::shared_ptr<WebRequest> WebRequest::start(std::shared_ptr<WebRequest> r, const RequestLimits& limits,
                                              std::shared_ptr<BodyObserver> observer) {
    auto& m = manager();
    r->maxBytes_ = limits.maxBytes           ? limits.maxBytes
                   : r->kind_ == Kind::File  ? m.settings.maxFileBytes
                   : r->kind_ == Kind::Image ? m.settings.maxImageBytes
                                             : m.settings.maxTextBytes;
    if (Engine::hasCurrent() && !Engine::current().device().networkReachable) {
        r->fail(Result::ConnectionError, "the network is not reachable");
        return r;
    }
    if (r->url_.empty()) {
        r->fail(Result::ConnectionError, "no address given");
        return r;
    }
    if (!m.multi) {
        r->fail(Result::ConnectionError, "the HTTP library could not be started");
        return r;
    }
    auto t = std::make_unique<Transfer>();
    t->easy = curl_easy_init();
    if (!t->easy) {
        r->fail(Result::ConnectionError, "the HTTP library could not create a request");
        return r;
    }
    if (r->kind_ == Kind::File) {
        std::string error;
        if (r->destPath_.empty() || Files::directoryExists(r->destPath_)) {
            r->fail(Result::DataProcessingError, "cannot download into \"" + r->destPath_ + "\"");
            return r;
        }
        auto parent = std::filesystem::path(r->destPath_).parent_path().string();
        if (!parent.empty() && !Files::createDirectory(parent, error)) {
            r->fail(Result::DataProcessingError, error);
            return r;
        }
        r->tempPath_ = Files::temporarySibling(r->destPath_);
        t->fd = ::open(r->tempPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (t->fd < 0) {
            std::string why = std::strerror(errno);
            r->tempPath_.clear();
            r->fail(Result::DataProcessingError, "cannot create a file beside " + r->destPath_ + ": " + why);
            return r;
        }
    }
    const WebSettings& s = m.settings;
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, r->url_.c_str());
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, s.maxRedirects);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, s.connectTimeoutMs);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, s.lowSpeedLimitBytes);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, s.lowSpeedTimeSeconds);
    if (limits.timeoutMs > 0) curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, limits.timeoutMs);
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r->maxBytes_));
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
    // Large reads: fewer calls into the body callback, at the pace of the command-line tool.
    curl_easy_setopt(e, CURLOPT_BUFFERSIZE, 512L * 1024);
    std::string agent =
        "StarlingDiaries/" + (Engine::hasCurrent() ? Engine::current().device().appVersion : "");
    curl_easy_setopt(e, CURLOPT_USERAGENT, agent.c_str());
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &WebRequestAccess::onHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, r.get());
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &WebRequestAccess::onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, r.get());
    if (r->kind_ == Kind::PostForm) {
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r->postBody_.size()));
        curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, r->postBody_.c_str());
    }
    t->observer = std::move(observer);
    r->transfer_ = std::move(t);
    {
        std::lock_guard<std::mutex> lock(m.mutex);
        m.running[e] = r;
        m.toAdd.push_back(e);
        ++m.queued;
    }
    m.start();
    m.work.notify_all();
    curl_multi_wakeup(m.multi);
    ensureHook();
    return r;
}

float WebRequest::progress() const {
    if (result_ == Result::Success) return 1.0f;
    if (!headersReceived_) return 0.0f;
    if (contentLength_ < 0) return -1.0f;
    if (contentLength_ == 0) return 0.0f;
    double p = static_cast<double>(bytesReceived_) / static_cast<double>(contentLength_);
    return static_cast<float>(p > 1.0 ? 1.0 : p);
}

void WebRequest::fail(Result result, std::string error) {
    auto& m = manager();
    if (transfer_) {
        WebRequestAccess::release(*this);  // the caller holds a reference
        transfer_.reset();
    }
    if (!tempPath_.empty()) {
        ::unlink(tempPath_.c_str());
        tempPath_.clear();
    }
    result_ = result;
    error_ = std::move(error);
    if (result != Result::Aborted) Log::warning("web: " + url_ + ": " + error_);
    if (onDone_ && !callbackPending_) {
        callbackPending_ = true;
        m.completions.push_back(shared_from_this());
        ensureHook();
    }
}

void WebRequest::finishTransfer() {
    Transfer& t = *transfer_;
    auto code = t.code;
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    if (status) responseCode_ = status;
    if (code != CURLE_OK) {
        if (!t.writeError.empty()) return fail(Result::DataProcessingError, t.writeError);
        if (code == CURLE_FILESIZE_EXCEEDED)
            return fail(Result::DataProcessingError,
                        "the answer is larger than " + std::to_string(maxBytes_) + " bytes");
        std::string detail = t.errorBuffer[0] ? std::string(": ") + trimLine(t.errorBuffer) : std::string();
        return fail(Result::ConnectionError, std::string(curl_easy_strerror(code)) + detail);
    }
    if (responseCode_ >= 400) {
        std::string line = t.statusLine.empty() ? "HTTP " + std::to_string(responseCode_) : t.statusLine;
        return fail(Result::ProtocolError, line);
    }
    headersReceived_ = true;
    if (kind_ == Kind::File) {
        // The transfer thread has flushed and closed the file; only the move into place is left.
        if (!t.finishError.empty()) return fail(Result::DataProcessingError, t.finishError);
        if (t.fd >= 0)
            return fail(Result::DataProcessingError, "the download into " + tempPath_ + " is incomplete");
        if (::rename(tempPath_.c_str(), destPath_.c_str()) != 0)
            return fail(Result::DataProcessingError,
                        "cannot move the download to " + destPath_ + ": " + std::strerror(errno));
        tempPath_.clear();
        auto parent = std::filesystem::path(destPath_).parent_path().string();
        Files::syncDirectory(parent.empty() ? "." : parent);
    } else if (kind_ == Kind::Image) {
        std::string error;
        texture_ = ImageCodec::decode(body_, error);
        if (!texture_) return fail(Result::DataProcessingError, "cannot decode the picture: " + error);
        sprite_ = ImageCodec::makeSprite(texture_, url_);
    }
    auto& m = manager();
    WebRequestAccess::release(*this);
    transfer_.reset();
    result_ = Result::Success;
    if (onDone_ && !callbackPending_) {
        callbackPending_ = true;
        m.completions.push_back(shared_from_this());
    }
}

void WebRequest::abort() {
    if (isDone()) return;
    auto self = shared_from_this();
    fail(Result::Aborted, "aborted");
}

void WebRequest::dispose() {
    abort();
    body_.clear();
    body_.shrink_to_fit();
    texture_.reset();
    sprite_.reset();
}

void WebRequest::onDone(std::function<void(WebRequest&)> callback) {
    onDone_ = std::move(callback);
    if (isDone() && onDone_ && !callbackPending_) {
        callbackPending_ = true;
        manager().completions.push_back(shared_from_this());
        ensureHook();
    }
}

void WebRequest::pollAll() {
    auto& m = manager();
    std::vector<std::shared_ptr<WebRequest>> ended;
    {
        std::unique_lock<std::mutex> lock(m.mutex);
        const uint64_t queued = m.queued;
        if (m.stepped < queued)
            m.changed.wait_for(lock, std::chrono::milliseconds(kFirstStepWaitMs),
                               [&] { return m.stepped >= queued; });
        ended.swap(m.ended);
    }
    for (auto& request : ended) request->finishTransfer();  // each alive while it finishes
    if (m.completions.empty()) return;
    auto ready = std::move(m.completions);
    m.completions.clear();
    for (auto& request : ready) {
        request->callbackPending_ = false;
        auto callback = std::move(request->onDone_);
        request->onDone_ = nullptr;
        if (callback) callback(*request);
    }
}

void WebRequest::waitForActivity(int maxMs) {
    auto& m = manager();
    std::unique_lock<std::mutex> lock(m.mutex);
    if (m.running.empty() || maxMs <= 0) return;
    m.changed.wait_for(lock, std::chrono::milliseconds(maxMs), [&] { return !m.ended.empty(); });
}

void WebRequest::setEndedNotifier(std::function<void()> notify) {
    auto& m = manager();
    std::lock_guard<std::mutex> lock(m.mutex);
    m.endedNotifier = std::move(notify);
}

size_t WebRequest::runningCount() {
    auto& m = manager();
    std::lock_guard<std::mutex> lock(m.mutex);
    return m.running.size();
}

namespace {

void Manager::start() {
    std::lock_guard<std::mutex> lock(mutex);
    if (!thread.joinable() && !stopping) {
        thread = std::thread([this] { loop(); });
        flusher = std::thread([this] { flushLoop(); });
    }
}

void Manager::loop() {
    using State = WebRequest::Transfer::State;
    std::unique_lock<std::mutex> lock(mutex);
    size_t active = 0;
    std::vector<std::shared_ptr<WebRequest>> finishing;
    while (!stopping) {
        const uint64_t seen = queued;
        for (CURL* easy : toAdd) {
            auto it = running.find(easy);
            if (it == running.end()) continue;
            auto& t = WebRequestAccess::transfer(*it->second);
            if (curl_multi_add_handle(multi, easy) == CURLM_OK) {
                t.state = State::Running;
                ++active;
            } else {
                t.code = CURLE_FAILED_INIT;
                t.state = State::Released;
                ended.push_back(it->second);
            }
        }
        toAdd.clear();
        for (CURL* easy : toRemove) {
            curl_multi_remove_handle(multi, easy);
            auto it = running.find(easy);
            if (it == running.end()) continue;
            WebRequestAccess::transfer(*it->second).state = State::Released;
            --active;
        }
        toRemove.clear();
        if (active == 0) stepped = seen;
        changed.notify_all();
        if (active == 0) {
            work.wait(lock, [&] { return stopping || !toAdd.empty() || !toRemove.empty(); });
            continue;
        }
        int still = 0;
        curl_multi_perform(multi, &still);  // the body callbacks run here
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
            if (msg->msg != CURLMSG_DONE) continue;
            auto it = running.find(msg->easy_handle);
            if (it == running.end()) continue;
            curl_multi_remove_handle(multi, msg->easy_handle);
            auto& t = WebRequestAccess::transfer(*it->second);
            t.code = msg->data.result;
            t.state = State::Finishing;
            --active;
            finishing.push_back(it->second);
        }
        if (!finishing.empty()) {
            // Files to flush go to the flusher; every other ending is handed back at once.
            std::vector<std::shared_ptr<WebRequest>> now;
            for (auto& request : finishing) {
                if (WebRequestAccess::needsFlush(*request))
                    toFlush.push_back(request);
                else
                    now.push_back(request);
            }
            finishing.clear();
            if (!toFlush.empty()) flushWork.notify_one();
            stepped = seen;
            if (!now.empty()) released(now, lock);
            changed.notify_all();
            continue;
        }
        stepped = seen;
        changed.notify_all();
        lock.unlock();
        curl_multi_poll(multi, nullptr, 0, 100, nullptr);
        lock.lock();
    }
}

void Manager::released(std::vector<std::shared_ptr<WebRequest>>& batch, std::unique_lock<std::mutex>& lock) {
    for (auto& request : batch) {
        auto& t = WebRequestAccess::transfer(*request);
        t.state = WebRequest::Transfer::State::Released;
        if (!t.cancelled) ended.push_back(request);
    }
    changed.notify_all();
    if (auto notify = endedNotifier) {
        lock.unlock();
        notify();
        lock.lock();
    }
}

void Manager::flushLoop() {
    std::unique_lock<std::mutex> lock(mutex);
    while (true) {
        flushWork.wait(lock, [&] { return stopping || !toFlush.empty(); });
        if (toFlush.empty()) return;  // stopping, nothing left
        auto batch = std::move(toFlush);
        toFlush.clear();
        lock.unlock();
        for (auto& request : batch) WebRequestAccess::complete(*request);
        lock.lock();
        released(batch, lock);
    }
}

void resetManager() {
    auto& m = manager();
    std::vector<std::shared_ptr<WebRequest>> running;
    {
        std::lock_guard<std::mutex> lock(m.mutex);
        for (auto& [easy, request] : m.running) running.push_back(request);
    }
    for (auto& request : running) WebRequestAccess::drop(*request);
    for (auto& request : m.completions) WebRequestAccess::forget(*request);
    m.completions.clear();
    m.hookEngine = nullptr;
    m.settings = WebSettings{};
}
}  // namespace

}  // namespace engine
