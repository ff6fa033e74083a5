/*
 * Keeps local copies of the promotional pictures listed in a downloaded configuration, with their
 * image and click addresses in Prefs. The start, each scene load and CheckForKite all go through
 * requestPass, which lets one FetchDynamickite run at a time. A pass waits for the bundle cache,
 * reads the list, fetches pictures that are new or whose file is gone, and then prunes the indexes
 * beyond the list. When the list cannot be read, prune is not reached and the stored pictures
 * stay. The static pointer kite marks the one working copy of the component.
 */
#include "services/promo/KiteCaching.h"

#include <nlohmann/json.hpp>

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "engine/StaticReset.h"
#include "engine/bundle/BundleCache.h"
#include "engine/files/Files.h"
#include "engine/image/ImageCodec.h"
#include "engine/web/WebRequest.h"
#include "state/GameSettings.h"
#include "state/Prefs.h"

namespace services {

using engine::Log;
using nlohmann::json;
using state::Prefs;

void KiteCaching::describe(engine::TypeBuilder<KiteCaching>& t) {
    t.name("KiteCaching")
        .op("CheckForKite", &KiteCaching::CheckForKite)
        .op("passRunning", &KiteCaching::passRunning);
}
static const engine::TypeRegistrar<KiteCaching> registrar;
// The comma expression gives the call a bool to initialise, so the reset is registered during
// static initialisation.
static const bool staticsRegistered = (engine::StaticReset::add(&KiteCaching::resetStatics), true);

// Index 0 gives "kiteImg_0.kite" in the persistent data folder. The content is PNG data despite
// the ending.
std::string KiteCaching::kiteFile(int index) {
    return engine::Files::persistentDataPath() + "/kiteImg_" + std::to_string(index) + ".kite";
}

void KiteCaching::awake() {
    if (kite && kite != this) {
        duplicate_ = true;
        Log::info("house ads: another copy is already running; removing " + gameObject()->path());
        engine::Engine::current().destroy(gameObject());
        return;
    }
    kite = this;
    auto& eng = engine::Engine::current();
    eng.dontDestroyOnLoad(gameObject());
    sceneListener_ =
        eng.addSceneLoadedListener([this](const std::string&, engine::Engine::LoadMode) { requestPass(); });
}

void KiteCaching::start() {
    // A rejected copy does no work if start still reaches it.
    if (duplicate_) return;
    requestPass();
}

void KiteCaching::onDestroy() {
    // A duplicate leaves the pointer alone, because it belongs to the working copy.
    if (kite != this) return;
    kite = nullptr;
}

void KiteCaching::CheckForKite() { requestPass(); }

void KiteCaching::resetStatics() {
    kite = nullptr;
    kiteLoaded = false;
}

void KiteCaching::requestPass() {
    if (duplicate_) return;
    if (running_) {
        // However many requests arrive during a pass, they collapse into one further pass, started
        // when this one ends.
        again_ = true;
        return;
    }
    running_ = true;
    startRoutine(FetchDynamickite());
}

// With a count of 3, the indexes from 3 to maxKites - 1 lose their file, both addresses and the
// copy in memory; a count of 0 clears them all.
void KiteCaching::prune(int count) {
    // Pictures of indexes that are no longer listed go, with their addresses.
    for (int i = count; i < maxKites; ++i) {
        if (engine::Files::fileExists(kiteFile(i)) && !engine::Files::deleteFile(kiteFile(i)))
            Log::warning("house ads: cannot delete " + kiteFile(i));
        if (Prefs::hasKey(imageUrlKey(i))) Prefs::deleteKey(imageUrlKey(i));
        if (Prefs::hasKey(clickUrlKey(i))) Prefs::deleteKey(clickUrlKey(i));
        savedKites.erase(i);
    }
    // Only lowers the stored number: for a count of 3, a stored 5 becomes 3 and a stored 2 stays
    // 2. It is raised where a picture is stored.
    if (Prefs::getInt(kiteCountKey, 0) > count) Prefs::setInt(kiteCountKey, count);
}

engine::Routine KiteCaching::FetchDynamickite() {
    while (!engine::BundleCache::ready()) co_await engine::nextFrame();
    auto& eng = engine::Engine::current();
    // Pictures stored by an earlier pass stay available when this one cannot read the list.
    if (Prefs::getInt(kiteCountKey, 0) > 0) kiteLoaded = true;
    if (eng.device().networkReachable) {
        auto request = engine::WebRequest::get(state::GameSettings::current().dynamicDataLink,
                                               state::GameSettings::configurationLimits());
        co_await engine::waitUntil([&request] { return request->isDone(); });
        json doc;
        if (request->isNetworkError() || request->isHttpError()) {
            Log::error("house ads: the configuration request failed: " + request->error());
        } else {
            std::string error;
            doc = engine::JsonReader::parse(request->text(), error);
            if (doc.is_discarded()) Log::error("house ads: the configuration is not JSON: " + error);
        }
        // The tests run left to right, so each lookup happens only once its key is known to exist.
        // A failed request leaves doc null and a failed parse leaves it discarded; neither is an
        // object, so listed is false.
        const bool listed = doc.is_object() && doc.contains("result") && doc["result"].is_object() &&
                            doc["result"].contains("ingame_multi_promo") &&
                            doc["result"]["ingame_multi_promo"].is_object();
        if (!request->isNetworkError() && !request->isHttpError() && !listed)
            Log::error("house ads: the configuration has no \"ingame_multi_promo\" object");
        if (listed) {
            const json promos = doc["result"]["ingame_multi_promo"];
            int count = static_cast<int>(promos.size());
            if (count > maxKites) {
                Log::warning("house ads: " + std::to_string(count) + " pictures are listed; only the first " +
                             std::to_string(maxKites) + " are kept");
                count = maxKites;
            }
            for (int i = 0; i < count; ++i) {
                // Members are numbered from 1 and indexes from 0: member "1" is stored as
                // kiteImg_0.kite.
                const std::string member = std::to_string(i + 1);
                // promos is const, and the const operator[] must not be used with an absent key,
                // so contains has to come first.
                if (!promos.contains(member) || !promos[member].is_object()) {
                    kiteLoaded = true;
                    continue;
                }
                const json& entry = promos[member];
                const std::string imageUrl = entry.contains("image_url") && entry["image_url"].is_string()
                                                 ? entry["image_url"].get<std::string>()
                                                 : "";
                const std::string clickUrl = entry.contains("click_url") && entry["click_url"].is_string()
                                                 ? entry["click_url"].get<std::string>()
                                                 : "";
                // A stored picture whose file is gone is fetched again.
                if (Prefs::getString(imageUrlKey(i), "") == imageUrl &&
                    engine::Files::fileExists(kiteFile(i))) {
                    kiteLoaded = true;
                    continue;
                }
                engine::RequestLimits pictureLimits;
                pictureLimits.maxBytes = maxKiteBytes;
                auto picture = engine::WebRequest::get(imageUrl, pictureLimits);
                // The size is watched while data arrives, so an oversized picture is cut off
                // without waiting for its end.
                co_await engine::waitUntil([&picture] {
                    if (!picture->isDone() && picture->bytesReceived() > maxKiteBytes) picture->abort();
                    return picture->isDone();
                });
                std::string error;
                std::shared_ptr<engine::Texture> texture;
                // If a failed request had passed the limit, the size is given as the reason. A
                // picture that completed between two polls without being aborted is measured once
                // more before it is decoded.
                if (picture->isNetworkError() || picture->isHttpError())
                    error = picture->bytesReceived() > maxKiteBytes
                                ? "larger than " + std::to_string(maxKiteBytes) + " bytes"
                                : picture->error();
                else if (picture->data().size() > maxKiteBytes)
                    error = "larger than " + std::to_string(maxKiteBytes) + " bytes";
                else
                    texture = engine::ImageCodec::decode(picture->data(), error);
                // The failing branches above leave texture null, so this one test covers request,
                // size and decoding errors. A file already stored for the index is not touched.
                if (!texture) {
                    Log::warning("house ads: picture " + member + " (" + imageUrl + ") is dropped: " + error);
                    co_await engine::nextFrame();
                    continue;
                }
                kiteLoaded = true;
                if (!savedKites.count(i)) {
                    std::string png;
                    if (!engine::ImageCodec::encodePng(*texture, png, error)) {
                        Log::error("house ads: picture " + member + " cannot be encoded: " + error);
                        continue;
                    }
                    savedKites[i] = std::move(png);
                }
                // The file is written before the Prefs entries, so a failed write does not record
                // the new addresses.
                if (!engine::Files::writeAll(kiteFile(i), savedKites[i], error)) {
                    Log::error("house ads: cannot write " + kiteFile(i) + ": " + error);
                    continue;
                }
                // This is the number of listed pictures, not of stored ones: with 3 listed and one
                // failing, the two that succeed still write 3.
                Prefs::setInt(kiteCountKey, count);
                Prefs::setString(imageUrlKey(i), imageUrl);
                Prefs::setString(clickUrlKey(i), clickUrl);
                Log::info("house ads: picture " + member + " stored");
            }
            prune(count);
        }
    }
    // Failed and offline passes reach this point too. The flag must be cleared before requestPass
    // is called, which would otherwise only set again_ and start nothing.
    running_ = false;
    if (again_) {
        again_ = false;
        requestPass();
    }
}

}  // namespace services
