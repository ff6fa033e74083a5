#include "content/BundleFlowcharts.h"

#include "engine/TypeRegistry.h"

#include <optional>
#include <string>

#include "engine/StaticReset.h"
#include "engine/bundle/ContentBundle.h"
#include "flow/Flowchart.h"

namespace content {
namespace {

std::optional<std::string> fromBundles(const std::string& file) {
    const std::string prefix = "flowcharts/", suffix = ".json";
    if (file.size() <= prefix.size() + suffix.size() || file.compare(0, prefix.size(), prefix) != 0 ||
        file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0)
        return std::nullopt;
    std::string name = file.substr(prefix.size(), file.size() - prefix.size() - suffix.size());
    for (auto& bundle : engine::ContentBundle::loadedBundles())
        if (auto text = bundle->flowchartText(name)) return text;
    return std::nullopt;
}

}  // namespace

void BundleFlowcharts::install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    flow::Flowchart::addFileSource(fromBundles);
    // A new engine clears the package's file sources; this one comes back after that.
    engine::StaticReset::addAfterReset([] { flow::Flowchart::addFileSource(fromBundles); });
}

// Installed with the descriptions of the types: before the first lookup and before the first engine opens.
static const bool queued = (engine::TypeRegistry::enqueue(&BundleFlowcharts::install), true);

}  // namespace content
