/*
 * Holds the fixed layer list and finds a name by linear search; the position in the list is the
 * sorting order, so "Default" gives 0 and "Layer_1_Top" gives 12.
 */
#include "engine/SortingLayers.h"

namespace engine {

const std::vector<std::string>& SortingLayers::names() {
    static const std::vector<std::string> layers = {
        "Default", "Layer_12", "Layer_11", "Layer_10", "Layer_9", "Layer_8",    "Layer_7",
        "Layer_6", "Layer_5",  "Layer_4",  "Layer_3",  "Layer_2", "Layer_1_Top"};
    return layers;
}

int SortingLayers::indexOf(const std::string& name) {
    const auto& layers = names();
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i] == name) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
