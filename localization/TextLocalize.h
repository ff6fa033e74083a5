#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Subscription.h"
#include "engine/ui/Text.h"

namespace localization {

// Puts the localization table's text for key on the text element of its own object, when enabled, when
// it starts and whenever a language is selected. An empty key takes the label's authored text as the
// key. Code that changes key at run time hides and shows the object again to refresh the label. Labels on
// hidden objects follow language changes too; a label whose component is switched off does not.
class TextLocalize : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<TextLocalize>& t);
    std::string key;
    bool allCaps = false;
    engine::Text* label = nullptr;

    void awake() override;
    void onEnable() override;
    void start() override;
    void onDestroy() override;

    void localize();

  private:
    engine::Subscription listenerId_;
};

}  // namespace localization
