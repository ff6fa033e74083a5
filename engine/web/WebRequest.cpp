#include "engine/web/WebRequest.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include <strings.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/StaticReset.h"
#include "engine/files/Files.h"
#include "engine/image/ImageCodec.h"

namespace engine {

struct WebRequest::Transfer {
    CURL* easy = nullptr;
    int fd = -1;               // file requests: the temporary file
    bool bodyToMemory = true;  // file requests keep an error page in memory instead of the file
    bool sawLocation = false;  // the current answer carries a Location header
    long currentStatus = 0;    // status of the answer whose headers are being read
    std::string statusLine;    // "HTTP/1.1 404 Not Found" of the final answer
    std::string writeError;    // set when the body could not be stored
    char errorBuffer[CURL_ERROR_SIZE] = {0};

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (fd >= 0) ::close(fd);
    }
};

namespace {

constexpr size_t kMaxErrorPageBytes = 1024 * 1024;

struct Manager {
    CURLM* multi = nullptr;
    std::map<CURL*, std::shared_ptr<WebRequest>> running;
    std::vector<std::shared_ptr<WebRequest>> completions;
    Engine* hookEngine = nullptr;
    WebSettings settings;

    ~Manager() {
        for (auto& [easy, request] : running)
            if (multi) curl_multi_remove_handle(multi, easy);
        running.clear();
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
    // Ends a request without any callback (its engine is gone).
    static void drop(WebRequest& r) {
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
                                                const RequestLimits& limits) {
    auto r = std::shared_ptr<WebRequest>(new WebRequest(Kind::File, url));
    r->destPath_ = destPath;
    return start(r, limits);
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

std::shared_ptr<WebRequest> WebRequest::start(std::shared_ptr<WebRequest> r, const RequestLimits& limits) {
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
    r->transfer_ = std::move(t);
    if (curl_multi_add_handle(m.multi, e) != CURLM_OK) {
        r->fail(Result::ConnectionError, "the HTTP library refused the request");
        return r;
    }
    m.running[e] = r;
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
        if (transfer_->easy) {
            m.running.erase(transfer_->easy);  // the caller holds a reference
            curl_multi_remove_handle(m.multi, transfer_->easy);
        }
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

void WebRequest::finishTransfer(int codeValue) {
    auto code = static_cast<CURLcode>(codeValue);
    Transfer& t = *transfer_;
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
        int fd = t.fd;
        t.fd = -1;
        bool ok = ::fsync(fd) == 0;
        ok = ::close(fd) == 0 && ok;
        if (!ok)
            return fail(Result::DataProcessingError,
                        "cannot write " + tempPath_ + ": " + std::strerror(errno));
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
    m.running.erase(t.easy);
    curl_multi_remove_handle(m.multi, t.easy);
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
    if (m.multi && !m.running.empty()) {
        int still = 0;
        curl_multi_perform(m.multi, &still);
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(m.multi, &queued)) {
            if (msg->msg != CURLMSG_DONE) continue;
            auto it = m.running.find(msg->easy_handle);
            if (it == m.running.end()) continue;
            std::shared_ptr<WebRequest> request = it->second;  // alive while it finishes
            request->finishTransfer(static_cast<int>(msg->data.result));
        }
    }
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
    if (!m.multi || m.running.empty() || maxMs <= 0) return;
    curl_multi_poll(m.multi, nullptr, 0, maxMs, nullptr);
}

size_t WebRequest::runningCount() { return manager().running.size(); }

namespace {
void resetManager() {
    auto& m = manager();
    auto running = std::move(m.running);
    m.running.clear();
    for (auto& [easy, request] : running) {
        curl_multi_remove_handle(m.multi, easy);
        WebRequestAccess::drop(*request);
    }
    for (auto& request : m.completions) WebRequestAccess::forget(*request);
    m.completions.clear();
    m.hookEngine = nullptr;
    m.settings = WebSettings{};
}
}  // namespace

}  // namespace engine
