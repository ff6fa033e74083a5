/*
 * Runs the window presenter on a virtual X display and checks what input does to the game and what
 * drawing leaves in screenshots. The suite starts one Xvfb server, points SDL at it through
 * environment variables, and skips its tests when no server comes up. Each test gets a new engine
 * and a 540 x 960 window, half the canvas size in both directions. Tests send taps, keys or text,
 * run frames with steps(), and only then read the components, the presenter's state or a
 * screenshot.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "app/window/UiLayout.h"
#include "app/window/WindowPresenter.h"
#include "engine/Dialogs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LoadingIndicator.h"
#include "engine/ui/Text.h"
#include "flow/SayDialog.h"
#include "tests/app/window/RenderTestSupport.h"
#include "tests/support/TestEngine.h"

// Under LeakSanitizer: the session-bus library that SDL's X11 backend loads keeps process-lifetime
// allocations it never frees.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace {

using Key = app::WindowPresenter::Key;

// A private X server for the window tests; none when Xvfb is not installed.
class VirtualDisplay {
  public:
    // Searches PATH as a shell does: the first executable match wins, and an empty entry means the
    // current folder. The loop condition is <= so that a trailing colon still yields its empty
    // entry: for "/bin:" the second pass has start 5, finds no further colon and tries ./Xvfb.
    static std::optional<std::string> findXvfb() {
        const char* path = std::getenv("PATH");
        std::string dirs = path ? path : "/usr/bin:/bin";
        size_t start = 0;
        while (start <= dirs.size()) {
            size_t end = dirs.find(':', start);
            std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
            std::string candidate = (dir.empty() ? "." : dir) + "/Xvfb";
            if (access(candidate.c_str(), X_OK) == 0) return candidate;
            if (end == std::string::npos) break;
            start = end + 1;
        }
        return std::nullopt;
    }

    // Starts the server and waits until it reports the display number it picked, so no number is
    // fixed here and no test connects too early. Xvfb writes the digits and a newline to the
    // descriptor named by -displayfd, which is the write end of a pipe. The result is false if the
    // server ends or stays silent before giving a number.
    bool start() {
        auto xvfb = findXvfb();
        if (!xvfb) return false;
        int fds[2];
        if (pipe(fds) != 0) return false;
        pid_ = fork();
        if (pid_ < 0) return false;
        if (pid_ == 0) {
            close(fds[0]);
            int devnull = open("/dev/null", O_WRONLY);
            if (devnull >= 0) {
                dup2(devnull, STDOUT_FILENO);
                dup2(devnull, STDERR_FILENO);
            }
            // The write end survives the exec because pipe() sets no close-on-exec flag; the
            // server only needs its number as text.
            std::string fd = std::to_string(fds[1]);
            execl(xvfb->c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
                  "-nolisten", "tcp", static_cast<char*>(nullptr));
            // Reached only when exec fails. _exit ends the forked copy without running the test
            // process's exit handlers or flushing its inherited buffers a second time.
            _exit(127);
        }
        // The parent drops its own write end; with it open, a server that died would not cause end
        // of file, and poll would wait out its timeout.
        close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        // The 15 seconds apply to each wait for a byte, not to the whole number. For display 99
        // the loop takes '9' and '9' and stops at the newline.
        while (poll(&p, 1, 15000) > 0) {
            char c;
            if (read(fds[0], &c, 1) != 1 || c == '\n') break;
            number += c;
        }
        close(fds[0]);
        if (number.empty()) {
            // A failed exec also ends here: the child exits without writing, and stop() reaps it.
            stop();
            return false;
        }
        display_ = ":" + number;
        return true;
    }

    void stop() {
        // The guard keeps kill() from getting -1, which would signal every process it has
        // permission for. waitpid leaves no zombie behind, and resetting pid_ makes a repeated
        // call do nothing, such as the destructor's after a failed start.
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        pid_ = -1;
    }
    ~VirtualDisplay() { stop(); }
    const std::string& name() const { return display_; }

  private:
    pid_t pid_ = -1;
    std::string display_;
};

// Counts the frames in which the game saw the back key.
class BackCounter : public engine::Component {
  public:
    int backs = 0;
    void update() override {
        if (engine::Engine::current().backPressedThisFrame()) ++backs;
    }
};

// Positions are offsets from the canvas centre with y upwards: Panel at 600 is centred at 960 -
// 600 = 360, and NameField at 0 spans y 910..1010. Tests also tap at bare coordinates, so a moved
// element can break them; 100, 1800 has to stay plain background.
const char* kScreen = R"({"objects": [
  {"name": "Canvas", "children": [
    {"name": "Background", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "Image", "color": "#202020"}]},
    {"name": "Panel", "components": [
      {"type": "RectTransform", "anchoredPosition": [0, 600], "sizeDelta": [600, 200]},
      {"type": "Image", "color": "#2040E0"}]},
    {"name": "StartButton", "components": [
      {"type": "RectTransform", "anchoredPosition": [0, 250], "sizeDelta": [400, 160]},
      {"type": "Image", "color": "#E03020"},
      {"type": "Button"}], "children": [
      {"name": "Label", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Text", "text": "Start", "color": "#FFFFFF", "fontSize": 56}]}]},
    {"name": "NameField", "components": [
      {"type": "RectTransform", "anchoredPosition": [0, 0], "sizeDelta": [800, 100]},
      {"type": "Image", "color": "#FFFFFF"},
      {"type": "InputField", "placeholder": "Your name", "characterLimit": 12}]},
    {"name": "Language", "components": [
      {"type": "RectTransform", "anchoredPosition": [0, -300], "sizeDelta": [600, 100]},
      {"type": "Image", "color": "#C0C0C0"},
      {"type": "Dropdown", "options": ["English", "Русский", "Deutsch"]}]}]}]})";

class WindowPresenterTest : public ::testing::Test {
  protected:
    // Runs once, before the first test, because the variables must be set before a window is
    // opened. A failed start leaves display_ null, which makes every SetUp skip and gives the
    // suite's teardown nothing to restore.
    static void SetUpTestSuite() {
        display_ = new VirtualDisplay();
        if (!display_->start()) {
            delete display_;
            display_ = nullptr;
            return;
        }
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_RENDER_DRIVER",
                                 "SDL_FRAMEBUFFER_ACCELERATION", "SDL_VIDEO_ALLOW_SCREENSAVER"}) {
            // The old values are copied before any is overwritten. An unset variable is kept as
            // nullopt, so that it is unset again later and not left as an empty string. A variable
            // newly set below has to join this list to be restored.
            const char* v = std::getenv(name);
            saved_.push_back({name, v ? std::optional<std::string>(v) : std::nullopt});
        }
        setenv("DISPLAY", display_->name().c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        setenv("SDL_VIDEODRIVER", "x11", 1);
        // The software renderer on the X server's own framebuffer keeps the GL drivers (and their leaks
        // under LeakSanitizer) out of the tests; the drawing code is the same. Allowing the screensaver
        // spares the session-bus calls.
        setenv("SDL_RENDER_DRIVER", "software", 1);
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
        setenv("SDL_VIDEO_ALLOW_SCREENSAVER", "1", 1);
    }
    static void TearDownTestSuite() {
        for (auto& [name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        saved_.clear();
        delete display_;
        display_ = nullptr;
    }

    void SetUp() override {
        // TearDown still runs after a skip; it then resets two null pointers, which does nothing.
        if (!display_) GTEST_SKIP() << "Xvfb is not installed: no display for the window tests";
        t_ = std::make_unique<testing_support::TestEngine>();
        (*t_)->addSceneSource([](const std::string& n) -> std::optional<std::string> {
            // Returning nullopt leaves other names to the remaining sources, so the later tests
            // can still load shipped screens such as ChapterSelectionScreen.
            return n == "Screen" ? std::optional<std::string>(kScreen) : std::nullopt;
        });
        ASSERT_TRUE((*t_)->loadSceneNow("Screen"));
        window_ = std::make_unique<app::WindowPresenter>(
            engine(), app::WindowPresenter::Options{540, 960, false, "test"});
        std::string error;
        ASSERT_TRUE(window_->open(error)) << error;
        steps(3);
    }
    void TearDown() override {
        // The window goes first, because it was built on the engine that t_ owns.
        window_.reset();
        t_.reset();
    }

    engine::Engine& engine() { return t_->engine(); }
    // Advances the game by n frames of 1/60 s, so 90 steps are 1.5 s of game time. A failed ASSERT
    // leaves only this helper; the calling test goes on.
    void steps(int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(window_->step(1.0f / 60.0f));
    }
    template <class T>
    T* component(const std::string& path) {
        engine::GameObject* o = engine().find(path);
        return o ? o->getComponent<T>() : nullptr;
    }
    // The file is decoded before the temporary folder goes out of scope. An unreadable file gives
    // a default picture, so the caller has no null to check.
    testing_support::Picture screenshot() {
        testing_support::TempDir dir;
        std::string file = dir.path() + "/window.png", error;
        EXPECT_TRUE(window_->saveScreenshot(file, error)) << error;
        auto p = testing_support::readPng(file);
        return p ? *p : testing_support::Picture{};
    }

    // Static because the suite-level functions are static and all tests share the one server; the
    // engine and window below are made anew for each test.
    static inline VirtualDisplay* display_ = nullptr;
    static inline std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
    std::unique_ptr<testing_support::TestEngine> t_;
    std::unique_ptr<app::WindowPresenter> window_;
};

TEST_F(WindowPresenterTest, AClickOnAButtonRunsItsActionAndTheScreenshotShowsTheResult) {
    auto* button = component<engine::Button>("Canvas/StartButton");
    ASSERT_TRUE(button);
    int clicks = 0;
    auto listening215 = button->addListener([&] {
        ++clicks;
        component<engine::Image>("Canvas/Panel")->color = {0.1f, 0.8f, 0.2f, 1};
    });
    const engine::Color blue = testing_support::rgb(0x20, 0x40, 0xE0), green{0.1f, 0.8f, 0.2f, 1};
    // The panel spans x 240..840, y 260..460 of the canvas.
    EXPECT_GT(screenshot().share(250, 270, 580, 180, blue), 0.97f);

    long drawn = window_->framesDrawn();
    EXPECT_GT(drawn, 0);
    steps(5);
    EXPECT_EQ(window_->framesDrawn(), drawn) << "an unchanged screen is not drawn again";

    ASSERT_TRUE(window_->tapCanvas({100, 1800}));  // the background: nothing
    steps(1);
    EXPECT_EQ(clicks, 0);
    ASSERT_TRUE(window_->tapObject("Canvas/StartButton"));
    steps(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_GT(window_->framesDrawn(), drawn) << "the changed panel is drawn";
    EXPECT_GT(screenshot().share(250, 270, 580, 180, green), 0.97f)
        << "the screenshot shows the action's result";

    button->interactable = false;
    // The tap itself still reports success: the return value does not say whether a control acted
    // on it.
    ASSERT_TRUE(window_->tapObject("Canvas/StartButton"));
    steps(1);
    EXPECT_EQ(clicks, 1) << "a disabled button does not act";
}

TEST_F(WindowPresenterTest, TypedTextGoesIntoTheTappedFieldUntilEnter) {
    auto* field = component<engine::InputField>("Canvas/NameField");
    ASSERT_TRUE(field);
    std::vector<std::string> ended;
    auto listening248 = field->addEndEditListener([&](const std::string& s) { ended.push_back(s); });

    ASSERT_TRUE(window_->typeText("ignored"));  // no field is being edited
    steps(1);
    EXPECT_EQ(field->text(), "");
    ASSERT_TRUE(window_->tapObject("Canvas/NameField"));
    steps(1);
    EXPECT_EQ(window_->state().editing, field);
    // Ten characters go in and Backspace takes the last, leaving nine. The limit of 12 then admits
    // only " th" of the next text. It counts characters and not bytes: the three Cyrillic letters
    // take two bytes each in UTF-8, so the final text has 15 bytes.
    ASSERT_TRUE(window_->typeText("Аня Smith!"));
    ASSERT_TRUE(window_->pressKey(Key::Backspace));
    steps(1);
    EXPECT_EQ(field->text(), "Аня Smith");
    EXPECT_TRUE(ended.empty());
    ASSERT_TRUE(window_->typeText(" the second"));  // beyond the limit of 12 characters
    ASSERT_TRUE(window_->pressKey(Key::Enter));
    steps(1);
    EXPECT_EQ(ended, (std::vector<std::string>{"Аня Smith th"}));
    EXPECT_EQ(window_->state().editing, nullptr);

    ASSERT_TRUE(window_->tapObject("Canvas/NameField"));
    // One step follows three inputs, so they have to be handled in the order sent: the tap opens
    // the field, the "!" is refused because the text is full, and the last tap ends the edit.
    ASSERT_TRUE(window_->typeText("!"));
    ASSERT_TRUE(window_->tapCanvas({100, 1800}));  // a tap elsewhere finishes the edit
    steps(1);
    EXPECT_EQ(ended.back(), "Аня Smith th");  // the limit holds
    EXPECT_EQ(ended.size(), 2u);
    EXPECT_EQ(window_->state().editing, nullptr);
}

TEST_F(WindowPresenterTest, BackKeysReachTheGameUnlessAnAlertOrAnEditTakesThem) {
    auto* counter = engine().createObject("Counter")->addComponent<BackCounter>();
    ASSERT_TRUE(window_->pressKey(Key::Escape));
    // Two frames run but the count rises by one, so a key press is seen as back in a single frame.
    steps(2);
    EXPECT_EQ(counter->backs, 1);
    ASSERT_TRUE(window_->pressKey(Key::AndroidBack));
    steps(1);
    EXPECT_EQ(counter->backs, 2);

    engine::NativeAlerts::show("NO INTERNET CONNECTION", "Check the connection.");
    ASSERT_TRUE(window_->pressKey(Key::Escape));
    steps(1);
    EXPECT_TRUE(engine::NativeAlerts::open().empty()) << "back closes the alert";
    EXPECT_EQ(counter->backs, 2);

    engine::NativeAlerts::show("Second", "Tap OK.");
    // The alert must still be open afterwards: a tap outside its button neither closes it nor
    // counts as an answer.
    ASSERT_TRUE(window_->tapObject("Canvas/StartButton"));  // behind the modal alert
    steps(1);
    EXPECT_EQ(engine::NativeAlerts::open().size(), 1u);
    ASSERT_TRUE(window_->tapCanvas(app::UiLayout::alert().button.centre()));
    steps(1);
    EXPECT_TRUE(engine::NativeAlerts::open().empty()) << "its OK button closes it";

    ASSERT_TRUE(window_->tapObject("Canvas/NameField"));
    ASSERT_TRUE(window_->pressKey(Key::Escape));
    steps(1);
    EXPECT_EQ(window_->state().editing, nullptr) << "back finishes the edit";
    EXPECT_EQ(counter->backs, 2);
}

TEST_F(WindowPresenterTest, ADropdownOpensItsListAndATapChoosesAnOption) {
    auto* dropdown = component<engine::Dropdown>("Canvas/Language");
    ASSERT_TRUE(dropdown);
    ASSERT_TRUE(window_->tapObject("Canvas/Language"));
    steps(1);
    ASSERT_EQ(window_->state().openDropdown, dropdown);
    // The drop-down spans y 1210..1310: rows of 100 below it.
    ASSERT_TRUE(window_->tapCanvas({540, 1310 + 250}));
    steps(1);
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(window_->state().openDropdown, nullptr);

    ASSERT_TRUE(window_->tapObject("Canvas/Language"));
    ASSERT_TRUE(window_->tapCanvas({540, 100}));  // outside the list: it closes, nothing is chosen
    steps(1);
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(window_->state().openDropdown, nullptr);
}

TEST_F(WindowPresenterTest, HeldObjectsThatTheGameDestroysAreLetGo) {
    ASSERT_TRUE(window_->tapObject("Canvas/NameField"));
    steps(1);
    ASSERT_NE(window_->state().editing, nullptr);
    engine().destroy(engine().find("Canvas/NameField"));
    // The presenter holds a pointer to the edited field. It has to be dropped within these frames,
    // or the typing below would go to a destroyed object.
    steps(2);
    EXPECT_EQ(window_->state().editing, nullptr);
    ASSERT_TRUE(window_->typeText("still fine"));
    steps(1);
}

TEST_F(WindowPresenterTest, DragsPanTheWheelZoomsAndNoneOfThemTaps) {
    int clicks = 0;
    auto listening338 = component<engine::Button>("Canvas/StartButton")->addListener([&] { ++clicks; });
    std::vector<app::ViewGesture> gestures;
    window_->setGestureListener([&](const app::ViewGesture& g) { gestures.push_back(g); });

    // From the button (canvas y 630..790) down by 300 canvas pixels.
    ASSERT_TRUE(window_->drag({540, 700}, {540, 1000}));
    steps(1);
    EXPECT_EQ(clicks, 0) << "a drag that starts on a button is no tap";
    // One drag may be reported as several pans, so their deltas are added up before comparing with
    // the whole distance.
    float panned = 0;
    for (auto& g : gestures) {
        EXPECT_EQ(g.kind, app::ViewGesture::Kind::Pan);
        panned += g.delta.y;
    }
    // The 300 canvas pixels are 150 window pixels, and the tolerance of 4 allows for two window
    // pixels of rounding.
    EXPECT_NEAR(panned, 300, 4);  // window pixels are half a canvas pixel

    gestures.clear();
    ASSERT_TRUE(window_->scroll(2, false));
    ASSERT_TRUE(window_->scroll(1, true));
    steps(1);
    ASSERT_EQ(gestures.size(), 2u);
    EXPECT_EQ(gestures[0].kind, app::ViewGesture::Kind::Zoom);
    // Each notch multiplies the zoom by 1.1, so two give 1.1 * 1.1 = 1.21 in one gesture.
    EXPECT_NEAR(gestures[0].factor, 1.21f, 1e-3) << "two notches up zoom in";
    EXPECT_EQ(gestures[1].kind, app::ViewGesture::Kind::Zoom);
    EXPECT_GT(gestures[1].factor, 1) << "wheel up with ctrl zooms in too";
}

TEST_F(WindowPresenterTest, AGameThatQuitsEndsTheLoop) {
    engine().requestQuit();
    // Calls step() directly because steps() treats a false result as a failure.
    EXPECT_FALSE(window_->step(1.0f / 60.0f));
}

}  // namespace

namespace {

// A new screen is announced on the window before its load runs: the present hook draws the picture of
// the screen being left (with the loading sign the game shows at that moment) inside the tap's dispatch.
TEST_F(WindowPresenterTest, ANewScreenIsDrawnBeforeItsLoadRuns) {
    engine().addSceneSource([](const std::string& n) -> std::optional<std::string> {
        if (n == "Shell")
            return R"({"objects": [{"name": "LoadingIndicator",
                "components": [{"type": "LoadingIndicator", "view": "LoadingIndicator/Sign"}],
                "children": [{"name": "Sign", "active": false, "components": [
                    {"type": "RectTransform", "sizeDelta": [400, 100]}, {"type": "Image"}]}]}]})";
        return n == "Next" ? std::optional<std::string>(R"({"objects": [{"name": "Next"}]})") : std::nullopt;
    });
    // Additive loading keeps "Screen" in place, so there is a picture to leave, and adds the sign,
    // which starts inactive. The steps after it let drawing settle before the count is taken.
    ASSERT_TRUE(engine().loadSceneNow("Shell", engine::Engine::LoadMode::Additive));
    steps(3);
    long drawn = window_->framesDrawn();
    bool signOnTheDrawnPicture = false;
    long drawnBeforeLoad = -1;
    auto listener = engine().addSceneLoadStartingListener(
        [&](const std::string&, engine::Engine::LoadMode) { drawnBeforeLoad = window_->framesDrawn(); });
    // No step() runs between here and the checks, so a rise in the frame count can only come from
    // drawing inside the dispatch.
    engine().dispatch([&] { engine().loadScene("Next"); });
    listener.reset();
    signOnTheDrawnPicture = engine::LoadingIndicator::isShowing();
    // The listener saw the old count, so it is told of the load before the picture is drawn. The
    // order is: listener, drawing, load.
    EXPECT_EQ(drawnBeforeLoad, drawn);
    EXPECT_EQ(window_->framesDrawn(), drawn + 1) << "drawn once inside the dispatch, before the load";
    EXPECT_TRUE(engine().isSceneLoaded("Next"));
    EXPECT_TRUE(signOnTheDrawnPicture);
    steps(2);
    EXPECT_FALSE(engine::LoadingIndicator::isShowing());
}

TEST_F(WindowPresenterTest, AClickOnAStoryButtonOpensItsChapterList) {
    // The first position shows story 1; made free, it opens without a purchase.
    engine().store().setInt("CoinsForUnlockingStory1", 0);
    engine().store().setInt("askLocationPermission", 1);  // the data-use popup was accepted before
    engine().dispatch([&] { engine().loadScene("ChapterSelectionScreen"); });
    steps(3);
    ASSERT_EQ(engine().activeSceneName(), "ChapterSelectionScreen");
    ASSERT_TRUE(window_->tapObject("Canvas/StoryList/StorySlot1/StoryButton1"));
    steps(90);  // the heart burst, then the delayed open
    EXPECT_EQ(engine().activeSceneName(), "LevelSelectionScreen");
    auto picture = screenshot();
    EXPECT_EQ(picture.width, 1080);
    EXPECT_GT(picture.distinctColours(), 3u) << "the chapter list is drawn";
}

}  // namespace

namespace {

// Story 2 chapter 1 in the window: a line advances by a tap on the stage, on the dialog or on its
// button, and by the submit keys; a tap while the line is written completes it first.
TEST_F(WindowPresenterTest, AStoryLineAdvancesByTapsAnywhereAndByTheSubmitKeys) {
    // These values are stored before the scene is loaded, so that it starts at the wanted chapter
    // with a name and a character already chosen.
    auto& store = engine().store();
    store.setInt("currentStoryNumber", 2);
    store.setInt("currentChapterNumber", 1);
    store.setString("PlayerName", "Ava");
    store.setInt("SelectedCharacter", 1);
    store.setInt("isStory2NameGiven", 1);
    engine().dispatch([&] { engine().loadScene("Story2Scene"); });
    // Enough frames for the first line to be written out; the checks below need a dialog that is
    // waiting.
    steps(90);
    ASSERT_EQ(engine().activeSceneName(), "Story2Scene");
    auto* dialog = component<flow::SayDialog>("Canvas/SayDialog");
    ASSERT_TRUE(dialog);
    auto* text = component<engine::Text>("Canvas/SayDialog/StoryText");
    ASSERT_TRUE(text);
    ASSERT_TRUE(dialog->isWaitingForClick());
    std::vector<std::string> lines{dialog->fullText()};
    // Each input either completes the line being written or moves on to the next one.
    auto input = [&](const std::function<bool()>& act, const std::string& what) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(act());
        steps(1);
        ASSERT_NE(dialog->fullText(), lines.back()) << "the line did not advance";
        lines.push_back(dialog->fullText());
        EXPECT_TRUE(dialog->isWriting()) << "the next line is being written";
        ASSERT_TRUE(act());  // a second tap while it is written shows it whole
        steps(1);
        EXPECT_EQ(dialog->fullText(), lines.back());
        EXPECT_TRUE(dialog->isWaitingForClick());
        EXPECT_EQ(text->text, lines.back()) << "the whole line is shown";
    };
    input([&] { return window_->tapCanvas({540, 700}); }, "a tap on the stage");
    input([&] { return window_->tapCanvas({300, 1500}); }, "a tap on the dialog's text");
    input([&] { return window_->tapObject("Canvas/SayDialog/ContinueButton"); }, "its continue button");
    input([&] { return window_->pressKey(Key::Enter); }, "the Enter key");
    input([&] { return window_->pressKey(Key::Space); }, "the space bar");
    // The first line plus one for each of the five inputs. A failed ASSERT inside the lambda
    // leaves only the lambda, so a short count also shows up here.
    EXPECT_EQ(lines.size(), 6u);

    // While the pause panel is open a tap on the stage is held back.
    ASSERT_TRUE(window_->tapObject("Canvas/TopPanel/PauseButton"));
    steps(2);
    ASSERT_TRUE(window_->tapCanvas({540, 1800}));
    steps(2);
    // An input that got through would have started another line, changing the text and ending the
    // wait.
    EXPECT_EQ(dialog->fullText(), lines.back());
    EXPECT_TRUE(dialog->isWaitingForClick());
}

}  // namespace
