#pragma once
#include <memory>
#include <string>

#include "engine/Scene.h"

namespace engine {

// Turns scene data (JSON) into objects and components. Nothing of a scene whose data is bad is kept:
// the error names the file, the object path and the field.
class SceneLoader {
  public:
    static std::unique_ptr<Scene> build(const std::string& name, const std::string& text,
                                        const std::string& file, std::string& error);
    // Builds a copy of an object from the data it was loaded from, under parent (or as a root of scene).
    static GameObject* cloneObject(const GameObject& original, GameObject* parent, Scene* scene,
                                   std::string& error);
    // Checks a scene file without keeping anything.
    static bool validate(const std::string& name, const std::string& text, const std::string& file,
                         std::string& error);

  private:
    struct Build;
};

}  // namespace engine
