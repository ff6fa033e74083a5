/*
 * Checks a download bar that first fills by itself to about 0.8 and then moves in steps with the
 * reported progress. The Bar harness puts the script beside an Image and records the broadcasts
 * that the script sends when the progress stands still. Tests set the progress by hand and advance
 * the frames, so game time decides when a stall is noticed.
 */
#include "content/ABProgressBarScript.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "tests/support/TestEngine.h"

namespace {
using content::ABProgressBarScript;

struct Bar {
    explicit Bar(testing_support::TestEngine& t, float speed = 200) : game(t) {
        engine::GameObject* o = t->createObject("Bar");
        image = o->addComponent<engine::Image>();
        bar = o->addComponent<ABProgressBarScript>();
        bar->speed = speed;
        auto& m = t->messenger();
        // The recorders capture this, so a Bar has to stay where it was built.
        listening_.push_back(m.addListener<std::string>(
            "CancelDownload", [this](std::string s) { log.push_back("CancelDownload " + s); }));
        listening_.push_back(m.addListener<>("NoInternet", [this] { log.push_back("NoInternet"); }));
        t.frames(1);  // start: the bar empties
    }
    testing_support::TestEngine& game;
    engine::Image* image = nullptr;
    ABProgressBarScript* bar = nullptr;
    std::vector<std::string> log;
    std::vector<engine::Subscription> listening_;  // the recorders above, for the harness's life
};

TEST(ABProgressBarScript, TheBarFillsTo08AndThenStepsWithTheProgress) {
    testing_support::TestEngine t;
    {
        Bar b(t);
        EXPECT_FLOAT_EQ(b.image->fillAmount, 1.0f)
            << "with the default speed the bar is full after one frame";
    }
    // At speed 3 ten frames bring the fill to about 0.5, which is 0.05 a frame, slow enough to
    // catch the bar on its way.
    Bar b(t, 3.0f);
    b.image->fillAmount = 0;
    t.frames(10);
    EXPECT_NEAR(b.image->fillAmount, 0.5f, 0.01f);
    t.frames(8);
    ASSERT_GT(b.image->fillAmount, 0.8f);
    ASSERT_LT(b.image->fillAmount, 1.0f);

    struct Step {
        float progress, fill;
    };
    // The fill never goes back: progress 0.3 after 0.45 keeps 0.86, and 0.1 after 0.85 keeps 0.96.
    // Most steps add 0.02, while 0.85 and 0.95 add 0.04 each.
    for (Step s : {Step{0.25f, 0.82f}, Step{0.35f, 0.84f}, Step{0.45f, 0.86f}, Step{0.3f, 0.86f},
                   Step{0.55f, 0.88f}, Step{0.65f, 0.90f}, Step{0.75f, 0.92f}, Step{0.85f, 0.96f},
                   Step{0.1f, 0.96f}, Step{0.95f, 1.0f}, Step{0.25f, 1.0f}}) {
        b.bar->currentDownloadProgress = s.progress;
        t.frames(1);
        EXPECT_FLOAT_EQ(b.image->fillAmount, s.fill) << "progress " << s.progress;
    }
}

TEST(ABProgressBarScript, AProgressThatStopsMovingCancelsTheDownloadOnce) {
    testing_support::TestEngine t;
    Bar b(t);
    b.bar->currentDownloadProgress = 0.4f;
    t.frames(120, 1.0f / 60);  // first check at 2 s: the value is remembered
    EXPECT_TRUE(b.log.empty());
    t.frames(300, 1.0f / 60);  // 5 s later it has not moved
    EXPECT_EQ(b.log, (std::vector<std::string>{"CancelDownload yes", "NoInternet"}));

    // The reset of the download stops the checks and empties the bar.
    t->messenger().broadcast("ProgressReset", std::string("yes"));
    EXPECT_FLOAT_EQ(b.image->fillAmount, 0.0f);
    // Another 15 seconds, three times the interval that found the stall, add nothing to the two
    // entries.
    t.frames(900, 1.0f / 60);
    EXPECT_EQ(b.log.size(), 2u);
}

TEST(ABProgressBarScript, AProgressAtItsStartItsEndOrUnknownIsNeverAStall) {
    // These values stand still for 30 seconds, as 0.4 did above, yet they are not taken for a
    // stall.
    for (float p : {0.0f, 1.0f, -1.0f}) {
        SCOPED_TRACE(p);
        testing_support::TestEngine t;
        Bar b(t);
        b.bar->currentDownloadProgress = p;
        t.frames(60 * 30, 1.0f / 60);
        EXPECT_TRUE(b.log.empty());
    }
    // A moving progress is not one either.
    testing_support::TestEngine t;
    Bar b(t);
    // The progress grows by 0.1 every 300 frames, or 5 seconds, so it has moved whenever two
    // checks 5 seconds apart are compared.
    for (int i = 0; i < 6; ++i) {
        b.bar->currentDownloadProgress = 0.1f * static_cast<float>(i + 1);
        t.frames(300, 1.0f / 60);
    }
    EXPECT_TRUE(b.log.empty());
}

TEST(ABProgressBarScript, ASwitchedOffBarNeitherChecksNorResets) {
    testing_support::TestEngine t;
    Bar b(t, 1.0f);
    b.bar->currentDownloadProgress = 0.4f;
    b.image->fillAmount = 0.5f;
    // Switched off before the first check at 2 seconds. The fill of 0.5 then shows that neither
    // the frames nor the reset touched the bar.
    b.bar->setEnabled(false);
    t.frames(60 * 20, 1.0f / 60);
    t->messenger().broadcast("ProgressReset", std::string("yes"));
    EXPECT_TRUE(b.log.empty());
    EXPECT_FLOAT_EQ(b.image->fillAmount, 0.5f);
}

}  // namespace
