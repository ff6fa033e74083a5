#pragma once
#include <string>
#include <vector>

namespace engine {

// The sorting layers of world sprites, from back to front. A layer not in the list counts as "Default".
class SortingLayers {
  public:
    static const std::vector<std::string>& names();
    // Position of the layer in names(); -1 when it is not one of them.
    static int indexOf(const std::string& name);
};

}  // namespace engine
