/*
 * Delivers a checked bundle for an address and version, either at once from the cache or after a
 * download. get() picks the route: a cached version is settled before it returns, while a download
 * ends in finish(), which checks the file, stores it and only then reports success. Failures on
 * both routes go through fail(). Once result_ has left InProgress the outcome is fixed, and a late
 * completion or abort changes nothing. The temporary download file belongs to the request until
 * the cache has taken it.
 */
#include "engine/bundle/BundleRequest.h"

#include <zlib.h>

#include <cstdio>

#include "engine/Log.h"
#include "engine/archive/ZipStreamCheck.h"
#include "engine/bundle/BundleCache.h"
#include "engine/files/Files.h"

namespace engine {

namespace {
std::string hex(uint32_t v) {
    // Eight digits and the terminator need nine bytes, so any 32-bit value fits; 255 gives
    // 000000ff.
    char buf[11];
    std::snprintf(buf, sizeof buf, "%08x", v);
    return buf;
}

// Checks the bundle's archive and takes its CRC-32 while it downloads, so that opening it afterwards reads
// no entry twice.
class ArchiveCheck : public BodyObserver {
  public:
    // The CRC of the whole file is taken only when a checksum is expected.
    explicit ArchiveCheck(bool wholeFileCrc) : wholeFileCrc_(wholeFileCrc) {}
    bool consume(const char* data, size_t size, std::string& error) override {
        // The running value starts at 0, zlib's starting value for CRC-32, and carries over from
        // chunk to chunk, so the result does not depend on how the body was split.
        if (wholeFileCrc_)
            crc_ = static_cast<uint32_t>(
                ::crc32(crc_, reinterpret_cast<const Bytef*>(data), static_cast<uInt>(size)));
        if (check_.feed(data, size, error)) return true;
        error = "the bundle is damaged: " + error;
        return false;
    }
    bool finish(std::string& error) override {
        if (check_.finish(error)) return true;
        error = "the bundle is damaged: " + error;
        return false;
    }
    // Read by the main thread once the download has ended.
    bool complete() const { return check_.complete(); }
    // Stays 0 when the constructor was given false.
    uint32_t crc32() const { return crc_; }  // of the whole file

  private:
    ZipStreamCheck check_;
    bool wholeFileCrc_;
    uint32_t crc_ = 0;
};
}  // namespace

std::shared_ptr<BundleRequest> BundleRequest::get(const std::string& address, uint32_t version,
                                                  uint32_t checksum, Check bundleCheck) {
    // The constructor is private, which rules out std::make_shared.
    auto r = std::shared_ptr<BundleRequest>(new BundleRequest());
    r->address_ = address;
    r->version_ = version;
    r->checksum_ = checksum;
    r->check_ = std::move(bundleCheck);
    // Early failures still return a request, one that is already done, so the caller reads error()
    // instead of testing for null.
    if (address.empty()) {
        r->fail(WebRequest::Result::ConnectionError, "no bundle address given");
        return r;
    }
    if (!BundleCache::ready()) {
        r->fail(WebRequest::Result::DataProcessingError, "the bundle cache folder cannot be used");
        return r;
    }
    if (BundleCache::isVersionCached(address, version)) {
        r->fromCache_ = true;
        std::string path = BundleCache::cachedPath(address, version);
        std::string error;
        uint32_t crc = 0;
        // A checksum of 0 means none is expected, and the file is not read for it. A failed read
        // leaves its reason in error; a plain mismatch leaves error empty, so the message is built
        // below.
        if (checksum != 0 && (!Files::crc32(path, crc, error) || crc != checksum)) {
            if (error.empty())
                error = "cached bundle checksum " + hex(crc) + " does not match " + hex(checksum);
        } else if (auto bundle = ContentBundle::open(path, error, true)) {  // its zip was checked when stored
            // The caller's check runs again: a bundle cached by an older version of the game may not pass.
            if (!r->check_ || r->check_(*bundle, error)) {
                r->bundle_ = bundle;
                r->result_ = WebRequest::Result::Success;
                return r;
            }
            error = "cached bundle refused: " + error;
        }
        // A damaged cache entry is not kept: the next request downloads the bundle again.
        BundleCache::remove(address, version);
        r->fail(WebRequest::Result::DataProcessingError, error);
        return r;
    }
    r->downloadPath_ = BundleCache::incomingPath();
    auto check = std::make_shared<ArchiveCheck>(checksum != 0);
    r->download_ = WebRequest::getFile(address, r->downloadPath_, {}, check);
    // Shared with the download, which feeds it, so that finish() can read its results afterwards.
    r->archiveCheck_ = check;
    if (r->download_->isDone()) {
        r->finish(*r->download_);
    } else {
        // The callback owns a reference, so the request lives as long as the download holds the
        // callback, even when the caller drops its pointer.
        auto self = r;
        r->download_->onDone([self](WebRequest& download) { self->finish(download); });
    }
    return r;
}

// downloadPath_ is empty once the file was stored or fail() deleted it, so only an unfinished
// request still has a file to remove here.
BundleRequest::~BundleRequest() {
    if (download_ && !download_->isDone()) download_->abort();
    if (!downloadPath_.empty()) Files::deleteFile(downloadPath_);
}

// After dispose() there is no download to ask, and the value saved by finish() answers.
long BundleRequest::responseCode() const { return download_ ? download_->responseCode() : responseCode_; }

float BundleRequest::progress() const {
    if (result_ == WebRequest::Result::Success) return 1.0f;
    return download_ ? download_->progress() : 0.0f;
}

uint64_t BundleRequest::bytesReceived() const {
    return download_ ? download_->bytesReceived() : bytesReceived_;
}

void BundleRequest::fail(WebRequest::Result result, const std::string& error) {
    result_ = result;
    error_ = error;
    bundle_.reset();
    if (!downloadPath_.empty()) Files::deleteFile(downloadPath_);
    downloadPath_.clear();
    if (result != WebRequest::Result::Aborted) Log::error("bundle " + address_ + ": " + error);
}

void BundleRequest::finish(WebRequest& download) {
    if (isDone()) return;  // aborted meanwhile
    responseCode_ = download.responseCode();
    bytesReceived_ = download.bytesReceived();
    if (!download.succeeded()) return fail(download.result(), download.error());
    std::string error;
    // get() puts nothing but an ArchiveCheck here, which makes the static cast valid.
    auto* check = static_cast<ArchiveCheck*>(archiveCheck_.get());
    uint32_t crc = check->crc32();  // computed while the file arrived, when a checksum is expected
    if (checksum_ != 0 && crc != checksum_)
        return fail(WebRequest::Result::DataProcessingError,
                    "bundle checksum " + hex(crc) + " does not match the expected " + hex(checksum_));
    // When the check made during the download did not complete, open() reads and checks the data
    // of the entries itself.
    bool checked = check->complete();
    auto bundle = ContentBundle::open(downloadPath_, error, checked);
    if (!bundle) return fail(WebRequest::Result::DataProcessingError, error);
    // Runs before store(), so a refused bundle never becomes a cache entry.
    if (check_ && !check_(*bundle, error))
        return fail(WebRequest::Result::DataProcessingError, "bundle refused: " + error);
    if (!BundleCache::store(address_, version_, downloadPath_, crc, error))
        return fail(WebRequest::Result::DataProcessingError,
                    "cannot store the bundle in the cache: " + error);
    // The file is the cache's now; a path left here would make the destructor delete it.
    downloadPath_.clear();
    bundle_ = bundle;
    result_ = WebRequest::Result::Success;
    Log::info("bundle " + address_ + " version " + std::to_string(version_) + " stored in the cache");
}

std::shared_ptr<ContentBundle> BundleRequest::bundle() {
    if (!succeeded() || !bundle_) return nullptr;
    // Loading happens on the first call only: a bundle that was unloaded since is returned as it
    // is, not loaded again.
    if (!bundleTaken_) {
        bundleTaken_ = true;
        bundle_->load();
    }
    return bundle_;
}

void BundleRequest::abort() {
    if (isDone()) return;
    if (download_) download_->abort();
    fail(WebRequest::Result::Aborted, "aborted");
}

// result_ is kept, so a successful request still reports succeeded(), but bundle() returns nullptr
// from here on.
void BundleRequest::dispose() {
    abort();
    download_.reset();
    bundle_.reset();
}

}  // namespace engine
