#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "services/AchievementConstants.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace screens {

// The list of the game's achievements shown by the local achievements service (scene
// "AchievementsScreen", opened on top of the screen that asked): each achievement's name and whether it
// is unlocked, a page at a time. The close button and the back key close it; while it shows, the back key
// does nothing else.
class AchievementsListScript : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<AchievementsListScript>& t);

    static inline const std::string sceneName = "AchievementsScreen";
    // The localized name of an achievement: the table's text of "ACH_" + the constant's name
    // ("ACH_EAGER_READER"), or the service's English title while the table has none.
    static inline const std::string titleKeyPrefix = "ACH_";
    static std::string displayTitle(const services::AchievementConstants::Entry& entry);

    // --- scene fields ---
    // One row per line of a page; each row has the children "Name" and "Status" (texts).
    std::vector<engine::GameObject*> rows;
    engine::Text* pageText = nullptr;     // "2 / 10"
    engine::Text* summaryText = nullptr;  // "3 of 78 unlocked"
    engine::GameObject* previousButton = nullptr;
    engine::GameObject* nextButton = nullptr;

    void nextPage();
    void previousPage();
    void close();
    int page() const { return page_; }
    int pageCount() const;

    void onEnable() override;
    void start() override;
    void update() override;
    void onDisable() override;

  private:
    void show();
    int page_ = 0;
    bool closing_ = false;
};

}  // namespace screens
