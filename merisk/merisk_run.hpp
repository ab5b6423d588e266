// merisk: a coordinate list becomes a radius list for the residue regions and
// exceptional radii typed in its dialogue.
#pragma once

namespace merisk {

void run();

}  // namespace merisk
