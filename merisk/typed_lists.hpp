// The region list and the exceptional-radius list typed on standard input.
#pragma once

#include "merisk/tables.hpp"
#include "records/record_io.hpp"

namespace merisk {

// Reads region lines until a first bound not above 0 or end of input; then
// takes the too-many stop when the table is full.
void read_region_list(records::Source lines, records::Sink listing, RegionTable& regions);

// The no-regions stop, when the region list holds no region.
void check_for_regions(const RegionTable& regions);

// Reads exceptional-radius lines until a blank atom name or end of input;
// takes the too-many stop as soon as the last slot is filled.
void read_exceptional_list(records::Source lines, records::Sink listing, ExceptionalRadii& radii);

}  // namespace merisk
