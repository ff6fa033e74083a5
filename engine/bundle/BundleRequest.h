#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/bundle/ContentBundle.h"
#include "engine/web/WebRequest.h"

namespace engine {

// A request for a content bundle by address, version and checksum. When the cache holds that version of
// the address, the bundle is read from there (the request is done at once); otherwise it is downloaded,
// checked (a readable zip with a valid manifest; with a non-zero checksum, the CRC-32 of the whole file must
// match) and stored in the cache. A damaged or truncated bundle fails with an error and is not kept.
//
// Failure flags follow WebRequest: the request failed exactly when isNetworkError() || isHttpError(); a
// bundle that arrived but failed its checks counts as a network error (result DataProcessingError).
//
// A caller's own check (what the bundle may contain, whether its scenes and flowcharts load) runs on the
// opened bundle, downloaded or cached, before it is kept or handed out: a downloaded bundle that fails it is
// not stored, a cached one is removed from the cache, and the request fails with the check's reason.
class BundleRequest : public std::enable_shared_from_this<BundleRequest> {
  public:
    using Check = std::function<bool(const ContentBundle& bundle, std::string& error)>;
    static std::shared_ptr<BundleRequest> get(const std::string& address, uint32_t version, uint32_t checksum,
                                              Check bundleCheck = nullptr);

    ~BundleRequest();
    BundleRequest(const BundleRequest&) = delete;
    BundleRequest& operator=(const BundleRequest&) = delete;

    const std::string& address() const { return address_; }
    uint32_t version() const { return version_; }
    bool fromCache() const { return fromCache_; }

    bool isDone() const { return result_ != WebRequest::Result::InProgress; }
    WebRequest::Result result() const { return result_; }
    bool succeeded() const { return result_ == WebRequest::Result::Success; }
    bool isNetworkError() const {
        return result_ == WebRequest::Result::ConnectionError ||
               result_ == WebRequest::Result::DataProcessingError || result_ == WebRequest::Result::Aborted;
    }
    bool isHttpError() const { return result_ == WebRequest::Result::ProtocolError; }
    long responseCode() const;
    // Download progress as WebRequest::progress(); 1 once the bundle is ready.
    float progress() const;
    uint64_t bytesReceived() const;
    const std::string& error() const { return error_; }

    // The bundle, loaded into the engine on the first call (its scenes and images become reachable);
    // nullptr when the request failed or is still running.
    std::shared_ptr<ContentBundle> bundle();

    void abort();
    // Aborts when running and lets go of the download and the bundle (a bundle already taken with bundle()
    // stays loaded).
    void dispose();

  private:
    BundleRequest() = default;
    void finish(WebRequest& download);
    void fail(WebRequest::Result result, const std::string& error);

    std::string address_;
    uint32_t version_ = 0;
    uint32_t checksum_ = 0;
    Check check_;
    bool fromCache_ = false;
    WebRequest::Result result_ = WebRequest::Result::InProgress;
    std::string error_;
    std::shared_ptr<WebRequest> download_;
    std::shared_ptr<BodyObserver> archiveCheck_;  // the download's archive check
    std::string downloadPath_;
    long responseCode_ = 0;
    uint64_t bytesReceived_ = 0;
    std::shared_ptr<ContentBundle> bundle_;
    bool bundleTaken_ = false;
};

}  // namespace engine
