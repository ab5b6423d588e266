// talvex: a PDB coordinate file becomes a coordinate list and a sequence list.
#pragma once

namespace talvex {

void run();

}  // namespace talvex
