// The echoes of the tables and of the title on standard output.
#pragma once

#include <array>

#include "merisk/tables.hpp"
#include "records/record_io.hpp"

namespace merisk {

void echo_regions(records::Sink listing, const RegionTable& regions);
void echo_exceptional_radii(records::Sink listing, const ExceptionalRadii& radii);
void echo_atom_types(records::Sink listing);
void echo_standard_radii(records::Sink listing);
void echo_title(records::Sink listing, const std::array<char, 256>& TIT);

}  // namespace merisk
