/*
 * Checks what the end screen's rating and feedback panels send and what becomes of an answer that
 * cannot be delivered. The first tests compare the form fields directly, without a game. The panel
 * tests then tap through the real scene against a local server, and read the posts that arrived
 * from the server's files. An answer that the server refuses waits in the outbox, which is stored
 * in the preferences, and goes out when a later launch loads the Preloader scene. The last test
 * feeds the outbox damaged stored data.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "endscreen/FeedbackRateUsScript.h"
#include "endscreen/FeedbackScript.h"
#include "endscreen/RateUsScript.h"
#include "endscreen/SurveyOutbox.h"
#include "engine/Dialogs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "screens/OrriBackButtonHelper.h"
#include "state/GameConstants.h"
#include "state/Prefs.h"
#include "tests/endscreen/EndScreenTestSupport.h"
#include "tests/engine/WebTestSupport.h"
#include "tests/support/LocalServer.h"

namespace {

using endscreen::FeedbackScript;
using endscreen::RatingPanelScript;
using endscreen::SurveyOutbox;
using Fields = SurveyOutbox::Fields;
using screens::OrriBackButtonHelper;
using state::GameConstants;
using state::Prefs;
using testing_support::EndScreenHarness;
using testing_support::LocalServer;

// ---------------------------------------------------------------- the forms

TEST(SurveyFormTest, RatingFormsCarryTheirFieldsInOrderAndTheCommentOnlyWhenGiven) {
    // Fields compares as an ordered list, so a changed order fails as well as a changed value.
    // With an empty comment the extras pair is absent, not sent with an empty value.
    EXPECT_EQ(RatingPanelScript::surveyFields("1", 3, 4, "DE", ""),
              (Fields{{"game_id", "starling_diaries_android"},
                      {"survey_id", "3"},
                      {"question_id", "1"},
                      {"response", "4"},
                      {"language", "DE"}}));
    EXPECT_EQ(RatingPanelScript::surveyFields("2", 12, 5, "FR", "Magnifique, merci !"),
              (Fields{{"game_id", "starling_diaries_android"},
                      {"survey_id", "12"},
                      {"question_id", "2"},
                      {"response", "5"},
                      {"language", "FR"},
                      {"extras", "Magnifique, merci !"}}));
}

TEST(SurveyFormTest, TheLanguageIsTheDevicesOrTheCodeSentLast) {
    const std::pair<const char*, const char*> known[] = {
        {"English", "EN"},    {"French", "FR"},  {"German", "DE"}, {"Italian", "IT"},
        {"Portuguese", "PT"}, {"Russian", "RU"}, {"Spanish", "ES"}};
    for (const auto& [name, code] : known) EXPECT_EQ(RatingPanelScript::languageCode(name), code) << name;
    // No value means that the device language has no code of its own; the sender then has to pick
    // the fallback, which the Japanese panel test below covers.
    EXPECT_EQ(RatingPanelScript::languageCode("Japanese"), std::nullopt);
}

// One row of the table: the indexes chosen in the two lists and the codes the form must carry for
// them.
struct FeedbackCase {
    int age;
    int gender;
    const char* ageGroup;
    const char* genderCode;
};

TEST(SurveyFormTest, TheFeedbackFormNamesAgeGroupAndGenderByTheListsIndex) {
    // Index 0 means nothing chosen and gives NONE and X. The last row goes past the end of both
    // lists, age 5 and gender 3, and must give the same two codes.
    const FeedbackCase cases[] = {{0, 0, "NONE", "X"},  {1, 1, "<13", "F"}, {2, 2, "13-16", "M"},
                                  {3, 0, "17-20", "X"}, {4, 1, ">21", "F"}, {5, 3, "NONE", "X"}};
    for (const FeedbackCase& c : cases)
        EXPECT_EQ(FeedbackScript::feedbackFields("Love the café!", c.age, c.gender, "Pixel 7"),
                  (Fields{{"game_id", "starling_diaries_android"},
                          {"feedback", "Love the café!"},
                          {"age_group", c.ageGroup},
                          {"gender", c.genderCode},
                          {"v", "3.8"},
                          {"device", "Pixel 7"}}))
            << c.age << " " << c.gender;
}

TEST(SurveyFormTest, FeedbackCanBeSentOnceTheCommentHoldsMoreThanSpaces) {
    EXPECT_FALSE(FeedbackScript::hasContent(""));
    EXPECT_FALSE(FeedbackScript::hasContent("   "));
    EXPECT_TRUE(FeedbackScript::hasContent("  a "));
    // A tab counts as content, because blanks other than the space character are not ignored.
    EXPECT_TRUE(FeedbackScript::hasContent("\t"));
}

// ---------------------------------------------------------------- the panels against the local server

// The end screen of a story's chapter 5 in another language, pointed at the local server.
class SurveyPanelTest : public ::testing::Test {
  protected:
    // The server address is set before the game is built, so nothing the game does at boot can go
    // to the default address. If the server is not running, the fatal assert ends the setup and
    // the test body is skipped.
    void SetUp() override {
        ASSERT_TRUE(server.running()) << "starling-server did not start";
        SurveyOutbox::setSurveyServer(server.baseUrl());
        end = std::make_unique<EndScreenHarness>();
        end->installedDaysAgo(10);
    }
    // The game goes first, while the test address still holds. The address outlives the fixture,
    // so it has to be put back for the tests that follow.
    void TearDown() override {
        end.reset();
        SurveyOutbox::restoreDefaults();
    }
    // Collects the reward of story 3 chapter 5 and waits for the translation panel.
    void openTranslationPanel(const std::string& deviceLanguage) {
        end->at(3, 5);
        // The game's language and the device's are set apart on purpose: the analytics event
        // reports the game's, while the form's language code comes from the device's.
        GameConstants::currentLanguage.set("German");
        end->engine().device().systemLanguage = deviceLanguage;
        ASSERT_TRUE(end->open());
        ASSERT_TRUE(end->tap(EndScreenHarness::collect));
        // The panel appears some time after the reward is collected, so the helper lets 97 frames
        // pass before it looks.
        end->wait(1.6f);
        ASSERT_TRUE(end->active(panel));
    }
    // Replies from the server arrive at no fixed frame, so tests wait for a condition here and not
    // for a number of frames.
    bool waitUntil(const std::function<bool()>& condition) {
        return testing_support::runFramesUntil(end->game(), condition);
    }
    // The server's file holds one JSON object per line. The ordered JSON type keeps the keys as
    // they were sent, which names() needs to check the field order; a line that is not valid JSON
    // throws and fails the test.
    std::vector<nlohmann::ordered_json> posts(const std::string& file) {
        std::vector<nlohmann::ordered_json> out;
        std::istringstream in(server.readFile("posts/" + file));
        std::string line;
        while (std::getline(in, line)) out.push_back(nlohmann::ordered_json::parse(line));
        return out;
    }
    static std::vector<std::string> names(const nlohmann::ordered_json& post) {
        std::vector<std::string> out;
        for (auto& [k, v] : post.items()) out.push_back(k);
        return out;
    }

    const std::string panel = "Canvas/RateTranslationPanel";
    LocalServer server;
    // A pointer, so that the game can be built after the server address is set and destroyed
    // before it is restored.
    std::unique_ptr<EndScreenHarness> end;
};

TEST_F(SurveyPanelTest, ATranslationRatingReachesTheServerAndIsNotOfferedAgain) {
    openTranslationPanel("German");
    // The count for story 3 is 1 once the panel has been offered, and becomes 2 when the server
    // has accepted the rating.
    EXPECT_EQ(GameConstants::askedRateUsTranslationNumber(3), 1);
    EXPECT_FALSE(end->tap(panel + "/Window/SubmitButton")) << "submit waits for a rating";
    ASSERT_TRUE(end->tap(panel + "/Window/Ratings/Rate4"));
    ASSERT_TRUE(end->tap(panel + "/Window/SubmitButton"));
    // The thanks show right after the tap, while the panel itself stays until the server has
    // answered.
    EXPECT_TRUE(end->active("Canvas/TranslationThanks"));
    ASSERT_TRUE(waitUntil([&] { return !end->active(panel); }));

    auto sent = posts("surveys.jsonl");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(names(sent[0]),
              (std::vector<std::string>{"game_id", "survey_id", "question_id", "response", "language"}));
    EXPECT_EQ(sent[0]["game_id"], "starling_diaries_android");
    EXPECT_EQ(sent[0]["survey_id"], "3");
    EXPECT_EQ(sent[0]["question_id"], "1");
    EXPECT_EQ(sent[0]["response"], "4");
    EXPECT_EQ(sent[0]["language"], "DE");
    EXPECT_EQ(GameConstants::askedRateUsTranslationNumber(3), 2);
    EXPECT_TRUE(
        end->hasRecord("event rate_this(type=s:translation, rating=i:4, story_name=s:TG, action=s:later, "
                       "language=s:German)"))
        << testing::PrintToString(end->records());
    EXPECT_TRUE(SurveyOutbox::pending().empty());
    EXPECT_FALSE(OrriBackButtonHelper::isFeedBackOn);
    EXPECT_TRUE(end->active("Canvas/Screen2/Window/ButtonRow/RateButton/Disc")) << "the glow is back";
}

TEST_F(SurveyPanelTest, AnUnknownDeviceLanguageSendsTheCodeSentLastAndTheCommentGoesAsExtras) {
    // Japanese has no code of its own, so the form falls back to EN here. The game's language is
    // German, which shows that it is not used as the fallback.
    openTranslationPanel("Japanese");
    ASSERT_TRUE(end->tap(panel + "/Window/Ratings/Rate2"));
    end->call(
        [&] { end->find(panel + "/Window/Comment")->getComponent<engine::InputField>()->submit("Ok"); });
    ASSERT_TRUE(end->tap(panel + "/Window/SubmitButton"));
    ASSERT_TRUE(waitUntil([&] { return !end->active(panel); }));
    auto sent = posts("surveys.jsonl");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["language"], "EN");
    EXPECT_EQ(sent[0]["extras"], "Ok");
    EXPECT_EQ(end->find(panel + "/Window/Comment")->getComponent<engine::InputField>()->text(), "")
        << "closing empties the comment";
}

TEST_F(SurveyPanelTest, APostTheServerRefusesIsKeptAndSentAtTheNextLaunch) {
    // Posts to this path get a 500 until the faults are cleared.
    server.setFaults(R"({"/surveys/submit": {"mode": "500"}})");
    openTranslationPanel("German");
    ASSERT_TRUE(end->tap(panel + "/Window/Ratings/Rate5"));
    ASSERT_TRUE(end->tap(panel + "/Window/SubmitButton"));
    // A refusal closes the panel just as a success does, so the player is not held up; the
    // difference lies in the count, which stays at 1, and in the post left in the outbox.
    ASSERT_TRUE(waitUntil([&] { return !end->active(panel); })) << "the answer closes the panel";
    EXPECT_TRUE(posts("surveys.jsonl").empty());
    EXPECT_EQ(GameConstants::askedRateUsTranslationNumber(3), 1) << "the panel may be offered again";
    ASSERT_EQ(SurveyOutbox::pending().size(), 1u);

    // The next launch, with the server healthy: the stored answer goes out by itself.
    server.clearFaults();
    end->restart();
    EXPECT_EQ(SurveyOutbox::pending().size(), 1u) << "kept across the restart";
    // The restart alone sends nothing, as the check above shows; loading this scene starts the
    // sending.
    ASSERT_TRUE(end->engine().loadSceneNow("Preloader"));
    ASSERT_TRUE(waitUntil([&] { return SurveyOutbox::pending().empty(); }));
    auto sent = posts("surveys.jsonl");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["response"], "5");
    EXPECT_EQ(sent[0]["survey_id"], "3");
    // The stored post carries its story, so the count can still move from 1 to 2 in a later run
    // with no panel open.
    EXPECT_EQ(GameConstants::askedRateUsTranslationNumber(3), 2) << "recorded once the server took it";
}

TEST_F(SurveyPanelTest, AnswersGivenOfflineOrToADeadServerAreNeverLost) {
    // The server does not answer at all for the first post; the network is gone for the second launch.
    server.setFaults(R"({"/feedback/submit": {"mode": "404"}})");
    end->at(2, 7);
    // Replaces the ten days from the setup with an install one minute ago. For this story and
    // chapter the panel is then there on opening, with no reward collected first.
    end->installedDaysAgo(0);
    ASSERT_TRUE(end->open());
    ASSERT_TRUE(end->tap("Canvas/RateUsPanel/Window/ThumbsDownButton"));
    end->frames(1);
    EXPECT_FALSE(end->tap("Canvas/FeedbackPanel/Window/SubmitButton")) << "an empty comment cannot be sent";
    end->call([&] {
        end->find("Canvas/FeedbackPanel/Window/Comment")->getComponent<engine::InputField>()->submit("   ");
    });
    end->frames(1);
    EXPECT_FALSE(end->tap("Canvas/FeedbackPanel/Window/SubmitButton")) << "spaces are not a comment";
    end->call([&] {
        end->find("Canvas/FeedbackPanel/Window/Comment")
            ->getComponent<engine::InputField>()
            ->submit("More dates!");
        // Age index 3 is 17-20 and gender index 1 is F, the values expected in the post at the
        // end.
        end->find("Canvas/FeedbackPanel/Window/Age/List")->getComponent<engine::Dropdown>()->setValue(3);
        end->find("Canvas/FeedbackPanel/Window/Gender/List")->getComponent<engine::Dropdown>()->setValue(1);
    });
    end->frames(1);
    ASSERT_TRUE(end->tap("Canvas/FeedbackPanel/Window/SubmitButton"));
    // Unlike the rating panel, the feedback panel closes at once, without waiting for the server's
    // answer.
    EXPECT_FALSE(end->active("Canvas/FeedbackPanel"));
    EXPECT_TRUE(end->active("Canvas/FeedbackThanks"));
    EXPECT_TRUE(end->hasRecord("event feedback(action=s:submit)"));
    ASSERT_TRUE(waitUntil([&] {
        return SurveyOutbox::pending().size() == 1 && FeedbackScript::feedback_source == "endscreen";
    }));

    end->restart();
    // Set after the restart and before the scene load, so that this launch's attempt to send finds
    // no network.
    end->engine().device().networkReachable = false;
    ASSERT_TRUE(end->engine().loadSceneNow("Preloader"));
    // There is no event to wait for when nothing should happen, so a few frames are run and the
    // post must still be there.
    end->frames(5);
    EXPECT_EQ(SurveyOutbox::pending().size(), 1u) << "offline the answer waits";

    server.clearFaults();
    // Nothing switches the network back on by hand; the test relies on the restarted engine having
    // a reachable one.
    end->restart();
    ASSERT_TRUE(end->engine().loadSceneNow("Preloader"));
    ASSERT_TRUE(waitUntil([&] { return SurveyOutbox::pending().empty(); }));
    auto sent = posts("feedback.jsonl");
    // Three runs handled this answer, yet exactly one copy may reach the file: the refused post is
    // not recorded there and the delivered one leaves the outbox.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(names(sent[0]),
              (std::vector<std::string>{"game_id", "feedback", "age_group", "gender", "v", "device"}));
    EXPECT_EQ(sent[0]["feedback"], "More dates!");
    EXPECT_EQ(sent[0]["age_group"], "17-20");
    EXPECT_EQ(sent[0]["gender"], "F");
    EXPECT_EQ(sent[0]["device"], "Desktop");
}

TEST_F(SurveyPanelTest, BackClosesARatingPanelAndSkippingReportsARatingOfZero) {
    openTranslationPanel("German");
    // Back dismisses the panel without an answer, so no post is made and the flag that marks an
    // open panel is cleared.
    end->back();
    EXPECT_FALSE(end->active(panel));
    EXPECT_FALSE(OrriBackButtonHelper::isFeedBackOn);
    EXPECT_TRUE(posts("surveys.jsonl").empty());

    // The scene is loaded again in the same run for another story; at chapter 30 collecting the
    // reward leads to the story feedback panel.
    end->at(2, 30);
    ASSERT_TRUE(end->open());
    ASSERT_TRUE(end->tap(EndScreenHarness::collect));
    end->wait(1.6f);
    ASSERT_TRUE(end->active("Canvas/StoryFeedbackPanel"));
    ASSERT_TRUE(end->tap("Canvas/StoryFeedbackPanel/Window/NotNowButton"));
    EXPECT_FALSE(end->active("Canvas/StoryFeedbackPanel"));
    // Declining is still reported, with rating 0. The language is German because the helper set it
    // earlier in this run.
    EXPECT_TRUE(
        end->hasRecord("event rate_this(type=s:story, rating=i:0, story_name=s:LLL, action=s:later, "
                       "language=s:German)"))
        << testing::PrintToString(end->records());
    EXPECT_EQ(GameConstants::askedStoryFeedbackRateUsNumber(2), 0);
}

TEST_F(SurveyPanelTest, OfflineTheRatingIsNotTakenAndThePlayerIsTold) {
    openTranslationPanel("German");
    // The rating is chosen while online and the network goes before submitting, so the check has
    // to happen at the tap on submit.
    ASSERT_TRUE(end->tap(panel + "/Window/Ratings/Rate3"));
    end->engine().device().networkReachable = false;
    // The alert history is shared by the whole process; emptied here, it counts only the alert
    // from the next tap.
    engine::NativeAlerts::reset();
    // The tap still returns true, since the button is enabled and acts; what it does is show the
    // alert.
    ASSERT_TRUE(end->tap(panel + "/Window/SubmitButton"));
    ASSERT_EQ(engine::NativeAlerts::history().size(), 1u);
    EXPECT_EQ(engine::NativeAlerts::history()[0].title, "NO INTERNET CONNECTION");
    EXPECT_TRUE(end->active(panel)) << "the panel stays for a later try";
    // Nothing is stored, because the player still has the panel open and can submit again. The
    // outbox is for answers that were taken.
    EXPECT_TRUE(SurveyOutbox::pending().empty());
}

TEST(SurveyOutboxTest, DamagedStoredPostsAreSkippedAndTheRestKept) {
    testing_support::TestEngine game;
    // Four entries: a complete one, one whose id is a string, a bare number, and one with an
    // unfamiliar path and no fields. Only the first may come back, and the bad ones must not stop
    // the reading.
    Prefs::setString(SurveyOutbox::pendingKey,
                     R"([{"id": 1, "kind": "story", "path": "/surveys/submit", "fields": [["game_id", "x"]],)"
                     R"( "story": 2, "rating": 4}, {"id": "two"}, 17,)"
                     R"( {"id": 3, "kind": "feedback", "path": "/elsewhere", "fields": []}])");
    auto posts = SurveyOutbox::pending();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].id, 1);
    EXPECT_EQ(posts[0].story, 2);
    EXPECT_EQ(posts[0].fields, (Fields{{"game_id", "x"}}));
    Prefs::setString(SurveyOutbox::pendingKey, "{not json");
    EXPECT_TRUE(SurveyOutbox::pending().empty());
    // Reading must not write back: text that does not parse gives an empty list, but the stored
    // string stays as it was.
    EXPECT_EQ(Prefs::getString(SurveyOutbox::pendingKey), "{not json")
        << "unreadable posts are not thrown away";
}

}  // namespace
