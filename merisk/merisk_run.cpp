/*
 * Runs the dialogue and the conversion in one fixed order: the two file names, the region list,
 * the exceptional radii, then the title and atoms of the coordinate list. Answers and typed lines
 * come from the same standard input, so each read must stay in its place. The tables filled from
 * the typed lists are echoed and then passed to the atom loop, whose count ends the listing.
 */
#include "merisk/merisk_run.hpp"

#include <array>
#include <string_view>

#include "merisk/atom_loop.hpp"
#include "merisk/echoes.hpp"
#include "merisk/layouts.hpp"
#include "merisk/tables.hpp"
#include "merisk/typed_lists.hpp"
#include "records/file_names.hpp"
#include "talvex/coordinate_list.hpp"

namespace merisk {

using namespace records;

void run() {
    InputStream& standard_input = InputStream::standard_input();
    OutputStream& standard_output = OutputStream::standard_output();
    const Source answers{standard_input, unit::answers};
    const Source lines{standard_input, unit::typed_lists};
    const Sink dialogue{standard_output, unit::dialogue};
    const Sink listing{standard_output, unit::listing};

    // TIT, "title": the first file-name answer, then the second, then the
    // title line of the coordinate list.
    std::array<char, answer_width> TIT{};
    // A view of TIT, not a copy: each read into TIT changes what it shows, so a file must be
    // opened before the next read.
    const std::string_view answer{TIT.data(), TIT.size()};

    write_list_line(dialogue, first_question);
    read<answer_line>(answers, TIT);
    auto coordinate_file = open_existing(answer, unit::coordinate_list);

    write_list_line(dialogue, second_question);
    read<answer_line>(answers, TIT);
    auto radius_file = create_new(answer, unit::radius_list);

    for (const char* line : region_instructions) write_list_line(dialogue, line);
    RegionTable regions;
    read_region_list(lines, listing, regions);
    echo_regions(listing, regions);
    // Comes after the echo, so the region heading is printed even when an empty list stops the
    // run.
    check_for_regions(regions);

    for (const char* line : exceptional_prompts) write_list_line(dialogue, line);
    ExceptionalRadii radii;
    read_exceptional_list(lines, listing, radii);
    echo_exceptional_radii(listing, radii);
    echo_atom_types(listing);
    echo_standard_radii(listing);

    const Source coordinates{*coordinate_file, unit::coordinate_list};
    // Takes the title record off the list first, so that the atom loop starts at the record after
    // it.
    read<coordinate_list::title_line>(coordinates, TIT);
    echo_title(listing, TIT);

    const std::int32_t NOUT =
        run_atom_loop(coordinates, {*radius_file, unit::radius_list}, listing, regions, radii);
    write<count_line>(listing, NOUT);
}

}  // namespace merisk
