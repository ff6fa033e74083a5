#pragma once
#include <string>
#include <vector>

#include "flow/LoadContext.h"

namespace flow {

class Flowchart;

// Reads flowchart files (format version 1, see docs/flowchart-format.md) into a flowchart. Every
// problem is reported with the file and its location; a problem in one command leaves that command with
// its defaults (an unknown command type becomes a stand-in that only continues), so the rest of the
// flowchart still runs and command indices stay as written.
class FlowchartLoader {
  public:
    static constexpr int kVersion = 1;
    // validating: no scene is at hand (references are only checked for their form). Returns false when
    // the file could not be used at all (not JSON, wrong version).
    static bool load(Flowchart& target, const std::string& text, const std::string& file, bool validating,
                     std::vector<std::string>& problems);
    // The same, also handing out every object path the file refers to.
    static bool load(Flowchart& target, const std::string& text, const std::string& file, bool validating,
                     std::vector<std::string>& problems,
                     std::vector<LoadContext::ObjectReference>& references);

  private:
    static bool loadDocument(Flowchart& target, const std::string& text, const std::string& file,
                             bool validating, std::vector<std::string>& problems,
                             std::vector<LoadContext::ObjectReference>& references);
};

}  // namespace flow
