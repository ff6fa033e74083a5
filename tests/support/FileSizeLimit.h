#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace testing_support {

// Runs body in a child process (where a file-size limit cannot disturb the test runner) and returns the
// text it produced; a child that does not end normally fails the calling test. In the child, growing a
// file past the limit fails the write with EFBIG instead of raising a signal.
std::string inChildProcess(const std::function<std::string()>& body);

// From now on no file of this process may grow beyond the present size of file plus headroom bytes.
void limitFileSize(const std::string& file, std::uintmax_t headroom);
void liftFileSizeLimit();

}  // namespace testing_support
