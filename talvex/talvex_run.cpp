#include "talvex/talvex_run.hpp"

#include <array>
#include <cstdint>
#include <string_view>

#include "records/file_names.hpp"
#include "records/record_io.hpp"
#include "talvex/layouts.hpp"

namespace talvex {
namespace {

using Text4 = std::array<char, 4>;

std::string_view view(const auto& text) { return {text.data(), text.size()}; }

bool is_selected(std::string_view line) {
    return line.substr(0, 4) == "ATOM" || line.substr(0, 6) == "HETATM";
}

// Moves the atom name left over at most three leading blanks.
void shift_atom_name(Text4& name) {
    for (int i = 0; i < 3 && name[0] == ' '; ++i) {
        name = {name[1], name[2], name[3], ' '};
    }
}

// Hydrogen and deuterium names, and every other name that begins so.
bool is_dropped(const Text4& name) {
    switch (name[0]) {
        case 'H': case 'D': case '1': case '2': case '3': return true;
        default: return false;
    }
}

}  // namespace

void run() {
    InputStream& standard_input = InputStream::standard_input();
    const Source answers{standard_input, unit::answers};
    const Sink questions{OutputStream::standard_output(), unit::questions};

    std::array<char, answer_width> FILE1{};
    std::array<char, answer_width> FILE2{};

    write(questions, first_question);
    read(answers, answer_line, {std::span<char>(FILE1)});
    auto pdb_file = open_existing(view(FILE1), unit::pdb_file);

    write(questions, second_question);
    read(answers, answer_line, {std::span<char>(FILE2)});
    auto coordinate_file = create_new(view(FILE2), unit::coordinate_list);

    write(questions, third_question);
    read(answers, answer_line, {std::span<char>(FILE1)});
    auto sequence_file = create_new(view(FILE1), unit::sequence_list);

    const Source pdb{*pdb_file, unit::pdb_file};
    const Sink coordinates{*coordinate_file, unit::coordinate_list};
    const Sink sequence{*sequence_file, unit::sequence_list};

    write_list_line(coordinates);  // the title line: a single blank

    // BUFFER: the current PDB line, its first 100 columns; the parse reads
    // columns beyond a shorter line as blanks.
    std::string_view BUFFER;
    Text4 A{}, B{}, C{};
    std::int32_t ISER = 0, IRES = 0;
    std::array<float, 3> X{};

    std::int32_t NSEQ = 0;
    std::int32_t IOLD = -1;
    Text4 COLD{'\0', '\0', '\0', '\0'};

    while (pdb.stream.read_record(columns_read(pdb_line), pdb.unit, BUFFER)) {
        if (!is_selected(BUFFER)) continue;
        read_internal<pdb_atom>(BUFFER, unit::parse, parse_name,
                      {std::span<char>(A), &ISER, std::span<char>(B), std::span<char>(C), &IRES, &X[0], &X[1],
                       &X[2]});
        shift_atom_name(B);
        if (is_dropped(B)) continue;
        if (IRES != IOLD || C != COLD) {
            ++NSEQ;
            IOLD = IRES;
            COLD = C;
            write<sequence_line>(sequence, {NSEQ, IRES, view(C)});
        }
        write<atom_record>(coordinates, {X[0], X[1], X[2], IRES, view(C), view(B)});
    }
}

}  // namespace talvex
