/*
 * Prints the region table, the exceptional and standard radii and the title to the listing through
 * the layouts of layouts.hpp. The row loops stop at NREG and NEX, so the slot that took a list's
 * ending line is not shown.
 */
#include "merisk/echoes.hpp"

#include "merisk/layouts.hpp"

namespace merisk {

using namespace records;

void echo_regions(Sink listing, const RegionTable& regions) {
    write<region_echo_head>(listing);
    for (std::int32_t i = 0; i < regions.NREG; ++i)
        write<region_echo_row>(listing, regions.IREG[i][0], regions.IREG[i][1], regions.IDENT[i]);
    write<empty_line>(listing);
}

void echo_exceptional_radii(Sink listing, const ExceptionalRadii& radii) {
    write<exceptional_echo_head>(listing);
    for (std::int32_t i = 0; i < radii.NEX; ++i)
        write<exceptional_echo_row>(listing, radii.EXRES[i], radii.EXATOM[i], radii.EXRAD[i]);
    // Unlike the region echo, an empty table gets its heading but no closing empty line.
    if (radii.NEX > 0) write<empty_line>(listing);
}

void echo_atom_types(Sink listing) {
    write<atom_type_echo>(listing, ATYP[0], ATYP[1], ATYP[2], ATYP[3], ATYP[4], ATYP[5], ATYP[6], ATYP[7]);
}

void echo_standard_radii(Sink listing) {
    write<standard_radius_echo>(listing, RADII[0], RADII[1], RADII[2], RADII[3], RADII[4], RADII[5], RADII[6],
                                RADII[7]);
}

void echo_title(Sink listing, const std::array<char, 256>& TIT) { write<title_echo>(listing, TIT); }

}  // namespace merisk
