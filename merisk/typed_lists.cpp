/*
 * Fills the two tables from typed lines, counting the ending line too and then taking one off. A
 * full table leads to the too-many stop.
 */
#include "merisk/typed_lists.hpp"

#include "merisk/layouts.hpp"
#include "records/failure.hpp"

namespace merisk {

using namespace records;

namespace {

[[noreturn]] void too_many_stop(Sink listing) {
    write<too_many_message>(listing);
    plain_stop(refused_status);
}

}  // namespace

void read_region_list(Source lines, Sink listing, RegionTable& regions) {
    std::int32_t counter = 0;
    for (;;) {
        ++counter;
        std::int32_t first = 0, last = 0;
        char identifier = ' ';
        if (!read_unless_end<region_line>(lines, first, last, identifier)) break;
        // Lines beyond the table are read and converted, not stored.
        if (counter <= RegionTable::MREG) {
            regions.IREG[counter - 1] = {first, last};
            regions.IDENT[counter - 1] = identifier;
        }
        if (first <= 0) break;
    }
    regions.NREG = counter - 1;
    // With 19 regions the ending line is number 20 and NREG is 19, which passes; a twentieth
    // region makes NREG 20 and stops the run.
    if (regions.NREG >= RegionTable::MREG) too_many_stop(listing);
}

void check_for_regions(const RegionTable& regions) {
    if (regions.NREG <= 0) stop_with_message(no_regions_text);
}

void read_exceptional_list(Source lines, Sink listing, ExceptionalRadii& radii) {
    std::int32_t counter = 0;
    for (;;) {
        ++counter;
        // Checked before the read because slot 30 would lie outside the arrays: after 30 entries
        // the counter is 31 and no further line is read.
        if (counter > ExceptionalRadii::MEX) too_many_stop(listing);
        const auto slot = static_cast<std::size_t>(counter - 1);
        if (!read_unless_end<exceptional_line>(lines, radii.EXRES[slot], radii.EXATOM[slot], radii.EXRAD[slot]))
            break;
        // Only the atom name ends the list; a blank residue name is a valid entry that matches
        // every residue.
        if (radii.EXATOM[slot] == blank_name) break;
    }
    radii.NEX = counter - 1;
}

}  // namespace merisk
