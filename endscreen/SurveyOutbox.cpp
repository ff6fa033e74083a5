/*
 * Keeps each survey answer in Prefs until the server has accepted it. send() gives the post an id
 * and stores it before transmit() makes the request; an accepted reply removes it and records the
 * result in the game state, and a failed one leaves it stored. Once per launch start() sends what
 * is left through the same transmit(). inFlight_ holds the ids whose requests are still open,
 * which keeps sendPending() from posting an answer twice at the same time.
 */
#include "endscreen/SurveyOutbox.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/web/WebRequest.h"
#include "services/MiscEventsScript.h"
#include "state/GameConstants.h"
#include "state/Prefs.h"

namespace endscreen {

using engine::Log;
using state::GameConstants;
using state::Prefs;

namespace {
std::string& server() {
    // Starts from the default on the first call; the setters change this one string, so requests
    // made afterwards use the new server.
    static std::string value = SurveyOutbox::defaultSurveyServer;
    return value;
}

// transmit() joins server and path directly, so slashes left at the end would double up in the
// address. "host//" becomes "host".
std::string withoutTrailingSlash(std::string s) {
    while (!s.empty() && s.back() == '/') s.pop_back();
    return s;
}

// These words are the stored form of the kind, and kindOf() must read each of them back. A new
// kind needs an entry in both, or it would be saved as "feedback".
const char* kindName(SurveyOutbox::Kind kind) {
    switch (kind) {
        case SurveyOutbox::Kind::TranslationRating:
            return "translation";
        case SurveyOutbox::Kind::StoryRating:
            return "story";
        default:
            return "feedback";
    }
}

std::optional<SurveyOutbox::Kind> kindOf(const std::string& name) {
    if (name == "translation") return SurveyOutbox::Kind::TranslationRating;
    if (name == "story") return SurveyOutbox::Kind::StoryRating;
    if (name == "feedback") return SurveyOutbox::Kind::Feedback;
    return std::nullopt;
}
}  // namespace

const std::string& SurveyOutbox::surveyServer() { return server(); }
void SurveyOutbox::setSurveyServer(const std::string& value) { server() = withoutTrailingSlash(value); }
// Returns whether the name was recognised; other settings are left untouched.
bool SurveyOutbox::applySetting(const std::string& name, const std::string& value) {
    if (name != "surveyServer") return false;
    setSurveyServer(value);
    return true;
}
void SurveyOutbox::rebaseServer(const std::string& base) { setSurveyServer(base); }
void SurveyOutbox::restoreDefaults() { server() = defaultSurveyServer; }

void SurveyOutbox::resetStatics() {
    // Only the memory of this run is cleared. The stored posts stay in Prefs and can be sent
    // again.
    inFlight_.clear();
    sentAtLaunch_ = false;
}

// ---------------------------------------------------------------- stored posts

std::vector<SurveyOutbox::Post> SurveyOutbox::pending() {
    std::vector<Post> out;
    const std::string text = Prefs::getString(pendingKey);
    if (text.empty()) return out;
    // With exceptions turned off, unreadable text comes back as a discarded value, which the next
    // test catches.
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_array()) {
        Log::error("survey posts: the stored posts cannot be read; they are kept as they are");
        return out;
    }
    for (const auto& j : doc) {
        Post p;
        // is_object() has to come first, because value() throws on anything but an object. A
        // missing key yields a null, which fails the string test.
        auto kind = j.is_object() && j.value("kind", nlohmann::json()).is_string()
                        ? kindOf(j["kind"].get<std::string>())
                        : std::nullopt;
        // An entry that is no object has no kind either, so the remaining value() calls run only
        // on objects.
        if (!kind || !j.value("id", nlohmann::json()).is_number_integer() ||
            !j.value("path", nlohmann::json()).is_string() ||
            !j.value("fields", nlohmann::json()).is_array()) {
            Log::error("survey posts: a stored post is damaged and is skipped: " + j.dump());
            continue;
        }
        p.kind = *kind;
        p.id = j["id"].get<int>();
        p.path = j["path"].get<std::string>();
        // An absent story or rating is read as 0.
        p.story = j.value("story", 0);
        p.rating = j.value("rating", 0);
        bool fieldsOk = true;
        for (const auto& f : j["fields"]) {
            // Each field must be a pair of strings such as ["response", "4"]; one bad pair rejects
            // the whole post, so no partial answer is sent.
            if (!f.is_array() || f.size() != 2 || !f[0].is_string() || !f[1].is_string()) {
                fieldsOk = false;
                break;
            }
            p.fields.emplace_back(f[0].get<std::string>(), f[1].get<std::string>());
        }
        // The path is appended to the server address, so only the two known forms are accepted
        // from storage.
        if (!fieldsOk || (p.path != surveysPath && p.path != feedbackPath)) {
            Log::error("survey posts: a stored post is damaged and is skipped: " + j.dump());
            continue;
        }
        out.push_back(std::move(p));
    }
    return out;
}

void SurveyOutbox::store(const std::vector<Post>& posts) {
    // Accepting the last answer removes the key instead of leaving an empty list behind.
    if (posts.empty()) {
        Prefs::deleteKey(pendingKey);
        return;
    }
    nlohmann::json doc = nlohmann::json::array();
    for (const Post& p : posts) {
        nlohmann::json fields = nlohmann::json::array();
        // Stored as arrays of two rather than as one object, which keeps the order of the fields.
        for (const auto& [k, v] : p.fields) fields.push_back({k, v});
        doc.push_back({{"id", p.id},
                       {"kind", kindName(p.kind)},
                       {"path", p.path},
                       {"fields", fields},
                       {"story", p.story},
                       {"rating", p.rating}});
    }
    // Invalid UTF-8 typed into a comment is kept as replacement characters rather than refused.
    Prefs::setString(pendingKey, doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void SurveyOutbox::remove(int id) {
    // The list is read afresh, so answers added while the request was open are kept.
    auto posts = pending();
    posts.erase(std::remove_if(posts.begin(), posts.end(), [id](const Post& p) { return p.id == id; }),
                posts.end());
    store(posts);
}

// ---------------------------------------------------------------- sending

void SurveyOutbox::send(Post post, std::function<void(bool)> done) {
    // The id and the stored list change together.
    Prefs::transaction([&] {
        // Ids start at 1 and go up by one for each post. The id is set before the post is stored,
        // because remove() later finds the entry by it.
        post.id = Prefs::getInt(nextIdKey, 1);
        Prefs::setInt(nextIdKey, post.id + 1);
        auto posts = pending();
        posts.push_back(post);
        store(posts);
    });
    // Sent only after the answer is stored, so if the game ends before the reply, the answer is
    // still there at the next launch.
    transmit(post, std::move(done));
}

void SurveyOutbox::sendPending() {
    // pending() returns a separate list, so a reply that removes a post does not disturb this
    // loop.
    for (const Post& p : pending())
        if (std::find(inFlight_.begin(), inFlight_.end(), p.id) == inFlight_.end()) {
            Log::info("survey posts: sending the answer stored earlier (" + p.path + ")");
            // No callback is passed, as no panel is waiting for this answer; the reply handler
            // tests for that.
            transmit(p, {});
        }
}

void SurveyOutbox::transmit(const Post& post, std::function<void(bool)> done) {
    // Noted before the request is made, so a sendPending() call in the meantime passes over this
    // post.
    inFlight_.push_back(post.id);
    const std::string url = surveyServer() + post.path;
    auto request = engine::WebRequest::postForm(url, post.fields);
    // The post is captured by value: the reference may point into sendPending()'s list, which is
    // gone by the time a later reply arrives.
    request->onDone([post, done = std::move(done)](engine::WebRequest& r) {
        inFlight_.erase(std::remove(inFlight_.begin(), inFlight_.end(), post.id), inFlight_.end());
        // Only status 200 counts as accepted. Another success status such as 204 leaves the answer
        // stored to be sent again.
        const bool accepted = r.succeeded() && r.responseCode() == 200;
        if (accepted) {
            Log::info("survey posts: " + post.path + " accepted");
            remove(post.id);
            recordAccepted(post);
        } else {
            Log::warning("survey posts: " + post.path + " failed (" +
                         (r.error().empty() ? "status " + std::to_string(r.responseCode()) : r.error()) +
                         "); the answer is kept and sent at the next launch");
        }
        if (done) done(accepted);
    });
}

void SurveyOutbox::recordAccepted(const Post& post) {
    // Uses the story number saved in the post, not the current one, since the answer may be
    // accepted launches later. A translation rating of 4 for story 5 sets that story's entry to 2
    // and reports rating 4.
    switch (post.kind) {
        case Kind::TranslationRating:
            GameConstants::askedRateUsTranslationNumber.set(post.story, 2);
            services::MiscEventsScript::rateThis("translation", "later", post.rating);
            break;
        case Kind::StoryRating:
            GameConstants::askedStoryFeedbackRateUsNumber.set(post.story, 1);
            services::MiscEventsScript::rateThis("story", "later", post.rating);
            break;
        case Kind::Feedback:
            break;
    }
}

// ---------------------------------------------------------------- the launch

void SurveyOutbox::awake() {
    if (!claimInstance("survey posts")) return;
}

void SurveyOutbox::start() {
    if (isDuplicate() || sentAtLaunch_) return;
    // Set before the checks below, so an offline start uses up this launch's attempt too.
    sentAtLaunch_ = true;
    if (pending().empty()) return;
    if (!engine::Engine::current().device().networkReachable) {
        Log::info("survey posts: no network; the stored answers wait for the next launch");
        return;
    }
    sendPending();
}

void SurveyOutbox::onDestroy() { releaseInstance(); }

// The registered server property goes through setSurveyServer(), so values set that way lose their
// trailing slashes as well.
void SurveyOutbox::describe(engine::TypeBuilder<SurveyOutbox>& t) {
    t.name("SurveyOutbox")
        .resetWith(&resetStatics)
        .op("pendingCount", [] { return static_cast<int>(pending().size()); })
        .op("sendPending", [] { sendPending(); })
        .property(
            "surveyServer", [] { return surveyServer(); }, [](std::string value) { setSurveyServer(value); });
}

static const engine::TypeRegistrar<SurveyOutbox> registrar;

}  // namespace endscreen
