// Short names for the texts that the failure tables of both programs show
// again and again, so that each row reads as the run it describes.
#pragma once

#include <string>

#include "merisk_expected.hpp"
#include "talvex_expected.hpp"

namespace e2e::failure_tables {

// The questions by program, in the order the tables show them asked.
inline const std::string& q1 = talvex_expected::first_question;
inline const std::string& q2 = talvex_expected::second_question;
inline const std::string& q3 = talvex_expected::third_question;
inline const std::string& mq1 = merisk_expected::first_question;
inline const std::string& mq2 = merisk_expected::second_question;
// The one-atom PDB file and the coordinate list talvex makes of it.
inline const std::string& pdb = talvex_expected::one_atom_pdb;
inline const std::string& coordinate_list = talvex_expected::one_atom_coordinate_list;

}  // namespace e2e::failure_tables
