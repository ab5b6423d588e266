#include "merisk/atom_loop.hpp"

#include <optional>

#include "merisk/layouts.hpp"
#include "records/failure.hpp"
#include "talvex/coordinate_list.hpp"

namespace merisk {

using namespace records;

namespace {

// The first region, in the order typed, whose inclusive bounds hold IRES.
std::optional<char> find_region(const RegionTable& regions, std::int32_t IRES) {
    for (std::int32_t i = 0; i < regions.NREG; ++i) {
        const std::int32_t first = regions.IREG[i][0], last = regions.IREG[i][1];
        if (IRES < first) continue;
        if (IRES <= last) return regions.IDENT[i];
    }
    return std::nullopt;
}

// The first matching exceptional radius, else the standard radius of the
// atom name's first letter; none when the letter is not in the table.
std::optional<float> choose_radius(const ExceptionalRadii& radii, const Text4& RESD, const Text4& ATOM) {
    for (std::int32_t i = 0; i < radii.NEX; ++i) {
        if (radii.EXATOM[i] == ATOM && (radii.EXRES[i] == RESD || radii.EXRES[i] == blank_name))
            return radii.EXRAD[i];
    }
    for (std::size_t k = 0; k < ATYP.size(); ++k)
        if (ATYP[k] == ATOM[0]) return RADII[k];
    return std::nullopt;
}

}  // namespace

std::int32_t run_atom_loop(Source coordinates, Sink radius_list, Sink listing, const RegionTable& regions,
                           const ExceptionalRadii& radii) {
    // The current atom, read from its record of the coordinate list.
    std::array<float, 3> X{};  // x, y, z
    std::int32_t IRES = 0;     // residue number
    Text4 RESD{};              // residue name; its fourth character takes the region's identifier
    Text4 ATOM{};              // atom name
    std::int32_t NOUT = 0;     // atoms written so far: the running number of the radius list

    // The region cache: the residue number of the last atom found in a
    // region, and that region's identifier.
    bool cache_filled = false;
    std::int32_t LASTRES = 0;
    char SIDENT = '\0';

    while (read_unless_end<coordinate_list::atom_record>(coordinates, X[0], X[1], X[2], IRES, RESD, ATOM)) {
        if (!cache_filled || IRES != LASTRES) {
            const std::optional<char> identifier = find_region(regions, IRES);
            if (!identifier) continue;
            SIDENT = *identifier;
            LASTRES = IRES;
            cache_filled = true;
        }
        const std::optional<float> RAD = choose_radius(radii, RESD, ATOM);  // the atom's radius
        if (!RAD) {
            write<unknown_atom_message>(listing, RESD, IRES, ATOM);
            plain_stop(refused_status);
        }
        ++NOUT;
        RESD[3] = SIDENT;
        write<radius_record>(radius_list, NOUT, ATOM, RESD, IRES, X[0], X[1], X[2], *RAD);
    }
    return NOUT;
}

}  // namespace merisk
