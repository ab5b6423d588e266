/*
 * Hands talvex::run to run_program and exits with the status it returns.
 */
#include "records/program.hpp"
#include "talvex/talvex_run.hpp"

int main() { return records::run_program(talvex::run); }
