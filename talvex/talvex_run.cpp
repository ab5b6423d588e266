#include "talvex/talvex_run.hpp"

#include <array>
#include <cstdint>
#include <string_view>

#include "records/file_names.hpp"
#include "records/record_io.hpp"
#include "talvex/coordinate_list.hpp"
#include "talvex/layouts.hpp"

namespace talvex {

using namespace records;

namespace {

using Text4 = std::array<char, 4>;
using Answer = std::array<char, answer_width>;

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

    Answer FILE1{};  // the PDB file's name, then the sequence list's
    Answer FILE2{};  // the coordinate list's name
    const std::string_view file1(FILE1.data(), FILE1.size()), file2(FILE2.data(), FILE2.size());

    write<first_question>(questions);
    read<answer_line>(answers, FILE1);
    auto pdb_file = open_existing(file1, unit::pdb_file);

    write<second_question>(questions);
    read<answer_line>(answers, FILE2);
    auto coordinate_file = create_new(file2, unit::coordinate_list);

    write<third_question>(questions);
    read<answer_line>(answers, FILE1);
    auto sequence_file = create_new(file1, unit::sequence_list);

    const Source pdb{*pdb_file, unit::pdb_file};
    const Sink coordinates{*coordinate_file, unit::coordinate_list};
    const Sink sequence{*sequence_file, unit::sequence_list};

    write_list_line(coordinates);  // the title line: a single blank

    std::array<char, buffer_width> BUFFER{};  // the current PDB line, filled with blanks to 100 columns
    const std::string_view line(BUFFER.data(), BUFFER.size());  // BUFFER as the selection and the parse read it

    // The fields of a selected line.
    Text4 A{};                 // record name, columns 1-4; nothing uses it
    std::int32_t ISER = 0;     // atom serial number, columns 7-11; nothing uses it
    Text4 B{};                 // atom name, columns 13-16, moved left
    Text4 C{};                 // residue name, columns 18-21
    std::int32_t IRES = 0;     // residue number, columns 23-26
    std::array<float, 3> X{};  // x, y, z, columns 31-54

    // The residue change: a new residue begins when IRES or C differs from
    // IOLD or COLD. COLD starts as four NULs, so the first kept atom begins
    // residue 1 unless it is residue -1 named by four NULs.
    std::int32_t NSEQ = 0;               // residues begun so far: the running index of the sequence list
    std::int32_t IOLD = -1;              // IRES at the last residue change
    Text4 COLD{'\0', '\0', '\0', '\0'};  // "C old": C at the last residue change

    while (read_unless_end<pdb_line>(pdb, BUFFER)) {
        if (!is_selected(line)) continue;
        read_internal<pdb_atom>(line, unit::parse, parse_name, A, ISER, B, C, IRES, X[0], X[1], X[2]);
        shift_atom_name(B);
        if (is_dropped(B)) continue;
        if (IRES != IOLD || C != COLD) {
            ++NSEQ;
            IOLD = IRES;
            COLD = C;
            write<sequence_line>(sequence, NSEQ, IRES, C);
        }
        write<coordinate_list::atom_record>(coordinates, X[0], X[1], X[2], IRES, C, B);
    }
}

}  // namespace talvex
