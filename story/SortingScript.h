#pragma once
#include <string>
#include "engine/TypeRegistry.h"

#include "engine/Component.h"

namespace engine {
class GameObject;
}

namespace story {

// Scene content calls sortObjects to move an object's sprites to a sorting layer, as the Sort Layer
// command does. Does nothing by itself.
class SortingScript : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<SortingScript>& t);
    void sortObjects(engine::GameObject* object, const std::string& layer);
    // The same for an object given by its path (buttons and the scenario runner pass texts).
    void sortObjectsAt(const std::string& path, const std::string& layer);
};

}  // namespace story
