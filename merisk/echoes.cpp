#include "merisk/echoes.hpp"

#include <string_view>

#include "merisk/layouts.hpp"

namespace merisk {
namespace {

std::string_view view(const auto& text) { return {text.data(), text.size()}; }
std::string_view letter(const char& c) { return {&c, 1}; }

}  // namespace

void echo_regions(Sink listing, const RegionTable& regions) {
    write(listing, region_echo_head);
    for (std::int32_t i = 0; i < regions.NREG; ++i)
        write(listing, region_echo_row, {regions.IREG[i][0], regions.IREG[i][1], letter(regions.IDENT[i])});
    write(listing, empty_line);
}

void echo_exceptional_radii(Sink listing, const ExceptionalRadii& radii) {
    write(listing, exceptional_echo_head);
    for (std::int32_t i = 0; i < radii.NEX; ++i)
        write(listing, exceptional_echo_row, {view(radii.EXRES[i]), view(radii.EXATOM[i]), radii.EXRAD[i]});
    if (radii.NEX > 0) write(listing, empty_line);
}

void echo_atom_types(Sink listing) {
    write(listing, atom_type_echo,
          {letter(ATYP[0]), letter(ATYP[1]), letter(ATYP[2]), letter(ATYP[3]), letter(ATYP[4]), letter(ATYP[5]),
           letter(ATYP[6]), letter(ATYP[7])});
}

void echo_standard_radii(Sink listing) {
    write(listing, standard_radius_echo,
          {RADII[0], RADII[1], RADII[2], RADII[3], RADII[4], RADII[5], RADII[6], RADII[7]});
}

void echo_title(Sink listing, const std::array<char, 256>& TIT) {
    write(listing, title_echo, {view(TIT)});
}

}  // namespace merisk
