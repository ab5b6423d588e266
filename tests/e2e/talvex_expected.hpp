// What a user of talvex sees and gets: the questions, the answers most
// cases give, and writers of the PDB lines it reads and the two lists it
// writes, from the exact column texts given. A part of the wrong width is a
// fault of the test and throws. The coordinate list is also what merisk
// reads, so merisk's fixtures build their records with the writer here.
#pragma once

#include <string>

namespace e2e::talvex_expected {

inline const std::string first_question = " INPUT FILE NAME? \n";
inline const std::string second_question = " OUTPUT FILE NAME? \n";
inline const std::string third_question = " OUTPUT SEQUENCE FILE NAME? \n";
// Standard output of every run that gets past the third answer.
inline const std::string questions = first_question + second_question + third_question;

// The PDB file, the coordinate list and the sequence list, by these names.
inline const std::string answers = "in.pdb\ncoords\nseq\n";

// A PDB atom line, field by field; the default is atom CA of residue 1 ALA
// at (1, 2, 3).
struct PdbAtom {
    std::string record = "ATOM  ";  // columns 1-6
    std::string serial = "    1";   // 7-11
    std::string name = " CA ";      // 13-16
    std::string altloc = " ";       // 17
    std::string residue = "ALA ";   // 18-21
    std::string chain = "A";        // 22
    std::string number = "   1";    // 23-26
    std::string insertion = " ";    // 27
    std::string x = "   1.000";     // 31-38
    std::string y = "   2.000";     // 39-46
    std::string z = "   3.000";     // 47-54
};
// The PDB line of the atom, with occupancy and temperature factor, and a line feed.
std::string pdb_line(const PdbAtom& atom);

// The title line that begins every coordinate list.
inline const std::string coordinate_title = " \n";

// An atom record of the coordinate list: coordinates of 10 columns each,
// residue number of 5, residue name and atom name of 4; with its line feed.
std::string coordinate_record(const std::string& x, const std::string& y, const std::string& z,
                              const std::string& number, const std::string& residue, const std::string& name);
// The coordinate record of an atom at the default place (1, 2, 3).
std::string at_default(const std::string& number, const std::string& residue, const std::string& name);

// A sequence line: index and residue number of 4 columns, residue name of 4.
std::string sequence_line(const std::string& index, const std::string& number, const std::string& residue);

// The PDB file of the one default atom, and the two lists talvex makes of it.
inline const std::string one_atom_pdb = pdb_line({});
inline const std::string one_atom_coordinate_list = coordinate_title + at_default("    1", "ALA ", "CA  ");
inline const std::string one_atom_sequence_list = sequence_line("   1", "   1", "ALA ");

}  // namespace e2e::talvex_expected
