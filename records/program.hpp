// The top of each program's main: runs the program and turns the way it
// ended into standard error text and an exit status.
#pragma once

#include <functional>

namespace records {

// Returns the exit status: 0 when `run` returns (the plain stop), the stop's
// status, or the failure's error number after its report.
int run_program(const std::function<void()>& run);

}  // namespace records
