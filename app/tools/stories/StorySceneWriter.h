#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/tools/stories/StoryScript.h"

namespace stories {

// Makes a story's scene from the shared template (assets/stories/SceneTemplate.json): the cast's stage
// figures and the heroine under Characters, the story's music on the Camera, one Levels/Level<c> per
// chapter of the story with the flowchart of each scripted chapter as S1, and the manifest's hand-written
// fragments ("scene-extra FILE") merged in.
class StorySceneWriter {
  public:
    using Json = nlohmann::ordered_json;

    // `chapters`: the scripted chapters; `extras`: the parsed fragments in manifest order. Problems (a
    // fragment that is not a scene) go to the diagnostics.
    static Json scene(const Json& sceneTemplate, const Manifest& manifest, const std::vector<int>& chapters,
                      const std::vector<std::pair<std::string, Json>>& extras, Diagnostics& diagnostics);
    // Where the scene goes below the repository root (inside the bundle sources for stories 6 to 11).
    static std::string scenePath(int story);
    // The pictures the scene shows that must exist (the cast's bodies).
    static std::vector<std::string> pictures(const Manifest& manifest);
    // Merges a fragment's objects into the scene: an object of the same name at the same place is merged
    // (its fields replaced, a component of the same type replaced, children merged the same way), any
    // other object is added.
    static void merge(Json& objects, const Json& fragmentObjects);
    // The story's music: the manifest's tracks, or the two tracks of the story's first genre.
    static std::vector<std::string> music(const Manifest& manifest);
};

}  // namespace stories
