/*
 * Fills a fixed set of row objects with one page of achievements and turns the pages. The page
 * number is the state that decides what is seen: nextPage() and previousPage() change it within
 * its limits and call show(), which rewrites the rows, counters and buttons from the achievement
 * table and the platform service. The back key and the close control both end in close(), which
 * unloads the scene.
 */
#include "screens/AchievementsListScript.h"

#include <algorithm>

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "localization/TextLocalization.h"
#include "platform/Platform.h"
#include "screens/OrriBackButtonHelper.h"
#include "services/AchievementConstants.h"

namespace screens {

using localization::TextLocalization;
using services::AchievementConstants;

namespace {
// Replaces the first occurrence and returns the text unchanged when there is none, so a
// translation without the placeholder still shows.
std::string replaced(std::string text, const std::string& what, const std::string& with) {
    size_t at = text.find(what);
    if (at != std::string::npos) text.replace(at, what.size(), with);
    return text;
}
const engine::Color kUnlocked{0.55f, 0.86f, 0.55f, 1};
const engine::Color kLocked{0.62f, 0.58f, 0.70f, 1};
const engine::Color kLockedIcon{0.45f, 0.42f, 0.52f, 0.6f};
}  // namespace

std::string AchievementsListScript::displayTitle(const services::AchievementConstants::Entry& entry) {
    // The key is tested before it is read, so a name missing from the table falls back to the
    // entry's own title.
    const std::string key = titleKeyPrefix + entry.name;
    return TextLocalization::Exists(key) ? TextLocalization::Get(key) : entry.title;
}

int AchievementsListScript::pageCount() const {
    // Counts at least one row per page, which avoids a division by zero when no rows are set. The
    // sum below rounds up: 78 achievements on 8 rows give (78 + 7) / 8 = 10 pages.
    const int perPage = std::max<int>(1, static_cast<int>(rows.size()));
    const int total = static_cast<int>(AchievementConstants::all().size());
    return (total + perPage - 1) / perPage;
}

// The flag follows the enabled state of this component, so it is also cleared when the scene goes
// away without close().
void AchievementsListScript::onEnable() { OrriBackButtonHelper::ispopupOn = true; }
void AchievementsListScript::onDisable() { OrriBackButtonHelper::ispopupOn = false; }

void AchievementsListScript::start() { show(); }

void AchievementsListScript::update() {
    if (!engine::Engine::current().backPressedThisFrame()) return;
    // The key press is consumed before closing so that the screen underneath does not react to it
    // as well.
    OrriBackButtonHelper::consumeBackKey();
    close();
}

void AchievementsListScript::nextPage() {
    // Checked here too, although show() hides the button on the last page, because the method can
    // also be called by its registered name.
    if (page_ + 1 >= pageCount()) return;
    ++page_;
    show();
}

void AchievementsListScript::previousPage() {
    if (page_ == 0) return;
    --page_;
    show();
}

void AchievementsListScript::close() {
    // Ignores a second request, for example a tap and the back key close together, so the unload
    // is asked for once.
    if (closing_) return;
    closing_ = true;
    engine::Log::info("achievements: the list is closed");
    engine::Engine::current().unloadScene(sceneName);
}

void AchievementsListScript::show() {
    const auto& all = AchievementConstants::all();
    auto& service = platform::Platform::achievements();
    int unlocked = 0;
    // Counts over the whole table, not just the page shown, for the summary line.
    for (const auto& e : all)
        if (service.isUnlocked(*e.identifier)) ++unlocked;
    // Pages count from 0 here: with 8 rows, page 9 starts at entry 72.
    const size_t first = static_cast<size_t>(page_) * rows.size();
    for (size_t i = 0; i < rows.size(); ++i) {
        engine::GameObject* row = rows[i];
        // A missing row keeps its place: its entry is skipped, not moved to the next row.
        if (!row) continue;
        const size_t index = first + i;
        // Hides the rows left over on the last page. With 78 entries and 8 rows, entries 72 to 77
        // fill six rows and two are hidden.
        row->setActive(index < all.size());
        if (index >= all.size()) continue;
        const bool done = service.isUnlocked(*all[index].identifier);
        // A row lacking a child or its component is left partly filled without an error.
        if (auto* name = row->find("Name"); name && name->getComponent<engine::Text>())
            name->getComponent<engine::Text>()->text = displayTitle(all[index]);
        if (auto* icon = row->find("Icon"); icon && icon->getComponent<engine::Image>())
            icon->getComponent<engine::Image>()->color = done ? engine::Color{1, 1, 1, 1} : kLockedIcon;
        if (auto* status = row->find("Status"); status && status->getComponent<engine::Text>()) {
            auto* text = status->getComponent<engine::Text>();
            text->text = TextLocalization::Get(done ? "ACHIEVEMENT_UNLOCKED" : "ACHIEVEMENT_LOCKED");
            text->color = done ? kUnlocked : kLocked;
        }
    }
    if (pageText) pageText->text = std::to_string(page_ + 1) + " / " + std::to_string(pageCount());
    if (summaryText)
        summaryText->text = replaced(
            replaced(TextLocalization::Get("ACHIEVEMENTS_SUMMARY"), "{unlocked}", std::to_string(unlocked)),
            "{total}", std::to_string(all.size()));
    if (previousButton) previousButton->setActive(page_ > 0);
    if (nextButton) nextButton->setActive(page_ + 1 < pageCount());
}

void AchievementsListScript::describe(engine::TypeBuilder<AchievementsListScript>& t) {
    t.name("AchievementsListScript")
        .field("rows", &AchievementsListScript::rows)
        .field("pageText", &AchievementsListScript::pageText)
        .field("summaryText", &AchievementsListScript::summaryText)
        .field("previousButton", &AchievementsListScript::previousButton)
        .field("nextButton", &AchievementsListScript::nextButton)
        .op("nextPage", &AchievementsListScript::nextPage)
        .op("previousPage", &AchievementsListScript::previousPage)
        .op("close", &AchievementsListScript::close)
        .op("page", &AchievementsListScript::page);
}

static const engine::TypeRegistrar<AchievementsListScript> registrar;

}  // namespace screens
