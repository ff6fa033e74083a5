/*
 * Decides whether a story bundle may be used for a given story. accepts compares the story number,
 * then the scene names, then validates the content, and stops at the first stage that fails with
 * the reason in error. forStory wraps it as a callback for the bundle request.
 */
#include "content/StoryBundleCheck.h"

#include <cctype>
#include <filesystem>

#include "engine/Resources.h"
#include "engine/bundle/ContentBundle.h"
#include "flow/ContentValidator.h"

namespace content {

// For story 6 the prefix is "Story6": "Story6Scene" passes the name tests because an "S" follows
// the number.
bool StoryBundleCheck::isOwnSceneName(const std::string& scene, int story) {
    const std::string prefix = "Story" + std::to_string(story);
    if (scene.rfind(prefix, 0) != 0) return false;
    if (scene.size() > prefix.size() && std::isdigit(static_cast<unsigned char>(scene[prefix.size()])))
        return false;  // "Story61Scene" is not story 6's
    std::error_code ec;
    // A scene the game ships is never replaced by a download.
    return !std::filesystem::exists(
        std::filesystem::path(engine::Resources::assetsDir()) / "scenes" / (scene + ".json"), ec);
}

bool StoryBundleCheck::accepts(const engine::ContentBundle& bundle, int story, std::string& error) {
    if (bundle.storyNumber() != story) {
        error = "bundle " + bundle.name() + " is the bundle of story " +
                std::to_string(bundle.storyNumber()) + ", not of story " + std::to_string(story);
        return false;
    }
    for (const auto& scene : bundle.sceneNames())
        if (!isOwnSceneName(scene, story)) {
            error = "bundle " + bundle.name() + " provides the scene \"" + scene +
                    "\", which is not one of story " + std::to_string(story) + "'s own";
            return false;
        }
    auto problems = flow::ContentValidator::validateBundle(bundle);
    if (!problems.empty()) {
        // Only the first problem is quoted; with three problems the text ends in "(and 2 more)".
        error = "bundle " + bundle.name() + " does not load: " + problems.front() +
                (problems.size() > 1 ? " (and " + std::to_string(problems.size() - 1) + " more)" : "");
        return false;
    }
    return true;
}

engine::BundleRequest::Check StoryBundleCheck::forStory(int story) {
    // The story number is captured by value, so the check stays valid after this call returns.
    return [story](const engine::ContentBundle& bundle, std::string& error) {
        return accepts(bundle, story, error);
    };
}

}  // namespace content
