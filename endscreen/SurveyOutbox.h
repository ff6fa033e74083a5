#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/SingleInstance.h"

namespace endscreen {

// The form posts of the rating and feedback panels, on their way to the survey server. A post is written
// to the persistent store before it is sent and removed only once the server has accepted it (status
// 200), so an answer is never lost to a dead network, a server error or a kill: whatever is still stored
// is sent again at the next launch, in the order the player gave the answers. (A post whose answer was
// lost after the server stored it is thereby sent twice; the server receives every answer at least once.)
//
// When an accepted post is a rating, the rating is recorded as the panel records it (the key that stops
// the panel from being offered again for that story, and the "rate_this" report), whether it was accepted
// at once or at a later launch.
//
// Long-lived: the copy of the first scene sends the stored posts when it starts and survives scene
// loads; a copy created later removes its own object.
class SurveyOutbox : public engine::Component, public engine::SingleInstance<SurveyOutbox> {
  public:
    static void describe(engine::TypeBuilder<SurveyOutbox>& t);

    static inline const std::string pendingKey = "pendingSurveyPosts";
    static inline const std::string nextIdKey = "pendingSurveyPostsNextId";
    static inline const std::string defaultSurveyServer = "https://surveys.orrigames.com";
    static inline const std::string surveysPath = "/surveys/submit";
    static inline const std::string feedbackPath = "/feedback/submit";

    using Fields = std::vector<std::pair<std::string, std::string>>;
    enum class Kind { TranslationRating, StoryRating, Feedback };
    struct Post {
        int id = 0;
        Kind kind = Kind::Feedback;
        std::string path;  // surveysPath or feedbackPath
        Fields fields;     // in the order they are sent
        int story = 0;     // the story a rating is about
        int rating = 0;
    };

    // Stores the post and sends it; done (may be empty) is called on the frame loop with whether the
    // server accepted it.
    static void send(Post post, std::function<void(bool accepted)> done = {});
    // Sends every stored post that is not already on its way (the launch does this once per process).
    static void sendPending();
    // The posts stored and not yet accepted, oldest first.
    static std::vector<Post> pending();

    // The survey server's base address (a setting named "surveyServer").
    static const std::string& surveyServer();
    static void setSurveyServer(const std::string& value);
    static bool applySetting(const std::string& name, const std::string& value);
    static void rebaseServer(const std::string& base);
    static void restoreDefaults();

    void awake() override;
    void start() override;
    void onDestroy() override;
    static void resetStatics();

  private:
    static void store(const std::vector<Post>& posts);
    static void remove(int id);
    static void transmit(const Post& post, std::function<void(bool)> done);
    static void recordAccepted(const Post& post);
    static inline std::vector<int> inFlight_;
    static inline bool sentAtLaunch_ = false;
};

}  // namespace endscreen
