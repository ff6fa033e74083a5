#pragma once

namespace content {

// Flowchart files of the loaded content bundles: "flowcharts/NAME.json" is read from the first loaded
// bundle that carries the flowchart NAME, before the assets folder.
class BundleFlowcharts {
  public:
    // Adds the source to the flowchart package; again with every new engine (its sources are reset).
    static void install();
};

}  // namespace content
