#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace art {

// Writes the generated part of the hidden-object screen's data: the root object "Picture" (each level's
// picture with its findable objects, their colliders fitted to the drawings, and the described parts of
// the place) and the lists mainObject and levelPictures of HOGameplayScript. Everything else in the scene
// file is kept as it is.
class HiddenObjectSceneWriter {
  public:
    // The scene document with the generated part filled in; false when the document has no Canvas with an
    // HOGameplayScript.
    static bool fill(nlohmann::json& scene, std::string& error);
    // Reads the file, fills it in and writes it back (through a temporary file).
    static bool update(const std::string& path, std::string& error);
};

}  // namespace art
