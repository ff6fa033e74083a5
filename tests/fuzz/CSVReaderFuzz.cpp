// The localization table's CSV reader on any bytes: records or a clear error, never a crash.
#include <string_view>
#include <vector>

#include "localization/CSVReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::vector<std::string>> records;
    std::vector<int> lines;
    std::string error;
    int errorLine = 0;
    bool ok = localization::CSVReader::readAll(text, records, lines, error, errorLine);
    if (ok != error.empty() || records.size() != lines.size()) __builtin_trap();
    return 0;
}
