// The atom loop: every atom of the coordinate list that lies in a region
// becomes one line of the radius list.
#pragma once

#include <cstdint>

#include "merisk/tables.hpp"
#include "records/record_io.hpp"

namespace merisk {

// Returns NOUT, the number of radius-list lines written, at the end of the
// coordinate list. An atom letter outside the standard table stops the run.
std::int32_t run_atom_loop(records::Source coordinates, records::Sink radius_list, records::Sink listing,
                           const RegionTable& regions, const ExceptionalRadii& radii);

}  // namespace merisk
