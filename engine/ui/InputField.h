#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/Subscription.h"

namespace engine {

// A single-line text entry. characterLimit (0: none) counts characters, not bytes.
class InputField : public Component {
  public:
    static void describe(engine::TypeBuilder<InputField>& t);
    int characterLimit = 0;
    bool interactable = true;
    std::string placeholder;

    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    // The player finished typing: the text is set and end-edit listeners run.
    void submit(const std::string& text);
    // A listener stays as long as the subscription.
    Subscription addValueChangedListener(std::function<void(const std::string&)> fn);
    Subscription addEndEditListener(std::function<void(const std::string&)> fn);

    std::string text_;

  private:
    std::map<int, std::function<void(const std::string&)>> changed_;
    std::map<int, std::function<void(const std::string&)>> endEdit_;
    int next_ = 0;
    SubscriptionLife life_;
};

// Number of UTF-8 characters (code points) in text, and its prefix of at most n characters.
size_t utf8Length(const std::string& text);
std::string utf8Prefix(const std::string& text, size_t n);

}  // namespace engine
