/*
 * Hands the whole run to run_program and returns its result.
 */
#include "merisk/merisk_run.hpp"
#include "records/program.hpp"

int main() { return records::run_program(merisk::run); }
