/*
 * Walks the character selection of a chapter list from the first tap to the started chapter. The
 * usual path is to open a story, tap a girl, which stores the choice, confirm, wait three seconds
 * for the name panel, type a name and submit it. Several tests jump to a later step by calling the
 * script directly, and the look stories reach the panel from the customization screen instead.
 * Results are read back from GameConstants, StoreConstants and Prefs, from animator states, and
 * from the log lines, broadcasts and event records.
 */
#include "avatar/CharacterSelectionScript.h"

#include <gtest/gtest.h>

#include "avatar/AvatarCustomizationConstants.h"
#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "state/GameConstants.h"
#include "state/Prefs.h"
#include "state/StoreConstants.h"
#include "tests/screens/LevelSelectionTestSupport.h"

namespace {
using avatar::CharacterSelectionScript;
using state::GameConstants;
using state::Prefs;
using state::StoreConstants;
using testing_support::ChapterListHarness;
using H = ChapterListHarness;

// k counts from 1, so story 2 and girl 3 give a path ending in "/Girls/Story2Characters/Girl3".
std::string girlPath(int story, int k) {
    return H::selection + "/Girls/Story" + std::to_string(story) + "Characters/Girl" + std::to_string(k);
}
// The figures belong to the name panel and are separate objects from the girls on the selection
// screen; only the chosen one is shown there.
std::string figurePath(int story, int k) {
    return H::namePanel + "/Figures/Story" + std::to_string(story) + "Girl" + std::to_string(k);
}
std::string stateOf(H& h, int story, int k) {
    return h.find(girlPath(story, k))->getComponent<engine::Animator>()->currentState(0);
}

// The chapter list of story n with the girls on show.
bool openSelection(H& h, int story) {
    // The name-saving test relies on this balance of five: it expects four once the chapter has
    // started.
    StoreConstants::totalMoves.set(5);
    if (!h.open(story)) return false;
    // False means that the tap failed or that the girls did not appear, so callers wrap this in
    // ASSERT_TRUE.
    return h.tap(H::payControl) && h.active(H::selection);
}

TEST(CharacterSelectionScript, EachStoryShowsItsOwnThreeGirlsWaiting) {
    for (int story : {2, 6, 11}) {
        SCOPED_TRACE(story);
        H h;
        ASSERT_TRUE(openSelection(h, story));
        // Girls of the stories that are not open are checked too, which catches a group left
        // visible. Story 1 is never opened here and serves only as such an outsider.
        for (int other : {1, 2, 6, 11})
            for (int k = 1; k <= 3; ++k)
                EXPECT_EQ(h.active(girlPath(other, k)), other == story) << other << "/" << k;
        // Story 2 has its own state names with the "Female_" prefix; the other stories tested use
        // the plain ones.
        for (int k = 1; k <= 3; ++k) EXPECT_EQ(stateOf(h, story, k), story == 2 ? "Female_Idle1" : "Idle1");
        EXPECT_FALSE(h.interactable(H::selectButton)) << "nothing to confirm before a girl is tapped";
        auto* s = h.selectionScript();
        EXPECT_EQ(s->girl3, h.find(girlPath(story, 3)));
        EXPECT_EQ(s->selectedGirl2, h.find(figurePath(story, 2)));
        EXPECT_TRUE(
            engine::Log::contains("CURRENT STORY NUMBER IN CHARACTER SELECTION" + std::to_string(story)));
    }
}

TEST(CharacterSelectionScript, TappingAGirlGreetsAndEnlargesHerAndStoresTheChoice) {
    H h;
    ASSERT_TRUE(openSelection(h, 2));
    engine::Time::setTimeScale(0);  // the tweens run on real time
    ASSERT_TRUE(h.tap(girlPath(2, 3)));
    EXPECT_EQ(stateOf(h, 2, 3), "Female_Greeting");
    EXPECT_EQ(stateOf(h, 2, 1), "Female_Idle1");
    EXPECT_EQ(GameConstants::SelectedCharacter(), 3);
    EXPECT_EQ(Prefs::getInt("SelectedCharacter"), 3) << "story 2 keeps the bare key";
    EXPECT_TRUE(h.interactable(H::selectButton));
    // Scaled time stands still, so a tween on that clock would leave her at her starting size
    // however long the wait.
    h.wait(3.1f);
    EXPECT_FLOAT_EQ(h.find(girlPath(2, 3))->localScale.x, 1.2f);
    EXPECT_FLOAT_EQ(h.find(girlPath(2, 3))->localScale.y, 1.2f);

    // Another girl takes over; the first one shrinks back.
    ASSERT_TRUE(h.tap(girlPath(2, 1)));
    h.wait(3.1f);
    EXPECT_FLOAT_EQ(h.find(girlPath(2, 1))->localScale.x, 1.2f);
    EXPECT_FLOAT_EQ(h.find(girlPath(2, 3))->localScale.x, 1.0f);
    EXPECT_EQ(GameConstants::SelectedCharacter(), 1);

    // A number outside 1..3 is stored without animation.
    h.call([&] { h.selectionScript()->showAvatar(7); });
    EXPECT_EQ(GameConstants::SelectedCharacter(), 7);
}

TEST(CharacterSelectionScript, ConfirmingPlaysTheReactionsAndOpensTheNamePanelAfterThreeSeconds) {
    struct Case {
        int story;
        int chosen;
        const char* states[3];
    };
    // The chosen girl plays the victorious state. What the other two play depends on who was
    // chosen: in story 4, girl 1 shows "Disagree" when girl 2 wins but "Sadness" when girl 3 wins.
    const Case cases[] = {
        {2, 3, {"Female_Sadness", "Female_Anger", "Female_Victorious"}},
        {2, 1, {"Female_Victorious", "Female_Anger", "Female_Sadness"}},
        {4, 2, {"Disagree", "Victorious", "Sadness"}},
        {4, 3, {"Sadness", "Disagree", "Victorious"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.story) + "/" + std::to_string(c.chosen));
        H h;
        ASSERT_TRUE(openSelection(h, c.story));
        ASSERT_TRUE(h.tap(girlPath(c.story, c.chosen)));
        ASSERT_TRUE(h.tap(H::selectButton));
        for (int k = 1; k <= 3; ++k) EXPECT_EQ(stateOf(h, c.story, k), c.states[k - 1]) << "girl " << k;
        // 2.9 seconds and then 0.2 more bracket the three-second delay from both sides, so a panel
        // that opens too early fails as well as one that opens too late.
        h.wait(2.9f);
        EXPECT_FALSE(h.active(H::namePanel));
        h.wait(0.2f);
        EXPECT_TRUE(h.active(H::namePanel));
        EXPECT_FALSE(h.active(H::selection));
        for (int k = 1; k <= 3; ++k) {
            EXPECT_EQ(h.active(figurePath(c.story, k)), k == c.chosen) << "figure " << k;
            // Opening the panel also puts the girls back to idle, so no reaction is left over when
            // the selection is shown again.
            EXPECT_EQ(stateOf(h, c.story, k), c.story == 2 ? "Female_Idle1" : "Idle1");
        }
    }
}

TEST(CharacterSelectionScript, ConfirmingTwiceOpensTheNamePanelOnce) {
    H h;
    ASSERT_TRUE(openSelection(h, 3));
    ASSERT_TRUE(h.tap(girlPath(3, 2)));
    ASSERT_TRUE(h.tap(H::selectButton));
    // The second tap comes at 2 seconds. The check at 3.5 lies past the first deadline of 3, and
    // the one at 5.1 just past the new deadline of 5.
    h.wait(2);
    ASSERT_TRUE(h.tap(H::selectButton));
    h.wait(1.5f);
    EXPECT_FALSE(h.active(H::namePanel)) << "the second tap restarted the wait";
    h.wait(1.6f);
    EXPECT_TRUE(h.active(H::namePanel));
    h.type("Lena");
    // Opening the panel fills the name field, so a second opening during these five seconds would
    // replace "Lena" with the offered name.
    h.wait(5);
    EXPECT_EQ(h.typed(), "Lena") << "no late second panel overwrites the name";
}

TEST(CharacterSelectionScript, TheNameFieldOffersTheLastNameOrTheLanguagesDefault) {
    struct Case {
        const char* language;
        const char* previous;
        const char* offered;
    };
    // A null previous name leaves the preference untouched, while "" stores an empty one; both
    // lead to the language's default. A real previous name wins over it, as "Mira" does for
    // Russian.
    const Case cases[] = {
        {"Russian", nullptr, "Аня"},   {"Japanese", nullptr, "Sophia"}, {"French", "", "Camille"},
        {"Italian", nullptr, "Sofia"}, {"Spanish", nullptr, "Nuria"},   {"Portuguese", nullptr, "Isabeli"},
        {"German", nullptr, "Sophia"}, {"Russian", "Mira", "Mira"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        H h;
        GameConstants::currentLanguage.set(c.language);
        if (c.previous) GameConstants::previousname.set(c.previous);
        ASSERT_TRUE(h.open(5));
        // Calling the script directly skips the choice of a girl and the delay, which do not
        // matter for the offered name.
        h.call([&] { h.selectionScript()->loadCharacterNamePanel(); });
        EXPECT_EQ(h.typed(), c.offered);
        // The line of 32 dashes followed by the name is expected where the default was used, so
        // the "Mira" case is left out.
        if (!c.previous || !*c.previous) {
            EXPECT_TRUE(engine::Log::contains(std::string(32, '-') + c.offered));
        }
    }
}

TEST(CharacterSelectionScript, TheSubmitButtonNeedsACharacterOtherThanTheSpace) {
    H h;
    ASSERT_TRUE(h.open(3));
    h.call([&] { h.script()->showCharacterNamePanel(); });
    struct Case {
        const char* typed;
        bool enabled;
    };
    // Spaces and the four-byte emoji do not count towards enabling the button, but one letter next
    // to them is enough. The two-byte letter in the fourth case shows that the rule is not limited
    // to ASCII.
    const Case cases[] = {{"", false},
                          {"  ", false},
                          {" a", true},
                          {"Zo\xC3\xAB", true},
                          {"\xF0\x9F\x98\x80", false},
                          {"\xF0\x9F\x98\x80 b", true}};
    for (const Case& c : cases) {
        h.type(c.typed);
        EXPECT_EQ(h.interactable(H::submit), c.enabled) << "\"" << c.typed << "\"";
    }
}

TEST(CharacterSelectionScript, SavingTheNameStoresItTitleCasedAndStartsTheChapter) {
    struct Case {
        const char* typed;
        std::string playerName;
        std::string previous;
    };
    // The two stored forms differ on purpose: the player name drops the emoji but keeps the space
    // before it, giving "Mia ", while the previous name keeps the emoji. Title casing also lowers
    // the remaining letters, so "jOHN" becomes "John", and it works on non-ASCII letters, as the
    // third case shows.
    const Case cases[] = {
        {"jOHN smith", "John Smith", "John Smith"},
        {"mia \xF0\x9F\x98\x8D", "Mia ", "Mia \xF0\x9F\x98\x8D"},
        {"\xD0\xB0\xD0\xBD\xD1\x8F", "\xD0\x90\xD0\xBD\xD1\x8F", "\xD0\x90\xD0\xBD\xD1\x8F"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        H h;
        // Registered before the flow starts so that submitting the name has a scene to load, which
        // the active scene name confirms further down.
        h.addScene("Story3Scene");
        ASSERT_TRUE(openSelection(h, 3));
        ASSERT_TRUE(h.tap(girlPath(3, 2)));
        ASSERT_TRUE(h.tap(H::selectButton));
        // Just longer than the three-second delay, so the panel is open and its field already
        // filled before the test types over it.
        h.wait(3.1f);
        h.type(c.typed);
        ASSERT_TRUE(h.tap(H::submit));

        // The player name is kept per story, here under the suffix 3, while previousname is shared
        // and is what the name field offers next time.
        EXPECT_EQ(Prefs::getString("PlayerName3"), c.playerName);
        EXPECT_EQ(GameConstants::previousname(), c.previous);
        EXPECT_TRUE(GameConstants::isStoryNameGiven(3));
        EXPECT_EQ(GameConstants::SelectedCharacter(3), 2);
        EXPECT_EQ(StoreConstants::totalMoves(), 4) << "the chapter's move was paid";
        EXPECT_EQ(h.engine().activeSceneName(), "Story3Scene");
        EXPECT_TRUE(engine::Log::contains("PLAYER NAME " + c.playerName + "  Interstitial Reset"));
    }
}

TEST(CharacterSelectionScript, TheNameFieldTakesFifteenCharacters) {
    H h;
    ASSERT_TRUE(h.open(3));
    h.call([&] { h.script()->showCharacterNamePanel(); });
    // "alexandrina" has 11 letters; with the space and "mar" that makes 15.
    h.type("alexandrina maria victoria");
    EXPECT_EQ(h.typed(), "alexandrina mar");
    // Sixteen characters in 41 bytes: the fifth emoji is cut, and the 37 bytes that remain are
    // still whole characters.
    h.type(
        "\xD0\xB0\xD0\xBB\xD0\xB5\xD0\xBA\xD1\x81\xD0\xB0\xD0\xBD\xD0\xB4\xD1\x80\xD0\xB0 "
        "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80");
    EXPECT_EQ(h.typed(),
              "\xD0\xB0\xD0\xBB\xD0\xB5\xD0\xBA\xD1\x81\xD0\xB0\xD0\xBD\xD0\xB4\xD1\x80\xD0\xB0 "
              "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80")
        << "characters are counted, not bytes: ten letters, a space and four emoji";
    ASSERT_TRUE(h.tap(H::submit));
    // Storing removes the four emoji, but the space in front of them stays at the end of the name.
    EXPECT_EQ(Prefs::getString("PlayerName3"),
              "\xD0\x90\xD0\xBB\xD0\xB5\xD0\xBA\xD1\x81\xD0\xB0\xD0\xBD\xD0\xB4\xD1\x80\xD0\xB0 ");
}

TEST(CharacterSelectionScript, ANameThatWouldBeStoredEmptyIsRefused) {
    H h;
    ASSERT_TRUE(h.open(3));
    h.call([&] { h.script()->showCharacterNamePanel(); });
    h.type("\xF0\x9F\x98\x80\xF0\x9F\x98\x80");
    // The submit button stays disabled for a text of emoji alone, so the method is called directly
    // to reach its own check.
    h.call([&] { h.selectionScript()->saveCharacterName(); });
    // Neither the key nor the name-given flag may be set, so the refusal has to come before
    // anything is written.
    EXPECT_FALSE(Prefs::hasKey("PlayerName3"));
    EXPECT_FALSE(GameConstants::isStoryNameGiven(3));
    EXPECT_TRUE(engine::Log::contains("leaves no name to store"));
}

TEST(CharacterSelectionScript, TheLookStoriesShowTheirHeroineOnTheNamePanelAndReportTheLook) {
    struct Case {
        const char* what;
        bool dressStored;
        const char* dress;
    };
    // Without a stored dress the default of the story must appear both in the broadcast and in the
    // event, exactly like a chosen one.
    const Case cases[] = {{"no dress chosen", false, "S13_You1Dress_Default"},
                          {"a dress chosen", true, "S13_You3Dress_Default"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        H h;
        StoreConstants::totalMoves.set(5);
        // Must come before the setters, which store the look under the current story.
        GameConstants::currentStoryNumber.set(13);
        if (c.dressStored) avatar::AvatarCustomizationConstants::setDressSelected(c.dress);
        avatar::AvatarCustomizationConstants::setSkinColorSelected(4);
        avatar::AvatarCustomizationConstants::setEyesColorSelectedNumber(2);
        avatar::AvatarCustomizationConstants::setLipsColorSelectedNumber(6);
        avatar::AvatarCustomizationConstants::setHairColorSelectedNumber(5);
        avatar::AvatarCustomizationConstants::setHairStyle(3);
        GameConstants::currentChapterNumber.set(1);
        ASSERT_TRUE(h.open(13));
        ASSERT_TRUE(h.tap(H::payControl));
        // Dropped so that the exact comparison below sees only what the finish button sends.
        h.broadcasts.clear();
        ASSERT_TRUE(h.tap(H::customization + "/FinishButton"));

        auto* s = h.selectionScript();
        // A look story has one figure instead of three, and it takes the place of selectedGirl1.
        // It sits at index 31 of the array, so reordering the array breaks this.
        EXPECT_EQ(s->selectedGirl1, s->selectedGirlArray.at(31));
        EXPECT_EQ(s->selectedGirl1, h.find(H::namePanel + "/Figures/NameGirl13"));
        EXPECT_TRUE(h.active(H::namePanel + "/Figures/NameGirl13"));
        EXPECT_FALSE(h.active(H::customization));
        EXPECT_EQ(h.broadcasts, std::vector<std::string>{"WearDress " + std::string(c.dress)});
        EXPECT_TRUE(engine::Log::contains("SELECTED GIRL: NameGirl13"));
        // The codes follow the order of the content names: skin 4, dress, eyes 2, lips 6, hair
        // style 3, hair colour 5. The numbers all differ, so two swapped fields would show.
        const std::string code = "4," + std::string(c.dress) + ",2,6,3,5";
        EXPECT_TRUE(
            h.hasRecord("event select_your_avatar(story_name=s:ANA, level=i:1, "
                        "avatar_select_content=s:body_color,dress,eyes_color,lips_color,hair,hair_color, "
                        "avatar_select_content_code=s:" +
                        code + ")"));
        EXPECT_TRUE(engine::Log::contains("avatar_select_content_code : " + code));
    }
}

TEST(CharacterSelectionScript, TheLookEventReportsHairStyleZeroWhenNoneWasChosen) {
    H h;
    ASSERT_TRUE(h.open(12));
    // Nothing was chosen for story 12, so the colour numbers fall back to 1 and the dress to the
    // story's default. The fifth code is the hair style and must be 0, not the style 1 that the
    // scenes display.
    h.call([] { CharacterSelectionScript::SendSelectYourAvatarEvent(); });
    EXPECT_TRUE(
        h.hasRecord("event select_your_avatar(story_name=s:CC, level=i:1, "
                    "avatar_select_content=s:body_color,dress,eyes_color,lips_color,hair,hair_color, "
                    "avatar_select_content_code=s:1,S12_You1Dress_Default,1,1,0,1)"));
}

}  // namespace
